/*
 * Exercises choice and confirm pages on their own, without a dialog or a history. A choice page is
 * judged mainly by its action, the option Forward would run: a choice follows its id through
 * saving, restoring and rebuilt option lists, and the first option stands in when there is no
 * usable choice. Confirm pages accept the same calls but keep no state. The remaining tests cover
 * the makers' null checks, the register of item numbers, and the way a page finds its control
 * through a factory that logs what it makes and releases.
 */
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbePageItems.h"

#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_page_test {

namespace {

using LVProbeTest::ChoiceDisplay;
using LVProbeTest::counting_options;
using LVUserLogic::ProbeChoicePage;
using LVUserLogicTest::error_of;

const std::string unexpected_choice = "Unexpected option choice in probe page.";

// A page without options has a null action, so this answers "none" where a direct option_id() call
// would dereference null.
std::string action_id(const ProbeChoicePage& page_A) {
  const auto action = page_A.action();
  return action ? action->option_id() : "none";
}

// What Forward runs after the user's steps on a page whose options are x, y, z (or none).
TEST(ProbeChoicePage, ForwardRunsTheChosenOptionElseTheFirst) {
  using Step = std::function<void(ProbeChoicePage&)>;
  // The id is copied into the step, which runs long after this call has returned.
  const auto choose = [](std::string id) {
    return Step([id](ProbeChoicePage& page) { page.choose_option(id, true); });
  };
  const auto restore = [](std::any state) {
    return Step([state](ProbeChoicePage& page) { page.restore_state(state); });
  };
  // An unknown id is treated in two ways. choose_option("w") throws and leaves the earlier choice
  // y in force; restore_state with "w" throws nothing and Forward falls back to x. An empty
  // std::any also drops the choice: after z it gives x again.
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::vector<Step> steps;
    std::string action;
    std::string error;
  } cases[] = {
      {"new page", {"x", "y", "z"}, {}, "x", "nothing thrown"},
      {"no options", {}, {}, "none", "nothing thrown"},
      {"third chosen", {"x", "y", "z"}, {choose("z")}, "z", "nothing thrown"},
      {"chosen again", {"x", "y", "z"}, {choose("z"), choose("z")}, "z", "nothing thrown"},
      {"unknown id", {"x", "y", "z"}, {choose("y"), choose("w")}, "y", unexpected_choice},
      {"unknown id, no options", {}, {choose("x")}, "none", unexpected_choice},
      {"empty state", {"x", "y", "z"}, {choose("z"), restore(std::any())}, "x", "nothing thrown"},
      {"state of y", {"x", "y", "z"}, {restore(std::string("y"))}, "y", "nothing thrown"},
      {"state of no option", {"x", "y", "z"}, {restore(std::string("w"))}, "x", "nothing thrown"},
  };
  for (const Case& c : cases) {
    auto page = LVUserLogic::make_probe_choice_page(
        "p", std::make_shared<ChoiceDisplay>("p", counting_options(c.options)));
    // The steps run inside error_of, so a throwing step ends the case and the page can still be
    // asked what it kept.
    const std::string error = error_of([&] {
      for (const Step& step : c.steps)
        step(*page);
    });
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(action_id(*page), c.action) << c.name;
  }
}

TEST(ProbeChoicePage, SavedStateIsTheChosenIdAndOnlyAStringRestoresIt) {
  auto page = LVProbeTest::choice_page("p");
  // Before a choice the state is an empty string and not an empty std::any, so the cast succeeds.
  EXPECT_EQ(std::any_cast<std::string>(page->saved_state()), "");
  // The second argument has no effect on a choice page: a string does as well as the true used
  // elsewhere.
  page->choose_option("y", std::string("ignored"));
  const std::any saved = page->saved_state();
  EXPECT_EQ(std::any_cast<std::string>(saved), "y");

  page->choose_option("z", true);
  // The failed cast must come before any change, as z is still the choice afterwards.
  EXPECT_THROW(page->restore_state(std::any(3)), std::bad_any_cast);
  EXPECT_EQ(action_id(*page), "z");
  page->restore_state(saved);
  EXPECT_EQ(action_id(*page), "y");
}

TEST(ProbeChoicePage, TheFirstOfTwoOptionsWithOneIdIsTheChoice) {
  auto page = LVProbeTest::choice_page("p", {"x", "y", "y"});
  page->choose_option("y", true);
  // Compares the objects, because both options answer "y" and their ids could not tell position 1
  // from position 2.
  EXPECT_EQ(page->action(), *std::next(page->options()->begin()));
}

TEST(ProbeChoicePage, AChoiceSurvivesARebuiltListWhileItsIdIsStillOffered) {
  bool show_all = false;
  // The maker reads show_all by reference each time it runs, so the test changes the offered
  // options by setting the variable.
  auto display = std::make_shared<ChoiceDisplay>("p", [&] {
    return counting_options(show_all ? std::vector<std::string>{"x", "y", "z"}
                                     : std::vector<std::string>{"x", "y"})();
  });
  // A display left alone already shows all, as AnswersFromItsDisplay expects; turning that off
  // first gives set_show_all(true) a change to make.
  display->set_show_all_choice(false);
  auto page = LVUserLogic::make_probe_choice_page("p", display);
  page->choose_option("y", true);
  // Holding the old list also keeps its address in use, so the comparison with the new list below
  // cannot be upset by reused memory.
  const auto old_options = page->options();

  // Set before the page is told, so that the rebuilt list already sees the new value.
  show_all = true;
  page->set_show_all(true);
  EXPECT_TRUE(page->shows_all());
  EXPECT_NE(page->options(), old_options);
  // The old option object is not in the new list; y is found again by its id.
  EXPECT_EQ(action_id(*page), "y");

  page->choose_option("z", true);
  show_all = false;
  page->set_show_all(false);
  EXPECT_EQ(action_id(*page), "x"); // z is no longer offered
}

