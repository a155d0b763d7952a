/*
 * Pins down how a layout shows, remembers, saves and restores arrangements of pages, each written
 * as twelve digits. Tests call the layout and compare the texts recorded by the view with the
 * exact sequence expected, often emptying the record first so that the setup does not count.
 * Layouts are numbered 0 to 4: own, initial, building word sum, word matrix and Findings log.
 * Three arrangements of a layout are kept apart throughout: its default, the one saved for it and
 * the one it was last left in.
 */
#include "src/UserLogic/MainLayout.h"

#include "recording_layout_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lvtest_file::main_layout_test {

namespace {

using namespace LVUserLogic::LVLayout;
using LVUserLogic::MainLayout;
using LVUserLogicTest::error_of;
using LVUserLogicTest::RecordingLayoutControl;
using Calls = std::vector<std::string>;

// The default arrangements, one digit per page: messages, specimen, gallery, active word sum,
// details, word list, family sums, word matrix, notes, Findings log, welcome, guide bar.
const std::string initial_default = "100000000010";
// Read by position from zero, digits 2, 3, 4 and 10 are set: gallery, active word sum, details and
// welcome.
const std::string building_default = "001110000010";
// Digits 2, 3, 6 and 7 are set: gallery, active word sum, family sums and word matrix. Later tests
// switch off digit 6 or 7 to get a recognisable change.
const std::string matrix_default = "001100110000";
const std::string findings_default = "000000000100";

using MainLayoutFixture = LVUserLogicTest::LayoutWithView;

TEST(MainLayout, DefaultPagesOfEveryLayout) {
  // The position in this list is the layout's number, so the first entry says that the own layout
  // has no default pages.
  const std::vector<std::string> expected = {"000000000000", initial_default, building_default,
                                             matrix_default, findings_default};
  for (int layout = 0; layout < 5; ++layout) {
    std::string shown;
    for (int page = 0; page < 12; ++page)
      shown += LVUserLogic::default_page_shown(MainLayoutNumber(layout), MainPageNumber(page))
                   ? '1'
                   : '0';
    EXPECT_EQ(shown, expected[layout]) << "layout " << layout;
  }
}

TEST(MainLayout, SavedLayoutsAreSetByTheirKeysOnly) {
  const std::vector<std::string> keys = {"layout.own_layout.saved", "layout.initial_layout.saved",
                                         "layout.building_word_sum.saved",
                                         "layout.word_matrix.saved", "layout.findings_log.saved"};
  MainLayoutFixture f;
  // A new layout already answers with the own layout, although nothing has been shown or adopted
  // yet.
  EXPECT_EQ(f.layout->current_layout(), own_layout);
  EXPECT_FALSE(f.layout->guide_bar_shown());
  EXPECT_FALSE(f.layout->own_layout_defined());
  for (int layout = 0; layout < 5; ++layout)
    EXPECT_EQ(LVUserLogic::saved_layout_key(MainLayoutNumber(layout)), keys[layout]);

  // A key has to match exactly. A missing ending, a trailing blank, an empty key and an unknown
  // layout name are refused alike.
  for (const std::string key : {"layout.analysis.saved", "layout.word_matrix", "",
                                "layout.word_matrix.saved ", "word_matrix"})
    EXPECT_EQ(error_of([&] { f.layout->set_saved_layout(key, "x"); }),
              "Trying to set unknown layout key.")
        << key;

  // This is the word matrix default without the family sums page, so the saved arrangement can be
  // told from the default in the calls below.
  const std::string saved = "001100010000";
  f.layout->set_saved_layout("layout.word_matrix.saved", saved);
  f.layout->set_saved_layout("layout.own_layout.saved", initial_default);
  // Saved arrangements are just stored; the view hears nothing until a layout is shown. A saved
  // own layout is enough for it to count as defined.
  EXPECT_TRUE(f.view->calls.empty());
  EXPECT_TRUE(f.layout->own_layout_defined());

  // The saved arrangement is both what the layout shows and what counts as saved.
  f.layout->view_layout(word_matrix);
  // On the first showing the default pages are laid out, and the saved arrangement is then applied
  // over them.
  EXPECT_EQ(f.view->take_calls(),
            (Calls{"show_default_pages 3", "apply 3 \"" + saved + "\"", "refresh"}));
  EXPECT_TRUE(f.layout->perspective_is_saved());
  EXPECT_FALSE(f.layout->perspective_is_default());
}

TEST(MainLayout, ALayoutIsLaidOutOnceAndComesBackAsItWasLeft) {
  MainLayoutFixture f;
  f.layout->view_layout(word_matrix);
  f.layout->view_or_hide_page(word_matrix_page, false);
  // The default 001100110000 with digit 7, the word matrix page, switched off.
  const std::string hidden = "001100100000";
  EXPECT_EQ(f.view->take_calls(),
            (Calls{"show_default_pages 3", "apply 3 \"" + matrix_default + "\"", "refresh",
                   "show_page 7 off", "apply 3 \"" + hidden + "\"", "refresh"}));

  f.layout->view_layout(findings_log);
  f.layout->view_layout(word_matrix);
  // The word matrix layout comes back without a second show_default_pages call, and with its page
  // still hidden: laying out happens once, and leaving a layout keeps its arrangement.
  EXPECT_EQ(f.view->take_calls(),
            (Calls{"show_default_pages 4", "apply 4 \"" + findings_default + "\"", "refresh",
                   "apply 3 \"" + hidden + "\"", "refresh"}));
  EXPECT_EQ(f.view->on_screen, hidden);
  EXPECT_FALSE(f.layout->perspective_is_default());

  // The layout on screen viewed again keeps what the view shows, the user's own changes too.
  f.view->pending[notes_page] = true;
  f.view->on_screen = f.view->perspective();
  const std::string moved = "001100101000";
  ASSERT_EQ(f.view->on_screen, moved);
  // The view receives no call here, yet the user's change must survive. Leaving the layout and
  // returning to it below proves that it was picked up.
  f.layout->view_layout(word_matrix);
  EXPECT_TRUE(f.view->take_calls().empty());
  f.layout->view_layout(findings_log);
  f.layout->view_layout(word_matrix);
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 4 \"" + findings_default + "\"", "refresh",
                                         "apply 3 \"" + moved + "\"", "refresh"}));
}

