/*
 * Checks the texts and state that displays provide for probe pages: links, the show-all switch,
 * the list of options, the instruction line and the opening page. The switch and the options are
 * linked, because changing an offered setting resets the display, and a reset makes a choice
 * display build its options again. Counters in the test displays tell how often each has happened.
 * The wording is compared as complete strings, so any change in the markup shows up here.
 */
#include "src/UserLogic/ProbeDisplay.h"
#include "src/UserLogic/ProbeLink.h"
#include "src/UserLogic/ProbeOpeningDisplay.h"

#include "probe_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_display_test {

namespace {

using LVProbeTest::ChoiceDisplay;
using LVProbeTest::counting_action;
using LVProbeTest::counting_options;
using LVProbeTest::ForwardDisplay;
using LVProbeTest::InfoDisplay;

const std::string display_forward_link = "<a href=\"lv://command/probe/forward\">Forward</a>";
const std::string display_back_link = "<a href=\"lv://command/probe/backward\">Back</a>";
const std::string close_link = "<a href=\"lv://command/probe/close\">Close</a>";
// Strings at this level are initialised from top to bottom within the file, so the two links used
// here must stay defined above this line.
const std::string navigation_line = "Leave or " + close_link +
                                    " the Ideas Probe to continue; or move " + display_back_link +
                                    " to try other ideas.";

TEST(ProbeLink, WritesOneAnchorWithTheProbePrefixAndCopiesItsTextsAsTheyStand) {
  EXPECT_EQ(LVUserLogic::make_link("close", "Close"), close_link);
  EXPECT_EQ(LVUserLogic::make_link("help", "Fish & <Chips>"),
            "<a href=\"lv://command/probe/help\">Fish & <Chips></a>");
}

// How the show-all state moves: the choice the display starts with (none, off or on), the user's
// switch, and whether the display shows all and was reset.
TEST(ProbeDisplay, ShowAllSwitchChangesOnlyAnOfferedChoiceAndResetsOnAChange) {
  enum Start { no_choice, off, on };
  // Without an offered choice the display shows all and ignores the switch. With one, only a real
  // change counts: off to on gives one reset, off to off gives none.
  struct Case {
    Start start;
    bool switch_to;
    bool offers;
    bool shows_all;
    int resets;
  } cases[] = {
      {no_choice, true, false, true, 0}, {no_choice, false, false, true, 0},
      {off, true, true, true, 1},        {off, false, true, false, 0},
      {on, false, true, false, 1},       {on, true, true, true, 0},
  };
  for (const Case& c : cases) {
    // A new display for each case starts its reset count at zero. Setting up the choice does not
    // count as a reset, as the rows that expect 0 after it confirm.
    ChoiceDisplay display("d");
    if (c.start != no_choice)
      display.set_show_all_choice(c.start == on);
    display.set_show_all(c.switch_to);
    // Both parts print as numbers, with no_choice as 0, off as 1 and on as 2. A failure marked "2
    // -> 0" is therefore the case that starts on and is switched off.
    const std::string where = std::to_string(c.start) + " -> " + std::to_string(c.switch_to);
    EXPECT_EQ(display.offers_show_all(), c.offers) << where;
    EXPECT_EQ(display.shows_all(), c.shows_all) << where;
    EXPECT_EQ(display.resets(), c.resets) << where;
  }

  ChoiceDisplay display("d");
  display.set_show_all_choice(false);
  display.set_show_all(true);
  display.set_show_all(true); // already on: no second reset
  EXPECT_EQ(display.resets(), 1);
  // Withdrawing the choice leaves the display showing all, and it is not counted as a change, so
  // the number of resets stays at 1.
  display.clear_show_all_choice();
  EXPECT_FALSE(display.offers_show_all());
  EXPECT_TRUE(display.shows_all());
  EXPECT_EQ(display.resets(), 1);
}

TEST(ProbeChoiceDisplay, KeepsOneOptionListUntilTheShowAllSettingChanges) {
  ChoiceDisplay display("d", counting_options({"a", "b"}));
  const auto first = display.options();
  EXPECT_EQ(display.options(), first);
  EXPECT_EQ(display.option_count(), 2u);
  // Two calls for the options and one for their count have built the list just once: the first
  // call makes it and the later ones share it.
  EXPECT_EQ(display.made(), 1);

  display.set_show_all_choice(true); // the display's own setup keeps the list
  EXPECT_EQ(display.options(), first);

  // The choice was set to on above, so this is a real change. It resets the display, and the next
  // request builds a second list.
  display.set_show_all(false);
  const auto second = display.options();
  // The pointers are compared, not the contents. As first still keeps the old list alive, the new
  // one cannot be placed at the same address.
  EXPECT_NE(second, first);
  EXPECT_EQ(display.made(), 2);
  EXPECT_EQ(first->size(), 2u); // whoever shared the old list still has it
}

TEST(ProbeDisplay, InstructionLineFollowsTheOptionsOrTheAction) {
  auto null_display = std::make_shared<InfoDisplay>("info");
  // Choice displays go by the number of options: none gives the navigation line, one asks for
  // Forward, two ask for a selection first. The others go by their action, where a null pointer
  // gives the navigation line but a null action object still gives a Forward line with its label,
  // "-no action-".
  struct Case {
    std::string name;
    std::shared_ptr<LVUserLogic::ProbeDisplay> display;
    std::string instruction;
  } cases[] = {
      {"no options", std::make_shared<ChoiceDisplay>("c0"), navigation_line},
      {"one option", std::make_shared<ChoiceDisplay>("c1", counting_options({"a"})),
       "Press " + display_forward_link + " to continue."},
      {"two options", std::make_shared<ChoiceDisplay>("c2", counting_options({"a", "b"})),
       "Select an option then press " + display_forward_link + " to continue."},
      {"no action", std::make_shared<ForwardDisplay>("f0", nullptr), navigation_line},
      {"an action", std::make_shared<ForwardDisplay>("f1", counting_action("next")),
       "Press " + display_forward_link + " to option next."},
      {"null action", null_display, "Press " + display_forward_link + " to -no action-."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.display->write_instruction(), c.instruction) << c.name;
    // The navigation text is the same in every case, whatever the options or the action.
    EXPECT_EQ(c.display->write_navigation(), navigation_line) << c.name;
  }
}

TEST(ProbeConfirmNullDisplay, HasOneNullActionForItsWholeLife) {
  InfoDisplay display("info");
  const auto action = display.action();
  ASSERT_TRUE(action);
  EXPECT_EQ(display.action(), action);
  EXPECT_EQ(action->label(), "-no action-");
  EXPECT_EQ(action->option_id(), "null_action");
  EXPECT_TRUE(action->is_null());
  // Running the null action has no effect and is not counted as a use.
  action->execute();
  EXPECT_EQ(action->use_count(), 0);
}

TEST(DefaultOpeningDisplay, TellsHowTheDialogWorks) {
  const auto page = LVUserLogic::make_opening_page();
  // The body, intro and footer are read through the confirm page type. A cast to a reference
  // throws if the opening page is of another type, so the test would fail at this point.
  auto& opening = dynamic_cast<LVUserLogic::ProbeConfirmPage&>(*page);
  EXPECT_EQ(page->page_key(), "opening_page");
  EXPECT_EQ(page->title(), "Quillo home page");
  EXPECT_EQ(page->label(), "Quillo home page");
  EXPECT_EQ(opening.option_phrase(), "");
  EXPECT_EQ(opening.intro(), "");
  EXPECT_EQ(opening.write_body(),
            "<p>Use the Ideas Probe to generate new ideas.</p><p>When you're given a series of "
            "choices, select an option then press " +
                display_forward_link +
                " to continue.</p><p>Use the history panel on the left to re-visit an earlier "
                "page; or just press " +
                display_back_link + " to go back one page.</p><p>Press " + close_link +
                " to end the dialogue without performing any actions.</p>");
  // The footer is the navigation line even though the action is null; the usual instruction would
  // have offered Forward to "-no action-".
  EXPECT_EQ(opening.footer(), "<p>" + navigation_line + "</p>");
  EXPECT_TRUE(page->action()->is_null());
  // Each call makes a new page, so callers do not share one opening page and its state.
  EXPECT_NE(LVUserLogic::make_opening_page(), page);
}

} // namespace

} // namespace lvtest_file::probe_display_test
