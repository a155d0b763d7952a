#include "src/UserLogic/BlockEditor.h"

#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/EnteredText.h"

#include <locale>

namespace LVUserLogic {

bool BlockEditor::can_set_role() const {
  return state_M.policy()->can_set_role();
}

bool BlockEditor::can_set_sharing() const {
  return state_M.policy()->can_set_sharing();
}

bool BlockEditor::shares_edits() const {
  return state_M.policy()->shares_edits();
}

int BlockEditor::role_index() const {
  return state_M.term().kind();
}

std::string BlockEditor::spelling() const {
  return state_M.lemma_form();
}

void BlockEditor::copy_state_of(const Block& cell_A) {
  state_M = cell_A.state();
}

std::string BlockEditor::typed_spelling(const std::string& typed_A) {
  const std::locale locale;
  const auto is_space = [&](char c) { return std::isspace(c, locale); };
  std::string::size_type first = 0;
  std::string::size_type last = typed_A.size();
  while (first < last && is_space(typed_A[first]))
    ++first;
  while (last > first && is_space(typed_A[last - 1]))
    --last;
  std::string spelling = typed_A.substr(first, last - first);
  require_entered_text(spelling, "spelling");
  if (spelling.find(':') != std::string::npos)
    throw LVException::RuntimeError(
        "A spelling can't contain a colon (\":\"): Lorvane uses the colon to mark an element's "
        "kind.\n\nPlease type the spelling without it.");
  return spelling;
}

void BlockEditor::raise_change(const std::weak_ptr<Block>& cell_A, const Block& locked_cell_A,
                               const std::string& spelling_A,
                               const std::optional<LVCore::ElementKind>& role_A, bool share_A) {
  LVCore::Piece piece = locked_cell_A.current_state().term().piece();
  piece.set_spelling(spelling_A);
  if (role_A && *role_A != piece.kind())
    piece.set_character(LVCore::make_piece_character(*role_A));
  locked_cell_A.signals()->change_element(cell_A, piece, share_A);
}

} // namespace LVUserLogic
