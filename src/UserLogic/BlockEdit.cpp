#include "src/UserLogic/BlockEdit.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockContainer.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_edit_unit = "src/UserLogic/BlockEdit";

// An edit of the element object changes every family sum that holds it at once, and a new
// spelling or kind can move the element among its neighbours in the matrix that the family makes,
// which orders them by kind and spelling. A matrix that follows the family is rebuilt from it in
// the same step, as after every other change of the family; left as it was, it would no longer be
// the family's, and its session file would open with the automatic update off.
std::unique_ptr<LVSession::Command>
with_matrix_following(const BlockEditContext& context_A,
                      std::unique_ptr<LVSession::Command> edit_A) {
  if (!*context_A.automatic_matrix)
    return edit_A;
  const LVSession::SessionState& state = *context_A.session_state;
  return LVSession::CompositeCommand::make_step(
      std::move(edit_A),
      LVSession::make_automatic_word_matrix_update(state.word_matrix(), state.word_family()));
}
} // namespace

std::unique_ptr<LVSession::Command> make_change_element_command(const BlockEditContext& context_A,
                                                                const Block& cell_A,
                                                                const LVCore::Piece& piece_A,
                                                                bool share_A) {
  const LVSession::ElementSet matches =
      LVSession::SessionQuery(context_A.session_state).find_matching_elements(piece_A);
  const bool takes_over =
      matches.size() == 1 && cell_A.current_state().policy()->changes_through_container();
  if (share_A) {
    LV_REQUIRE_NOT_NULL(block_edit_unit, context_A.automatic_matrix);
    if (takes_over)
      return LVSession::make_element_replacement(context_A.session_state,
                                                 cell_A.current_state().term().element(),
                                                 *matches.begin(), *context_A.automatic_matrix);
    return with_matrix_following(context_A, make_shared_element_edit(cell_A, piece_A));
  }
  if (takes_over)
    return cell_A.container()->make_change_term_command(cell_A,
                                                        LVCore::WordSumTerm(*matches.begin()));
  return make_local_element_change(cell_A, piece_A);
}

std::unique_ptr<LVSession::Command> make_shared_element_edit(const Block& cell_A,
                                                             const LVCore::Piece& piece_A) {
  const std::shared_ptr<LVCore::LexicalPiece> element = cell_A.current_state().term().element();
  // The old value is the object's own, so that undo also gives it back its group.
  return LVSession::make_element_edit(element, *element, LVCore::LexicalPiece(piece_A));
}

std::unique_ptr<LVSession::Command> make_local_element_change(const Block& cell_A,
                                                              const LVCore::Piece& piece_A) {
  LVCore::WordSumTerm clone = cell_A.current_state().term().clone();
  // A refused piece would leave the clone as the cell was: an undo step that changes nothing.
  if (!clone.element()->set_piece(piece_A))
    return nullptr;
  return cell_A.container()->make_change_term_command(cell_A, clone);
}

} // namespace LVUserLogic
