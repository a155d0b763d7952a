/*
 * Checks where the ideas pop-up is placed and how it lives over its main frame. The placement
 * tests call plain functions with numbers and need no window. The fixture opens a real pop-up
 * whose single child is the HTML view, and the page set in that view creates the buttons. Keys,
 * focus changes and links are sent straight to those windows; a close takes effect in idle time
 * and then shows as a null popup pointer. The last test feeds the view from the markup digest,
 * page by page.
 */
#include "src/UserWx/GuidePopupWx.h"

#include "src/UserWx/IdeasPopupButtonWx.h"
#include "src/UserWx/IdeasPopupHtmlWx.h"

#include "src/ReadXML/MarkupDigestor.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>

#include <string>

namespace lvtest_file::ideas_popup_test {

namespace {

using LVUserWx::GuidePopupWx;
using LVUserWx::IdeasPopupButtonWx;
using LVUserWx::IdeasPopupHtmlWx;

TEST(PopupPosition, BelowTheAnchorUnlessOnlyAboveHasRoomAndAlwaysInsideTheWindowSideways) {
  const wxSize popup(300, 400);
  // A window beside the screen's edges, as the pop-up's window may be.
  const wxRect window(200, 100, 700, 600);
  // The pop-up starts 24 rows below the anchor's y: the anchor's 20 and a gap of 4. With y at 476
  // it ends at 476 + 24 + 400 = 900 and just fits; at 477 it would end at 901, so it goes above,
  // to 477 - 400 - 5 = 72. At 404 the place above would be -1, so it stays below although it
  // overruns. Sideways it is pushed back from the right edge, to 1024 - 300 = 724, but the left
  // edge wins if the area is too narrow.
  const struct {
    const char* name;
    wxPoint anchor;
    wxRect area;
    wxPoint position;
  } cases[] = {
      {"room below", {100, 100}, {0, 0, 1024, 768}, {100, 124}},
      {"at the bottom right corner", {1000, 700}, {0, 0, 1024, 768}, {724, 295}},
      {"no room either side stays below", {10, 300}, {0, 0, 1024, 600}, {10, 324}},
      {"just fits below", {10, 476}, {0, 0, 1024, 900}, {10, 500}},
      {"one row more goes above", {10, 477}, {0, 0, 1024, 900}, {10, 72}},
      {"one row short of room above", {10, 404}, {0, 0, 1024, 768}, {10, 428}},
      {"area narrower than the pop-up", {50, 10}, {0, 0, 200, 768}, {0, 34}},
      {"in a window, room below", {300, 150}, window, {300, 174}},
      {"near the window's right edge", {850, 150}, window, {600, 174}},
      {"just fits inside the window's right edge", {600, 150}, window, {600, 174}},
      {"near the window's bottom goes above", {850, 600}, window, {600, 195}},
      {"near the window's bottom, no room above in it", {300, 450}, window, {300, 474}},
      {"window narrower than the pop-up", {250, 150}, {200, 100, 250, 600}, {200, 174}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LVUserWx::popup_position(popup, c.anchor, wxSize(20, 20), c.area), c.position)
        << c.name;
}

TEST(PopupPlace, AsTallAsAskedUnlessNeitherSideHasRoomAndAlwaysInsideTheArea) {
  const wxRect area(200, 100, 700, 600);
  // The area ends at y 700. Asked for 500 rows with the anchor at 300, 700 - 324 = 376 are free
  // below and 300 - 5 - 100 = 195 above, so it goes below, 376 tall. At 450 the sides have 226 and
  // 345, so it goes above, from the area's top. An anchor outside the area only moves it: at 750
  // the 120 rows end at the bottom edge, from 700 - 120 = 580. A height of 900 is cut to the
  // area's 600.
  const struct {
    const char* name;
    int height;
    wxPoint anchor;
    wxRect place;
  } cases[] = {
      {"room below", 120, {300, 150}, {300, 174, 300, 120}},
      {"room above only", 120, {300, 600}, {300, 475, 300, 120}},
      {"more room below", 500, {300, 300}, {300, 324, 300, 376}},
      {"more room above", 500, {300, 450}, {300, 100, 300, 345}},
      {"anchor below the area", 120, {300, 750}, {300, 580, 300, 120}},
      {"anchor above the area", 120, {300, 40}, {300, 100, 300, 120}},
      {"taller than the area, anchor outside", 900, {300, 750}, {300, 100, 300, 600}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LVUserWx::popup_place(wxSize(300, c.height), c.anchor, wxSize(20, 20), area), c.place)
        << c.name;
}

// A pop-up over a main frame, as the guide makes it, with a page holding a pop-up button.
class IdeasPopup : public testing::Test {
protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(800, 720));
    elsewhere = new wxPanel(frame);
    frame->Show();
    open_popup();
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  void open_popup() {
    popup = new GuidePopupWx;
    ASSERT_TRUE(popup->Create(frame, wxPoint(100, 124), wxSize(300, 400),
                              wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR));
    // From here on the pop-up clears this pointer when it goes, which is what closed() and the
    // reopening loop rely on.
    popup->set_owner_pointer(&popup);
    ASSERT_EQ(popup->GetChildren().size(), 1u);
    view = dynamic_cast<IdeasPopupHtmlWx*>(popup->GetChildren().front());
    ASSERT_NE(view, nullptr);
    // The page must be set before the button is looked up, because its lv_popupbutton tag is what
    // creates the button.
    ASSERT_TRUE(popup->set_page(page));
    button = dynamic_cast<IdeasPopupButtonWx*>(view->FindWindow(6002));
    ASSERT_NE(button, nullptr);
  }

  // Whether the pop-up is gone once the toolkit has had its idle time.
  bool closed() {
    // The idle pass carries out a deletion that is still pending; without it a closing pop-up
    // could look open.
    wxTheApp->ProcessIdle();
    return popup == nullptr;
  }

  static bool press_key(wxWindow* window_A, int key_code_A) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = key_code_A;
    key.SetEventObject(window_A);
    window_A->GetEventHandler()->ProcessEvent(key);
    // True means that a handler saw the key and let it go on; false, that the key was used up.
    return key.GetSkipped();
  }

  static void lose_focus(wxWindow* window_A, wxWindow* taker_A) {
    wxFocusEvent lost(wxEVT_KILL_FOCUS, window_A->GetId());
    // For a kill-focus event this is the window that gains the focus, which tells a move within
    // the pop-up from one out of it.
    lost.SetWindow(taker_A);
    lost.SetEventObject(window_A);
    window_A->GetEventHandler()->ProcessEvent(lost);
  }

  // The widgetid becomes the button's window id, so it must match the 6002 that open_popup() looks
  // for.
  const std::string page = "<body bgcolor=\"#FFFFD0\"><p>Try a <a href=\"lv://command/menu/"
                           "ID_VIEW_PROBE_ITEM\">probe</a>.</p>"
                           "<p><lv_popupbutton widgetid=\"6002\" name=\"close\" "
                           "percentwidth=100 /></p></body>";

  wxFrame* frame = nullptr;
  wxPanel* elsewhere = nullptr;
  GuidePopupWx* popup = nullptr;
  // The view and button belong to the pop-up and are not cleared with it, so they are valid only
  // until it closes or, for the button, until the page is replaced.
  IdeasPopupHtmlWx* view = nullptr;
  IdeasPopupButtonWx* button = nullptr;
};

TEST_F(IdeasPopup, ATransientFrameFilledByItsViewThatCannotShrink) {
  EXPECT_EQ(popup->GetTitle(), "Ideas");
  EXPECT_EQ(popup->GetName(), "frame");
  EXPECT_EQ(popup->GetParent(), frame);
  // The minimum equals the size given at creation, so the user can enlarge the pop-up but not
  // shrink it.
  EXPECT_EQ(popup->GetMinSize(), wxSize(300, 400));
  EXPECT_TRUE(popup->HasExtraStyle(wxWS_EX_TRANSIENT));
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(view->GetName(), "htmlWindow");
  EXPECT_TRUE(view->HasFlag(wxBORDER_SUNKEN));
  EXPECT_NE(view->ToText().find("Try a probe."), wxString::npos);
}

TEST_F(IdeasPopup, EscapeOrCancelInTheViewOrOnAButtonClosesItOtherKeysPassOn) {
  const struct {
    const char* name;
    bool on_button;
    int key;
    bool closes;
  } cases[] = {
      {"Escape in the view", false, WXK_ESCAPE, true},
      {"Cancel in the view", false, WXK_CANCEL, true},
      {"arrow in the view", false, WXK_DOWN, false},
      {"Escape on a button", true, WXK_ESCAPE, true},
      {"Enter on a button", true, WXK_RETURN, false},
      {"Space on a button", true, WXK_SPACE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that closed the pop-up leaves null here, so the next one needs a new pop-up, view and
    // button.
    if (!popup)
      open_popup();
    // Key-down events do not climb to parent windows, so the view and the button each have to
    // handle them and are tried separately.
    const bool passed_on = press_key(c.on_button ? static_cast<wxWindow*>(button) : view, c.key);
    EXPECT_EQ(passed_on, !c.closes);
    EXPECT_EQ(closed(), c.closes);
  }
}

TEST_F(IdeasPopup, FocusMovingWithinKeepsItOpenAndFocusLeavingClosesIt) {
  lose_focus(view, button);
  lose_focus(button, view);
  lose_focus(view, popup);
  EXPECT_FALSE(closed());

  lose_focus(button, elsewhere);
  EXPECT_TRUE(closed());

  open_popup();
  // The main frame is the pop-up's parent, yet giving it the focus still counts as leaving.
  lose_focus(view, frame);
  EXPECT_TRUE(closed());
}

TEST_F(IdeasPopup, ALinkGoesUpToThePagesOwnerAndIsNeverLoadedByTheView) {
  const wxString before = view->ToText();
  view->OnLinkClicked(wxHtmlLinkInfo("second.html"));
  EXPECT_EQ(view->ToText(), before);
  // The page came from a string, not a location, so this stays empty unless the view loads the
  // link itself.
  EXPECT_TRUE(view->GetOpenedPage().empty());

  wxString followed;
  frame->Bind(wxEVT_HTML_LINK_CLICKED,
              [&](wxHtmlLinkEvent& event_A) { followed = event_A.GetLinkInfo().GetHref(); });
  view->OnLinkClicked(wxHtmlLinkInfo("lv://command/menu/ID_VIEW_PROBE_ITEM"));
  EXPECT_EQ(followed, "lv://command/menu/ID_VIEW_PROBE_ITEM");
  EXPECT_EQ(view->ToText(), before);
}

TEST_F(IdeasPopup, ANewPageReplacesTheOldInPlace) {
  ASSERT_TRUE(popup->set_page("<body><p>Second page.</p></body>"));
  EXPECT_NE(view->ToText().find("Second page."), wxString::npos);
  // The old button is gone as soon as set_page returns, before any idle pass.
  EXPECT_EQ(view->FindWindow(6002), nullptr);
  EXPECT_FALSE(closed());
}

TEST_F(IdeasPopup, AHintTextShowsPageByPageWithThePopupsOwnButtons) {
  // Root element, links and markup are all in place before the first digest() call.
  LVReadXML::MarkupDigestor digest;
  digest.set_root_element("body");
  digest.set_more_links(R"(<p><lv_popupbutton widgetid="6000" name="more..." percentwidth=50 />)"
                        R"(<lv_popupbutton widgetid="6001" name="whole page..." )"
                        R"(percentwidth=50 /></p>)");
  digest.set_top_link(R"(<p><lv_popupbutton widgetid="6002" name="close" percentwidth=100 /></p>)");
  digest.set_markup("<body bgcolor=\"#FFFFD0\"><p>First &lt;hint&gt;.</p>"
                    "<p class=\"pause\">Second hint.</p><p class=\"pause\">Third.</p>"
                    "<p class=\"pause\">Fourth.</p></body>");

  const auto shown = [&] {
    std::string ids;
    for (const wxWindowID id : {6000, 6001, 6002})
      if (dynamic_cast<IdeasPopupButtonWx*>(view->FindWindow(id)))
        ids += std::to_string(id) + " ";
    return ids;
  };
  ASSERT_TRUE(popup->set_page(digest.digest()));
  EXPECT_EQ(shown(), "6000 6001 ");
  EXPECT_NE(view->ToText().find("First <hint>."), wxString::npos);
  EXPECT_EQ(view->ToText().find("Third."), wxString::npos);

  // Moving on does not touch the view; the new text appears once digest() is passed to set_page
  // again.
  digest.next_page();
  ASSERT_TRUE(popup->set_page(digest.digest()));
  popup->scroll_to_end();
  EXPECT_EQ(shown(), "6000 6001 ");
  EXPECT_NE(view->ToText().find("Third."), wxString::npos);
  EXPECT_EQ(view->ToText().find("Fourth."), wxString::npos);

  // Closing brings out the remaining text, and the top link's close button replaces the two that
  // offered more.
  digest.close();
  ASSERT_TRUE(popup->set_page(digest.digest()));
  EXPECT_EQ(shown(), "6002 ");
  EXPECT_NE(view->ToText().find("Fourth."), wxString::npos);
}

} // namespace

} // namespace lvtest_file::ideas_popup_test
