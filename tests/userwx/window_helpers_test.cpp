#include "src/UserWx/UserWxUtility.h"

#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/DrawnBeforeWork.h"
#include "src/UserWx/DrawnLayoutWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/WordFamilyListBoxWx.h"

#include "tests/support/environment.h"
#include "tests/support/logic_message.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/working_folder.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/screen_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wrapsizer.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lvtest_file::window_helpers_test {

namespace {

class WindowHelpers : public testing::Test {
protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(300, 300));
    frame->Show();
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  wxFrame* frame = nullptr;
};

TEST_F(WindowHelpers, WithinMeansTheWindowOrAnAncestorUpToItsTopLevelWindow) {
  auto* panel = new wxPanel(frame);
  auto* button = new wxButton(panel, wxID_ANY, "cell");
  auto* popup = new wxFrame(frame, wxID_ANY, "Ideas");
  auto* popup_view = new wxPanel(popup);

  const struct {
    const char* name;
    const wxWindow* window;
    const wxWindow* other;
    bool within;
  } cases[] = {
      {"itself", button, button, true},
      {"its parent", button, panel, true},
      {"its top-level window", button, frame, true},
      {"a child", panel, button, false},
      {"no window", nullptr, frame, false},
      {"no other window", button, nullptr, false},
      {"a window owned by the other", popup_view, frame, false},
      {"the owned top-level window itself", popup, frame, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LVUserWx::is_window_within(c.window, c.other), c.within) << c.name;
}

// A window that tells of work holding the program is on the screen drawn before the work starts:
// shown, it would be drawn only once the event loop ran again. What a window was asked to draw
// (the area a closed menu uncovered) is drawn before the work too.
TEST(DrawnBeforeWork, AWindowShownOrUncoveredIsDrawnBeforeTheWork) {
  auto* window = new wxFrame(nullptr, wxID_ANY, "Work");
  int paints = 0;
  window->Bind(wxEVT_PAINT, [&](wxPaintEvent& event_A) {
    ++paints;
    event_A.Skip();
  });
  window->SetClientSize(300, 200);
  window->Show();
  EXPECT_TRUE(LVUserWx::draw_before_work(*window));
  EXPECT_GT(paints, 0) << "shown";
  const int shown = paints;
  window->Refresh();
  LVUserWx::draw_uncovered(*window);
  EXPECT_GT(paints, shown) << "asked to draw again";
  window->Destroy();
  wxTheApp->ProcessIdle();
}

// A progress shows within its frame, in the middle, not as a window of its own (which a window
// manager takes a moment to take in); from the moment it shows, the frame's parts, keys and closing
// and every other window are held from the user (and show as held once the progress is drawn), and
// the keyboard is the progress's, whose Escape calls the work off where it can be; everything comes
// back as it was once it goes.
TEST(WorkProgress, HoldsTheFrameUntilItGoesAndEscapeCallsTheWorkOff) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Program");
  auto* menus = new wxMenuBar;
  auto* file = new wxMenu;
  file->Append(wxID_SAVE, "&Save\tCtrl+S");
  menus->Append(file, "&File");
  frame->SetMenuBar(menus);
  int saves = 0;
  frame->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { ++saves; }, wxID_SAVE);
  auto* field = new wxTextCtrl(frame, wxID_ANY);
  auto* off = new wxButton(frame, wxID_ANY, "Off");
  off->Disable();
  auto* press = new wxButton(frame, wxID_ANY, "Press");
  int presses = 0;
  press->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(field);
  column->Add(off);
  column->Add(press);
  // What lies under the progress, which must not show through it.
  auto* under = new wxPanel(frame);
  under->SetBackgroundColour(*wxRED);
  column->Add(under, wxSizerFlags(1).Expand());
  frame->SetSizer(column);
  frame->SetClientSize(500, 400);
  auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
  other->Show();
  frame->Show();
  lvtest::give_keyboard(*frame);
  const std::size_t windows = wxTopLevelWindows.size();
  // Laid out at the same size while the progress is put in it, the frame had all its panes drawn
  // anew before the progress: that layout waits until the progress is drawn.
  int layouts = 0;
  frame->Bind(wxEVT_SIZE, [&](wxSizeEvent& event_A) {
    ++layouts;
    event_A.Skip();
  });
  // How the frame is held already as the work begins.
  enum class Held { not_held, disabled, for_work };
  const struct {
    const char* name;
    int style;
    Held held;
  } cases[] = {{"with Cancel", wxPD_CAN_ABORT, Held::not_held},
               {"without", 0, Held::not_held},
               {"in a frame disabled already", wxPD_CAN_ABORT, Held::disabled},
               {"in a frame held for printing", wxPD_CAN_ABORT, Held::for_work}};
  int round = 0;
  for (const auto& c : cases) {
    ++round;
    field->SetFocus();
    ASSERT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == field; })) << c.name;
    if (c.held == Held::disabled)
      frame->Disable();
    std::optional<LVUserWx::FrameHeldForWork> held_for_work;
    if (c.held == Held::for_work)
      held_for_work.emplace(*frame);
    {
      LVUserWx::WorkProgressWx progress(*frame, "Work", "Working.", 100, c.style);
      std::optional<int> layouts_at_paint;
      // Drawn first, the box shows its heading whole.
      bool heading_whole = false;
      const auto* heading = dynamic_cast<wxStaticText*>(progress.GetChildren().front());
      ASSERT_NE(heading, nullptr) << c.name;
      progress.Bind(wxEVT_PAINT, [&](wxPaintEvent& event_A) {
        if (!layouts_at_paint) {
          layouts_at_paint = layouts;
          heading_whole = heading->GetSize().x >= heading->GetTextExtent("Work").x;
        }
        event_A.Skip();
      });
      const int layouts_before = layouts;
      wxUIActionSimulator mouse;
      mouse.MouseMove(press->GetScreenRect().GetPosition() + press->GetSize() / 2);
      mouse.MouseClick();
      gdk_display_sync(gdk_display_get_default());
      EXPECT_TRUE(progress.update(0)) << c.name;
      EXPECT_EQ(presses, round - 1)
          << c.name << ": a part of the frame took a click before the progress was drawn";
      EXPECT_TRUE(progress.draw_before_work()) << c.name;
      EXPECT_EQ(layouts_at_paint, layouts_before) << c.name << ": laid out before it was drawn";
      EXPECT_GT(layouts, layouts_before) << c.name << ": the layout that waited never came";
      EXPECT_TRUE(heading_whole) << c.name << ": the heading cut short as first drawn";
      EXPECT_EQ(LVUserWx::WorkProgressWx::shown(), &progress) << c.name;
      EXPECT_EQ(wxTopLevelWindows.size(), windows) << c.name << ": a window of its own";
      EXPECT_TRUE(frame->GetClientRect().Contains(progress.GetRect())) << c.name;
      EXPECT_LT(std::abs(progress.GetRect().GetLeft() + progress.GetRect().GetRight() - 500), 4)
          << c.name << ": not in the middle";
      EXPECT_EQ(progress.cancel_button() != nullptr, c.style == wxPD_CAN_ABORT) << c.name;
      if (progress.cancel_button()) {
        EXPECT_TRUE(progress.cancel_button()->IsEnabled()) << c.name << ": Cancel is held too";
      }
      ASSERT_TRUE(lvtest::drawn_out(*frame)) << c.name;
      EXPECT_TRUE(under->GetRect().Contains(progress.GetPosition())) << c.name;
      EXPECT_NE(
          lvtest::pixel(lvtest::screen_picture_of(*frame), progress.GetPosition() + wxPoint(4, 4)),
          *wxRED)
          << c.name << ": the frame shows through the progress";
      for (const wxWindow* held : std::initializer_list<const wxWindow*>{field, menus, other})
        EXPECT_FALSE(held->IsEnabled()) << c.name << ": " << held->GetClassInfo()->GetClassName();
      wxWindow* keyboard = wxWindow::FindFocus();
      EXPECT_TRUE(keyboard && (keyboard == &progress || keyboard->GetParent() == &progress))
          << c.name << ": the keyboard is not the progress's";
      ASSERT_TRUE(lvtest::run_until([&] { return frame->IsActive(); })) << c.name;
      lvtest::type_key('S', wxMOD_CONTROL);
      lvtest::type_key('X');
      EXPECT_TRUE(progress.update(1)) << c.name;
      EXPECT_EQ(saves, round - 1) << c.name << ": the frame's key reached its command";
      EXPECT_EQ(field->GetValue(), "") << c.name;
      EXPECT_FALSE(frame->Close()) << c.name << ": the frame closed under the work";
      EXPECT_FALSE(frame->IsBeingDeleted()) << c.name;
      lvtest::type_key(WXK_ESCAPE);
      if (c.style == wxPD_CAN_ABORT) {
        EXPECT_TRUE(lvtest::run_until([&] { return !progress.update(2); }))
            << c.name << ": Escape did nothing";
      } else {
        EXPECT_TRUE(progress.update(2)) << c.name << ": work that goes on was called off";
      }
    }
    EXPECT_EQ(LVUserWx::WorkProgressWx::shown(), nullptr) << c.name;
    if (c.held == Held::disabled) {
      EXPECT_FALSE(frame->IsEnabled()) << c.name << ": the frame's own hold was not given back";
      frame->Enable();
      field->SetFocus();
    }
    if (held_for_work) {
      EXPECT_TRUE(frame->IsEnabled() && !field->IsEnabled()) << c.name << ": not held as before";
      held_for_work.reset();
    }
    for (const wxWindow* back : std::initializer_list<const wxWindow*>{field, menus, other})
      EXPECT_TRUE(back->IsEnabled()) << c.name << ": " << back->GetClassInfo()->GetClassName();
    EXPECT_FALSE(off->IsEnabled()) << c.name << ": a part disabled before the work";
    EXPECT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == field; }))
        << c.name << ": the keyboard did not go back where it was";
    lvtest::type_key('S', wxMOD_CONTROL);
    EXPECT_TRUE(lvtest::run_until([&] { return saves == round; }))
        << c.name << ": the frame's keys did not come back";
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(lvtest::run_until([&] { return presses == round; }))
        << c.name << ": nor its clicks";
  }
  other->Destroy();
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