TEST(MainLayout, NothingIsRecordedBeforeTheFirstLayoutIsShown) {
  MainLayoutFixture f;
  // Layout 0 is current only nominally at this point. The requests reach the view, but with an
  // empty arrangement, and nothing is stored as the own layout.
  f.layout->view_or_hide_page(message_page, true);
  f.layout->view_guide_bar(true);
  EXPECT_FALSE(f.layout->own_layout_defined());
  EXPECT_EQ(f.view->take_calls(),
            (Calls{"show_page 0 on", "apply 0 \"\"", "refresh", "apply 0 \"\" guide", "refresh"}));

  // The own layout has no default pages; with nothing adopted the view gets no arrangement.
  f.layout->view_layout(own_layout);
  // The guide flag set earlier is still in force, and no show_default_pages call is made for
  // layout 0.
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 0 \"\" guide", "refresh"}));
}

TEST(MainLayout, TheGuideBarFollowsItsPageAndItsFlag) {
  MainLayoutFixture f;
  f.layout->view_initial_layout();
  // The guide bar is also the last page, digit 11. Showing that page must set the flag, and
  // clearing the flag below must hide the page, so the two cannot disagree.
  f.layout->view_or_hide_page(guide_bar_page, true);
  EXPECT_TRUE(f.layout->guide_bar_shown());
  EXPECT_EQ(f.view->on_screen, "100000000011");

  f.layout->view_guide_bar(false);
  EXPECT_FALSE(f.layout->guide_bar_shown());
  EXPECT_EQ(f.view->on_screen, initial_default);
}

TEST(MainLayout, AdoptingMakesTheArrangementTheOwnLayoutWithoutSavingIt) {
  MainLayoutFixture f;
  f.layout->set_saved_layout("layout.own_layout.saved", initial_default);
  f.layout->view_layout(word_matrix);
  // Switching off digit 6 turns 001100110000 into 001100010000, an arrangement that matches
  // neither the default nor the saved own layout.
  f.layout->view_or_hide_page(word_sum_family_page, false);
  f.layout->adopt_layout();
  EXPECT_EQ(f.layout->current_layout(), own_layout);
  EXPECT_EQ(f.layout->current_perspective(), "001100010000");
  EXPECT_EQ(f.view->on_screen, "001100010000");

  f.view->take_calls();
  // Restoring returns to the arrangement saved at the start, not to the adopted one, which shows
  // that adopting changed the current arrangement alone.
  f.layout->restore_saved_layout();
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 0 \"" + initial_default + "\"", "refresh"}));
}

TEST(MainLayout, RestoringDefaultsFromTheOwnLayoutForgetsItAndShowsTheInitialDefaults) {
  MainLayoutFixture f;
  f.layout->view_initial_layout();
  // The initial layout is left without its message page. The restore below must show the full
  // default and not this remembered state.
  f.layout->view_or_hide_page(message_page, false);
  f.layout->view_layout(word_matrix);
  f.layout->adopt_layout();
  ASSERT_TRUE(f.layout->own_layout_defined());
  f.view->take_calls();

  f.layout->restore_layout_defaults();
  EXPECT_FALSE(f.layout->own_layout_defined());
  EXPECT_EQ(f.layout->current_layout(), initial_layout);
  // The layout number changes from 0 to 1. The initial layout was laid out earlier, so a single
  // apply is enough.
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 1 \"" + initial_default + "\"", "refresh"}));
  EXPECT_TRUE(f.layout->perspective_is_default());
}

TEST(MainLayout, RestoringDefaultsShowsTheDefaultPagesAgain) {
  MainLayoutFixture f;
  f.layout->view_layout(building_word_sum);
  f.layout->view_or_hide_page(detail_page, false);
  // One page hidden and one added turn 001110000010 into 001100001010. Restoring has to correct
  // both with one arrangement.
  f.layout->view_or_hide_page(notes_page, true);
  f.view->take_calls();
  f.layout->restore_layout_defaults();
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 2 \"" + building_default + "\"", "refresh"}));
  EXPECT_TRUE(f.layout->perspective_is_default());
}

