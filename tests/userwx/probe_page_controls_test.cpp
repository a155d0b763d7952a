/*
 * Checks how probe pages become HTML in a real wxHtmlWindow, and how the controls that write them
 * are made, kept, cleared and refused. A page is asked for its control through the factory, and
 * the control's update() writes the page into the factory's window. Each result is then read back
 * from up to three sides: the control's text, its table from widget id to option id, and the radio
 * buttons the window really holds. The fixture gives each test a fresh frame, window and factory.
 */
#include "src/UserWx/ProbePageControlFactoryWx.h"
#include "src/UserWx/ProbePageControlWx.h"
#include "src/UserWx/ProgramHtmlTags.h"

#include "tests/userlogic/probe_test_support.h"
#include "tests/userlogic/test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::probe_page_controls_test {

namespace {

using LVUserLogicTest::error_of;

const std::string heading_start = "<h1><img alt=\"Quillo graphic\" src=\"quillo-32.png\"/>&nbsp;";

// The text goes in unescaped, which the case with markup in its texts relies on.
std::string orange(const std::string& text_A) {
  return "<font color=\"orange\">" + text_A + "</font>";
}

// The paragraph closes before the option's label, so expected texts append the label right after
// this. The id is both the key in the control's table and the id of the radio button in the
// window.
std::string radio(int id_A, bool active_A) {
  return "<p><lv_radio widgetid=\"" + std::to_string(id_A) + "\" active=\"" +
         (active_A ? "yes" : "no") + "\"/>&nbsp;</p>";
}

// After the option's label, clear of the radio button.
const std::string visited = "&nbsp;<font color=\"cyan\"><sup>VISITED</sup></font>";

std::string text_of(const LVUserLogic::ProbePageControl& control_A) {
  if (const auto* choice = dynamic_cast<const LVUserWx::ProbeChoicePageControlWx*>(&control_A))
    return choice->page_text();
  // The cast is to a reference, so a control of neither kind throws std::bad_cast instead of
  // giving a text to compare.
  return dynamic_cast<const LVUserWx::ProbeConfirmPageControlWx&>(control_A).page_text();
}

std::map<int, std::string> items_of(const LVUserLogic::ProbePageControl& control_A) {
  const auto& items = dynamic_cast<const LVUserWx::ProbePageControlWx&>(control_A).items();
  std::map<int, std::string> found;
  // Widget ids are given from 0 up, so a page's items lie at the start.
  for (int id = 0; id < 10; ++id)
    try {
      // An id without an item throws LogicError, which here only means a gap. Just ids 0 to 9 are
      // tried, so a test page with more than ten options would need a higher limit.
      found.emplace(id, items.find_probe_page_item(id));
    } catch (const LVException::LogicError&) {
    }
  return found;
}

// Runs one option of the page, as Forward with that option chosen does.
void run_option(const LVUserLogic::ProbeChoicePage& page_A, const std::string& id_A) {
  const auto options = page_A.options();
  // Takes the first match: with two options both called "x", only the one under widget id 0 is
  // run, and only it is expected to be marked as visited.
  const auto found = std::find_if(options->begin(), options->end(),
                                  [&](const auto& option) { return option->option_id() == id_A; });
  // A failed ASSERT leaves this function only, not the calling test, but it does keep the end
  // iterator from being dereferenced.
  ASSERT_NE(found, options->end());
  (*found)->execute();
}

class ProbePageControls : public testing::Test {
protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(500, 400));
    window = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
    frame->Show();
    factory = std::make_shared<LVUserWx::ProbePageControlFactoryWx>(window);
  }
  void TearDown() override {
    // Destroying the frame takes its child window along. wxWidgets puts off deleting a top-level
    // window until idle time, so the idle pass below carries it out before the next test starts.
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // The radio items that the page window shows: id and whether it is on.
  std::vector<std::pair<int, bool>> radios() const {
    std::vector<std::pair<int, bool>> found;
    // The HTML window holds the widgets of its page as direct children, so buttons left over from
    // an earlier writing would show up here as extra entries.
    for (wxWindow* child : window->GetChildren())
      if (auto* item = dynamic_cast<wxRadioButton*>(child))
        found.emplace_back(item->GetId(), item->GetValue());
    return found;
  }

  wxFrame* frame = nullptr;
  wxHtmlWindow* window = nullptr;
  std::shared_ptr<LVUserWx::ProbePageControlFactoryWx> factory;
};

