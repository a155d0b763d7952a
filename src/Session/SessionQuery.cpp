/*
 * Finds and counts element objects by walking the terms of word sums and the cells of the matrix.
 * Two helpers do the walking and callers supply what happens at each term. Matching compares
 * pieces by value, while collecting and counting go by object identity.
 */
#include "src/Session/SessionQuery.h"

#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <functional>

namespace LVSession {

namespace {

constexpr const char* session_query_unit = "src/Session/SessionQuery";

using Element = std::shared_ptr<LVCore::LexicalPiece>;

// Calls visit_A with every term of the word sum, in order.
template <class Visit>
void for_each_term(const LVCore::WordSum& word_sum_A, Visit&& visit_A) {
  for (const LVCore::WordSumTerm& term : word_sum_A.expression())
    visit_A(term);
}

// The visitor is handed on as an lvalue, not forwarded, because the same one serves every sum of
// the family.
template <class Visit>
void for_each_family_term(const LVCore::WordFamily& family_A, Visit&& visit_A) {
  for (const LVCore::WordSum& word_sum : family_A.word_sums())
    for_each_term(word_sum, visit_A);
}

} // namespace

ElementSet collect_session_elements(const SessionState& state_A) {
  const std::vector<Element> elements = list_session_elements(state_A);
  // The vector arrives sorted by the set's own ordering, so the set is built in linear time.
  return ElementSet(elements.begin(), elements.end());
}

std::vector<Element> list_session_elements(const SessionState& state_A) {
  std::vector<Element> elements;
  for_each_family_term(*state_A.word_family(), [&](const LVCore::WordSumTerm& term_A) {
    if (!term_A.is_blank())
      elements.push_back(term_A.element());
  });
  state_A.word_matrix()->for_each_cell([&](const Element& cell_A) { elements.push_back(cell_A); });
  // Sorting by address brings handles to one object together, which std::unique needs because it
  // drops only adjacent repeats.
  std::sort(elements.begin(), elements.end(), std::less<Element>());
  elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
  return elements;
}

SessionQuery::SessionQuery(const std::shared_ptr<SessionState>& state_A) : state_M(state_A) {
  LV_REQUIRE_NOT_NULL(session_query_unit, state_A);
}

ElementSet SessionQuery::find_matching_elements(const LVCore::Piece& piece_A) const {
  ElementSet elements;
  const auto insert_matching_term = [&](const LVCore::WordSumTerm& term_A) {
    // Blank terms are compared too, unlike in list_session_elements.
    if (term_A.element()->piece() == piece_A)
      elements.insert(term_A.element());
  };
  for_each_term(*state_M->current_word_sum(), insert_matching_term);
  for_each_family_term(*state_M->word_family(), insert_matching_term);
  state_M->word_matrix()->for_each_cell([&](const Element& cell_A) {
    if (cell_A->piece() == piece_A)
      elements.insert(cell_A);
  });
  return elements;
}

int SessionQuery::count_element_uses(const std::shared_ptr<LVCore::LexicalPiece>& element_A) const {
  int uses = 0;
  const auto count_term = [&](const LVCore::WordSumTerm& term_A) {
    // Each comparison adds 0 or 1: an object held by two terms and one cell counts 3, while
    // another object with an equal piece counts 0.
    uses += term_A.element() == element_A;
  };
  for_each_term(*state_M->current_word_sum(), count_term);
  for_each_family_term(*state_M->word_family(), count_term);
  state_M->word_matrix()->for_each_cell(
      [&](const Element& cell_A) { uses += cell_A == element_A; });
  return uses;
}

} // namespace LVSession
