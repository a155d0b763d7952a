/*
 * Answers questions about a cell from a copy of its state and turns the user's typed answers into
 * a change request. The queries read the copy taken by copy_state_of, but raise_change starts from
 * the live cell's present element, so a change made since the copy is built upon. Typed text is
 * trimmed, checked and freed of join marks before the signal goes out, and a refusal is thrown
 * while nothing has yet been raised.
 */
#include "src/UserLogic/BlockEditor.h"

#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/EnteredText.h"

#include <locale>
#include <string_view>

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

namespace {

// Blanks are judged by the global locale in force at the call. A text of blanks alone comes back
// empty; the empty() tests must come first, since front() and back() need a character.
std::string without_blanks_around(std::string_view text_A) {
  const std::locale locale;
  const auto is_space = [&](char c) { return std::isspace(c, locale); };
  while (!text_A.empty() && is_space(text_A.front()))
    text_A.remove_prefix(1);
  while (!text_A.empty() && is_space(text_A.back()))
    text_A.remove_suffix(1);
  return std::string(text_A);
}

[[noreturn]] void refuse_hyphen() {
  throw RefusedText("A spelling can't begin or end with a hyphen (\"-\") unless it marks where "
                    "the element joins: after a prefix, before a suffix, or on either side of a "
                    "connecting vowel.\n\nPlease type the spelling without it.");
}

// The join marks that the cells show for kind_A, taken off the ends of spelling_A.
std::string without_join_marks(std::string spelling_A, LVCore::ElementKind kind_A) {
  if (spelling_A.empty())
    return spelling_A;
  // Tested before any mark comes off: a lone "-" typed for a prefix would otherwise strip to
  // nothing and get the message about hyphens at the ends.
  if (spelling_A.find_first_not_of('-') == std::string::npos)
    throw RefusedText(
        "A spelling can't be made of hyphens (\"-\") alone.\n\nPlease type its letters.");
  // What the cells show is the rule: a spelling of one letter, hyphenated as the kind is.
  const std::string shown =
      LVCore::Piece("x", LVCore::make_piece_character(kind_A)).hyphenated_spelling();
  if (spelling_A.front() == '-' && shown.front() == '-')
    spelling_A = without_blanks_around(std::string_view(spelling_A).substr(1));
  // With the kind of a connecting vowel both ends are stripped in turn: "-o-" becomes "o-" above
  // and "o" here.
  if (spelling_A.back() == '-' && shown.back() == '-')
    spelling_A =
        without_blanks_around(std::string_view(spelling_A).substr(0, spelling_A.size() - 1));
  // One mark at most has come off each end, so "con--" typed for a prefix is still "con-" here and
  // is refused.
  if (spelling_A.empty() || spelling_A.front() == '-' || spelling_A.back() == '-')
    refuse_hyphen();
  return spelling_A;
}

} // namespace

std::string BlockEditor::typed_spelling(const std::string& typed_A, LVCore::ElementKind kind_A) {
  const std::string spelling = without_blanks_around(typed_A);
  require_entered_text(spelling, "spelling");
  if (spelling.find(':') != std::string::npos)
    throw LVException::RuntimeError(
        "A spelling can't contain a colon (\":\"): Lorvane uses the colon to mark an element's "
        "kind.\n\nPlease type the spelling without it.");
  return without_join_marks(spelling, kind_A);
}

void BlockEditor::raise_change(const std::weak_ptr<Block>& cell_A, const Block& locked_cell_A,
                               const std::string& typed_A,
                               const std::optional<LVCore::ElementKind>& role_A, bool share_A) {
  LVCore::Piece piece = locked_cell_A.current_state().term().piece();
  piece.set_spelling(typed_spelling(typed_A, role_A ? *role_A : piece.kind()));
  // When the kind stays the same the element keeps the character it has; setting the default one
  // would lose whatever else that character carries.
  if (role_A && *role_A != piece.kind())
    piece.set_character(LVCore::make_piece_character(*role_A));
  locked_cell_A.signals()->change_element(cell_A, piece, share_A);
}

} // namespace LVUserLogic