TEST(MainLayout, RestoringSavedWithNothingSavedShowsTheDefaultArrangement) {
  MainLayoutFixture f;
  f.layout->view_layout(building_word_sum);
  f.layout->view_or_hide_page(detail_page, false);
  ASSERT_FALSE(f.layout->perspective_is_saved());
  f.view->take_calls();

  // Without a saved entry the default stands in for it, which is why the arrangement counts as
  // saved afterwards.
  f.layout->restore_saved_layout();
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 2 \"" + building_default + "\"", "refresh"}));
  EXPECT_TRUE(f.layout->perspective_is_saved());

  // The defaults themselves were not touched: hiding and restoring them works as before.
  f.layout->view_or_hide_page(gallery_book, false);
  // If the restore had handed out the stored default itself instead of a copy, hiding the gallery
  // would have altered it, and this call would bring back 000110000010.
  f.layout->restore_layout_defaults();
  EXPECT_EQ(f.view->on_screen, building_default);
}

TEST(MainLayout, RestoringAMnemonicBringsBackLayoutArrangementAndGuideBar) {
  MainLayoutFixture f;
  f.layout->view_initial_layout();
  f.layout->view_guide_bar(true);
  f.layout->view_or_hide_page(notes_page, true);
  const MainLayout::Mnemonic before = f.layout->mnemonic();
  // The mnemonic holds messages, notes, welcome and the guide bar, the last of them as digit 11.
  EXPECT_EQ(before.perspective, "100000001011");

  f.layout->view_layout(word_matrix);
  // The guide bar is switched off after the mnemonic was taken, so restoring has to bring back the
  // flag as well as the layout and its pages.
  f.layout->view_guide_bar(false);
  f.view->take_calls();
  f.layout->restore(before);
  EXPECT_EQ(f.layout->current_layout(), initial_layout);
  EXPECT_TRUE(f.layout->guide_bar_shown());
  EXPECT_EQ(f.view->take_calls(), (Calls{"apply 1 \"100000001011\" guide", "refresh"}));
}

TEST(MainLayout, SavingNotesWhatTheViewShows) {
  MainLayoutFixture f;
  f.layout->view_layout(findings_log);
  f.layout->view_or_hide_page(notes_page, true);
  EXPECT_FALSE(f.layout->perspective_is_saved());
  // This takes the arrangement on screen as the saved one; after it the comparison with the
  // current pages finds no difference.
  f.layout->note_saved_perspective();
  EXPECT_TRUE(f.layout->perspective_is_saved());
}

TEST(MainLayout, NumbersThatNameNoLayoutOrPageAreRefused) {
  MainLayoutFixture f;
  const std::string refused = "src/UserLogic/MainLayout: Container index out of range.";
  // With five layouts and twelve pages, 5 and 12 are the first numbers past the end, and -1 lies
  // just before the start.
  const std::vector<std::function<void()>> actions = {
      [&] { f.layout->view_layout(MainLayoutNumber(5)); },
      [&] { f.layout->view_layout(MainLayoutNumber(-1)); },
      [&] {
        f.layout->restore({MainLayoutNumber(5), "", false});
      },
      [&] { f.layout->view_or_hide_page(MainPageNumber(12), true); },
      [&] { f.layout->page_shown(MainPageNumber(-1)); },
      [&] { LVUserLogic::default_page_shown(MainLayoutNumber(5), message_page); },
      [&] { LVUserLogic::default_page_shown(word_matrix, MainPageNumber(12)); },
      [&] { LVUserLogic::saved_layout_key(MainLayoutNumber(5)); },
  };
  for (std::size_t i = 0; i < actions.size(); ++i)
    EXPECT_EQ(error_of(actions[i]), refused) << "case " << i;
  // The numbers are checked before anything is changed: the view received no call, and the current
  // layout is still the one a new layout starts with.
  EXPECT_TRUE(f.view->calls.empty());
  EXPECT_EQ(f.layout->current_layout(), own_layout);
}

TEST(MainLayout, WithoutAViewTheLayoutCannotBeLaidOut) {
  const std::string no_control = "src/UserLogic/ControlOf: result is null!";
  EXPECT_EQ(error_of([] { MainLayout layout(nullptr); }),
            "src/UserLogic/MainLayout: main_layout_context_A is null!");

  MainLayout layout(LVUserLogic::make_main_layout_context());
  // The guide flag can be set before a view is attached. Laying out pages, asking whether one is
  // shown and taking a mnemonic all need the view and fail without it.
  EXPECT_EQ(error_of([&] { layout.view_guide_bar(true); }), "nothing thrown");
  EXPECT_EQ(error_of([&] { layout.view_initial_layout(); }), no_control);
  EXPECT_EQ(error_of([&] { layout.page_shown(word_sum_page); }), no_control);
  EXPECT_EQ(error_of([&] { layout.mnemonic(); }), no_control);
}

} // namespace

} // namespace lvtest_file::main_layout_test