// A paint of a progress that came while it was made and first updated counts: the work goes on at
// once, where it waited half a second for a paint that had come already.
TEST(DrawnBeforeWork, AProgressWindowsEarlyPaintCounts) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Program");
  frame->SetClientSize(400, 300);
  frame->Show();
  LVUserWx::draw_before_work(*frame);
  int paints = 0;
  {
    LVUserWx::WorkProgressWx progress(*frame, "Work", "Working.", 100, 0);
    progress.Bind(wxEVT_PAINT, [&](wxPaintEvent& event_A) {
      ++paints;
      event_A.Skip();
    });
    // As printing's progress windows first update, and until the toolkit has drawn it and has
    // nothing more to draw (a bar that pulses would go on being drawn).
    progress.update(0, "Working.");
    ASSERT_TRUE(lvtest::run_until([&] { return paints > 0; }));
    for (int seen = -1, rounds = 0; seen != paints && rounds < 20; ++rounds) {
      seen = paints;
      const auto quiet_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      lvtest::run_until([&] { return std::chrono::steady_clock::now() >= quiet_until; });
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(progress.draw_before_work());
    EXPECT_LT(std::chrono::steady_clock::now() - start, LVUserWx::longest_wait_to_draw / 2)
        << "waited for a paint that had come already";
  }
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

TEST(ProgramFont, TheAskedFaceWhereInstalledElseTheDesktopsFaceAtTheAskedSize) {
  const wxFont sans(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Bold());
  const wxFont roman(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).FaceName("Nimbus Roman").Italic());
  const struct {
    const char* name;
    bool installed;
    const wxFont& desktop;
    const char* face;
  } cases[] = {
      {"installed", true, sans, "Comic Sans MS"},
      {"missing", false, sans, "DejaVu Sans"},
      {"missing, a serif desktop", false, roman, "Nimbus Roman"},
  };
  for (const auto& c : cases) {
    const wxFont font =
        LVUserWx::installed_or_gui_font("Comic Sans MS", 10, c.installed, c.desktop);
    EXPECT_EQ(font.GetFaceName(), c.face) << c.name;
    EXPECT_EQ(font.GetPointSize(), 10) << c.name;
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL) << c.name;
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL) << c.name;
  }
}

