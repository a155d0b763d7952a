/*
 * Drives a probe dialog through its moves and compares the lines that a recording control, page
 * controls and factory write to a shared log. A move changes the dialog's history, then the
 * control updates: it pushes the flags, lets the factory supply a control for the current page,
 * and fills the index and path lists. Because the log is emptied each time it is taken, tests take
 * it before the step they examine so that earlier lines do not mix in. The last tests cover a
 * dialog with no control and a control whose factory yields nothing.
 */
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeDialogControl.h"
#include "src/UserLogic/ProbePageAction.h"

#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_dialog_test {

namespace {

using LVProbeTest::ChoiceDisplay;
using LVProbeTest::DialogRig;
using LVProbeTest::InfoDisplay;
using LVProbeTest::Log;
using LVUserLogic::ProbeActionList;
using LVUserLogic::ProbeDialog;
using LVUserLogicTest::error_of;

// The lines of the log that the dialog's own control received, without the page's writing.
Log dialog_lines(const Log& log_A, const std::string& page_key_A) {
  // The space after the key matters. With key "i" the line "i show" is dropped, but "index title
  // i" stays; "make i" and "release i" stay too, because the key is not at their start.
  Log lines;
  std::copy_if(log_A.begin(), log_A.end(), std::back_inserter(lines),
               [&](const std::string& line) { return !line.starts_with(page_key_A + " "); });
  return lines;
}

bool has_line(const Log& log_A, const std::string& line_A) {
  return std::find(log_A.begin(), log_A.end(), line_A) != log_A.end();
}

TEST(ProbeDialog, AFreshDialogShowsTheOpeningPageAlone) {
  DialogRig rig;
  EXPECT_FALSE(rig.dialog->can_clear_history());
  // Clearing a history that holds just the opening page must do no harm. The log is emptied
  // afterwards, so the expected lines below come from show alone.
  rig.dialog->clear_history();
  rig.take_log();

  EXPECT_TRUE(rig.dialog->show());
  const Log log = rig.take_log();
  // The first show empties the factory, runs one complete update and only then puts the window up.
  // The lines written by the page itself are filtered out here, which is why one of them is looked
  // up separately below.
  EXPECT_EQ(dialog_lines(log, "opening_page"),
            (Log{"factory clear", "clear lists", "show all enabled 0", "show all checked 1",
                 "back 0", "forward 0", "clear history 0", "make opening_page",
                 "index Quillo home page", "select index 0", "path Quillo home page",
                 "select path 0", "finished", "refresh", "show"}));
  EXPECT_TRUE(has_line(log, "opening_page analyst Quillo home page"));
  EXPECT_FALSE(rig.dialog->show()); // already on the screen
}

// The order in which one update pushes the state: the flags, then the page itself, then the two
// lists with their selections.
TEST(ProbeDialog, AnUpdatePushesFlagsThenThePageThenTheLists) {
  DialogRig rig;
  // The log is taken only after both calls, and it holds a single update. So a reset before the
  // window is up pushes nothing by itself, and the page given to it replaces the opening page in
  // both lists.
  rig.dialog->reset(LVProbeTest::info_page("i"));
  rig.dialog->show();
  EXPECT_EQ(rig.take_log(), (Log{"factory clear",
                                 "clear lists",
                                 "show all enabled 0",
                                 "show all checked 1",
                                 "back 0",
                                 "forward 0",
                                 "clear history 0",
                                 "make i",
                                 "i clear",
                                 "i analyst label i",
                                 "i intro intro i",
                                 "i body body i",
                                 "i footer footer i",
                                 "i finish",
                                 "i show",
                                 "index title i",
                                 "select index 0",
                                 "path title i",
                                 "select path 0",
                                 "finished",
                                 "refresh",
                                 "show"}));
}

// start (one option) -> mid (one option) -> end, each reached by the option of the page before.
struct Chain : DialogRig {
  Chain() {
    // The actions hold the dialog weakly. The dialog keeps its pages, which lead to these option
    // makers, so a shared pointer captured here would form a cycle and the dialog would never be
    // destroyed.
    const std::weak_ptr<ProbeDialog> weak = dialog;
    // The displays are built from the last to the first, because each action needs the display it
    // leads to.
    auto end = std::make_shared<InfoDisplay>("end");
    auto mid = std::make_shared<ChoiceDisplay>("mid", [weak, end] {
      return ProbeActionList{std::make_shared<LVUserLogic::ProbeConfirmPageAction>(weak, end)};
    });
    auto start = std::make_shared<ChoiceDisplay>("start", [weak, mid] {
      return ProbeActionList{std::make_shared<LVUserLogic::ProbeChoicePageAction>(weak, mid)};
    });
    dialog->reset(LVUserLogic::make_probe_choice_page("start", start));
    dialog->show();
    // Dropping these lines lets every test begin with start on the screen and an empty log.
    take_log();
  }
};

TEST(ProbeDialog, ForwardRunsThePagesActionAndBackReturnsThroughTheHistory) {
  Chain chain;
  chain.dialog->go_forward();
  Log log = chain.take_log();
  // The action's own step releases the page left and updates; Forward then updates again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "refresh"), 2);
  // The page left must be released before the update begins to clear the lists. If the release
  // line were missing, find would return the end of the log and the comparison would fail as well.
  EXPECT_LT(std::find(log.begin(), log.end(), "release start"),
            std::find(log.begin(), log.end(), "clear lists"));

  chain.dialog->go_forward();
  chain.take_log();
  chain.dialog->go_back();
  // Going back from end to mid keeps all three pages in the path, hence forward 1. The path stays
  // in visiting order while the index has an order of its own; mid stands at position 1 in both.
  // There is no "make mid" line, since the control from the first visit is used again.
  EXPECT_EQ(dialog_lines(chain.take_log(), "mid"),
            (Log{"release end", "clear lists", "show all enabled 0", "show all checked 1", "back 1",
                 "forward 1", "clear history 1", "index title end", "index title mid",
                 "index title start", "select index 1", "path title start", "path title mid",
                 "path title end", "select path 1", "finished", "refresh"}));
}

TEST(ProbeDialog, ForwardWithoutARealActionStepsThroughTheHistory) {
  DialogRig rig;
  const auto info = LVProbeTest::info_page("i");
  const auto choice = LVProbeTest::choice_page("c");
  rig.dialog->reset(info);
  EXPECT_FALSE(rig.dialog->can_go_forward()); // null action, nothing ahead
  // With a null action and nothing ahead in the history, going forward must leave the page where
  // it is and not release it.
  rig.dialog->go_forward();
  EXPECT_EQ(rig.dialog->current_page(), info);
  EXPECT_FALSE(has_line(rig.take_log(), "release i"));

  rig.dialog->register_page(choice);
  // The path now becomes i, c. The steps below go back to i, return to c through path position 1
  // and go back once more, choosing y on the first visit to c and z on the second.
  rig.dialog->go_to_page(choice);
  rig.dialog->choose_option("y", true);
  rig.dialog->go_back();
  rig.dialog->go_to_path_page(1);
  rig.dialog->choose_option("z", true);
  rig.dialog->go_back();
  rig.take_log();
  // The action of i is still null, but c now lies ahead in the path, and that alone is enough to
  // allow going forward.
  EXPECT_TRUE(rig.dialog->can_go_forward());
  rig.dialog->go_forward();
  EXPECT_EQ(rig.dialog->current_page(), choice);
  // The choice belongs to the page and outlives leaving it, so the last one made, z, is found
  // again.
  EXPECT_EQ(choice->action()->option_id(), "z");
}

TEST(ProbeDialog, AMoveThatKeepsThePageReleasesNothingButStillUpdates) {
  Chain chain;
  chain.dialog->go_back(); // nothing behind
  chain.dialog->go_to_path_page(0);
  chain.dialog->go_to_index_page(0);
  const Log log = chain.take_log();
  // All three calls end on start, the page they began on. Each still runs one update, giving three
  // refreshes, but a release would take away the control of a page that remains on the screen.
  EXPECT_EQ(std::count(log.begin(), log.end(), "refresh"), 3);
  EXPECT_FALSE(std::any_of(log.begin(), log.end(),
                           [](const std::string& line) { return line.starts_with("release"); }));
  EXPECT_EQ(chain.dialog->path_pages().size(), 2u); // the index step filed start once more
}

TEST(ProbeDialog, ShowAllAndChoicesGoToTheCurrentPage) {
  DialogRig rig;
  auto display = std::make_shared<ChoiceDisplay>("c", LVProbeTest::counting_options({"x", "y"}));
  // This offers the show-all switch in its off position. Without an offered choice, switching it
  // on later would change nothing and cause no reset.
  display->set_show_all_choice(false);
  rig.dialog->reset(LVUserLogic::make_probe_choice_page("c", display));
  rig.dialog->show();
  rig.take_log();

  rig.dialog->choose_option("y", true);
  EXPECT_TRUE(rig.take_log().empty()); // the screen already shows the choice
  EXPECT_EQ(rig.dialog->current_page()->action()->option_id(), "y");
  // An option id that the current page does not have is reported as an error and not ignored.
  EXPECT_EQ(error_of([&] { rig.dialog->choose_option("w", true); }),
            "Unexpected option choice in probe page.");

  // Going from off to on resets the display once and, unlike choosing an option, runs an update,
  // which pushes both show-all flags.
  rig.dialog->set_show_all(true);
  EXPECT_EQ(display->resets(), 1);
  const Log log = rig.take_log();
  EXPECT_TRUE(has_line(log, "show all enabled 1"));
  EXPECT_TRUE(has_line(log, "show all checked 1"));
}

TEST(ProbeDialog, OpeningOnAPageStartsAFreshHistoryAndShowsIt) {
  Chain chain;
  // Holding on to the old page lets the test ask the factory about it after the history has
  // dropped it.
  const auto start = chain.dialog->current_page();
  chain.dialog->go_forward();
  chain.take_log();
  const auto page = LVProbeTest::info_page("signpost");
  EXPECT_FALSE(chain.dialog->open_display(page)); // the window was already shown
  EXPECT_EQ(chain.dialog->current_page(), page);
  EXPECT_EQ(chain.dialog->index_pages(), LVUserLogic::ProbePageList{page});
  EXPECT_EQ(chain.dialog->path_pages(), LVUserLogic::ProbePageList{page});
  const Log log = chain.take_log();
  EXPECT_EQ(log.front(), "factory clear");
  // The show step runs although the window is already up; the false result only tells that it was
  // not newly opened.
  EXPECT_EQ(log.back(), "show");
  EXPECT_TRUE(chain.factory->find_control(page));
  EXPECT_FALSE(chain.factory->find_control(start)); // every page control was dropped
  EXPECT_FALSE(chain.dialog->find_page("start"));
}

TEST(ProbeDialog, AnEmptyPageIsRefusedBeforeAnythingChanges) {
  Chain chain;
  chain.dialog->go_forward();
  chain.take_log();
  // This copy of the path, start then mid, is compared after the failed calls. Together with the
  // index size of 2 and the empty log, it shows that a refused call neither alters the history nor
  // starts an update.
  const auto path = chain.dialog->path_pages();
  const std::string refused = "src/UserLogic/ProbeDialog: page_A is null!";
  EXPECT_EQ(error_of([&] { chain.dialog->reset(nullptr); }), refused);
  EXPECT_EQ(error_of([&] { chain.dialog->open_display(nullptr); }), refused);
  EXPECT_EQ(error_of([&] { chain.dialog->go_to_page(nullptr); }), refused);
  EXPECT_EQ(error_of([&] { chain.dialog->register_page(nullptr); }), refused);
  // The index holds two pages, so position 5 is out of range. That is reported with its own
  // message, under the same prefix as the null pages.
  EXPECT_EQ(error_of([&] { chain.dialog->go_to_index_page(5); }),
            "src/UserLogic/ProbeDialog: Container index out of range.");
  EXPECT_EQ(chain.dialog->path_pages(), path);
  EXPECT_EQ(chain.dialog->index_pages().size(), 2u);
  EXPECT_TRUE(chain.take_log().empty());
}

TEST(ProbeDialog, WithoutAControlItMovesSilentlyButCannotShow) {
  auto dialog = std::make_shared<ProbeDialog>();
  const auto page = LVProbeTest::choice_page("c");
  dialog->register_page(page);
  dialog->go_to_page(page);
  dialog->go_back();
  // Moving to c and back again works on the history alone, so it needs no control. Showing does
  // need one, and fails when it asks for it.
  EXPECT_EQ(dialog->current_page()->page_key(), "opening_page");
  EXPECT_EQ(error_of([&] { dialog->show(); }), "src/UserLogic/ControlOf: result is null!");
}

// A factory that never makes a control.
class BarrenFactory : public LVUserLogic::ProbePageControlFactory {
public:
  // Since no control is ever handed out, there is none to drop here or to take back in release.
  void clear() override {}
  std::shared_ptr<LVUserLogic::ProbePageControl>
  control_for(const std::shared_ptr<LVUserLogic::ProbeChoicePage>&) override {
    return nullptr;
  }
  std::shared_ptr<LVUserLogic::ProbePageControl>
  control_for(const std::shared_ptr<LVUserLogic::ProbeConfirmPage>&) override {
    return nullptr;
  }
  void release(const std::shared_ptr<LVUserLogic::ProbePageControl>&) override {}
};

TEST(ProbeDialogControl, NeedsAFactoryAndAPageControl) {
  auto log = std::make_shared<Log>();
  auto dialog = std::make_shared<ProbeDialog>();
  // A missing factory is caught while the control is being constructed, before any update can need
  // it.
  EXPECT_EQ(error_of([&] { LVProbeTest::RecordingDialogControl(dialog, nullptr, log); }),
            "src/UserLogic/ProbeDialogControl: page_factory_A is null!");

  auto control = std::make_shared<LVProbeTest::RecordingDialogControl>(
      dialog, std::make_shared<BarrenFactory>(), log);
  EXPECT_EQ(error_of([&] { control->update(); }),
            "src/UserLogic/ProbeDialogControl: page_control is null!");
  // The update clears the lists and pushes the flags before it asks for the page control. When
  // that turns out to be null, these six lines have been written, but no list entry, "finished" or
  // refresh follows.
  EXPECT_EQ(*log, (Log{"clear lists", "show all enabled 0", "show all checked 1", "back 0",
                       "forward 0", "clear history 0"}));
}

} // namespace

} // namespace lvtest_file::probe_dialog_test
