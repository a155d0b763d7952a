// The Next Steps Pointers of the main window's panes: each opens its pane's hints in a pop-up, a
// page at a time, and the pop-up's buttons and links are the guide's while it is open.
#include "src/UserLogic/MainStateEnquirer.h"
#include "src/UserWx/GuidePopupWx.h"
#include "src/UserWx/IdeasPopupButtonWx.h"
#include "src/UserWx/IdeasPopupHtmlWx.h"
#include "src/UserWx/MainGuideWx.h"
#include "tests/support/logic_message.h"
#include "tests/userwx/main_frame_support.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/window_manager_hints.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filesys.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::main_guide_test {

namespace {

using LVUserWx::GuidePopupWx;
using LVUserWx::IdeasPopupHtmlWx;

class MainGuide : public lvtest::MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    frame->Show();
    // A pop-up opens below its pointer's place on the screen, read as it opens.
    ASSERT_TRUE(lvtest::settled_on_screen(*frame));
    guide = new LVUserWx::MainGuideWx(frame, LVUserLogic::make_null_main_state_enquirer(),
                                      LV_RUN_DIR "/help");
    frame->PushEventHandler(guide);
    // What goes past the guide to the frame.
    frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event_A) {
      reached_frame.push_back(std::to_string(event_A.GetId()));
    });
    frame->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& event_A) {
      reached_frame.push_back(event_A.GetLinkInfo().GetHref().utf8_string());
    });
  }
  void TearDown() override {
    if (guide) {
      frame->PopEventHandler(false);
      delete guide;
    }
    MainFrameTest::TearDown();
  }

  bool click(wxWindow* button_A) const {
    wxCommandEvent event(wxEVT_BUTTON, button_A->GetId());
    event.SetEventObject(button_A);
    return button_A->GetEventHandler()->ProcessEvent(event);
  }
  bool click(const char* name_A) const { return click(frame->FindWindow(XRCID(name_A))); }
  void follow(wxHtmlWindow* view_A, const char* address_A) const {
    wxHtmlLinkEvent event(view_A->GetId(), wxHtmlLinkInfo(address_A));
    event.SetEventObject(view_A);
    view_A->GetEventHandler()->ProcessEvent(event);
  }

  // The open pop-ups over the frame (hidden ones included) and the text of the first.
  std::vector<GuidePopupWx*> popups() const {
    std::vector<GuidePopupWx*> found;
    for (wxWindow* child : frame->GetChildren()) {
      if (auto* popup = dynamic_cast<GuidePopupWx*>(child); popup && !popup->IsBeingDeleted())
        found.push_back(popup);
    }
    return found;
  }
  IdeasPopupHtmlWx* view() const {
    return dynamic_cast<IdeasPopupHtmlWx*>(popups().at(0)->GetChildren().front());
  }
  std::string text() const { return view()->ToText().utf8_string(); }
  // The page buttons the pop-up shows, by id.
  std::string page_buttons() const {
    std::string ids;
    for (const int id : {6000, 6001, 6002})
      if (dynamic_cast<LVUserWx::IdeasPopupButtonWx*>(view()->FindWindow(id)))
        ids += std::to_string(id) + " ";
    return ids;
  }

  LVUserWx::MainGuideWx* guide = nullptr;
  std::vector<std::string> reached_frame;
};

TEST(PageButtonsMarkup, WriteTheProgramsButtonTags) {
  EXPECT_EQ(LVUserWx::page_buttons_markup("lv_button"),
            R"(<p><lv_button widgetid="6000" name="more..." percentwidth=50 />)"
            R"(<lv_button widgetid="6001" name="whole page..." percentwidth=50 /></p>)");
  EXPECT_EQ(LVUserWx::done_button_markup("lv_popupbutton", "close"),
            R"(<p><lv_popupbutton widgetid="6002" name="close" percentwidth=100 /></p>)");
}