TEST_F(WindowHelpers, RelayoutOfACellRefitsTheScrolledGalleryAroundIt) {
  auto* gallery = new wxScrolledWindow(frame);
  gallery->SetScrollRate(10, 10);
  auto* cell = new wxPanel(gallery);
  cell->SetMinSize(wxSize(50, 50));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(cell);
  gallery->SetSizer(sizer);
  gallery->FitInside();
  ASSERT_LT(gallery->GetVirtualSize().GetHeight(), 900);

  cell->SetMinSize(wxSize(400, 900));
  LVUserWx::relayout_ancestors(cell);
  EXPECT_GE(gallery->GetVirtualSize().GetWidth(), 400);
  EXPECT_GE(gallery->GetVirtualSize().GetHeight(), 900);
  EXPECT_EQ(cell->GetSize(), wxSize(400, 900));
}

// What GTK needs to draw the scroll bars of window_A, as GTK measures them: each bar of the GTK
// scrolled window that holds the window at its least size, beside the other.
wxSize least_size_of_bars(wxWindow& window_A) {
  wxSize bars;
  gtk_container_forall(
      GTK_CONTAINER(window_A.GetHandle()),
      [](GtkWidget* child_A, gpointer bars_A) {
        if (!GTK_IS_SCROLLBAR(child_A))
          return;
        GtkRequisition least{};
        gtk_widget_get_preferred_size(child_A, &least, nullptr);
        *static_cast<wxSize*>(bars_A) += wxSize(least.width, least.height);
      },
      &bars);
  return bars;
}

