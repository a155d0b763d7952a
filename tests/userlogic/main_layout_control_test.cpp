/*
 * Checks how MainLayoutControl divides its work: requests leave it as signals, while questions and
 * updates are answered from the MainLayout it is built on. The fixture connects a recorder to the
 * signals and carries out none of them, so raised lists what was asked while the layout stays as
 * it was. Calls such as apply and refresh go to a second log, kept by the view, and the tests use
 * the two logs to tell asking from doing.
 */
#include "src/UserLogic/MainLayoutControl.h"

#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutSignals.h"

#include "recording_layout_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lvtest_file::main_layout_control_test {

namespace {

using namespace LVUserLogic::LVLayout;
using LVUserLogic::MainLayout;
using LVUserLogicTest::error_of;
using LVUserLogicTest::RecordingLayoutControl;
using Calls = std::vector<std::string>;

struct MainLayoutControlFixture : LVUserLogicTest::LayoutWithView {
  MainLayoutControlFixture() {
    // The handlers capture this and write to raised, which already exists when the constructor
    // body runs. The fixture must therefore stay at one address, and each test builds its own in
    // place.
    auto& s = *view->signals();
    s.adopt_layout.connect([this] { raised.push_back("adopt_layout"); });
    s.restore_layout_defaults.connect([this] { raised.push_back("restore_layout_defaults"); });
    s.restore_saved_layout.connect([this] { raised.push_back("restore_saved_layout"); });
    s.write_user_option.connect([this](const std::string& key_A, const std::string& value_A) {
      raised.push_back("write_user_option " + key_A + " " + value_A);
    });
    s.write_default_user_option.connect([this](const std::string& key_A) {
      raised.push_back("write_default_user_option " + key_A);
    });
    s.view_guide_bar.connect([this](bool on_A) {
      raised.push_back(std::string("view_guide_bar ") + (on_A ? "on" : "off"));
    });
    s.view_layout.connect(
        [this](MainLayoutNumber n_A) { raised.push_back("view_layout " + std::to_string(n_A)); });
    s.view_or_hide_page.connect([this](MainPageNumber page_A, bool shown_A) {
      raised.push_back("view_or_hide_page " + std::to_string(page_A) + (shown_A ? " on" : " off"));
    });
  }

  Calls raised;
};

TEST(MainLayoutControl, UpdateTakesUpTheCurrentPerspectiveThenRefreshes) {
  MainLayoutControlFixture f;
  f.layout->set_saved_layout("layout.findings_log.saved", "000000001100");
  f.layout->view_layout(findings_log);
  // Drops what choosing the layout recorded, so the comparison below holds only what update does.
  // Layout 4 is findings_log, applied with the arrangement saved for it.
  f.view->take_calls();
  f.view->update();
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 4 \"000000001100\"", "refresh"}));
}

