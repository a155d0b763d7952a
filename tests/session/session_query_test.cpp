/*
 * Checks three ways of asking a session state about its elements, on a blank new state and on a
 * worked investigation that the tests extend. One gathers a set of elements, one finds those equal
 * to a piece, and one counts the places that hold a given object. They draw on different parts of
 * the state, so an element can be found by one and left out by another.
 */
#include "src/Session/SessionQuery.h"

#include "investigation.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lvtest_file::session_query_test {

namespace {

using namespace LVCore;
using namespace LVSession;
using namespace LVSessionTest;

TEST(SessionQuery, ANewInvestigation) {
  const auto state = std::make_shared<SessionState>(make_new_session_state());
  const Element& pivot = state->pivot_element();
  const SessionQuery query(state);

  // The blank outer terms and the anchor word are left out, so only the pivot, which the matrix
  // holds too, is collected.
  EXPECT_EQ(collect_session_elements(*state), ElementSet{pivot});
  EXPECT_EQ(query.find_matching_elements(Piece(base_kind)), ElementSet{pivot});
  const WordSum& word_sum = *state->current_word_sum();
  // Unlike the collection above, the search returns blank terms: an empty piece matches both outer
  // ones, but not the blank pivot, whose kind is base.
  EXPECT_EQ(query.find_matching_elements(Piece()),
            (ElementSet{word_sum.term(0).element(), word_sum.term(2).element()}));
  EXPECT_EQ(query.count_element_uses(pivot), 2); // the middle term and the matrix pivot
  EXPECT_EQ(query.count_element_uses(state->anchor_word()), 0);
}

TEST(SessionQuery, CollectsEachObjectOnce) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  const Element twin = element("ion:S"); // equal to ion, another object
  const Element blank = std::make_shared<LexicalPiece>();
  const Element only_in_word_sum = element("un:P");
  // This sum adds only twin to the expected set: act is in it already, and the blank term and the
  // result zzz are skipped.
  state.word_family()->insert_sorted(word_sum({investigation.act, twin, blank}, "zzz:B"));
  // Terms held by the current word sum alone are not collected, so un:P is not expected below.
  state.current_word_sum()->insert_term(0, WordSumTerm(only_in_word_sum));
  // A blank matrix cell is collected, although a blank family term is not.
  state.word_matrix()->add_blank_cell_at_pivot(1);
  const std::vector<Element> matrix_cells = cells(*state.word_matrix());
  const auto matrix_blank = std::find_if(matrix_cells.begin(), matrix_cells.end(),
                                         [](const Element& cell_A) { return cell_A->is_blank(); });
  ASSERT_NE(matrix_blank, matrix_cells.end());

  const ElementSet expected = {
      investigation.re, investigation.act, investigation.ion, investigation.s, twin, *matrix_blank};
  EXPECT_EQ(collect_session_elements(state), expected);
}

TEST(SessionQuery, FindsEqualPiecesWhateverTheirMarkers) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  const Element act_prefix = element("act:P");
  const Element act_unknown = element("act:U");
  const Element act_marked = element("act:BF"); // markers differ from act's
  WordSum& active = *state.current_word_sum();
  active.insert_term(0, WordSumTerm(act_prefix));
  active.insert_term(0, WordSumTerm(act_unknown));
  state.word_family()->insert_sorted(word_sum({act_marked, investigation.ion}, "zzz:B"));
  const SessionQuery query(investigation.state);

  // act_marked stands only in the family and act_prefix only in the active word sum, so these two
  // searches need both places.
  EXPECT_EQ(query.find_matching_elements(quick_piece("act:B")),
            (ElementSet{investigation.act, act_marked}));
  EXPECT_EQ(query.find_matching_elements(quick_piece("act:P")), ElementSet{act_prefix});
  // Results are neither found nor counted.
  const Element& result = active.result();
  EXPECT_TRUE(query.find_matching_elements(result->piece()).empty());
  EXPECT_EQ(query.count_element_uses(result), 0);
}

TEST(SessionQuery, CountsEveryPlaceThatHoldsTheObject) {
  Investigation investigation;
  const SessionQuery query(investigation.state);
  const std::vector<Element> matrix_cells = cells(*investigation.state->word_matrix());
  const auto in_matrix = [&](const Element& element_A) {
    return static_cast<int>(std::count(matrix_cells.begin(), matrix_cells.end(), element_A));
  };
  // act: the active word sum, three family sums and the matrix pivot.
  EXPECT_EQ(query.count_element_uses(investigation.act), 1 + 3 + in_matrix(investigation.act));
  // Fixes the matrix share, which makes the total expected above 1 + 3 + 1 = 5.
  EXPECT_EQ(in_matrix(investigation.act), 1);
  EXPECT_EQ(query.count_element_uses(investigation.re), 1 + 2 + in_matrix(investigation.re));
  EXPECT_EQ(query.count_element_uses(investigation.ion), 1 + in_matrix(investigation.ion));
  // A new object equal to act has no uses, since the count goes by identity.
  EXPECT_EQ(query.count_element_uses(element("act:B")), 0);

  // The query reads the state as it is at each call.
  investigation.state->current_word_sum()->insert_term(0, WordSumTerm(investigation.ion));
  EXPECT_EQ(query.count_element_uses(investigation.ion), 2 + in_matrix(investigation.ion));
}

TEST(SessionQuery, NeedsAState) {
  // The constructor itself must refuse the null state, as no query method is called.
  expect_located_error([] { SessionQuery query(nullptr); }, "src/Session/SessionQuery",
                       "state_A is null!");
}

} // namespace

} // namespace lvtest_file::session_query_test