TEST(ProbeChoicePage, AnswersFromItsDisplay) {
  auto page = LVProbeTest::choice_page("p");
  EXPECT_EQ(page->page_key(), "p");
  EXPECT_EQ(page->title(), "title p");
  EXPECT_EQ(page->label(), "label p");
  EXPECT_EQ(page->option_phrase(), "open p");
  EXPECT_EQ(page->intro(), "intro p");
  EXPECT_EQ(page->write_body(), "body p");
  EXPECT_EQ(page->after_options(), "after p");
  EXPECT_EQ(page->footer(), "footer p");
  // Both calls must give the same list. One rebuilt on each call would lose the run counts of its
  // options.
  EXPECT_EQ(page->options(), page->options());
  EXPECT_FALSE(page->offers_show_all());
  EXPECT_TRUE(page->shows_all());
}

TEST(ProbeConfirmPage, HasNoChoiceAndForwardsItsDisplaysAction) {
  auto display = std::make_shared<LVProbeTest::InfoDisplay>("i");
  auto page = LVUserLogic::make_probe_confirm_page("i", display);
  // Neither call may throw, even for the integer state that a choice page refuses with
  // bad_any_cast.
  page->choose_option("anything", true);
  page->restore_state(std::any(3));
  EXPECT_FALSE(page->saved_state().has_value());
  // The same object is expected, not just an equal action: the page passes on what its display
  // holds.
  EXPECT_EQ(page->action(), display->action());
  EXPECT_EQ(page->write_body(), "body i");
  EXPECT_EQ(page->footer(), "footer i");
}

TEST(ProbePageMakers, RefuseAnEmptyDisplay) {
  EXPECT_EQ(error_of([] { LVUserLogic::make_probe_choice_page("k", nullptr); }),
            "src/UserLogic/ProbeChoicePage: display_A is null!");
  EXPECT_EQ(error_of([] { LVUserLogic::make_probe_confirm_page("k", nullptr); }),
            "src/UserLogic/ProbeConfirmPage: display_A is null!");
}

// Negative numbers are valid. A number can be taken only once, even with the same text:
// registering 0 as "x" again throws and leaves the first entry readable. After clear() the lookup
// of 0 fails like that of a number never registered.
TEST(ProbePageItems, RecordsEachItemNumberOnce) {
  LVUserLogic::ProbePageItems items;
  items.register_page_item(0, "x");
  items.register_page_item(-1, "y");
  EXPECT_EQ(error_of([&] { items.register_page_item(0, "x"); }),
            "Conflicting item identifiers on page.");
  EXPECT_EQ(items.find_probe_page_item(0), "x");
  EXPECT_EQ(items.find_probe_page_item(-1), "y");
  EXPECT_EQ(error_of([&] { items.find_probe_page_item(1); }),
            "Looking for unrecognised item on probe page.");
  items.clear();
  EXPECT_EQ(error_of([&] { items.find_probe_page_item(0); }),
            "Looking for unrecognised item on probe page.");
}

// A page asks the factory through the operation for its own kind, and only while no control
// of its own is attached.
TEST(ProbePage, PageControlIsTheAttachedOneElseTheFactorysForItsKind) {
  auto log = std::make_shared<LVProbeTest::Log>();
  LVProbeTest::RecordingPageControlFactory factory(log);
  auto choice = LVProbeTest::choice_page("c");
  auto confirm = LVProbeTest::info_page("i");

  const auto choice_control = choice->page_control(factory);
  // The second request finds the attached control, so "make c" appears only once in the log.
  EXPECT_EQ(choice->page_control(factory), choice_control);
  EXPECT_TRUE(std::dynamic_pointer_cast<LVUserLogic::ProbeChoicePageControl>(choice_control));
  const auto confirm_control = confirm->page_control(factory);
  EXPECT_TRUE(std::dynamic_pointer_cast<LVUserLogic::ProbeConfirmPageControl>(confirm_control));
  EXPECT_EQ(*log, (LVProbeTest::Log{"make c", "make i"}));

  choice->release_page_control(factory); // detached, but the factory still keeps it
  // The factory hands back the control it kept without attaching it again, since attaching happens
  // only when a control is made.
  EXPECT_EQ(choice->page_control(factory), choice_control);
  choice->release_page_control(factory);
  choice->release_page_control(factory); // nothing attached: nothing to hand back
  // Three calls of release leave one "release c": the first detached the control, and the later
  // two found nothing attached.
  EXPECT_EQ(*log, (LVProbeTest::Log{"make c", "make i", "release c"}));
}

} // namespace

} // namespace lvtest_file::probe_page_test
