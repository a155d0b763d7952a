/*
 * Builds the undoable changes to a session: its pivot, user, word sum, word family, word matrix
 * and whole state. Constructors and factories check their handles and take the old and new values
 * up front, and the live objects change only when a command is done. Replacing elements is a
 * composite of such edits, worked out on copies beforehand. Where the growth of the session file
 * can be bounded cheaply, the command carries that bound; the others leave it unknown. Undo puts
 * saved values back whole, so commands must be undone in the reverse of the order they were done.
 */
#include "src/Session/CoreCommands.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionFileReckoning.h"

#include <algorithm>
#include <vector>

namespace LVSession {

namespace {

constexpr const char* core_commands_unit = "src/Session/CoreCommands";

using Element = std::shared_ptr<LVCore::LexicalPiece>;

// The checks of the constructors that copy what a handle points to, run before the copy.
const SessionState& checked_state(const std::shared_ptr<SessionState>& state_A) {
  LV_REQUIRE_NOT_NULL(core_commands_unit, state_A);
  return *state_A;
}

// The family is checked here although only the matrix is returned: do_impl() of the matrix update
// dereferences it later without a check of its own.
const LVCore::WordMatrix& checked_matrix(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                                         const std::shared_ptr<LVCore::WordFamily>& word_family_A) {
  LV_REQUIRE_NOT_NULL(core_commands_unit, word_matrix_A);
  LV_REQUIRE_NOT_NULL(core_commands_unit, word_family_A);
  return *word_matrix_A;
}

// Both element replacements: every element of old_elements_A, in turn, gives way to
// new_element_A in the working element, the active word sum, the word family and the word matrix.
std::unique_ptr<Command> make_replacement(const std::shared_ptr<SessionState>& state_A,
                                          const std::vector<Element>& old_elements_A,
                                          const Element& new_element_A, bool automatic_A) {
  const SessionState& state = checked_state(state_A);
  LV_REQUIRE_NOT_NULL(core_commands_unit, new_element_A);
  const auto is_replaced = [&old_elements_A](const Element& element_A) {
    // Elements are compared by pointer: another element with equal contents is not replaced.
    return std::find(old_elements_A.begin(), old_elements_A.end(), element_A) !=
           old_elements_A.end();
  };

  auto composite = CompositeCommand::make("element replacement");
  if (is_replaced(state.pivot_element()))
    composite->add(
        std::make_unique<SetPivotCommand>(state_A, state.pivot_element(), new_element_A));

  // The copies take the replacements one after another, so each edit below leads from the present
  // value straight to the final one, however many elements give way. The live objects keep their
  // values until the composite is done.
  LVCore::WordSum word_sum = *state.current_word_sum();
  LVCore::WordFamily family = *state.word_family();
  for (const Element& old_element : old_elements_A) {
    word_sum.replace_element(old_element, new_element_A);
    family.replace_element(old_element, new_element_A);
  }
  composite->add(make_word_sum_edit(state.current_word_sum(), *state.current_word_sum(), word_sum));
  composite->add(make_word_family_edit(state.word_family(), *state.word_family(), family));

  const LVCore::WordMatrix& old_matrix = *state.word_matrix();
  LVCore::WordMatrix matrix = old_matrix;
  if (automatic_A) {
    // Rebuilt around the new element when the pivot itself gives way: kept on the old one, the
    // matrix would no longer meet the family's word sums, which now hold the new element.
    LVCore::WordMatrix rebuilt(is_replaced(old_matrix.pivot()) ? new_element_A
                                                               : old_matrix.pivot());
    // This must be the edited copy: the family in the state still holds the old elements until the
    // composite runs.
    rebuilt.add_word_family(family);
    matrix.swap(rebuilt);
  } else {
    for (const Element& old_element : old_elements_A)
      matrix.replace_element_everywhere(old_element, new_element_A);
  }
  // The family and matrix edits set no byte bound, so most_added_bytes() of the whole composite is
  // unknown, whatever its other children tell.
  composite->add(make_word_matrix_edit(state.word_matrix(), old_matrix, matrix));
  return composite;
}

} // namespace

AutomaticWordMatrixUpdateCommand::AutomaticWordMatrixUpdateCommand(
    const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
    const std::shared_ptr<LVCore::WordFamily>& word_family_A)
    : Command("automatic word matrix update"), word_matrix_M(word_matrix_A),
      word_family_M(word_family_A), saved_matrix_M(checked_matrix(word_matrix_A, word_family_A)) {}

bool AutomaticWordMatrixUpdateCommand::do_impl() {
  // The pivot is the one saved at construction, but the family is read as it stands now, so a
  // change made to it by an earlier step counts. The matrix is built aside and swapped in last: an
  // exception while building leaves the live one as it was.
  LVCore::WordMatrix matrix(saved_matrix_M.pivot());
  matrix.add_word_family(*word_family_M);
  word_matrix_M->swap(matrix);
  return true;
}

// The saved matrix is assigned, not swapped in, because a later do_impl() takes its pivot from it
// again and a later undo needs it whole.
bool AutomaticWordMatrixUpdateCommand::undo_impl() {
  *word_matrix_M = saved_matrix_M;
  return true;
}

SetPivotCommand::SetPivotCommand(const std::shared_ptr<SessionState>& state_A,
                                 const std::shared_ptr<LVCore::LexicalPiece>& old_pivot_A,
                                 const std::shared_ptr<LVCore::LexicalPiece>& new_pivot_A)
    : Command("set pivot element"), state_M(state_A), old_pivot_M(old_pivot_A),
      new_pivot_M(new_pivot_A) {
  // The initialisers only store the handles, so checking them here is early enough; it must still
  // come before the new pivot is dereferenced for the bound.
  LV_REQUIRE_NOT_NULL(core_commands_unit, state_A);
  LV_REQUIRE_NOT_NULL(core_commands_unit, old_pivot_A);
  LV_REQUIRE_NOT_NULL(core_commands_unit, new_pivot_A);
  set_most_added_bytes(reckoned_element_bytes(*new_pivot_A));
}

bool SetPivotCommand::do_impl() {
  state_M->set_pivot_element(new_pivot_M);
  return true;
}

bool SetPivotCommand::undo_impl() {
  state_M->set_pivot_element(old_pivot_M);
  return true;
}

SetUserCommand::SetUserCommand(const std::shared_ptr<SessionState>& state_A,
                               const std::string& user_A)
    : Command("sign on or sign off"), user_M(user_A), state_M(state_A),
      saved_state_M(checked_state(state_A)) {
  // An empty name means signing off, which replaces the whole state by a new one. That state is
  // made here rather than in do_impl(), so its size can be reckoned now and doing the command
  // again assigns the same one.
  if (user_M.empty())
    signed_off_state_M = make_new_session_state();
  // Signing off is bounded by the full size of the new state, with nothing taken off for what the
  // old state gives up; signing on adds no more than the name.
  set_most_added_bytes(signed_off_state_M ? reckoned_session_file_size(*signed_off_state_M)
                                          : reckoned_text_bytes(user_M));
}

bool SetUserCommand::do_impl() {
  if (signed_off_state_M)
    *state_M = *signed_off_state_M;
  else
    state_M->set_user(user_M);
  return true;
}

// The whole saved state comes back even after signing on, which had set only the name; any later
// change to the state still in effect would be overwritten.
bool SetUserCommand::undo_impl() {
  *state_M = saved_state_M;
  return true;
}

NewSessionCommand::NewSessionCommand(const std::shared_ptr<SessionState>& state_A)
    : Command("new session"), state_M(state_A), saved_state_M(checked_state(state_A)),
      new_state_M(make_new_session_state()) {
  // A new session keeps the user signed on. The name is set before the size is reckoned, so the
  // bound includes it.
  new_state_M.set_user(saved_state_M.user());
  set_most_added_bytes(reckoned_session_file_size(new_state_M));
}

bool NewSessionCommand::do_impl() {
  *state_M = new_state_M;
  return true;
}

bool NewSessionCommand::undo_impl() {
  *state_M = saved_state_M;
  return true;
}

std::unique_ptr<Command>
make_automatic_word_matrix_update(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                                  const std::shared_ptr<LVCore::WordFamily>& word_family_A) {
  return std::make_unique<AutomaticWordMatrixUpdateCommand>(word_matrix_A, word_family_A);
}

std::unique_ptr<Command> make_set_user_command(const std::shared_ptr<SessionState>& state_A,
                                               const std::string& user_A) {
  return std::make_unique<SetUserCommand>(state_A, user_A);
}

std::unique_ptr<Command> make_new_session_command(const std::shared_ptr<SessionState>& state_A) {
  return std::make_unique<NewSessionCommand>(state_A);
}

std::unique_ptr<Command> make_element_edit(const std::shared_ptr<LVCore::LexicalPiece>& element_A,
                                           const LVCore::LexicalPiece& old_value_A,
                                           const LVCore::LexicalPiece& new_value_A) {
  auto command =
      make_edit_command("shared change to element or word", element_A, old_value_A, new_value_A);
  // Counts the new value in full without subtracting the old one, which keeps it an upper bound
  // even when the element shrinks.
  command->set_most_added_bytes(reckoned_element_bytes(new_value_A));
  return command;
}

// No byte bound is set, here or for the matrix: most_added_bytes() stays empty, which tells the
// session's size check that the growth is unknown.
std::unique_ptr<Command> make_word_family_edit(const std::shared_ptr<LVCore::WordFamily>& family_A,
                                               const LVCore::WordFamily& old_value_A,
                                               const LVCore::WordFamily& new_value_A) {
  return make_edit_command("change to word family", family_A, old_value_A, new_value_A);
}

std::unique_ptr<Command> make_word_matrix_edit(const std::shared_ptr<LVCore::WordMatrix>& matrix_A,
                                               const LVCore::WordMatrix& old_value_A,
                                               const LVCore::WordMatrix& new_value_A) {
  return make_edit_command("change to word matrix", matrix_A, old_value_A, new_value_A);
}

std::unique_ptr<Command> make_word_sum_edit(const std::shared_ptr<LVCore::WordSum>& word_sum_A,
                                            const LVCore::WordSum& old_value_A,
                                            const LVCore::WordSum& new_value_A) {
  auto command = make_edit_command("change to word sum", word_sum_A, old_value_A, new_value_A);
  command->set_most_added_bytes(reckoned_word_sum_bytes(new_value_A));
  return command;
}

// Also without a byte bound, since the new state may differ from the old in every part.
std::unique_ptr<Command> make_session_data_edit(const std::shared_ptr<SessionState>& state_A,
                                                const SessionState& old_value_A,
                                                const SessionState& new_value_A) {
  return make_edit_command("change to session data", state_A, old_value_A, new_value_A);
}

std::unique_ptr<Command> make_element_replacement(const std::shared_ptr<SessionState>& state_A,
                                                  const Element& old_element_A,
                                                  const Element& new_element_A, bool automatic_A) {
  // make_replacement() checks the state and the new element but not the old elements, so a null
  // one has to be stopped here.
  LV_REQUIRE_NOT_NULL(core_commands_unit, old_element_A);
  return make_replacement(state_A, {old_element_A}, new_element_A, automatic_A);
}

std::unique_ptr<Command>
make_element_replacement_for_piece(const std::shared_ptr<SessionState>& state_A,
                                   const ElementSet& elements_A, const Element& new_element_A,
                                   bool automatic_A) {
  // The replacements run in the set's own order. An empty set still gives a command: the pivot
  // step is left out, the word sum and family edits assign unchanged values, and with automatic_A
  // the matrix is rebuilt around its present pivot.
  return make_replacement(state_A, std::vector<Element>(elements_A.begin(), elements_A.end()),
                          new_element_A, automatic_A);
}

} // namespace LVSession
