/*
 * Checks how a word family list shows the session's family and builds the commands that edit it. A
 * refresh turns the sums into HTML lines and records the state that later requests are compared
 * with; a maker then returns a command, which changes the session when the manager executes it and
 * can be undone there. Executing a command does not refresh the list, so a test has to do that
 * before it asks for another edit by index. The fixture shares one session state between list,
 * commands and checks.
 */
#include "src/UserLogic/WordFamilyList.h"

#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockSignals.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::word_family_list_test {

namespace {

using namespace LVUserLogic;
using LVCore::quick_term;
using LVCore::quick_word_sum;
using LVUserLogicTest::error_of;
using LVUserLogicTest::NoObserver;

// A blank piece is written as "_" so that an empty slot stays visible in the expected strings.
std::string family_spelling(const LVCore::LexicalPiece& element_A) {
  return element_A.is_blank() ? "_" : element_A.spelling();
}

// The results of the family's sums, in order.
std::string results(const LVCore::WordFamily& family_A) {
  std::string text;
  for (const LVCore::WordSum& word_sum : family_A.word_sums())
    text.append(text.empty() ? "" : " ").append(family_spelling(*word_sum.result()));
  return text;
}

// Gives one sum as a line of text, for example "re + act + ion -> reaction", or "_ + act + _ -> _"
// for a fresh sum.
std::string family_spellings(const LVCore::WordSum& word_sum_A) {
  std::string text;
  for (const LVCore::WordSumTerm& term : word_sum_A.expression())
    text += (text.empty() ? "" : " + ") + family_spelling(*term.element());
  return text + " -> " + family_spelling(*word_sum_A.result());
}

// A family of actor and reaction around the working element act; the active word sum is
// "act + ing -> acting".
struct WordFamilyListFixture {
  // The sums are built with the session's own working element, not with a new term spelled "act".
  // No refresh is done here, so each test decides whether the list is up to date.
  WordFamilyListFixture() {
    const auto act = state->pivot_element();
    act->set_piece(LVCore::quick_piece("act:B"));
    using Terms = std::list<LVCore::WordSumTerm>;
    family().insert_sorted(LVCore::WordSum(Terms{LVCore::WordSumTerm(act), quick_term("or:S")},
                                           LVCore::quick_lexical_piece("actor:B")));
    family().insert_sorted(
        LVCore::WordSum(Terms{quick_term("re:P"), LVCore::WordSumTerm(act), quick_term("ion:S")},
                        LVCore::quick_lexical_piece("reaction:B")));
    *state->current_word_sum() =
        LVCore::WordSum(Terms{LVCore::WordSumTerm(act), quick_term("ing:S")},
                        LVCore::quick_lexical_piece("acting:B"));
  }
  LVCore::WordFamily& family() { return *state->word_family(); }
  void refresh() {
    list->refresh(state->pivot_element(), state->current_word_sum(), state->word_family());
  }
  // The description is read before the command is moved into the manager. A failed ASSERT_NE
  // leaves only this helper, not the calling test.
  void run(std::unique_ptr<LVSession::Command> command_A, const std::string& description_A) {
    ASSERT_NE(command_A, nullptr);
    EXPECT_EQ(command_A->description(), description_A);
    manager->execute(std::move(command_A));
  }
  std::string active() const { return family_spellings(*state->current_word_sum()); }

  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<kiv::dynamic_context> block_context =
      make_block_context(std::make_shared<BlockSignals>());
  // Made before the constructor body fills the family, so until the first refresh the list stands
  // at zero lines. The members above must stay declared before it, as its initialiser uses them.
  std::shared_ptr<WordFamilyList> list = make_word_family_list(
      state->pivot_element(), state->current_word_sum(), state->word_family(), block_context);
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
};

TEST(WordFamilyList, EachLineIsTheHtmlOfOneSumWithOutsideTextEscaped) {
  WordFamilyListFixture f;
  f.family().insert_sorted(quick_word_sum("a<b:B + \"&':S -> a<b\"&':B"));
  f.refresh();
  const std::vector<std::string> lines = f.list->lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("<b>a&lt;b</b>"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("&quot;&amp;&#39;"), std::string::npos) << lines[0];
  // The unescaped text must be absent altogether, while the list's own tags, such as <b>, stay as
  // markup.
  EXPECT_EQ(lines[0].find("a<b"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("<b>act</b>&nbsp;"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("<b>actor</b>"), std::string::npos) << lines[1];

  f.family() = LVCore::WordFamily();
  f.refresh();
  EXPECT_TRUE(f.list->lines().empty());
}

TEST(WordFamilyList, MakersRefuseAFamilyThatChangedSinceTheLastRefresh) {
  WordFamilyListFixture f; // not yet refreshed: the family has two sums and the screen none
  const LVCore::WordSum sum = *f.state->current_word_sum();
  const std::string stale = "Screen doesn't match current word family.";
  // Kept as functions because they are tried against two mismatches: first no lines against two
  // sums, then two lines against the one sum left after a removal.
  const std::vector<std::function<void()>> makers = {
      [&] { f.list->make_add_sum_command(sum); }, [&] { f.list->make_copy_sum_command(0, true); },
      [&] { f.list->make_replace_sum_command(0, sum); },
      [&] { f.list->make_remove_sum_command(0); }};
  for (const auto& make : makers)
    EXPECT_EQ(error_of(make), stale);
  // Removing everything refers to no particular line, so it is allowed even when the list is out
  // of date.
  EXPECT_NE(f.list->make_remove_all_command(), nullptr);

  f.refresh();
  f.run(f.list->make_remove_sum_command(0), "change to word family"); // no refresh follows
  for (const auto& make : makers)
    EXPECT_EQ(error_of(make), stale);
  f.run(f.list->make_remove_all_command(), "change to word family");
  EXPECT_EQ(results(f.family()), "");
}

TEST(WordFamilyList, AnIndexPastTheFamilyIsRefused) {
  WordFamilyListFixture f;
  // Rules out the stale-list refusal, leaving the index as the only thing wrong: two sums have
  // indexes 0 and 1, so 2 is the first one past the end.
  f.refresh();
  const std::string out_of_range = "src/UserLogic/WordFamilyList: Container index out of range.";
  EXPECT_EQ(error_of([&] { f.list->make_copy_sum_command(2, false); }), out_of_range);
  EXPECT_EQ(error_of([&] { f.list->make_replace_sum_command(2, LVCore::WordSum()); }),
            out_of_range);
  EXPECT_EQ(error_of([&] { f.list->make_remove_sum_command(2); }), out_of_range);
}

TEST(WordFamilyList, AddingOrReplacingPutsTheSumAtItsSortedPlaceAndStartsAFreshSum) {
  struct Case {
    std::string edit;
    std::function<std::unique_ptr<LVSession::Command>(WordFamilyListFixture&)> make;
    std::string description;
    std::string family;
  };
  // Replacing does not keep the position: index 1, reaction, is taken out and acting goes in at
  // its sorted place, giving "acting actor" with the new sum at index 0.
  const std::vector<Case> cases = {
      {"add",
       [](WordFamilyListFixture& f) {
         return f.list->make_add_sum_command(*f.state->current_word_sum());
       },
       "adding word family sum", "acting actor reaction"},
      {"add a second actor",
       [](WordFamilyListFixture& f) {
         return f.list->make_add_sum_command(quick_word_sum("act:B + or:S -> actor:B"));
       },
       "adding word family sum", "actor actor reaction"},
      {"replace reaction",
       [](WordFamilyListFixture& f) {
         return f.list->make_replace_sum_command(1, *f.state->current_word_sum());
       },
       "replace word family sum", "acting actor"},
  };
  for (const Case& c : cases) {
    WordFamilyListFixture f;
    f.refresh();
    f.run(c.make(f), c.description);
    EXPECT_EQ(results(f.family()), c.family) << c.edit;
    EXPECT_EQ(f.active(), "_ + act + _ -> _") << c.edit;
    // The middle term must be the working element itself, not a copy with the same spelling, so
    // that the active sum follows later changes to it.
    EXPECT_EQ(f.state->current_word_sum()->term(1).element(), f.state->pivot_element());
    // One undo has to restore both the family and the active sum, as the command changed both.
    f.manager->undo();
    EXPECT_EQ(results(f.family()), "actor reaction") << c.edit;
    EXPECT_EQ(f.active(), "act + ing -> acting") << c.edit;
  }
  // The second actor came after the first: it is the one whose result is its own object.
  WordFamilyListFixture f;
  f.refresh();
  // Both actor sums are spelled alike, so only comparing object addresses can show which one
  // stands at index 1.
  const auto added = quick_word_sum("act:B + or:S -> actor:B");
  f.run(f.list->make_add_sum_command(added), "adding word family sum");
  // The stored sum shares its term elements with the sum passed in but gets a result object of its
  // own, so changing the caller's result leaves the family untouched.
  EXPECT_EQ(f.family().at(1).expression().back().element(), added.expression().back().element());
  EXPECT_NE(f.family().at(1).result(), added.result());
}

TEST(WordFamilyList, CopyingOrMovingASumMakesItTheActiveWordSum) {
  for (const bool keep : {true, false}) {
    WordFamilyListFixture f;
    f.refresh();
    f.run(f.list->make_copy_sum_command(1, keep), "change to word family sum");
    EXPECT_EQ(f.active(), "re + act + ion -> reaction");
    EXPECT_EQ(results(f.family()), keep ? "actor reaction" : "actor");
    // Only a copy leaves reaction in the family; after a move index 1 no longer exists. The two
    // results must be separate objects, or editing the active sum would alter the stored one.
    if (keep) {
      EXPECT_NE(f.state->current_word_sum()->result(), f.family().at(1).result());
    }
    f.manager->undo();
    EXPECT_EQ(f.active(), "act + ing -> acting");
    EXPECT_EQ(results(f.family()), "actor reaction");
  }
}

TEST(WordFamilyList, RemovingAllFromAnEmptyFamilyIsStillACommand) {
  WordFamilyListFixture f;
  // Emptying the family makes it agree with the list, which was never refreshed, so the add is
  // accepted.
  f.family() = LVCore::WordFamily();
  f.run(f.list->make_add_sum_command(*f.state->current_word_sum()), "adding word family sum");
  // Assigned directly, without a command, so that the removal below starts from an empty family.
  f.family() = LVCore::WordFamily();
  f.run(f.list->make_remove_all_command(), "change to word family");
  EXPECT_EQ(results(f.family()), "");
}

TEST(WordFamilyList, NeedsTheSessionObjectsAndABlockContext) {
  WordFamilyListFixture f;
  const auto& s = *f.state;
  struct Case {
    std::function<void()> make;
    std::string error;
  };
  const std::string unit = "src/UserLogic/WordFamilyList: ";
  // Each constructor case supplies one more valid argument than the one before, so the messages
  // also fix the order of the checks: working element, active sum, family, block context.
  const std::vector<Case> cases = {
      {[&] { WordFamilyList(nullptr, nullptr, nullptr, nullptr); }, "pivot_element_A is null!"},
      {[&] { WordFamilyList(s.pivot_element(), nullptr, nullptr, nullptr); },
       "current_word_sum_A is null!"},
      {[&] { WordFamilyList(s.pivot_element(), s.current_word_sum(), nullptr, nullptr); },
       "word_family_A is null!"},
      {[&] { WordFamilyList(s.pivot_element(), s.current_word_sum(), s.word_family(), nullptr); },
       "block_context_A is null!"},
      {[&] { f.list->refresh(s.pivot_element(), s.current_word_sum(), nullptr); },
       "word_family_A is null!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_of(c.make), unit + c.error);
}

} // namespace

} // namespace lvtest_file::word_family_list_test