TEST_F(MainGuide, APointerOpensItsPanesHintsBelowItselfAPageAtATime) {
  wxWindow* pointer = frame->FindWindow(XRCID("ID_SPECIMEN_HINTS"));
  EXPECT_TRUE(click(pointer));
  ASSERT_EQ(popups().size(), 1u);
  GuidePopupWx* popup = popups()[0];
  EXPECT_TRUE(popup->IsShown());
  // As wide as it was made, as tall as its text, and below the pointer with room there.
  EXPECT_EQ(popup->GetSize().x, 300);
  EXPECT_LT(popup->GetSize().y, 400);
  EXPECT_EQ(popup->GetPosition(), pointer->GetScreenRect().GetBottomLeft() + wxPoint(0, 5));
  EXPECT_THAT(text(), testing::HasSubstr("Choose a word that you are interested in"));
  EXPECT_THAT(text(), testing::Not(testing::HasSubstr("Double-click on the specimen cell")));
  EXPECT_EQ(page_buttons(), "6000 6001 ");
  // The hints' pictures are found in the help folder.
  EXPECT_THAT(view()->GetParser()->GetSource()->utf8_string(),
              testing::HasSubstr("src=\"quillo-16.png\""));
  EXPECT_NE(std::unique_ptr<wxFSFile>(view()->GetParser()->GetFS()->OpenFile("quillo-16.png")),
            nullptr);

  // A second pointer opens nothing while the pop-up is open.
  EXPECT_TRUE(click("ID_FINDINGS_LOG_HINTS"));
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_THAT(text(), testing::HasSubstr("Choose a word that you are interested in"));

  click(view()->FindWindow(6000));
  EXPECT_THAT(text(), testing::HasSubstr("Double-click on the specimen cell"));
  EXPECT_THAT(text(), testing::HasSubstr("Choose a word that you are interested in"));
  EXPECT_EQ(page_buttons(), "6000 6001 ");
  follow(view(), "lv://command/page/complete");
  EXPECT_THAT(text(), testing::HasSubstr("Ideas Probe"));
  EXPECT_EQ(page_buttons(), "6002 ");
  // Only the second pointer's click went on.
  EXPECT_EQ(reached_frame,
            std::vector<std::string>{std::to_string(XRCID("ID_FINDINGS_LOG_HINTS"))});

  click(view()->FindWindow(6002));
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(popups().empty());
  // Closed, the next pointer opens its own hints.
  EXPECT_TRUE(click("ID_FINDINGS_LOG_HINTS"));
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_THAT(text(), testing::HasSubstr("Tick or untick the Show boxes"));
}

// Where the words of view_A's page stand in its view.
std::vector<wxRect> word_places(const wxHtmlWindow& view_A) {
  std::vector<wxRect> places;
  const std::function<void(const wxHtmlCell*, wxPoint)> walk = [&](const wxHtmlCell* first_A,
                                                                   wxPoint origin_A) {
    for (const wxHtmlCell* cell = first_A; cell; cell = cell->GetNext()) {
      const wxPoint at = origin_A + wxPoint(cell->GetPosX(), cell->GetPosY());
      if (dynamic_cast<const wxHtmlWordCell*>(cell))
        places.emplace_back(at, wxSize(cell->GetWidth(), cell->GetHeight()));
      walk(cell->GetFirstChild(), at);
    }
  };
  walk(view_A.GetInternalRepresentation(), {0, 0});
  return places;
}

// A window manager decorates a frame that has a resize border and takes the decorations from the
// room the frame asked for: the page's buttons then stood over its first words. The pop-up asks
// for no decorations: its view has all its room, with its words and both page buttons apart inside
// it, and it opens with the keyboard. tests/program/toolkit_window_manager_test.sh runs this once
// more under a window manager.
TEST_F(MainGuide, APopupShowsItsTextAndButtonsApartWithOrWithoutAWindowManager) {
  click("ID_SPECIMEN_HINTS");
  ASSERT_EQ(popups().size(), 1u);
  GuidePopupWx* popup = popups()[0];
  // The frame has no docking layout here, which GTK finds too small for its toolbars once the
  // event loop runs; the pop-up stays where it opened.
  frame->Hide();
  std::string wrong;
  const auto apart = [&] {
    std::ostringstream found;
    const wxRect inside(view()->GetClientSize());
    const std::vector<wxRect> words = word_places(*view());
    std::vector<wxRect> buttons;
    for (const int id : {6000, 6001}) {
      const wxWindow* button = view()->FindWindow(id);
      if (!button || !button->IsShownOnScreen() || !inside.Contains(button->GetRect()))
        found << "button " << id << " is not inside the view; ";
      else
        buttons.push_back(button->GetRect());
    }
    if (buttons.size() == 2 && buttons[0].Intersects(buttons[1]))
      found << "the buttons overlap; ";
    for (const wxRect& button : buttons)
      for (const wxRect& word : words)
        if (button.Intersects(word))
          found << "a button covers the word at " << word.x << "," << word.y << "; ";
    wrong = found.str();
    return wrong.empty();
  };
  EXPECT_TRUE(lvtest::run_until(apart)) << wrong;
  const wxSize outside = popup->GetSize();
  EXPECT_EQ(outside, popup->GetClientSize())
      << "decorated: " << outside.x << " by " << outside.y << " pixels";
  EXPECT_EQ(view()->GetSize(), popup->GetClientSize());

  // It opened with the keyboard: Escape, typed as the user types it, closes it.
  lvtest::type_key(WXK_ESCAPE);
  EXPECT_TRUE(lvtest::run_until([&] { return popups().empty(); }));
}