TEST_F(ProbePageControls, APageIsWrittenAsOneTextThatReplacesThePageShown) {
  auto chosen = LVProbeTest::choice_page("c");
  // Choosing y but running z keeps the two marks apart: y must come out active and not visited, z
  // visited and not active.
  chosen->choose_option("y", true);
  run_option(*chosen, "z");
  auto twins = LVProbeTest::choice_page("t", {"x", "x"});
  run_option(*twins, "x");

  const struct {
    const char* name;
    std::shared_ptr<LVUserLogic::ProbePage> page;
    std::string text;
    std::map<int, std::string> items;
    // What the window made of the tags, checked apart from the text: a right text whose tags gave
    // no widgets would still fail.
    std::vector<std::pair<int, bool>> radios;
  } cases[] = {
      {"no options",
       LVProbeTest::choice_page("n", {}),
       heading_start + "label n</h1>" + orange("intro n") + "body nafter n" + orange("footer n"),
       {},
       {}},
      {"chosen and visited options",
       chosen,
       heading_start + "label c</h1>" + orange("intro c") + "body c" + radio(0, false) +
           "option x" + radio(1, true) + "option y" + radio(2, false) + "option z" + visited +
           "after c" + orange("footer c"),
       {{0, "x"}, {1, "y"}, {2, "z"}},
       {{0, false}, {1, true}, {2, false}}},
      // The table is keyed by widget id: one option id under two ids is no conflict.
      {"options sharing an id",
       twins,
       heading_start + "label t</h1>" + orange("intro t") + "body t" + radio(0, true) + "option x" +
           visited + radio(1, false) + "option x" + "after t" + orange("footer t"),
       {{0, "x"}, {1, "x"}},
       {{0, true}, {1, false}}},
      // Texts are HTML already: markup in them is written as it stands.
      {"markup in the texts",
       LVProbeTest::info_page("<b>&amp;</b>"),
       heading_start + "label <b>&amp;</b></h1>" + orange("intro <b>&amp;</b>") +
           "body <b>&amp;</b>" + orange("footer <b>&amp;</b>"),
       {},
       {}},
  };
  for (const auto& c : cases) {
    const auto control = c.page->page_control(*factory);
    ASSERT_TRUE(control) << c.name;
    // Written twice: each writing starts from nothing, with widget ids from 0.
    for (int writing = 0; writing < 2; ++writing) {
      control->update();
      EXPECT_EQ(text_of(*control), c.text) << c.name;
      EXPECT_EQ(items_of(*control), c.items) << c.name;
      EXPECT_EQ(radios(), c.radios) << c.name;
    }
  }
}

TEST_F(ProbePageControls, TheFactoryKeepsOneControlPerPageUntilCleared) {
  const std::shared_ptr<LVUserLogic::ProbePage> pages[] = {LVProbeTest::choice_page("c"),
                                                           LVProbeTest::info_page("i")};
  for (const auto& page : pages) {
    // Holding this pointer keeps the old control alive after the factory is cleared. Its address
    // then can't be reused for the new one, and its text and items can still be read for the
    // comparison at the end.
    const auto made = page->page_control(*factory);
    EXPECT_EQ(page->page_control(*factory), made) << page->page_key();
    made->update();

    // Released, the control leaves its page but stays kept for it.
    page->release_page_control(*factory);
    EXPECT_EQ(factory->find_control(page), made) << page->page_key();
    EXPECT_EQ(page->page_control(*factory), made) << page->page_key();

    // After clearing, the page gets a new control, which writes from its own start.
    factory->clear();
    const auto fresh = page->page_control(*factory);
    EXPECT_NE(fresh, made) << page->page_key();
    fresh->update();
    // Both were written once, so they agree only if the new control numbers its widgets from 0
    // again rather than going on from the old one.
    EXPECT_EQ(text_of(*fresh), text_of(*made)) << page->page_key();
    EXPECT_EQ(items_of(*fresh), items_of(*made)) << page->page_key();
  }
}

TEST_F(ProbePageControls, ControlsRefuseWhatIsNotTheirs) {
  auto log = std::make_shared<LVProbeTest::Log>();
  auto choice = LVProbeTest::choice_page("c");
  auto confirm = LVProbeTest::info_page("i");
  const auto choice_control =
      std::dynamic_pointer_cast<LVUserWx::ProbePageControlWx>(choice->page_control(*factory));
  const auto confirm_control =
      std::dynamic_pointer_cast<LVUserWx::ProbePageControlWx>(confirm->page_control(*factory));
  ASSERT_TRUE(choice_control);
  ASSERT_TRUE(confirm_control);
  // Made for the same confirm page, but not by the factory and not a wx control. Releasing it is
  // therefore expected to give the same error as releasing null.
  const auto stranger = std::make_shared<LVProbeTest::RecordingConfirmPageControl>(confirm, log);
  // Building a factory without a window is not itself refused: the error is expected only inside
  // the action that asks for a control and updates it.
  LVUserWx::ProbePageControlFactoryWx windowless(nullptr);
  auto unshown = LVProbeTest::info_page("u");

  const std::string factory_unit = "src/UserWx/ProbePageControlFactoryWx: ";
  const std::string control_unit = "src/UserWx/ProbePageControlWx: ";
  const struct {
    const char* name;
    std::function<void()> action;
    std::string error;
  } cases[] = {
      {"releasing nothing", [&] { factory->release(nullptr); }, factory_unit + "page_wx is null!"},
      {"releasing a control of another maker", [&] { factory->release(stranger); },
       factory_unit + "page_wx is null!"},
      {"detaching as the other kind", [&] { choice_control->detach_page(confirm_control); },
       control_unit + "self_derived is null!"},
      {"showing without a window", [&] { unshown->page_control(windowless)->update(); },
       "src/UserWx/ControlWxOf: graphic_M is null!"},
  };
  // These run while both pages are still bound to their own controls; the release below changes
  // that for the confirm page, so it has to come after.
  for (const auto& c : cases)
    EXPECT_EQ(error_of(c.action), c.error) << c.name;

  // A page bound to another control stays bound to it.
  confirm->release_page_control(*factory);
  confirm->attach_control(stranger);
  // The page now holds the stranger, so one of the two pointers orders before the other and the
  // check for the same control fails. The message spells out that check: equal means neither is
  // less.
  EXPECT_EQ(error_of([&] { confirm_control->detach_page(confirm_control); }),
            "src/UserLogic/ControlOf: !(control_A < control_M) && !(control_M < control_A) "
            "failed!");
  EXPECT_EQ(confirm->attached_page_control(), stranger);
}

} // namespace

} // namespace lvtest_file::probe_page_controls_test