// A scrolled window that shows both its bars.
wxScrolledWindow* new_scroller(wxWindow* parent_A) {
  auto* scroller = new wxScrolledWindow(parent_A, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
  scroller->SetMinSize(wxSize(300, 200));
  scroller->SetScrollRate(10, 10);
  scroller->SetVirtualSize(1000, 1000);
  return scroller;
}

// A page short of room squeezes its scrolled window, not its row of buttons, and the scrolled
// window only down to what its scroll bars need: in less room the page is laid out at that size,
// cut at its edge, and GTK is never asked to draw a bar shorter than it can. So too where the
// scrolled window stands in a plain panel of the page with a button above it, as the reference
// tree stands under its cell; there the panel keeps it whole also when the page's sizer lays the
// panel out in less room by itself, as showing the panel in place of a sibling does.
TEST_F(WindowHelpers, APageShortOfRoomSqueezesItsScrolledWindowOnlyDownToItsBars) {
  // Two windows in the frame, which fits a single one to its client area.
  new wxPanel(frame);
  auto* page = new wxPanel(frame);
  auto* button = new wxButton(page, wxID_ANY, "Automatic");
  auto* scroller = new_scroller(page);
  auto* holder = new wxPanel(page);
  auto* cell = new wxButton(holder, wxID_ANY, "Reference");
  auto* inner = new_scroller(holder);
  auto* inner_sizer = new wxBoxSizer(wxVERTICAL);
  inner_sizer->Add(cell, 0, wxALL, 2);
  inner_sizer->Add(inner, 1, wxEXPAND);
  holder->SetSizer(inner_sizer);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(button, 0, wxALL, 4);
  sizer->Add(scroller, 1, wxEXPAND);
  sizer->Add(holder, 1, wxEXPAND);
  page->SetSizer(sizer);
  LVUserWx::lay_out_no_smaller_than_drawn(*page);
  const int bars = least_size_of_bars(*scroller).y;
  const int inner_bars = least_size_of_bars(*inner).y;
  ASSERT_GT(bars, 0);
  ASSERT_GT(inner_bars, 0);
  const int row = button->GetBestSize().y + 8;
  const int inner_row = cell->GetBestSize().y + 4;
  const struct {
    const char* name;
    bool in_panel;
    int height;
    int scroller;
  } cases[] = {
      {"room enough", false, row + 250, 250},
      {"less than the scrolled window's least size", false, row + 100, 100},
      {"less than its bars need", false, row + bars - 10, bars},
      {"no room", false, 0, bars},
      {"room enough, in a panel", true, row + inner_row + 250, 250},
      {"less than the scrolled window's least size, in a panel", true, row + inner_row + 100, 100},
      {"less than its bars need, in a panel", true, row + inner_row + inner_bars - 10, inner_bars},
      {"no room, in a panel", true, 0, inner_bars},
  };
  for (const auto& c : cases) {
    sizer->Show(scroller, !c.in_panel);
    sizer->Show(holder, c.in_panel);
    page->SetSize(wxSize(400, c.height));
    EXPECT_EQ((c.in_panel ? inner : scroller)->GetSize().y, c.scroller) << c.name;
    EXPECT_EQ(button->GetBestSize().y, button->GetSize().y) << c.name;
    if (c.in_panel) {
      EXPECT_EQ(cell->GetBestSize().y, cell->GetSize().y) << c.name;
    }
  }

  // Room enough for the scrolled window's bars, not for the panel's.
  sizer->Show(scroller, true);
  sizer->Show(holder, false);
  page->SetSize(wxSize(400, row + inner_bars));
  sizer->Show(scroller, false);
  sizer->Show(holder, true);
  sizer->Layout();
  EXPECT_EQ(inner->GetSize().y, inner_bars) << "shown in place of the scrolled window";
  EXPECT_EQ(cell->GetSize().y, cell->GetBestSize().y) << "shown in place of the scrolled window";
}

// A row of buttons that wraps takes more lines in less width: the page is laid out with room for
// the lines the row takes in the width it is given, whatever it took at its last layout.
TEST_F(WindowHelpers, APageWhoseRowWrapsKeepsRoomForTheRowsLinesInItsWidth) {
  new wxPanel(frame);
  auto* page = new wxPanel(frame);
  auto* row = new wxWrapSizer(wxHORIZONTAL);
  std::vector<wxButton*> buttons;
  for (const char* label : {"Add Sum", "Update", "Simplify", "Expand", "Clear"}) {
    buttons.push_back(new wxButton(page, wxID_ANY, label));
    row->Add(buttons.back(), 0, wxALL, 2);
  }
  auto* scroller = new_scroller(page);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 0, wxEXPAND);
  sizer->Add(scroller, 1, wxEXPAND);
  page->SetSizer(sizer);
  LVUserWx::lay_out_no_smaller_than_drawn(*page);
  const int bars = least_size_of_bars(*scroller).y;
  ASSERT_GT(bars, 0);
  int line = 0;
  int one_line = 0;
  for (const wxButton* button : buttons) {
    line = std::max(line, button->GetBestSize().y + 4);
    one_line += button->GetBestSize().x + 4;
  }
  const struct {
    const char* name;
    int width;
    int lines;
  } cases[] = {
      {"one line", one_line + 10, 1},
      {"two lines", one_line - 10, 2},
      {"one line again", one_line + 10, 1},
      {"a button on each line", 10, static_cast<int>(buttons.size())},
  };
  for (const auto& c : cases) {
    // Laid out in room enough first, in the width of the case before.
    page->SetSize(wxSize(page->GetSize().x, 1000));
    page->SetSize(wxSize(c.width, 0));
    EXPECT_EQ(scroller->GetPosition().y, c.lines * line) << c.name;
    EXPECT_EQ(scroller->GetSize().y, bars) << c.name;
    for (const wxButton* button : buttons)
      EXPECT_EQ(button->GetSize(), button->GetBestSize()) << c.name;
  }
}