// A page button that shows more of the hints is replaced with the page; the keyboard stays in the
// pop-up, so that Escape, typed as the user types it, still closes it.
TEST_F(MainGuide, EscapeClosesThePopupAfterItsPageButtons) {
  // As in the test above.
  frame->Hide();
  for (const int pressed : {6000, 6001}) {
    click("ID_SPECIMEN_HINTS");
    ASSERT_EQ(popups().size(), 1u);
    lvtest::give_keyboard(*popups()[0]);
    wxWindow* button = view()->FindWindow(pressed);
    ASSERT_NE(button, nullptr) << pressed;
    button->SetFocus();
    click(button);
    lvtest::type_key(WXK_ESCAPE);
    EXPECT_TRUE(lvtest::run_until([&] { return popups().empty(); })) << pressed;
    for (GuidePopupWx* left : popups())
      left->Destroy();
    wxTheApp->ProcessIdle();
  }
}

// The next page turned from the keyboard: the button pressed goes with its page, and the keyboard
// goes to the new page's button in the same place, where the same key turns the next page. Keys
// are typed as the user types them.
TEST_F(MainGuide, APageTurnedFromTheKeyboardLeavesTheKeyboardOnTheNewPagesButton) {
  // As in the tests above.
  frame->Hide();
  click("ID_SPECIMEN_HINTS");
  ASSERT_EQ(popups().size(), 1u);
  lvtest::give_keyboard(*popups()[0]);
  const auto keyboard_on = [&](int id_A) {
    return lvtest::run_until([&] {
      const wxWindow* button = view()->FindWindow(id_A);
      return button && wxWindow::FindFocus() == button;
    });
  };
  view()->FindWindow(6000)->SetFocus();
  ASSERT_TRUE(keyboard_on(6000));
  lvtest::type_key(WXK_SPACE);
  ASSERT_TRUE(lvtest::run_until([&] {
    return !popups().empty() &&
           text().find("Double-click on the specimen cell") != std::string::npos;
  }));
  EXPECT_TRUE(keyboard_on(6000));

  // The button of the same place, not the page's first: with the keyboard on "whole page...", a
  // page with the same buttons gives it to its own "whole page...".
  view()->FindWindow(6001)->SetFocus();
  ASSERT_TRUE(keyboard_on(6001));
  popups()[0]->set_page(view()->GetParser()->GetSource()->utf8_string());
  EXPECT_TRUE(keyboard_on(6001));
}

// A pop-up as tall as its text can be enlarged, but not made smaller than its text: its view would
// hide the text's end, and the page buttons there, behind a scroll bar.
TEST_F(MainGuide, APopupCannotBeMadeSmallerThanItsText) {
  click("ID_SPECIMEN_HINTS");
  ASSERT_EQ(popups().size(), 1u);
  GuidePopupWx* popup = popups()[0];
  const wxSize opened = popup->GetSize();
  ASSERT_LT(opened.y, 400) << "not fitted to its text";
  std::optional<wxSize> least;
  EXPECT_TRUE(lvtest::run_until([&] {
    return (least = lvtest::size_hints_of(*popup).least) == opened;
  })) << "asks for at least "
      << (least ? least->x : 0) << " by " << (least ? least->y : 0);
  popup->SetSize(wxSize(opened.x, opened.y / 2));
  EXPECT_EQ(popup->GetSize(), opened);
  popup->SetSize(opened + wxSize(40, 60));
  EXPECT_EQ(popup->GetSize(), opened + wxSize(40, 60));
}

TEST_F(MainGuide, ALinkElsewhereClosesThePopupAndGoesOnToTheFrame) {
  click("ID_SPECIMEN_HINTS");
  follow(view(), "lv://command/menu/ID_VIEW_PROBE_ITEM");
  EXPECT_EQ(reached_frame, std::vector<std::string>{"lv://command/menu/ID_VIEW_PROBE_ITEM"});
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(popups().empty());
}

TEST_F(MainGuide, TheWelcomePagesButtonsAndLinksAreTheFramesEvenWithAPopupOpen) {
  wxHtmlWindow* welcome = frame->widgets().welcome_html;
  auto* more = new wxButton(welcome, 6000, "more...");
  for (const bool open : {false, true}) {
    if (open)
      click("ID_WORD_MATRIX_HINTS");
    reached_frame.clear();
    click(more);
    follow(welcome, "lv://command/page/more");
    EXPECT_EQ(reached_frame, (std::vector<std::string>{"6000", "lv://command/page/more"})) << open;
  }
  EXPECT_EQ(popups().size(), 1u);
}

