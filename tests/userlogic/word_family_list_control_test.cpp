/*
 * Checks both directions of traffic between a word family list and its control. Towards the
 * screen, a refresh of the list hands its lines to the attached control and then tells it that the
 * update is finished. Towards the session, the control's methods raise signals that carry a weak
 * reference to the list, and the handlers set up by connect_handlers turn these into undoable
 * commands run by the session manager. Without that connection a request has no effect.
 */
#include "src/UserLogic/WordFamilyListControl.h"

#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockSignals.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::word_family_list_control_test {

namespace {

using namespace LVUserLogic;
using LVCore::quick_word_sum;
using LVUserLogicTest::error_of;
using LVUserLogicTest::NoObserver;
using Calls = std::vector<std::string>;
using ListRef = WordFamilyListSignals::ListRef;

// Writes both callbacks into one vector, so a test can check their order as well as their number.
class RecordingListControl : public WordFamilyListControl {
public:
  using WordFamilyListControl::WordFamilyListControl;
  Calls calls;

private:
  void update_finished() override { calls.push_back("finished"); }
  void set_lines(const std::vector<std::string>& lines_A) override {
    calls.push_back("lines " + std::to_string(lines_A.size()));
  }
};

// Member initialisers run before the constructor body, so the list is made first and the family
// gets its one sum afterwards. The closing refresh brings the list level with the family; without
// it, commands such as remove_sum would be refused as stale.
struct WordFamilyListControlFixture {
  WordFamilyListControlFixture() {
    state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    state->word_family()->insert_sorted(quick_word_sum("act:B + or:S -> actor:B"));
    list->refresh(state->pivot_element(), state->current_word_sum(), state->word_family());
  }
  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<WordFamilyList> list =
      make_word_family_list(state->pivot_element(), state->current_word_sum(), state->word_family(),
                            make_block_context(std::make_shared<BlockSignals>()));
  // Building the control from the list is separate from attach_control, which just the update test
  // calls: raising requests works without it.
  std::shared_ptr<RecordingListControl> control = std::make_shared<RecordingListControl>(list);
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
};

TEST(WordFamilyListControl, UpdateHandsOverTheLinesThenFinishes) {
  WordFamilyListControlFixture f;
  f.list->attach_control(f.control);
  f.list->refresh(f.state->pivot_element(), f.state->current_word_sum(), f.state->word_family());
  *f.state->word_family() = LVCore::WordFamily();
  // An emptied family must still be handed over, as zero lines, or the control would go on showing
  // the old sum.
  f.list->refresh(f.state->pivot_element(), f.state->current_word_sum(), f.state->word_family());
  EXPECT_EQ(f.control->calls, (Calls{"lines 1", "finished", "lines 0", "finished"}));
}

// The family holds one sum, yet indexes 7, 9 and 5 go through: the raisers leave range checks to
// the list's command makers.
TEST(WordFamilyListControl, TheRaisersPassTheirArgumentsThroughUnchecked) {
  WordFamilyListControlFixture f;
  Calls raised;
  auto& signals = *f.control->signals();
  // A signal carrying another list, or an expired one, would add " elsewhere" and fail the
  // comparison, so each expected entry checks the list reference too.
  const auto named = [&](ListRef list_A, const std::string& call_A) {
    raised.push_back(call_A + (list_A.lock() == f.list ? "" : " elsewhere"));
  };
  signals.add_family_sum.connect([&](ListRef list_A, const LVCore::WordSum& sum_A) {
    named(list_A, "add " + sum_A.result()->spelling());
  });
  signals.change_to_family_sum.connect([&](ListRef list_A, std::size_t index_A, bool keep_A) {
    named(list_A, "change " + std::to_string(index_A) + (keep_A ? " keep" : " move"));
  });
  signals.replace_family_sum.connect(
      [&](ListRef list_A, std::size_t index_A, const LVCore::WordSum& sum_A) {
        named(list_A, "replace " + std::to_string(index_A) + " " + sum_A.result()->spelling());
      });
  signals.remove_family_sum.connect([&](ListRef list_A, std::size_t index_A) {
    named(list_A, "remove " + std::to_string(index_A));
  });
  signals.remove_all_family_sums.connect([&](ListRef list_A) { named(list_A, "remove all"); });

  const auto acting = quick_word_sum("act:B + ing:S -> acting:B");
  f.control->add_sum(acting);
  f.control->copy_sum(7, true);
  f.control->copy_sum(0, false);
  f.control->replace_sum(9, acting);
  f.control->remove_sum(5);
  f.control->remove_all_sums();
  EXPECT_EQ(raised, (Calls{"add acting", "change 7 keep", "change 0 move", "replace 9 acting",
                           "remove 5", "remove all"}));
}

TEST(WordFamilyListControl, HandlersRunTheListsCommandsOnlyWhileTheListLives) {
  WordFamilyListControlFixture f;
  f.control->remove_all_sums(); // nothing connected yet: nothing happens
  EXPECT_FALSE(f.manager->can_undo());

  WordFamilyListControl::connect_handlers(*f.control->signals(), f.manager, f.state);
  f.control->remove_sum(0);
  EXPECT_EQ(f.manager->next_undo_description(), "change to word family");
  EXPECT_EQ(f.state->word_family()->size(), 0u);
  // The removal was not followed by a refresh: the list still counts one line while the family has
  // none, so even index 0 is refused.
  EXPECT_EQ(error_of([&] { f.control->copy_sum(0, true); }),
            "Screen doesn't match current word family."); // failures reach the raiser

  // A request for a list that has gone does nothing.
  auto other = make_word_family_list(f.state->pivot_element(), f.state->current_word_sum(),
                                     f.state->word_family(),
                                     make_block_context(std::make_shared<BlockSignals>()));
  const std::weak_ptr<WordFamilyList> gone = other;
  other.reset();
  // Raised on the signals directly, because the control would send a reference to its own list,
  // which is still alive.
  f.control->signals()->remove_all_family_sums(gone);
  EXPECT_EQ(f.manager->next_undo_description(), "change to word family");
  // Removing one sum and removing all share a description, so the check above cannot tell them
  // apart. That one undo empties the history shows that no second command was run.
  f.manager->undo();
  EXPECT_FALSE(f.manager->can_undo());
}

TEST(WordFamilyListControl, AddingANamedSumWithoutASpecimenMakesItsResultTheSpecimen) {
  struct Case {
    std::string specimen;
    LVCore::WordSum sum;
    std::string specimen_after;
  };
  const auto acting = quick_word_sum("act:B + ing:S -> acting:B");
  // Same terms as acting but with the default target as result, so there is no name to take over
  // as the specimen.
  const LVCore::WordSum unnamed(acting.expression(), LVSession::make_default_target());
  const std::vector<Case> cases = {
      {"", acting, "acting"},
      {"", unnamed, ""},
      {"react", acting, "react"},
  };
  for (const Case& c : cases) {
    WordFamilyListControlFixture f;
    f.state->anchor_word()->set_piece(LVCore::Piece(c.specimen, LVCore::make_piece_character(2)));
    WordFamilyListControl::connect_handlers(*f.control->signals(), f.manager, f.state);
    f.control->add_sum(c.sum);
    EXPECT_EQ(f.manager->next_undo_description(), "adding word family sum");
    EXPECT_EQ(f.state->anchor_word()->spelling(), c.specimen_after) << c.sum.text();
    EXPECT_EQ(f.state->word_family()->size(), 2u);
    // A single undo has to take back both the added sum and the specimen, so the family returns
    // from two sums to one.
    f.manager->undo();
    EXPECT_FALSE(f.manager->can_undo()) << "one step";
    EXPECT_EQ(f.state->anchor_word()->spelling(), c.specimen);
    EXPECT_EQ(f.state->word_family()->size(), 1u);
  }
}

TEST(WordFamilyListControl, HandlersNeedTheSessionManagerAndState) {
  WordFamilyListControlFixture f;
  WordFamilyListSignals signals;
  EXPECT_EQ(error_of([&] { WordFamilyListControl::connect_handlers(signals, nullptr, f.state); }),
            "src/UserLogic/CommandHandler: session_manager_M is null!");
  EXPECT_EQ(error_of([&] { WordFamilyListControl::connect_handlers(signals, f.manager, nullptr); }),
            "src/UserLogic/WordFamilyListControl: session_state_A is null!");
  // Neither failed call may leave a handler behind on this signal, so the null checks have to come
  // before it is connected.
  EXPECT_TRUE(signals.add_family_sum.empty());
}

} // namespace

} // namespace lvtest_file::word_family_list_control_test
