/*
 * Checks how a probe context is made, either from a session or from four separate entries, and how
 * its getters read it back. Each test builds its own analyser and session through the two helpers,
 * so nothing carries over from one test to the next. The first test compares what the getters
 * return with what the session holds. The second leaves out one entry after another and records
 * which getters then fail and with what message.
 */
#include "src/UserLogic/ProbeContext.h"

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/LVDynamic.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace lvtest_file::probe_context_test {

namespace {

using LVUserLogicTest::error_of;

std::shared_ptr<LVCore::Analyser> small_analyser() {
  return std::make_shared<LVCore::Analyser>(std::make_shared<LVCore::LanguageStore>(
      std::make_shared<LVCore::PatternStore_En_BR>(), std::make_shared<LVCore::LexicalStore>()));
}

std::shared_ptr<LVSession::SessionState> session() {
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  // Anchor word, pivot and word sum are all filled in, because the tests read each of them back
  // through the context and treat a missing one as an error.
  state->set_anchor_word(LVCore::quick_lexical_piece("reacting:B"));
  state->set_pivot_element(LVCore::quick_lexical_piece("act:B"));
  state->set_current_word_sum(
      std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum("re:P + act:B -> react:B")));
  return state;
}

TEST(ProbeContext, HoldsTheSessionsOwnObjects) {
  const auto analyser = small_analyser();
  const auto state = session();
  const auto context = LVUserLogic::make_probe_context(analyser, state);
  const auto again = LVUserLogic::make_probe_context(analyser, state);

  EXPECT_EQ(LVUserLogic::probe_analyser(context), analyser);
  EXPECT_EQ(LVUserLogic::probe_language_store(context), analyser->language_store());
  EXPECT_EQ(LVUserLogic::probe_anchor_word(context), state->anchor_word());
  // Two contexts made from one session must hand out the same anchor word, which shows that making
  // a context passes on the session's object and does not build a new one.
  EXPECT_EQ(LVUserLogic::probe_anchor_word(again), LVUserLogic::probe_anchor_word(context));
  EXPECT_EQ(LVUserLogic::probe_anchor_piece(context), state->anchor_word()->piece());
  EXPECT_EQ(LVUserLogic::probe_pivot_element(context), state->pivot_element()->piece());

  // The word sum is taken into a local value. Removing its term 0 must not reach the context or
  // the session, so the context is read a second time and must still give the session's text.
  LVCore::WordSum copy = LVUserLogic::probe_current_word_sum(context);
  EXPECT_EQ(copy.text(), state->current_word_sum()->text());
  copy.remove_term(0);
  EXPECT_EQ(LVUserLogic::probe_current_word_sum(context).text(), state->current_word_sum()->text());
}

// Making never fails on an empty entry; only the getter that reads it does.
TEST(ProbeContext, EachGetterReportsWhatItCannotRead) {
  const auto analyser = small_analyser();
  const auto state = session();
  const auto word_sum = state->current_word_sum();
  const auto anchor = state->anchor_word();
  const auto pivot = state->pivot_element();
  const std::string empty = "src/UserLogic/ProbeContext: result is null!";
  const std::string ok = "nothing thrown";
  using LVUserLogic::make_probe_context;
  // Each string is the outcome expected from one getter: the message it throws, or the text for no
  // error. Entries that depend on each other fail together: without the analyser its language
  // store is out of reach too, and without the anchor neither the word nor its piece can be read.
  struct Case {
    std::string name;
    LVUserLogic::ProbeContext context;
    std::string analyser, store, anchor, anchor_piece, pivot, word_sum;
  } cases[] = {
      {"complete", make_probe_context(analyser, anchor, pivot, word_sum), ok, ok, ok, ok, ok, ok},
      {"no specimen", make_probe_context(analyser, nullptr, pivot, word_sum), ok, ok, empty, empty,
       ok, ok},
      {"no analyser", make_probe_context(nullptr, anchor, pivot, word_sum), empty, empty, ok, ok,
       ok, ok},
      {"no pivot or word sum", make_probe_context(analyser, anchor, nullptr, nullptr), ok, ok, ok,
       ok, empty, empty},
      {"no context", nullptr, "src/UserLogic/ProbeContext: probe_context_A is null!",
       "src/UserLogic/ProbeContext: probe_context_A is null!",
       "src/UserLogic/ProbeContext: probe_context_A is null!",
       "src/UserLogic/ProbeContext: probe_context_A is null!",
       "src/UserLogic/ProbeContext: probe_context_A is null!",
       "src/UserLogic/ProbeContext: probe_context_A is null!"},
  };
  for (const Case& c : cases) {
    const auto& context = c.context;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_analyser(context); }), c.analyser) << c.name;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_language_store(context); }), c.store) << c.name;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_anchor_word(context); }), c.anchor) << c.name;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_anchor_piece(context); }), c.anchor_piece)
        << c.name;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_pivot_element(context); }), c.pivot) << c.name;
    EXPECT_EQ(error_of([&] { LVUserLogic::probe_current_word_sum(context); }), c.word_sum)
        << c.name;
  }

  // A null session is refused while the context is being made, unlike a null entry, since there is
  // nothing to take the entries from.
  EXPECT_EQ(error_of([&] { make_probe_context(analyser, nullptr); }),
            "src/UserLogic/ProbeContext: session_state_A is null!");
  // A context that never received an entry differs from one holding a null entry: the getter
  // throws std::domain_error here, not the message that the result is null.
  const auto bare = std::make_shared<kiv::dynamic_context>();
  EXPECT_THROW(LVUserLogic::probe_analyser(bare), std::domain_error);
}

} // namespace

} // namespace lvtest_file::probe_context_test