TEST_F(MainGuide, GoingWithAPopupOpenTakesThePopupAlong) {
  click("ID_SPECIMEN_HINTS");
  frame->PopEventHandler(false);
  delete guide;
  guide = nullptr;
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(popups().empty());
  EXPECT_THAT(lvtest::logic_message_of([] {
                LVUserWx::MainGuideWx(nullptr, LVUserLogic::make_null_main_state_enquirer(), {});
              }),
              testing::EndsWith("m_parent is null!"));
}

// A pop-up belongs to its window: from a pointer near the window's edge it stays inside the window
// rather than reaching past it over whatever lies beside.
TEST_F(MainGuide, APopupStaysInsideItsWindow) {
  frame->SetSize(wxRect(60, 40, 560, 700));
  frame->Layout();
  wxTheApp->ProcessPendingEvents();
  const wxRect inside(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
  // The pointer farthest right in the window.
  wxWindow* pointer = nullptr;
  for (const char* name :
       {"ID_SPECIMEN_HINTS", "ID_REFERENCE_HINTS", "ID_WORD_SUM_HINTS", "ID_WORD_SUM_FAMILY_HINTS",
        "ID_WORD_MATRIX_HINTS", "ID_FINDINGS_LOG_HINTS"})
    if (wxWindow* found = frame->FindWindow(XRCID(name));
        found && (!pointer || found->GetScreenPosition().x > pointer->GetScreenPosition().x))
      pointer = found;
  ASSERT_NE(pointer, nullptr);
  ASSERT_GT(pointer->GetScreenPosition().x + 300, inside.GetRight() + 1)
      << "the pop-up would fit beside the pointer anyway";
  EXPECT_TRUE(click(pointer));
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_TRUE(inside.Contains(popups()[0]->GetScreenRect()))
      << "window " << inside.x << "," << inside.y << " " << inside.width << "x" << inside.height
      << "; pop-up at " << popups()[0]->GetScreenPosition().x << ","
      << popups()[0]->GetScreenPosition().y;
}

// Each pop-up is as tall as its text, beside its pointer and inside its window: a few lines of
// hints cover no more of the window than they need, and a pointer near the window's bottom, with
// room for the text on neither side, gives a pop-up cut to the room on the side with more, whose
// text scrolls.
TEST_F(MainGuide, APopupIsAsTallAsItsTextBesideItsPointerInsideItsWindow) {
  const struct {
    const char* name;
    wxRect window;
  } cases[] = {
      {"a window with room", wxRect(60, 40, 700, 900)},
      {"a low window", wxRect(60, 40, 700, 260)},
  };
  int fitted = 0;
  int cut = 0;
  for (const auto& c : cases) {
    frame->SetSize(c.window);
    frame->Layout();
    wxTheApp->ProcessPendingEvents();
    const wxRect inside(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (const char* name :
         {"ID_SPECIMEN_HINTS", "ID_REFERENCE_HINTS", "ID_WORD_SUM_HINTS",
          "ID_WORD_SUM_FAMILY_HINTS", "ID_WORD_MATRIX_HINTS", "ID_FINDINGS_LOG_HINTS"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + name);
      wxWindow* pointer = frame->FindWindow(XRCID(name));
      ASSERT_NE(pointer, nullptr);
      // The frame has no docking layout here: a pointer may lie beyond its window's bottom.
      const wxRect anchor = pointer->GetScreenRect();
      if (!inside.Contains(anchor))
        continue;
      EXPECT_TRUE(click(pointer));
      ASSERT_EQ(popups().size(), 1u);
      GuidePopupWx* popup = popups()[0];
      const wxRect place = popup->GetScreenRect();
      EXPECT_TRUE(inside.Contains(place))
          << "window " << inside.x << "," << inside.y << " " << inside.width << "x" << inside.height
          << "; pop-up " << place.x << "," << place.y << " " << place.width << "x" << place.height;
      EXPECT_FALSE(place.Intersects(anchor));
      const int text = view()->GetInternalRepresentation()->GetHeight();
      const int shown = view()->GetClientSize().y;
      const int room = std::max(inside.GetBottom() - anchor.GetBottom(), anchor.y - inside.y);
      if (text < room - 10) {
        // Room for the text as the view lays it out beside a scroll bar, which it then needs not.
        EXPECT_GE(shown, text);
        EXPECT_LE(shown, text + 2 * view()->GetCharHeight());
        ++fitted;
      } else {
        EXPECT_LT(shown, text);
        EXPECT_GE(place.height, room - 10);
        ++cut;
      }
      popup->Destroy();
      wxTheApp->ProcessIdle();
    }
  }
  EXPECT_GE(fitted, 6);
  EXPECT_GE(cut, 1);
}

} // namespace

} // namespace lvtest_file::main_guide_test
