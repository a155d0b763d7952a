/*
 * Checks what a page control writes when it is updated, and how the factory keeps controls for
 * pages. Recording controls turn the writing calls into lines of a shared log, so comparing logs
 * checks both the texts and their order. The first tests write choice and confirm pages; the last
 * two work on the factory itself, on how long it holds a control and on what it refuses.
 */
#include "src/UserLogic/ProbePageControl.h"
#include "src/UserLogic/ProbePageControlFactory.h"

#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_page_control_test {

namespace {

using LVProbeTest::Log;
using LVProbeTest::RecordingPageControlFactory;
using LVUserLogicTest::error_of;

// The factory is initialised from log, so log must be declared first.
struct Written {
  std::shared_ptr<Log> log = std::make_shared<Log>();
  RecordingPageControlFactory factory{log};

  Log write(const LVUserLogic::ProbePage& page_A) {
    const auto control = page_A.page_control(factory);
    // A first call for a page also logs "make"; clearing here leaves only the lines of the update.
    log->clear();
    control->update();
    return *log;
  }
};

TEST(ProbeChoicePageControl, WritesTheBodyEachOptionAndTheTextAfterThemInOrder) {
  Written written;
  auto page = LVProbeTest::choice_page("p");
  EXPECT_EQ(written.write(*page),
            (Log{"p clear", "p analyst label p", "p intro intro p", "p body body p",
                 "p item x option x selected", "p item y option y", "p item z option z",
                 "p after after p", "p footer footer p", "p finish", "p show"}));
}

// Exactly the option Forward runs is checked; an option once run is marked on every later
// writing while the display keeps its list.
TEST(ProbeChoicePageControl, ChecksTheOptionForwardRunsAndMarksUsedOnes) {
  Written written;
  auto page = LVProbeTest::choice_page("p");
  // Choosing z and running x puts the two marks on different items, so neither can be mistaken for
  // the other.
  page->choose_option("z", true);
  (*page->options()->begin())->execute();
  const Log items = {"p item x option x used", "p item y option y", "p item z option z selected"};
  for (int update = 0; update < 2; ++update) {
    Log log = written.write(*page);
    // Four lines come before the items (clear, analyst, intro, body), so the three items are at 4
    // to 6.
    EXPECT_EQ(Log(log.begin() + 4, log.begin() + 7), items);
  }

  // Without options the item lines vanish, but the text after them is still written.
  auto empty = LVProbeTest::choice_page("e", {});
  EXPECT_EQ(written.write(*empty),
            (Log{"e clear", "e analyst label e", "e intro intro e", "e body body e",
                 "e after after e", "e footer footer e", "e finish", "e show"}));
}

TEST(ProbeConfirmPageControl, WritesTheBodyAlone) {
  Written written;
  EXPECT_EQ(written.write(*LVProbeTest::info_page("i")),
            (Log{"i clear", "i analyst label i", "i intro intro i", "i body body i",
                 "i footer footer i", "i finish", "i show"}));
}

TEST(ProbePageControlFactory, KeepsOneControlPerPageUntilCleared) {
  auto log = std::make_shared<Log>();
  RecordingPageControlFactory factory(log);
  auto page = LVProbeTest::choice_page("p");
  std::shared_ptr<LVUserLogic::ProbePageControl> control = factory.control_for(page);
  EXPECT_EQ(factory.control_for(page), control);
  EXPECT_EQ(factory.find_control(page), control);

  // The qualified call goes past the recording override, which is why the log below has no
  // "release p".
  factory.ProbePageControlFactoryDefault::release(control); // the logic's own release keeps it
  EXPECT_EQ(factory.control_for(page), control);

  // The test's own pointer would keep the control alive beyond clear(), and find_control could
  // still find it.
  control.reset();
  factory.clear(); // the control dies with the factory's hold, and the page's mirror empties
  EXPECT_FALSE(factory.find_control(page));
  EXPECT_TRUE(factory.control_for(page));
  // The second "make p" shows that a new control was made after the clearing; the repeated
  // control_for calls before it added nothing.
  EXPECT_EQ(*log, (Log{"make p", "factory clear", "make p"}));
}

TEST(ProbePageControlFactory, RefusesEmptyPagesAndControlsBeforeAnythingIsMadeOrKept) {
  auto log = std::make_shared<Log>();
  RecordingPageControlFactory factory(log);
  const std::string unit = "src/UserLogic/ProbePageControlFactory: ";
  // The empty pointer is typed, so the call states a page kind without having a page. The empty
  // log shows that no control was made first.
  EXPECT_EQ(
      error_of([&] { factory.control_for(std::shared_ptr<LVUserLogic::ProbeConfirmPage>()); }),
      unit + "mirror_A is null!");
  EXPECT_TRUE(log->empty());

  auto page = LVProbeTest::info_page("i");
  EXPECT_EQ(error_of([&] { factory.store_control(page, nullptr); }), unit + "page_A is null!");
  // The control here is a real one, made by the page, so the missing page is the only reason to
  // refuse.
  EXPECT_EQ(error_of([&] { factory.store_control(nullptr, page->page_control(factory)); }),
            unit + "mirror_A is null!");
  // Looking up a null page is no error: it finds nothing, unlike making or storing.
  EXPECT_FALSE(factory.find_control(nullptr));
}

} // namespace

} // namespace lvtest_file::probe_page_control_test