// The same in other layouts of the page and with a button much wider than the others: the row
// keeps room for every line it takes, in the width that its place on the page leaves it, and
// takes no more.
TEST_F(WindowHelpers, APageWhoseRowWrapsKeepsRoomForItsLinesWhereverTheRowStands) {
  enum class Layout { column, framed, beside_a_button };
  const struct {
    const char* name;
    Layout layout;
    std::vector<const char*> labels;
  } pages[] = {
      {"a wide button in a column",
       Layout::column,
       {"Add", "Undo", "Bring the family sums", "Cut", "Set"}},
      {"framed in the column",
       Layout::framed,
       {"Add Sum", "Update", "Simplify", "Expand", "Clear"}},
      {"a wide button, framed",
       Layout::framed,
       {"Add", "Undo", "Bring the family sums", "Cut", "Set"}},
      {"beside a button",
       Layout::beside_a_button,
       {"Add Sum", "Update", "Simplify", "Expand", "Clear"}},
      {"a wide button beside a button",
       Layout::beside_a_button,
       {"Add", "Undo", "Bring the family sums", "Cut", "Set"}},
  };
  constexpr int frame_border = 8;
  for (const auto& p : pages) {
    new wxPanel(frame);
    auto* page = new wxPanel(frame);
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    std::vector<wxButton*> buttons;
    for (const char* label : p.labels) {
      buttons.push_back(new wxButton(page, wxID_ANY, label));
      row->Add(buttons.back(), 0, wxALL, 2);
    }
    auto* scroller = new_scroller(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxButton* beside = nullptr;
    switch (p.layout) {
    case Layout::column: sizer->Add(row, 0, wxEXPAND); break;
    case Layout::framed: sizer->Add(row, 0, wxEXPAND | wxALL, frame_border); break;
    case Layout::beside_a_button: {
      auto* line = new wxBoxSizer(wxHORIZONTAL);
      beside = new wxButton(page, wxID_ANY, "Options");
      line->Add(beside, 0, wxALL, 2);
      line->Add(row, 1, wxEXPAND);
      sizer->Add(line, 0, wxEXPAND);
      break;
    }
    }
    sizer->Add(scroller, 1, wxEXPAND);
    page->SetSizer(sizer);
    LVUserWx::lay_out_no_smaller_than_drawn(*page);
    const int bars = least_size_of_bars(*scroller).y;
    ASSERT_GT(bars, 0);
    int one_line = 0;
    int widest = 0;
    for (const wxButton* button : buttons) {
      one_line += button->GetBestSize().x + 4;
      widest = std::max(widest, button->GetBestSize().x + 4);
    }
    // What the widest button takes on a line of its own, beside what stands by the row.
    int least_width = widest;
    if (beside) {
      one_line += beside->GetBestSize().x + 4;
      least_width += beside->GetBestSize().x + 4;
    }
    if (p.layout == Layout::framed) {
      one_line += 2 * frame_border;
      least_width += 2 * frame_border;
    }
    // Every line whole, the scrolled window right below the last, at the least that its bars
    // need, and the row no wider than the page was laid out.
    const auto expect_whole = [&](const std::string& name_A, int width_A) {
      int bottom = 0;
      int right = 0;
      for (const wxButton* button : buttons) {
        EXPECT_EQ(button->GetSize(), button->GetBestSize()) << name_A;
        EXPECT_FALSE(button->GetRect().Intersects(scroller->GetRect())) << name_A;
        bottom = std::max(bottom, button->GetRect().GetBottom() + 1 + 2);
        right = std::max(right, button->GetRect().GetRight() + 1 + 2);
      }
      if (p.layout == Layout::framed) {
        bottom += frame_border;
        right += frame_border;
      }
      EXPECT_EQ(scroller->GetPosition().y, bottom) << name_A;
      EXPECT_EQ(scroller->GetSize().y, bars) << name_A;
      EXPECT_LE(right, std::max(width_A, scroller->GetSize().x)) << name_A;
      // In room for the widest button the row wraps inside the page: none is cut at its edge.
      if (width_A >= least_width) {
        EXPECT_LE(right, width_A) << name_A;
      }
    };
    // Widths a few pixels apart, from one line down to a pixel: some on either side of every
    // place where a button moves to another line.
    for (int width = one_line + 10; width > 0; width -= 3) {
      const std::string name = std::string(p.name) + " at " + std::to_string(width);
      // Laid out in room enough first, in the width before; a row beside another item keeps the
      // lines of its last layout as its least size, so there in the same width.
      page->SetSize(wxSize(beside ? width : page->GetSize().x, 1000));
      page->SetSize(wxSize(width, 0));
      expect_whole(name + ", no room", width);
      // A pixel short of the room it takes: what the page's sizer itself would squeeze.
      const int needed = scroller->GetRect().GetBottom() + 1;
      page->SetSize(wxSize(width, needed - 1));
      expect_whole(name + ", a pixel short", width);
    }
    page->Destroy();
  }
}

// The column of cells places its items where the toolkit's vertical box sizer places them, with
// room to spare, short of room, and, with a stretching item, by the toolkit's own algorithm.
TEST_F(WindowHelpers, ACellColumnPlacesItemsAsTheToolkitsBoxSizerDoes) {
  const struct {
    int proportion;
    int flags;
    wxSize least;
  } items[] = {{0, wxALL | wxALIGN_CENTRE, wxSize(51, 30)},
               {0, wxALL | wxALIGN_RIGHT, wxSize(70, 20)},
               {0, wxLEFT | wxEXPAND, wxSize(40, 25)},
               {0, 0, wxSize(200, 10)},
               {0, wxTOP | wxALIGN_CENTRE_HORIZONTAL, wxSize(31, 40)}};
  // Where each sizer puts the same windows in a column of size_A.
  const auto placed = [&](wxBoxSizer* sizer_A, const wxSize& size_A, int stretching_A) {
    auto* holder = new wxPanel(frame);
    std::vector<wxPanel*> windows;
    for (std::size_t i = 0; i < std::size(items); ++i) {
      auto* window = new wxPanel(holder);
      window->SetMinSize(items[i].least);
      sizer_A->Add(window, int(i) == stretching_A ? 1 : items[i].proportion, items[i].flags, 3);
      windows.push_back(window);
    }
    holder->SetSizer(sizer_A);
    sizer_A->SetDimension(wxPoint(5, 7), size_A);
    std::vector<wxRect> rects;
    for (wxPanel* window : windows)
      rects.push_back(window->GetRect());
    holder->Destroy();
    return rects;
  };
  for (const wxSize& size : {wxSize(300, 400), wxSize(120, 70), wxSize(60, 0)})
    for (const int stretching : {-1, 2}) {
      const std::vector<wxRect> column = placed(new LVUserWx::CellColumnSizerWx, size, stretching);
      const std::vector<wxRect> box = placed(new wxBoxSizer(wxVERTICAL), size, stretching);
      for (std::size_t i = 0; i < column.size(); ++i)
        EXPECT_EQ(column[i], box[i]) << "item " << i << " in " << size.x << "x" << size.y
                                     << (stretching < 0 ? "" : " with a stretching item");
    }
}

// The family list keeps the heights of its rows: each is what the toolkit measures, at any width.
TEST_F(WindowHelpers, TheFamilyListsRowsMeasureAsTheToolkitMeasuresThem) {
  class Measured : public LVUserWx::WordFamilyListBoxWx {
  public:
    using WordFamilyListBoxWx::OnMeasureItem;
    wxCoord toolkit_height(size_t n_A) const { return wxSimpleHtmlListBox::OnMeasureItem(n_A); }
  };
  auto* list = new Measured;
  ASSERT_TRUE(list->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200)));
  const wxString long_row = "<b>re</b> + act + ion + ive + ity + ist + ic + al + ly --> reactionly";
  list->Append("<b>act</b> --> act");
  list->Append(long_row);
  list->Append("<b>act</b> --> act");
  const auto expect_toolkit_heights = [&](const char* when_A) {
    for (unsigned n = 0; n < list->GetCount(); ++n)
      EXPECT_EQ(list->OnMeasureItem(n), list->toolkit_height(n)) << "row " << n << " " << when_A;
  };
  expect_toolkit_heights("as made");
  expect_toolkit_heights("measured again");
  const wxCoord wide = list->OnMeasureItem(1);
  list->SetSize(wxSize(90, 200));
  expect_toolkit_heights("narrower");
  EXPECT_GT(list->OnMeasureItem(1), wide) << "the long row wraps";
  list->SetString(0, long_row);
  expect_toolkit_heights("after a row changed");
}

