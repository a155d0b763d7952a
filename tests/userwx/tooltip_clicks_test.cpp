#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/real_input.h"

#include <gtest/gtest.h>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>

namespace lvtest_file::tooltip_clicks_test {

namespace {

// Answers the next message box with Return, typed on the X server's keyboard once the box shows.
class ReturnClosesTheBox : public wxModalDialogHook {
public:
  ReturnClosesTheBox() {
    Register();
    watch_M.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      GtkWidget* box = box_M;
      if (!box || !gtk_widget_get_mapped(box) ||
          !gdk_window_is_viewable(gtk_widget_get_window(box)))
        return;
      watch_M.Stop();
      lvtest::type_key(WXK_RETURN);
    });
  }
  ~ReturnClosesTheBox() override { Unregister(); }
  ReturnClosesTheBox(const ReturnClosesTheBox&) = delete;
  ReturnClosesTheBox& operator=(const ReturnClosesTheBox&) = delete;

protected:
  int Enter(wxDialog* dialog_A) override {
    // GTK runs the box in a loop of its own, which runs what the toolkit is asked to do later.
    dialog_A->CallAfter([this, dialog_A] {
      box_M = static_cast<GtkWidget*>(dialog_A->GetHandle());
      watch_M.Start(20);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    watch_M.Stop();
    box_M = nullptr;
    closed = true;
  }

public:
  bool closed = false;

private:
  GtkWidget* box_M = nullptr;
  wxTimer watch_M;
};

// Where a tooltip shows on the screen now, none while none shows.
std::optional<wxRect> shown_tooltip() {
  std::optional<wxRect> shown;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window; window = window->next) {
    auto* widget = static_cast<GtkWidget*>(window->data);
    if (gtk_window_get_type_hint(GTK_WINDOW(widget)) != GDK_WINDOW_TYPE_HINT_TOOLTIP ||
        !gtk_widget_get_mapped(widget))
      continue;
    GdkRectangle place;
    gdk_window_get_frame_extents(gtk_widget_get_window(widget), &place);
    shown = wxRect(place.x, place.y, place.width, place.height);
  }
  g_list_free(windows);
  return shown;
}

// The pointer's jump to point_A and a click there, sent to the X server at once, as a touch, a pen
// or an assistive pointer gives them: the toolkit hears of the move only with the click.
// wxUIActionSimulator runs the toolkit's pending input after each move, which leaves GTK the time
// to hide a tooltip before the press.
void jump_and_click(const wxPoint& point_A) {
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Button = int (*)(Display*, unsigned, int, unsigned long);
  using Flush = int (*)(Display*);
  const auto motion = lvtest::gtk::entry<Motion>("XTestFakeMotionEvent");
  const auto button = lvtest::gtk::entry<Button>("XTestFakeButtonEvent");
  const auto flush = lvtest::gtk::entry<Flush>("XFlush");
  ASSERT_TRUE(motion && button && flush) << "the X server's test input is not at hand";
  Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  motion(display, -1, point_A.x, point_A.y, 0);
  button(display, 1, True, 0);
  button(display, 1, False, 0);
  flush(display);
}

// The program shows a box from a button's click; the user closes it with Return, the pointer still
// on that button, whose tooltip then shows below the pointer, over the button below. A press
// there, as soon as the pointer is there (a jump and a click at once, as a touch, a pen or an
// assistive pointer gives it), is the lower button's: the tooltip takes no clicks.
TEST(Tooltips, AClickOnAControlUnderATooltipReachesTheControl) {
  LVUserWx::add_toolkit_handlers();
  const std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(
      new wxFrame(nullptr, wxID_ANY, "tooltips", wxDefaultPosition, wxSize(600, 400)),
      [](wxFrame* frame_A) { frame_A->Destroy(); });
  // The box shows over the middle of the frame, where the pointer is.
  frame->Centre();
  auto* panel = new wxPanel(frame.get());
  auto* asking = new wxButton(panel, wxID_ANY, "Ask", wxPoint(200, 150), wxSize(200, 40));
  asking->SetToolTip("Next Steps Pointer: ideas for your word family");
  // Just below, where the tooltip shows.
  auto* below = new wxButton(panel, wxID_ANY, "Below", wxPoint(10, 194), wxSize(580, 150));
  int asked = 0;
  int clicked_below = 0;
  asking->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    ++asked;
    LVUserWx::show_error_message("A spelling can't be longer than 256 characters.");
  });
  below->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicked_below; });
  frame->Show();
  lvtest::give_keyboard(*frame);

  wxUIActionSimulator pointer;
  {
    const ReturnClosesTheBox answer;
    pointer.MouseMove(asking->GetScreenRect().GetPosition() + wxPoint(100, 20));
    pointer.MouseClick();
    ASSERT_TRUE(lvtest::run_until([&] { return answer.closed; })) << "the box did not close";
    ASSERT_EQ(asked, 1);
  }
  std::optional<wxRect> tip;
  ASSERT_TRUE(lvtest::run_until([&] { return (tip = shown_tooltip()).has_value(); }))
      << "the tooltip does not show";
  const wxRect covered = tip->Intersect(below->GetScreenRect());
  ASSERT_FALSE(covered.IsEmpty()) << "the tooltip does not cover the button below";
  const wxPoint at(covered.x + covered.width / 2, covered.y + covered.height / 2);
  jump_and_click(at);
  EXPECT_TRUE(lvtest::run_until([&] { return clicked_below == 1; }))
      << "the click under the tooltip was lost";
}

// A tool's tooltip shows under the resting pointer when a key opens a modal window, a file
// chooser or a box, over the frame: the tooltip goes as the window opens, and does not stay
// drawn over it while the user works in it.
TEST(Tooltips, ATooltipGoesWhenAModalWindowOpens) {
  LVUserWx::add_toolkit_handlers();
  const std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(
      new wxFrame(nullptr, wxID_ANY, "tooltips", wxDefaultPosition, wxSize(600, 400)),
      [](wxFrame* frame_A) { frame_A->Destroy(); });
  frame->Centre();
  wxToolBar* tools = frame->CreateToolBar();
  tools->AddTool(wxID_OPEN, "Open", wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR),
                 "Open an investigation");
  tools->Realize();
  frame->Show();
  lvtest::give_keyboard(*frame);
  wxUIActionSimulator pointer;
  const wxRect tool = tools->GetScreenRect();
  pointer.MouseMove(tool.GetPosition() + wxPoint(tools->GetToolSize().x / 2, tool.height / 2));
  ASSERT_TRUE(lvtest::run_until([] { return shown_tooltip().has_value(); }))
      << "the tooltip does not show";

  bool gone = false;
  wxDialog chooser(frame.get(), wxID_ANY, "Open", wxDefaultPosition, wxSize(300, 200));
  chooser.CallAfter([&] {
    gone = lvtest::run_until([] { return !shown_tooltip().has_value(); });
    chooser.EndModal(wxID_CANCEL);
  });
  chooser.ShowModal();
  EXPECT_TRUE(gone) << "the tooltip stayed over the modal window";
}

} // namespace

} // namespace lvtest_file::tooltip_clicks_test
