/*
 * Pins down which objects a session state shares and which it keeps apart. The parts are reached
 * through shared handles, so some checks compare handles for identity and others the pieces or
 * texts behind them. A new session ties its word sum and matrix to one pivot object, whereas a
 * default-constructed state ties nothing together. Later tests cover recognising a default word
 * sum, refusing empty handles and copying a state.
 */
#include "src/Session/SessionState.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lvtest_file::session_state_test {

namespace {

using namespace LVCore;
using namespace LVSession;
using LVSessionTest::expect_located_error;

TEST(SessionState, ANewInvestigation) {
  const SessionState state = make_new_session_state();
  EXPECT_EQ(state.user(), "");
  EXPECT_TRUE(state.no_user());

  const Piece anchor = state.anchor_word()->piece();
  EXPECT_EQ(anchor.lemma_form(), "");
  EXPECT_EQ(anchor.kind(), base_kind);
  // Anchor word and pivot are both base pieces without a spelling; this flag tells them apart.
  EXPECT_TRUE(anchor.role().f_flag());

  const auto& pivot = state.pivot_element();
  EXPECT_EQ(pivot->spelling(), "");
  EXPECT_EQ(pivot->kind(), base_kind);
  EXPECT_FALSE(pivot->piece().role().f_flag());

  const WordSum& word_sum = *state.current_word_sum();
  ASSERT_EQ(word_sum.expression().size(), 3u);
  EXPECT_EQ(word_sum.term(1).element(), pivot); // the very object
  for (std::size_t index : {0u, 2u}) {
    EXPECT_TRUE(word_sum.term(index).is_blank());
    EXPECT_EQ(word_sum.term(index).kind(), unknown_kind);
  }
  for (const WordSumTerm& term : word_sum.expression())
    EXPECT_TRUE(term.ending().empty());
  EXPECT_TRUE(word_sum.result()->is_blank());
  EXPECT_EQ(word_sum.result()->kind(), base_kind);
  // The result looks like the pivot, blank and of base kind, so only comparing handles shows that
  // it is a separate object.
  EXPECT_NE(word_sum.result(), pivot);
  EXPECT_NE(state.anchor_word(), pivot);

  EXPECT_TRUE(state.word_family()->empty());
  EXPECT_EQ(state.word_matrix()->pivot(), pivot);
  EXPECT_EQ(state.word_matrix()->to_text(), "=");
}

// Default construction gives handles that can be dereferenced, but no new investigation: the word
// sum has no terms instead of three, and the matrix has a pivot of its own.
TEST(SessionState, ADefaultStateSharesNothing) {
  const SessionState state;
  EXPECT_TRUE(state.no_user());
  EXPECT_NE(state.anchor_word(), state.pivot_element());
  EXPECT_EQ(state.anchor_word()->kind(), unknown_kind);
  EXPECT_EQ(state.pivot_element()->kind(), unknown_kind);
  EXPECT_TRUE(state.current_word_sum()->expression().empty());
  EXPECT_TRUE(state.word_family()->empty());
  EXPECT_NE(state.word_matrix()->pivot(), state.pivot_element());
  EXPECT_NE(state.word_matrix()->pivot(), state.anchor_word());
}

TEST(SessionState, DefaultPiecesAreNewObjectsEachTime) {
  for (const auto& make : {make_default_pivot_element, make_default_target}) {
    const auto first = make();
    const auto second = make();
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(lexical_piece_text(first), lexical_piece_text(second));
  }
  // The error is located in WordSumTerm because the null pivot is refused there, not in the
  // session code.
  expect_located_error([] { make_default_word_sum(nullptr); }, "src/Core/WordSumTerm",
                       "element_A is null!");
}

// The current sum is compared with the default sum of the current pivot, so a change on either
// side can turn the answer to false. An equal pivot in another object leaves it true, as the texts
// stay alike.
TEST(SessionState, IsDefaultWordSumComparesTexts) {
  struct Case {
    const char* name;
    std::function<void(SessionState&)> change;
    bool expected;
  };
  const Case cases[] = {
      {"a new investigation", [](SessionState&) {}, true},
      {"another object spelt and marked like the pivot",
       [](SessionState& state_A) {
         *state_A.current_word_sum() = make_default_word_sum(make_default_pivot_element());
       },
       true},
      {"an ending on the middle term",
       [](SessionState& state_A) {
         state_A.current_word_sum()->term(1).add_modifier(make_terminator_modifier());
       },
       false},
      {"a spelling typed into a blank term",
       [](SessionState& state_A) {
         state_A.current_word_sum()->term(0).set_piece(quick_piece("re:P"));
       },
       false},
      {"a changed result",
       [](SessionState& state_A) {
         state_A.current_word_sum()->set_result(make_lexical_piece(quick_piece("act:B")));
       },
       false},
      {"a removed term", [](SessionState& state_A) { state_A.current_word_sum()->remove_term(2); },
       false},
      {"a pivot of another spelling",
       [](SessionState& state_A) {
         state_A.set_pivot_element(make_lexical_piece(quick_piece("act:B")));
       },
       false},
      {"a pivot of another character",
       [](SessionState& state_A) {
         // Both pivots have an empty spelling, so the difference in kind alone must give false.
         state_A.set_pivot_element(make_lexical_piece(Piece(prefix_kind)));
       },
       false},
      {"the default word sum of the new pivot",
       [](SessionState& state_A) {
         // The pivot must be set first, since the next line builds the sum around the pivot the
         // state then holds.
         state_A.set_pivot_element(make_lexical_piece(quick_piece("act:B")));
         *state_A.current_word_sum() = make_default_word_sum(state_A.pivot_element());
       },
       true},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    // Each case needs a new state: a copy would share its objects and carry one case's edits into
    // the next.
    SessionState state = make_new_session_state();
    test_case.change(state);
    EXPECT_EQ(is_default_word_sum(state), test_case.expected);
  }
}

// Every handle of the state is never empty, so every setter refuses an empty one.
TEST(SessionState, SettersRefuseAnEmptyHandle) {
  SessionState state = make_new_session_state();
  // The copy holds the same handles, so the comparisons below reveal a setter that assigned before
  // it threw.
  const SessionState before = state;
  const char* const unit = "src/Session/SessionState";
  expect_located_error([&] { state.set_anchor_word(nullptr); }, unit, "anchor_word_A is null!");
  expect_located_error([&] { state.set_pivot_element(nullptr); }, unit, "pivot_element_A is null!");
  expect_located_error([&] { state.set_current_word_sum(nullptr); }, unit,
                       "current_word_sum_A is null!");
  expect_located_error([&] { state.set_word_family(nullptr); }, unit, "word_family_A is null!");
  expect_located_error([&] { state.set_word_matrix(nullptr); }, unit, "word_matrix_A is null!");
  EXPECT_EQ(state.anchor_word(), before.anchor_word());
  EXPECT_EQ(state.pivot_element(), before.pivot_element());
  EXPECT_EQ(state.current_word_sum(), before.current_word_sum());
  EXPECT_EQ(state.word_family(), before.word_family());
  EXPECT_EQ(state.word_matrix(), before.word_matrix());

  // The user is a string, not a handle: an empty one is accepted and means no user.
  state.set_user("Ada");
  EXPECT_FALSE(state.no_user());
  state.set_user("");
  EXPECT_TRUE(state.no_user());
}

TEST(SessionState, ACopySharesTheObjectsButNotTheHandles) {
  const SessionState original = make_new_session_state();
  SessionState copy = original;
  // The word sum is one object for both states, so the original reads the new spelling although it
  // is const.
  copy.current_word_sum()->term(0).set_piece(quick_piece("re:P"));
  EXPECT_EQ(original.current_word_sum()->term(0).lemma_form(), "re");

  const auto other_pivot = make_default_pivot_element();
  // Replacing a handle, unlike editing the object behind it, leaves the original as it was.
  copy.set_pivot_element(other_pivot);
  copy.set_user("Ada");
  EXPECT_NE(original.pivot_element(), other_pivot);
  EXPECT_TRUE(original.no_user());
}

} // namespace

} // namespace lvtest_file::session_state_test