// Setting a page builds it anew (its controls too); a page the window shows already is kept.
TEST_F(WindowHelpers, APageIsSetOnlyWhereTheWindowDoesNotShowItAlready) {
  auto* html = new wxHtmlWindow(frame);
  EXPECT_TRUE(LVUserWx::set_page_if_changed(*html, "<p>one</p>"));
  const wxHtmlContainerCell* shown = html->GetInternalRepresentation();
  EXPECT_FALSE(LVUserWx::set_page_if_changed(*html, "<p>one</p>"));
  EXPECT_EQ(html->GetInternalRepresentation(), shown);
  EXPECT_TRUE(LVUserWx::set_page_if_changed(*html, "<p>two</p>"));

  // A page loaded from a file, as a followed link loads it, is not the given text.
  const lvtest::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "two.html";
  std::ofstream(file) << "<p>two</p>";
  ASSERT_TRUE(html->LoadPage(wxString(file.string())));
  EXPECT_TRUE(LVUserWx::set_page_if_changed(*html, "<p>two</p>"));
  EXPECT_TRUE(html->GetOpenedPage().empty());
}

// A page written while hidden shows once, when its window shows; a later refresh keeps the page
// the window shows, and with it the place the user scrolled to.
TEST_F(WindowHelpers, ADeferredPageIsWrittenOnceAndKeepsItsScrollPosition) {
  auto* html = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
  std::string long_page;
  for (int row = 0; row < 100; ++row)
    long_page += "<p>row " + std::to_string(row) + "</p>";
  LVUserWx::DeferredHtmlPage page;
  html->Hide();
  page.set_text(*html, long_page);
  EXPECT_TRUE(html->ToText().empty()) << "not written while hidden";
  html->Show();
  page.show_waiting(*html);
  const wxHtmlContainerCell* shown = html->GetInternalRepresentation();
  ASSERT_NE(shown, nullptr);

  html->Scroll(0, 20);
  ASSERT_EQ(html->GetViewStart().y, 20);
  page.show_waiting(*html);
  page.set_text(*html, long_page);
  EXPECT_EQ(html->GetInternalRepresentation(), shown);
  EXPECT_EQ(html->GetViewStart().y, 20);
}

TEST_F(WindowHelpers, ScrollToEndShowsTheLastRowsOnlyOfAVerticallyScrolledWindow) {
  const struct {
    const char* name;
    int row_unit;
    bool moves;
  } cases[] = {{"scrolls by rows", 10, true}, {"has no vertical scroll units", 0, false}};
  for (const auto& c : cases) {
    auto* window = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(100, 100));
    window->SetScrollRate(10, c.row_unit);
    window->SetVirtualSize(100, 2000);
    LVUserWx::scroll_to_end(window);
    EXPECT_EQ(window->GetViewStart().y > 0, c.moves) << c.name;
    window->Destroy();
  }
}

// A window comes into view as far as it takes: whole when it fits, else its start (the top of an
// editor, where its cursor is), never its end.
TEST_F(WindowHelpers, ScrollIntoViewShowsAWindowWholeElseItsStart) {
  const wxSize view(200, 100);
  const struct {
    const char* name;
    wxPoint view_start; // in scroll units of 10 pixels
    wxRect window;      // in the content
    wxPoint shown_from;
  } cases[] = {
      {"in view", {0, 0}, {20, 20, 50, 30}, {0, 0}},
      {"below the view", {0, 0}, {20, 300, 50, 30}, {0, 23}},
      {"above the view", {0, 40}, {20, 100, 50, 30}, {0, 10}},
      {"taller than the view, below it", {0, 0}, {20, 300, 50, 250}, {0, 30}},
      {"taller than the view, its start in view", {0, 0}, {20, 20, 50, 250}, {0, 2}},
      {"wider than the view, right of it", {0, 0}, {300, 20, 400, 30}, {30, 0}},
  };
  for (const auto& c : cases) {
    auto* pane = new wxScrolledWindow(frame);
    pane->SetScrollRate(10, 10);
    pane->SetVirtualSize(1000, 1000);
    pane->SetClientSize(view);
    ASSERT_EQ(pane->GetClientSize(), view);
    pane->Scroll(c.view_start);
    auto* window = new wxPanel(pane, wxID_ANY, pane->CalcScrolledPosition(c.window.GetPosition()),
                               c.window.GetSize());
    LVUserWx::scroll_into_view(*window);
    EXPECT_EQ(pane->GetViewStart(), c.shown_from) << c.name;
    pane->Destroy();
  }
}