// What the layout menu's items would show in each state.
TEST(MainLayoutControl, QueriesFollowTheLayoutState) {
  struct Case {
    const char* state;
    std::function<void(MainLayout&)> reach;
    bool can_save; // and can_restore_saved_layout, which asks the same
    bool can_view_own;
    bool can_adopt;
    bool can_restore_defaults;
  };
  // In these rows saving is offered when the arrangement differs from the saved one, or from the
  // default if none is saved; restoring defaults is offered when it differs from the default. So
  // the last row, which shows its saved arrangement, cannot save but can restore defaults, while
  // the hidden page in the second row allows both.
  const std::vector<Case> cases = {
      {"new investigation", [](MainLayout& l) { l.view_initial_layout(); }, false, false, false,
       false},
      {"initial, a page hidden",
       [](MainLayout& l) {
         l.view_initial_layout();
         l.view_or_hide_page(welcome_page, false);
       },
       true, false, false, true},
      {"word matrix", [](MainLayout& l) { l.view_layout(word_matrix); }, false, false, true, false},
      {"adopted",
       [](MainLayout& l) {
         l.view_layout(word_matrix);
         l.adopt_layout();
       },
       true, true, false, true},
      {"own layout saved at start, initial shown",
       [](MainLayout& l) {
         l.set_saved_layout("layout.own_layout.saved", "000000000001");
         l.view_initial_layout();
       },
       false, true, false, false},
      {"saved arrangement shown",
       [](MainLayout& l) {
         l.set_saved_layout("layout.word_matrix.saved", "001100010000");
         l.view_layout(word_matrix);
       },
       false, false, true, true},
  };
  for (const Case& c : cases) {
    MainLayoutControlFixture f;
    // The state is set on the layout directly, without signals, and a fresh fixture keeps one row
    // from affecting the next.
    c.reach(*f.layout);
    EXPECT_EQ(f.view->can_save_layout(), c.can_save) << c.state;
    EXPECT_EQ(f.view->can_restore_saved_layout(), c.can_save) << c.state;
    EXPECT_EQ(f.view->can_view_layout(own_layout), c.can_view_own) << c.state;
    EXPECT_EQ(f.view->can_adopt_layout(), c.can_adopt) << c.state;
    EXPECT_EQ(f.view->can_restore_layout_defaults(), c.can_restore_defaults) << c.state;
    for (MainLayoutNumber n : {initial_layout, building_word_sum, word_matrix, findings_log}) {
      EXPECT_TRUE(f.view->can_view_layout(n)) << c.state;
      EXPECT_EQ(f.view->is_current_layout(n), f.layout->is_current_layout(n)) << c.state;
    }
  }
}

TEST(MainLayoutControl, SavingRaisesExactlyOneOfTheTwoWrites) {
  MainLayoutControlFixture f;
  f.layout->view_layout(findings_log);
  f.view->save_layout();
  f.view->view_or_hide_page(notes_page, true); // raised only: nothing handles it here
  // Unlike the request above, this changes the layout and raises nothing. The arrangement then
  // differs from the default, so the second save writes a value where the first only asked for the
  // default.
  f.view->show_page(notes_page, true);
  f.view->save_layout();
  EXPECT_EQ(f.raised,
            (Calls{"write_default_user_option layout.findings_log.saved", "view_or_hide_page 8 on",
                   "write_user_option layout.findings_log.saved 000000001100"}));
}

TEST(MainLayoutControl, RequestsOnlyRaiseTheirSignals) {
  MainLayoutControlFixture f;
  f.view->view_layout(word_matrix);
  f.view->view_guide_bar(true);
  f.view->view_or_hide_page(guide_bar_page, false);
  f.view->adopt_layout();
  f.view->restore_saved_layout();
  f.view->restore_layout_defaults();
  EXPECT_EQ(f.raised, (Calls{"view_layout 3", "view_guide_bar on", "view_or_hide_page 11 off",
                             "adopt_layout", "restore_saved_layout", "restore_layout_defaults"}));
  EXPECT_TRUE(f.view->calls.empty());
  // This is the current layout before any has been chosen; finding it still in place shows that
  // the request for word_matrix was not carried out.
  EXPECT_EQ(f.layout->current_layout(), own_layout);

  const std::string refused = "src/UserLogic/MainLayout: Container index out of range.";
  f.raised.clear();
  // 5 and 12 are the first numbers past findings_log, 4, and guide_bar_page, 11. The range is
  // checked before the signal is raised, so raised, cleared above, stays empty.
  EXPECT_EQ(error_of([&] { f.view->view_layout(MainLayoutNumber(5)); }), refused);
  EXPECT_EQ(error_of([&] { f.view->view_or_hide_page(MainPageNumber(12), true); }), refused);
  EXPECT_TRUE(f.raised.empty());
}

TEST(MainLayoutControl, NeedsItsLayout) {
  // The null layout is refused in the constructor, so no control comes into being without one.
  EXPECT_EQ(error_of([] { RecordingLayoutControl control(nullptr); }),
            "src/UserLogic/MainLayoutControl: model_A is null!");
}

} // namespace

} // namespace lvtest_file::main_layout_control_test
