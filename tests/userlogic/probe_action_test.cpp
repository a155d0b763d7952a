/*
 * Checks the actions that open pages of the ideas probe: wrappers that put their own text on
 * another action, actions that open a page in a dialog, and the makers that build such actions
 * from a word sum or a piece. Tests run actions through execute, then read the dialog's current
 * page and the use counts. Pages are compared by pointer, which tells a page that was kept from
 * one made again under the same key.
 */
#include "src/UserLogic/ProbeAction.h"
#include "src/UserLogic/ProbePageAction.h"

#include "british_probe.h"
#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lvtest_file::probe_action_test {

namespace {

using LVProbeTest::counting_action;
using LVProbeTest::DialogRig;
using LVProbeTest::InfoDisplay;
using LVUserLogic::ProbeAction;
using LVUserLogicTest::error_of;

// The option id and the count come from what is wrapped, only the label from the wrapper. is_null
// asks whether anything is wrapped at all, so a wrapper around a null action is not null, though
// its option id is "null_action" and a run leaves its count at 0.
TEST(ProbeWrapperAction, ShowsItsOwnTextAndIsOtherwiseTheWrappedAction) {
  const auto wrapped = counting_action("explore_x");
  struct Case {
    std::string name;
    std::shared_ptr<ProbeAction> wrapper;
    bool is_null;
    std::string option_id;
    int count_after_run;
  } cases[] = {
      {"text only", LVUserLogic::make_null_action("idle"), true, "null_action", 0},
      {"empty", std::make_shared<LVUserLogic::ProbeWrapperAction>(), true, "null_action", 0},
      {"around an action", LVUserLogic::make_wrapper_action(wrapped, "idle"), false, "explore_x",
       1},
      {"around nothing wrapped",
       LVUserLogic::make_wrapper_action(LVUserLogic::make_null_action("inner"), "idle"), false,
       "null_action", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.wrapper->label(), c.name == "empty" ? "" : "idle") << c.name;
    EXPECT_EQ(c.wrapper->is_null(), c.is_null) << c.name;
    EXPECT_EQ(c.wrapper->option_id(), c.option_id) << c.name;
    // Only one case wraps the shared action, so its count is still 0 when that case is reached.
    EXPECT_EQ(c.wrapper->use_count(), 0) << c.name;
    c.wrapper->execute();
    EXPECT_EQ(c.wrapper->use_count(), c.count_after_run) << c.name;
  }
  // The single run went through the wrapper, so the count belongs to the wrapped action itself.
  EXPECT_EQ(wrapped->use_count(), 1);
}

// Each call makes a new display, even for an id used before, so that two actions of one key can be
// told apart by the display their page holds. display_A, when given, receives it.
std::shared_ptr<ProbeAction> page_action(const DialogRig& rig_A, const std::string& id_A,
                                         std::shared_ptr<InfoDisplay>* display_A = nullptr) {
  auto display = std::make_shared<InfoDisplay>(id_A);
  if (display_A)
    *display_A = display;
  return std::make_shared<LVUserLogic::ProbeConfirmPageAction>(rig_A.dialog, display);
}

TEST(ProbePageAction, OpensThePageOfItsKeyMadeOnceAndCountsEachRun) {
  DialogRig rig;
  std::shared_ptr<InfoDisplay> display;
  const auto action = page_action(rig, "check_x", &display);
  EXPECT_EQ(action->label(), "open check_x");
  EXPECT_EQ(action->option_id(), "check_x");
  EXPECT_FALSE(action->is_null());
  EXPECT_EQ(action->use_count(), 0);

  action->execute();
  const auto page = rig.dialog->current_page();
  EXPECT_EQ(page->page_key(), "check_x");
  EXPECT_EQ(std::dynamic_pointer_cast<LVUserLogic::ProbeConfirmPage>(page)->display(), display);
  // Leaving the page first makes the second run open it again rather than find it already current.
  rig.dialog->go_back();
  action->execute();
  EXPECT_EQ(rig.dialog->current_page(), page);
  EXPECT_EQ(action->use_count(), 2);
  EXPECT_EQ(rig.dialog->index_pages().size(), 2u);
}

TEST(ProbePageAction, ActionsOfOneKeyShareThePageAndKeepTheirOwnCounts) {
  DialogRig rig;
  std::shared_ptr<InfoDisplay> first_display;
  const auto first = page_action(rig, "view_family_act", &first_display);
  const auto second = page_action(rig, "view_family_act");
  const auto wrapper = LVUserLogic::make_wrapper_action(first, "explore the word");

  // The second action runs first, so the shared page holds its display and not first_display.
  second->execute();
  const auto page = rig.dialog->current_page();
  wrapper->execute();
  first->execute();
  EXPECT_EQ(rig.dialog->current_page(), page); // made from the display of the first run
  EXPECT_EQ(second->use_count(), 1);
  EXPECT_EQ(first->use_count(), 2);
  // One run through the wrapper and one direct run of the wrapped action give 2.
  EXPECT_EQ(wrapper->use_count(), 2);
  EXPECT_EQ(wrapper->option_id(), "view_family_act");

  // The reset drops the kept page, so the next run has to make one, this time from the display of
  // the first action.
  rig.dialog->reset(LVProbeTest::info_page("start"));
  first->execute();
  const auto remade =
      std::dynamic_pointer_cast<LVUserLogic::ProbeConfirmPage>(rig.dialog->current_page());
  EXPECT_NE(remade, page);
  EXPECT_EQ(remade->display(), first_display);
}

TEST(ProbePageAction, RefusesAnEmptyDisplayAndADialogThatHasGone) {
  DialogRig rig;
  EXPECT_EQ(error_of([&] {
              LVUserLogic::ProbeConfirmPageAction(rig.dialog, std::shared_ptr<InfoDisplay>());
            }),
            "src/UserLogic/ProbePageAction: display_A is null!");

  std::shared_ptr<ProbeAction> orphan;
  {
    // The action outlives this rig and does not keep its dialog alive, so running it later finds
    // no dialog.
    DialogRig gone;
    orphan = page_action(gone, "check_x");
  }
  EXPECT_EQ(error_of([&] { orphan->execute(); }), "src/UserLogic/ProbePageAction: dialog is null!");
  // A run that fails is not counted.
  EXPECT_EQ(orphan->use_count(), 0);
}

// The inspection of a word sum leads, through Forward, to the page that tells how to make it
// active; that page leads nowhere.
TEST(ProbePageActionMakers, InspectingAWordSumLeadsToActivatingIt) {
  DialogRig rig;
  const auto context = LVProbeTest::british_context();
  const auto word_sum = LVCore::quick_word_sum("re:P + act:B -> react:B");
  const auto check = LVUserLogic::make_check_word_sum_action(rig.dialog, context, word_sum);
  EXPECT_EQ(check->option_id(), "check_re:P1 + act:B1$ -> react:B1$");
  EXPECT_TRUE(check->label().starts_with("inspect the structure of word sum:"));

  check->execute();
  ASSERT_EQ(rig.dialog->current_page()->page_key(), check->option_id());
  // Nothing has been opened ahead yet: the way forward is the page's own action.
  EXPECT_TRUE(rig.dialog->can_go_forward());
  rig.dialog->go_forward();
  const auto activate = rig.dialog->current_page();
  EXPECT_EQ(activate->page_key(), "activate_re:P1 + act:B1$ -> react:B1$");
  EXPECT_EQ(activate->label(), "Activate Word Sum");
  EXPECT_FALSE(rig.dialog->can_go_forward());

  rig.dialog->go_back();
  rig.dialog->go_forward(); // runs the inspection's action again: the same page
  EXPECT_EQ(rig.dialog->current_page(), activate);
  EXPECT_EQ(rig.dialog->path_pages().size(), 3u); // it headed the pages ahead
}

TEST(ProbePageActionMakers, FamilySearchesOfOneSpellingShareAPage) {
  DialogRig rig;
  const auto context = LVProbeTest::british_context();
  const auto base =
      LVUserLogic::make_view_family_action(rig.dialog, context, LVCore::quick_piece("act:B"));
  const auto unknown =
      LVUserLogic::make_view_family_action(rig.dialog, context, LVCore::quick_piece("act:U"));
  // The kind shows in the label, bold for act:B and plain for act:U, but does not separate the
  // pages.
  EXPECT_EQ(base->label(), "search for a word family built from <b>&lt;act&gt;</b>");
  EXPECT_EQ(unknown->label(), "search for a word family built from &lt;act&gt;");
  base->execute();
  const auto page = rig.dialog->current_page();
  unknown->execute();
  EXPECT_EQ(rig.dialog->current_page(), page);
  // The title stays bold because the base's action ran first and made the page.
  EXPECT_EQ(page->title(), "Search family for <b>&lt;act&gt;</b>");
  // A missing context is reported while the action is being made, before any run.
  EXPECT_EQ(error_of([&] {
              LVUserLogic::make_check_word_sum_action(rig.dialog, nullptr, LVCore::WordSum());
            }),
            "src/UserLogic/ProbeCheckDisplays: probe_context_M is null!");
}

} // namespace

} // namespace lvtest_file::probe_action_test