TEST(WindowHelpersPreconditions, WindowsThatMustExistAreChecked) {
  EXPECT_EQ(lvtest::logic_message_of([] {
              LVUserWx::relayout_ancestors(nullptr);
            }).find("src/UserWx/UserWxUtility ["),
            0u);
  EXPECT_NE(lvtest::logic_message_of([] {
              LVUserWx::make_help_dialog(nullptr);
            }).find("] parent_A is null!"),
            std::string::npos);
}

// GTK's chooser as a user meets it, shown over the program: the toolkit's chooser is asked for
// the few things a user sees of it.
namespace gtk = lvtest::gtk;

// Lets the next file chooser show, and once it shows, takes what it shows and calls it off.
class ShownChooser : public wxModalDialogHook {
public:
  ShownChooser() { Register(); }
  ~ShownChooser() override { Unregister(); }

  std::string title, folder, working_folder;
  std::vector<std::string> places;
  wxRect rect;
  wxSize char_size;

protected:
  int Enter(wxDialog* dialog_A) override {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog_A);
    if (!chooser) {
      ADD_FAILURE() << "not a file chooser: " << dialog_A->GetTitle();
      return wxID_CANCEL;
    }
    // The toolkit's file chooser passes its hooks twice as it shows.
    if (!asked_M) {
      asked_M = true;
      chooser->CallAfter([this, chooser] {
        take(*chooser);
        chooser->EndModal(wxID_CANCEL);
      });
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

private:
  bool asked_M = false;

  void take(wxFileDialog& chooser_A) {
    const auto window_title = gtk::entry<const char* (*)(void*)>("gtk_window_get_title");
    const auto shortcuts =
        gtk::entry<gtk::List* (*)(void*)>("gtk_file_chooser_list_shortcut_folders");
    const auto free_list = gtk::entry<void (*)(gtk::List*, void (*)(void*))>("g_slist_free_full");
    const auto free_text = gtk::entry<void (*)(void*)>("g_free");
    ASSERT_TRUE(window_title && shortcuts && free_list && free_text);
    title = window_title(chooser_A.GetHandle());
    gtk::List* list = shortcuts(chooser_A.GetHandle());
    for (const gtk::List* place = list; place; place = place->next)
      places.push_back(static_cast<const char*>(place->data));
    free_list(list, free_text);
    folder = chooser_A.GetDirectory().utf8_string();
    working_folder = std::filesystem::current_path().string();
    rect = chooser_A.GetRect();
    char_size = wxSize(chooser_A.GetCharWidth(), chooser_A.GetCharHeight());
  }
};

// GTK offers the working folder among a chooser's places: it is the folder the user started the
// program in, never one of the program's own, and the chooser leaves it as it is.
TEST_F(WindowHelpers, TheChooserShowsItsTitleInsideTheWorkAreaAndLeavesTheWorkingFolder) {
  const lvtest::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "start");
  std::filesystem::create_directories(folder / "words");
  const lvtest::WorkingFolder in_start(folder / "start");
  ShownChooser shown;
  EXPECT_EQ(LVUserWx::choose_file_path(frame, "Open Investigation",
                                       (folder / "words" / "jo.xlv").string(), {},
                                       "Lorvane files (*.xlv)|*.xlv", false),
            "");
  EXPECT_EQ(shown.title, "Open Investigation");
  EXPECT_EQ(shown.folder, (folder / "words").string());
  EXPECT_THAT(shown.places, testing::Not(testing::Contains(LV_RUN_DIR "/bin")));
  EXPECT_EQ(shown.rect,
            LVUserWx::file_chooser_place(LVUserWx::work_area_of(frame), shown.char_size));
  EXPECT_EQ(shown.working_folder, (folder / "start").string());
  EXPECT_EQ(std::filesystem::current_path(), folder / "start");
}

// Without the work's file, a documents folder or a home folder, the chooser still opens in a
// folder of the user's account: left to itself it would open in the working folder, which may be
// the program's own when the user started it from there, and in a HOME that is a file it would
// open in no folder at all.
TEST_F(WindowHelpers, AChooserWithoutAUserFolderOpensInTheAccountsHomeFolder) {
  const lvtest::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "bin");
  std::ofstream(folder / "home") << "not a folder";
  const lvtest::WorkingFolder in_bin(folder / "bin");
  lvtest::Environment environment;
  environment.set("XDG_CONFIG_HOME", (folder / "config").string().c_str());
  std::string asked = "(not asked)";
  const LVUserWx::ScopedFileChooser chooser([&](const LVUserWx::FileChoice& choice_A) {
    asked = choice_A.folder;
    return std::string();
  });
  const struct {
    const char* what;
    std::string home;
  } homes[] = {{"no HOME", {}}, {"a HOME that is a file", (folder / "home").string()}};
  for (const auto& home : homes) {
    environment.set("HOME", home.home.empty() ? nullptr : home.home.c_str());
    for (const bool save : {false, true}) {
      SCOPED_TRACE(testing::Message() << home.what << (save ? ", saving" : ", opening"));
      asked = "(not asked)";
      EXPECT_EQ(LVUserWx::choose_file_path(frame, "Investigation", "", "a.xlv",
                                           "Lorvane files (*.xlv)|*.xlv", save),
                "");
      EXPECT_TRUE(std::filesystem::is_directory(asked)) << asked;
      EXPECT_NE(std::filesystem::path(asked), folder / "bin");
    }
  }
}

