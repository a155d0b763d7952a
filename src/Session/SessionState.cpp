/*
 * Holds the handles that make up an investigation and builds the default contents of a new one.
 * The constructor fills the handles with fresh objects and the setters refuse null, so the queries
 * can dereference them without testing. The make_ functions build on one another, ending in
 * make_new_session_state.
 */
#include "src/Session/SessionState.h"

#include "src/Exception/LocatedError.h"

namespace LVSession {

namespace {

constexpr const char* session_state_unit = "src/Session/SessionState";

} // namespace

SessionState::SessionState()
    : anchor_word_M(std::make_shared<LVCore::LexicalPiece>()),
      pivot_element_M(std::make_shared<LVCore::LexicalPiece>()),
      current_word_sum_M(std::make_shared<LVCore::WordSum>()),
      word_family_M(std::make_shared<LVCore::WordFamily>()),
      word_matrix_M(std::make_shared<LVCore::WordMatrix>()) {}

// Like the other setters, tests before assigning, so a null argument leaves the former handle in
// place; the object is shared with the caller, not copied.
void SessionState::set_anchor_word(const Element& anchor_word_A) {
  LV_REQUIRE_NOT_NULL(session_state_unit, anchor_word_A);
  anchor_word_M = anchor_word_A;
}

void SessionState::set_pivot_element(const Element& pivot_element_A) {
  LV_REQUIRE_NOT_NULL(session_state_unit, pivot_element_A);
  pivot_element_M = pivot_element_A;
}

void SessionState::set_current_word_sum(
    const std::shared_ptr<LVCore::WordSum>& current_word_sum_A) {
  LV_REQUIRE_NOT_NULL(session_state_unit, current_word_sum_A);
  current_word_sum_M = current_word_sum_A;
}

void SessionState::set_word_family(const std::shared_ptr<LVCore::WordFamily>& word_family_A) {
  LV_REQUIRE_NOT_NULL(session_state_unit, word_family_A);
  word_family_M = word_family_A;
}

void SessionState::set_word_matrix(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A) {
  LV_REQUIRE_NOT_NULL(session_state_unit, word_matrix_A);
  word_matrix_M = word_matrix_A;
}

std::shared_ptr<LVCore::LexicalPiece> make_default_anchor_word() {
  LVCore::PieceCharacter character(LVCore::base_kind);
  // The state is read, altered and written back whole, so the other members keep what base_kind
  // gave them.
  LVCore::PieceCharacter::State state = character.state();
  state.f_flag = true;
  character.set_state(state);
  return std::make_shared<LVCore::LexicalPiece>(LVCore::Piece(std::string(), character));
}

std::shared_ptr<LVCore::LexicalPiece> make_default_pivot_element() {
  return std::make_shared<LVCore::LexicalPiece>(LVCore::Piece(LVCore::base_kind));
}

// Each call makes a new object, so the target equals the default working element in piece but is
// not the same object.
std::shared_ptr<LVCore::LexicalPiece> make_default_target() {
  return make_default_pivot_element();
}

// The given element goes in the middle term as a shared handle, between two default terms.
LVCore::WordSum make_default_word_sum(const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  return LVCore::WordSum(
      {LVCore::WordSumTerm(), LVCore::WordSumTerm(element_A), LVCore::WordSumTerm()},
      make_default_target());
}

// Compares texts, not objects, against a default sum built around the present working element, so
// the answer follows that element when it is replaced.
bool is_default_word_sum(const SessionState& state_A) {
  return state_A.current_word_sum()->text() ==
         make_default_word_sum(state_A.pivot_element()).text();
}

SessionState make_new_session_state() {
  SessionState state;
  state.set_anchor_word(make_default_anchor_word());
  // Made once and shared by the state's handle, the sum's middle term and the matrix's pivot;
  // separate calls would give equal but distinct objects, which count_element_uses tells apart.
  const std::shared_ptr<LVCore::LexicalPiece> pivot = make_default_pivot_element();
  state.set_pivot_element(pivot);
  state.set_current_word_sum(std::make_shared<LVCore::WordSum>(make_default_word_sum(pivot)));
  state.set_word_family(std::make_shared<LVCore::WordFamily>());
  auto matrix = std::make_shared<LVCore::WordMatrix>();
  matrix->set_pivot(pivot);
  state.set_word_matrix(matrix);
  return state;
}

} // namespace LVSession