// GTK's own size for its chooser is taller than a 768-pixel screen.
TEST_F(WindowHelpers, AChooserOpensCentredWithinTheWorkArea) {
  const wxSize char_size(frame->GetCharWidth(), frame->GetCharHeight());
  for (const wxRect& area :
       {wxRect(0, 0, 1024, 768), wxRect(0, 27, 1366, 741), wxRect(64, 0, 1856, 1080),
        wxRect(1920, 0, 640, 480), wxRect(0, 0, 3840, 2160)}) {
    SCOPED_TRACE(testing::Message()
                 << area.x << "," << area.y << " " << area.width << "x" << area.height);
    const wxRect placed = LVUserWx::file_chooser_place(area, char_size);
    EXPECT_TRUE(area.Contains(placed));
    EXPECT_GE(placed.width, std::min(area.width * 9 / 10, 640));
    EXPECT_GE(placed.height, std::min(area.height * 9 / 10, 480));
    // Room for long names and a screenful of files, and no more: the desktop stays in sight.
    EXPECT_LE(placed.width, 110 * char_size.x);
    EXPECT_LE(placed.height, 40 * char_size.y);
    EXPECT_NEAR(placed.GetLeft() - area.GetLeft(), area.GetRight() - placed.GetRight(), 1);
    EXPECT_NEAR(placed.GetTop() - area.GetTop(), area.GetBottom() - placed.GetBottom(), 1);
  }
}

// A wait for a window to settle on the screen ends only once the program has drawn all it was
// given to draw, however soon or late that comes: the screen then shows it. Each change, made at
// once after the last wait, is drawn at the point read: a new colour, a window shown, and the
// frame made larger, whose new room comes with the X server's answer.
TEST_F(WindowHelpers, AWindowSettledOnTheScreenShowsAllItWasGivenToDraw) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* panel = new wxPanel(frame);
  sizer->Add(panel, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Layout();
  wxWindow* made = nullptr;
  panel->SetBackgroundColour(*wxRED);
  ASSERT_TRUE(lvtest::settled_on_screen(*frame));
  const auto shown_at = [](wxPoint at_A) {
    GdkPixbuf* shown =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at_A.x, at_A.y, 1, 1);
    if (!shown)
      return wxColour();
    const guchar* pixel = gdk_pixbuf_read_pixels(shown);
    const wxColour colour(pixel[0], pixel[1], pixel[2]);
    g_object_unref(shown);
    return colour;
  };
  const auto middle = [](const wxWindow* window_A) {
    const wxRect place = window_A->GetScreenRect();
    return place.GetPosition() + place.GetSize() / 2;
  };
  const auto corner = [&] {
    return frame->ClientToScreen(wxPoint(0, 0)) + frame->GetClientSize() - wxSize(3, 3);
  };
  const struct {
    const char* change;
    std::function<void(const wxColour&)> make;
    std::function<wxPoint()> read_at;
  } cases[] = {
      {"a new colour",
       [&](const wxColour& colour_A) {
         panel->SetBackgroundColour(colour_A);
         panel->Refresh();
       },
       [&] { return middle(panel); }},
      {"a window made",
       [&](const wxColour& colour_A) {
         made = new wxPanel(panel, wxID_ANY, wxPoint(20, 20), wxSize(40, 40));
         made->SetBackgroundColour(colour_A);
       },
       [&] { return middle(made); }},
      {"the frame larger",
       [&](const wxColour& colour_A) {
         panel->SetBackgroundColour(colour_A);
         frame->SetSize(frame->GetSize() + wxSize(90, 70));
       },
       corner},
  };
  // Asked at every turn of the event loop, as a camera on the screen asks it, and at the turns of
  // settled_on_screen, which come a while apart; each change in a colour that nothing showed.
  const auto drawn_out_at_every_turn = [&] {
    lvtest::DrawnOut drawn(*frame);
    const auto deadline = std::chrono::steady_clock::now() + lvtest::input_wait;
    while (!drawn.drawn(false))
      if (std::chrono::steady_clock::now() > deadline || !wxTheApp->Yield(true))
        return false;
    return true;
  };
  unsigned char shade = 250;
  for (const bool every_turn : {true, false})
    for (const auto& c : cases) {
      const wxColour colour(shade, 0, 255 - shade);
      shade -= 40;
      c.make(colour);
      if (every_turn)
        ASSERT_TRUE(drawn_out_at_every_turn()) << c.change;
      else
        ASSERT_TRUE(lvtest::settled_on_screen(*frame)) << c.change;
      EXPECT_EQ(shown_at(c.read_at()).GetAsString(wxC2S_HTML_SYNTAX).utf8_string(),
                colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string())
          << c.change << (every_turn ? ", at every turn" : ", settled");
    }
}

} // namespace

} // namespace lvtest_file::window_helpers_test
