// The main window as a user first meets it, started as start-up starts it: its first size on
// displays of several sizes, nothing cut off at that size, the keyboard staying on the cells, the
// cell items following the focused cell, and a command laying out nothing but what it changed.
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/working_folder.h"
#include "tests/userwx/app_arguments.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/real_input.h"

#include <gtest/gtest.h>

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::window_fit_test {

namespace {

std::string text_of(const wxRect& rect_A) {
  return std::to_string(rect_A.x) + "," + std::to_string(rect_A.y) + " " +
         std::to_string(rect_A.width) + "x" + std::to_string(rect_A.height);
}

// The program started without a session file, as a new user starts it, with a fresh home folder.
class StartedProgram : public testing::Test {
protected:
  static void SetUpTestSuite() {
    layouts = std::make_unique<lvtest::ProgramLayouts>();
    ASSERT_TRUE(layouts->loaded());
  }
  static void TearDownTestSuite() { layouts.reset(); }

  void SetUp() override {
    environment.set("HOME", (folder / "home").string().c_str());
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("LORVANE_DIR", LV_RUN_DIR "/bin");
    log_before = wxLog::GetActiveTarget();
    control = std::make_unique<LVUserWx::LorvaneAppControlWx>(wxTheApp);
    frame = new MainWindowWx(nullptr, 10000, "Lorvane", wxDefaultPosition, wxSize(800, 720),
                             wxDEFAULT_FRAME_STYLE);
    frame->Show();
    ASSERT_TRUE(control->connect_contexts(frame) && control->start_session());
    settle();
  }

  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
    control.reset();
    if (auto* window = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
        window && window != log_before)
      delete window;
  }

  static void settle() { wxTheApp->ProcessPendingEvents(); }

  void post(const char* item_A) const {
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(item_A));
    frame->GetEventHandler()->AddPendingEvent(event);
  }

  void show_layout(const char* item_A) {
    post(item_A);
    settle();
    if (!frame->widgets().guide_bar_page->IsShown())
      post("ID_VIEW_GUIDE_BAR_ITEM");
    settle();
  }

  void set_word_sum(const char* text_A) {
    const std::shared_ptr<LVUserLogic::MainWindow> window =
        control->user_logic_context()->main_window();
    const auto& word_sum = window->session_state()->current_word_sum();
    window->session_manager()->execute(
        LVSession::make_word_sum_edit(word_sum, *word_sum, LVCore::quick_word_sum(text_A)));
    settle();
  }

  // The frame at its first place on a display with the work area area_A, laid out.
  void place_on(const wxRect& area_A) {
    frame->take_first_place(area_A);
    frame->SendSizeEvent();
    frame->aui_manager().Update();
    settle_sizes();
  }

  // Lets the toolkit place the windows on the screen where the layout put them: GTK gives windows
  // their sizes at the ticks of its frame clock, which a busy machine makes late, and the toolkit's
  // events are taken until the frame is drawn out (lvtest::drawn_out).
  void settle_sizes() const { EXPECT_TRUE(lvtest::drawn_out(*frame)); }

  // The word sum's cells in their order on the screen.
  std::vector<BlockWx*> word_sum_cells() const {
    std::vector<BlockWx*> cells;
    for (wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
      if (auto* cell = dynamic_cast<BlockWx*>(child))
        cells.push_back(cell);
    return cells;
  }

  static inline std::unique_ptr<lvtest::ProgramLayouts> layouts;
  lvtest::TemporaryFolder folder;
  lvtest::Environment environment;
  lvtest::ScopedArguments arguments{std::vector<std::string>{}};
  lvtest::WorkingFolder in_start{folder.path()};
  wxLog* log_before = nullptr;
  std::unique_ptr<LVUserWx::LorvaneAppControlWx> control;
  MainWindowWx* frame = nullptr;
};

bool shown_in(const wxWindow* window_A, const wxWindow* top_A) {
  for (; window_A && window_A != top_A; window_A = window_A->GetParent())
    if (!window_A->IsShown())
      return false;
  return window_A == top_A;
}

// Every button, choice and check box that shows within window_A, by its label or name.
void collect_controls(wxWindow* window_A, const wxWindow* top_A, std::vector<wxWindow*>& found_A) {
  for (wxWindow* child : window_A->GetChildren()) {
    if (!shown_in(child, top_A))
      continue;
    if (dynamic_cast<wxAnyButton*>(child) || dynamic_cast<wxChoice*>(child) ||
        dynamic_cast<wxComboBox*>(child) || dynamic_cast<wxCheckBox*>(child))
      found_A.push_back(child);
    collect_controls(child, top_A, found_A);
  }
}

std::string named(const wxWindow* window_A) {
  const wxString label = window_A->GetLabel();
  return (label.empty() ? window_A->GetName() : label).utf8_string();
}

void expect_whole(const wxWindow* window_A) {
  const wxSize size = window_A->GetSize();
  const wxSize best = window_A->GetBestSize();
  EXPECT_GE(size.x, best.x) << named(window_A);
  EXPECT_GE(size.y, best.y) << named(window_A);
}

void expect_inside(const wxWindow* window_A, const wxWindow* pane_A) {
  const wxRect pane = pane_A->GetScreenRect();
  const wxRect rect = window_A->GetScreenRect();
  EXPECT_TRUE(pane.Contains(rect))
      << named(window_A) << " at " << text_of(rect) << " out of " << text_of(pane);
}

// Inside the part of pane_A that shows its content, without its scroll bars.
void expect_in_view(const wxWindow* window_A, const wxWindow* pane_A) {
  const wxRect view(pane_A->ClientToScreen(wxPoint(0, 0)), pane_A->GetClientSize());
  const wxRect rect = window_A->GetScreenRect();
  EXPECT_TRUE(view.Contains(rect))
      << named(window_A) << " at " << text_of(rect) << " out of " << text_of(view);
}

// The names of the windows of a set that are sent size events while it lives.
class SizeEventsOf : public wxEventFilter {
public:
  explicit SizeEventsOf(std::vector<wxWindow*> windows_A) : windows_M(std::move(windows_A)) {
    wxEvtHandler::AddFilter(this);
  }
  ~SizeEventsOf() override { wxEvtHandler::RemoveFilter(this); }
  SizeEventsOf(const SizeEventsOf&) = delete;
  SizeEventsOf& operator=(const SizeEventsOf&) = delete;

  int FilterEvent(wxEvent& event_A) override {
    if (event_A.GetEventType() == wxEVT_SIZE &&
        std::count(windows_M.begin(), windows_M.end(), event_A.GetEventObject()))
      names += static_cast<wxWindow*>(event_A.GetEventObject())->GetName().utf8_string() + " ";
    return Event_Skip;
  }

  std::string names;

private:
  std::vector<wxWindow*> windows_M;
};

// The work areas of displays of several sizes, a desktop panel taken off some of them.
const wxRect work_areas[] = {wxRect(0, 0, 1024, 768), wxRect(0, 27, 1366, 741),
                             wxRect(64, 0, 1856, 1080), wxRect(0, 0, 1280, 1024),
                             wxRect(1920, 0, 640, 480)};

TEST_F(StartedProgram, TheFirstSizeIsWhatThePanesNeedWithinNineTenthsOfTheWorkAreaCentred) {
  const wxSize needed = frame->needed_size();
  for (const wxRect& area : work_areas) {
    SCOPED_TRACE(text_of(area));
    const wxRect placed = frame->first_place(area);
    EXPECT_LE(placed.width, area.width * 9 / 10);
    EXPECT_LE(placed.height, area.height * 9 / 10);
    EXPECT_GE(placed.width, std::min(needed.x, area.width * 9 / 10));
    EXPECT_GE(placed.height, std::min(needed.y, area.height * 9 / 10));
    EXPECT_NEAR(placed.GetLeft() - area.GetLeft(), area.GetRight() - placed.GetRight(), 1);
    EXPECT_NEAR(placed.GetTop() - area.GetTop(), area.GetBottom() - placed.GetBottom(), 1);
  }
  // On a large display the panes need less than three quarters of the work area, which the window
  // takes.
  const wxRect large(64, 0, 2560, 1440);
  ASSERT_LT(needed.x, large.width * 3 / 4);
  ASSERT_LT(needed.y, large.height * 3 / 4);
  EXPECT_EQ(frame->first_place(large), wxRect(64 + 320, 180, 1920, 1080));
  // A new window takes that place on the display it opens on.
  EXPECT_EQ(frame->GetSize(), frame->first_place(LVUserWx::work_area_of(frame)).GetSize());
}

// At the first size on this display and on a 1024x768 one, in the layouts of the word sum, the
// word matrix and the Findings Log with the Next Steps bar shown, every button, choice and check
// box shows whole, and so do the signs and the target of a word sum of four elements, and the
// in-place editor opened on one of them. tests/program/toolkit_window_manager_test.sh runs this
// once more under a window manager.
TEST_F(StartedProgram, NothingIsCutAtTheFirstSize) {
  set_word_sum("re:P + con:P + struct:B + ion:S -> reconstruction:B");
  const struct {
    const char* display;
    wxRect area;
  } displays[] = {{"this display", LVUserWx::work_area_of(frame)},
                  {"1024x768", wxRect(0, 0, 1024, 768)}};
  for (const auto& display : displays) {
    for (const char* layout : {"ID_VIEW_ANALYSIS_LAYOUT_ITEM", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM",
                               "ID_VIEW_FINDINGS_LAYOUT_ITEM"}) {
      SCOPED_TRACE(testing::Message() << display.display << ", " << layout);
      show_layout(layout);
      place_on(display.area);
      std::vector<wxWindow*> controls;
      collect_controls(frame, frame, controls);
      EXPECT_FALSE(controls.empty());
      for (const wxWindow* control : controls)
        expect_whole(control);
      wxWindow* word_sum_page = frame->widgets().word_sum_page;
      if (!shown_in(word_sum_page, frame))
        continue;
      const std::vector<BlockWx*> cells = word_sum_cells();
      ASSERT_EQ(cells.size(), 5u);
      expect_inside(cells.back(), word_sum_page);
      int signs = 0;
      for (const wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
        if (const auto* sign = dynamic_cast<const wxStaticTextBase*>(child)) {
          ++signs;
          const wxSize size = sign->GetSize();
          const wxSize text = sign->GetTextExtent(sign->GetLabel());
          EXPECT_GE(size.x, text.x) << named(sign);
          EXPECT_GE(size.y, text.y) << named(sign);
        }
      EXPECT_EQ(signs, 4);

      cells[1]->controller()->edit_in_place();
      settle_sizes();
      EditBlockOverlayWx* editor = cells[1]->get_overlay();
      ASSERT_TRUE(cells[1]->is_editing());
      for (const int id : {XRCID("ID_ROLE_BOX"), int(wxID_OK), int(wxID_CANCEL)}) {
        const wxWindow* part = editor->FindWindow(id);
        ASSERT_NE(part, nullptr);
        expect_whole(part);
        expect_inside(part, word_sum_page);
      }
      wxKeyEvent escape(wxEVT_CHAR);
      escape.m_keyCode = WXK_ESCAPE;
      escape.SetEventObject(editor->FindWindow(XRCID("ID_SPELLING_TEXT")));
      editor->FindWindow(XRCID("ID_SPELLING_TEXT"))->GetEventHandler()->ProcessEvent(escape);
      settle();
    }
  }
}

// A frame narrower than its row of toolbars cuts the last of them at its edge, each at no less than
// the least size at which GTK draws it: the docking layout gives them what room is left, however
// little, and GTK warns of a toolbar it cannot draw.
TEST_F(StartedProgram, ToolbarsInARowTooShortForThemAreCutAtTheFramesEdge) {
  const MainWindowWidgets& w = frame->widgets();
  const std::vector<wxToolBar*> toolbars = {w.main_toolbar, w.layout_toolbar, w.cell_toolbar,
                                            w.probe_toolbar, w.post_toolbar};
  int row = 0;
  for (const wxToolBar* toolbar : toolbars) {
    ASSERT_NE(toolbar, nullptr);
    row += toolbar->GetBestSize().x;
  }
  const int height = frame->GetClientSize().y;
  // Short of the last toolbar's frame, of part of its tools, of whole toolbars.
  for (const int short_by : {3, 30, 60, 200}) {
    SCOPED_TRACE(testing::Message() << "short by " << short_by);
    frame->SetClientSize(wxSize(row - short_by, height));
    frame->SendSizeEvent();
    settle_sizes();
    const int width = frame->GetClientSize().x;
    ASSERT_LT(width, row);
    bool cut = false;
    for (wxToolBar* toolbar : toolbars) {
      GtkRequisition least{};
      gtk_widget_get_preferred_size(static_cast<GtkWidget*>(toolbar->GetHandle()), &least, nullptr);
      const wxRect place = toolbar->GetRect();
      EXPECT_GE(place.width, least.width) << named(toolbar);
      EXPECT_GE(place.height, least.height) << named(toolbar);
      cut = cut || place.GetRight() >= width;
    }
    EXPECT_TRUE(cut);
  }
}

// The in-place editor's spelling field shows the whole spelling as it is typed, with room for a
// dozen letters however short it is, and however long the text grows the whole editor, and the
// cell's frame around it, show in the word sum's pane, a text longer than the pane taking all of
// the width the view can show: on the first cell and on the target at the row's end, with and
// without the Next Steps bar, on a small and a common display.
TEST_F(StartedProgram, TheEditorShowsTheWholeSpellingAndStaysInsideItsPane) {
  show_layout("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  set_word_sum("re:P + con:P + struct:B + ion:S -> reconstruction:B");
  const std::string very_long(120, 'm');
  const struct {
    std::string text;
    bool fits;
  } spellings[] = {{"", true},
                   {"on", true},
                   {"reaction", true},
                   {"reactivation", true},
                   {"antidisestablishmentarianism", true},
                   {very_long, false}};
  wxWindow* pane = frame->widgets().word_sum_holder->GetParent();
  for (const wxRect& area : {wxRect(0, 0, 1024, 768), wxRect(0, 27, 1366, 741)}) {
    for (const bool next_steps : {true, false}) {
      if (frame->widgets().guide_bar_page->IsShown() != next_steps)
        post("ID_VIEW_GUIDE_BAR_ITEM");
      settle();
      ASSERT_EQ(frame->widgets().guide_bar_page->IsShown(), next_steps);
      place_on(area);
      for (const std::size_t place : {std::size_t(0), std::size_t(4)}) {
        std::vector<BlockWx*> cells = word_sum_cells();
        ASSERT_EQ(cells.size(), 5u);
        cells[place]->controller()->edit_in_place();
        settle_sizes();
        ASSERT_TRUE(cells[place]->is_editing());
        EditBlockOverlayWx* editor = cells[place]->get_overlay();
        wxTextCtrl* field = editor->spelling_field();
        for (const auto& [text, fits] : spellings) {
          SCOPED_TRACE(testing::Message() << text_of(area) << (next_steps ? ", next steps" : "")
                                          << ", cell " << place << ", \"" << text << "\"");
          // As typed: the field hears of the change.
          field->SetValue(wxString::FromUTF8(text));
          settle_sizes();
          const int wanted =
              std::max(field->GetTextExtent(field->GetValue()).x, 12 * field->GetCharWidth());
          // The cell's frame around the editor shows whole across the view.
          const wxRect view(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
          const wxRect cell = cells[place]->GetScreenRect();
          EXPECT_GE(cell.GetLeft(), view.GetLeft());
          EXPECT_LE(cell.GetRight(), view.GetRight());
          if (fits) {
            EXPECT_GE(field->GetSize().x, field->GetSizeFromTextSize(wanted).x);
          } else {
            EXPECT_GT(field->GetSize().x, field->GetSizeFromTextSize(12 * field->GetCharWidth()).x);
            // The field takes all the room there is: the cell is as wide as the view, less the
            // few pixels by which the view, moving in steps of 10, cannot start at the cell.
            EXPECT_EQ(cell.GetRight(), view.GetRight());
            EXPECT_LT(cell.GetLeft() - view.GetLeft(), 10);
            if (place == 0) {
              EXPECT_EQ(cell.width, view.width);
            }
          }
          for (const int id :
               {XRCID("ID_ROLE_BOX"), XRCID("ID_SPELLING_TEXT"), int(wxID_OK), int(wxID_CANCEL)})
            expect_inside(editor->FindWindow(id), pane);
        }
        wxKeyEvent escape(wxEVT_CHAR);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(escape);
        settle();
      }
    }
  }
}

// The in-place editor in the word matrix shows whole and inside the matrix's pane, though a box is
// only as wide as its cells: on a prefix's box, a suffix's box and the pivot, on a small and a
// common display, as opened and with a long spelling typed, which takes the pane's whole width.
// The box stands over its neighbours while its cell is edited, and takes its own place again
// after.
TEST_F(StartedProgram, TheEditorInTheWordMatrixShowsWholeInsideItsPane) {
  show_layout("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  // A sum around the working element <act>, which the matrix puts between <re> and <ion>.
  const auto& state = *control->user_logic_context()->main_window()->session_state();
  state.pivot_element()->set_piece(LVCore::quick_piece("act:B"));
  const auto& word_sum = state.current_word_sum();
  control->user_logic_context()->main_window()->session_manager()->execute(
      LVSession::make_word_sum_edit(
          word_sum, *word_sum,
          LVCore::WordSum({LVCore::quick_term("re:P"), LVCore::WordSumTerm(state.pivot_element()),
                           LVCore::quick_term("ion:S")},
                          LVCore::quick_lexical_piece("reaction:B"))));
  settle();
  {
    const LVUserWx::ScopedMessageBoxShower yes(
        [](const kiv::user_message_default&) { return kiv::user_message::yes; });
    post("ID_POST_WORD_SUM");
    settle();
    // A matrix the user edits by hand.
    wxCommandEvent by_hand(wxEVT_CHECKBOX, XRCID("ID_AUTOMATE_MATRIX"));
    by_hand.SetInt(0);
    frame->GetEventHandler()->ProcessEvent(by_hand);
    settle();
  }
  wxWindow* pane = frame->widgets().word_matrix_scroller;
  const auto cell_labelled = [&](const char* label_A) -> BlockWx* {
    for (const wxWindow* box : frame->widgets().word_matrix_holder->GetChildren())
      for (wxWindow* child : box->GetChildren())
        if (auto* cell = dynamic_cast<BlockWx*>(child);
            cell && cell->IsShown() && cell->body()->GetLabel() == label_A)
          return cell;
    return nullptr;
  };
  for (const wxRect& area : {wxRect(0, 0, 1024, 768), wxRect(0, 27, 1366, 741)}) {
    place_on(area);
    for (const char* label : {"re-", "-ion", "act"}) {
      SCOPED_TRACE(testing::Message() << text_of(area) << ", " << label);
      BlockWx* cell = cell_labelled(label);
      ASSERT_NE(cell, nullptr);
      const wxWindow* box = cell->GetParent();
      const wxRect place = box->GetRect();
      // The pivot's box in the middle, the prefix's to its left, the suffix's to its right.
      const wxWindow* pivot_box = cell_labelled("act")->GetParent();
      if (std::string(label) != "act") {
        EXPECT_EQ(place.x < pivot_box->GetRect().x, std::string(label) == "re-");
      }
      cell->controller()->edit_in_place();
      settle_sizes();
      ASSERT_TRUE(cell->is_editing());
      EditBlockOverlayWx* editor = cell->get_overlay();
      // As opened, and with a spelling longer than the pane is wide typed in.
      for (const bool typed : {false, true}) {
        if (typed) {
          editor->spelling_field()->SetValue(wxString(120, 'm'));
          settle_sizes();
        }
        for (const int id :
             {XRCID("ID_ROLE_BOX"), XRCID("ID_SPELLING_TEXT"), int(wxID_OK), int(wxID_CANCEL)}) {
          const wxWindow* part = editor->FindWindow(id);
          ASSERT_NE(part, nullptr);
          // A text field asks for more height than the theme's fields take.
          if (id != XRCID("ID_SPELLING_TEXT"))
            expect_whole(part);
          expect_in_view(part, pane);
        }
        // The cell's frame around the editor shows too.
        expect_in_view(cell, pane);
        // The field takes all the room there is: the box is as wide as the view.
        if (typed) {
          EXPECT_EQ(box->GetSize().x, pane->GetClientSize().x);
        }
      }
      wxKeyEvent escape(wxEVT_CHAR);
      escape.m_keyCode = WXK_ESCAPE;
      escape.SetEventObject(editor->spelling_field());
      editor->spelling_field()->GetEventHandler()->ProcessEvent(escape);
      settle();
      settle_sizes();
      EXPECT_FALSE(cell->is_editing());
      EXPECT_EQ(box->GetRect(), place);
    }
  }
}

// Enter ends an in-place edit with the keyboard on the cell that was edited, though the change
// makes the word sum's row anew; Tab then goes on to the next cell and past the last one out of
// the row, and Shift+Tab comes back.
TEST_F(StartedProgram, AfterAnEditInPlaceTheKeyboardStaysOnTheCellsAndTabGoesFromCellToCell) {
  show_layout("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  set_word_sum("re:P + act:B -> react:B");
  std::vector<BlockWx*> cells = word_sum_cells();
  ASSERT_EQ(cells.size(), 3u);

  cells[0]->controller()->edit_in_place();
  auto* field =
      dynamic_cast<wxTextCtrl*>(cells[0]->get_overlay()->FindWindow(XRCID("ID_SPELLING_TEXT")));
  ASSERT_NE(field, nullptr);
  field->ChangeValue("pre");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
  enter.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(enter);
  settle();

  cells = word_sum_cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->body()->GetLabel(), "pre-") << "the edit was made";
  EXPECT_EQ(wxWindow::FindFocus(), cells[0]->body());

  // Whether the cell with the focus took the key itself, and where the focus is then.
  const auto tab = [](bool backward_A) {
    wxWindow* focus = wxWindow::FindFocus();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_TAB;
    key.m_shiftDown = backward_A;
    key.SetEventObject(focus);
    const bool taken = focus->GetEventHandler()->ProcessEvent(key);
    return std::make_pair(taken, wxWindow::FindFocus());
  };
  using Step = std::pair<bool, wxWindow*>;
  EXPECT_EQ(tab(false), Step(true, cells[1]->body()));
  EXPECT_EQ(tab(false), Step(true, cells[2]->body()));
  // Past the last cell the toolkit moves on to the next control.
  EXPECT_EQ(tab(false), Step(false, cells[2]->body()));
  EXPECT_EQ(tab(true), Step(true, cells[1]->body()));
  EXPECT_EQ(tab(true), Step(true, cells[0]->body()));
  EXPECT_EQ(tab(true), Step(false, cells[0]->body()));
}

// Cut and Copy, in the Edit menu and on the cell toolbar, follow the cell that has the focus.
TEST_F(StartedProgram, CutAndCopyFollowTheFocusedCell) {
  show_layout("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  set_word_sum("re:P + act:B -> react:B");
  wxMenuBar* menus = frame->GetMenuBar();
  wxToolBar* tools = frame->widgets().cell_toolbar;
  const auto enabled = [&](int id_A) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    menus->GetMenu(menus->FindMenu("Edit"))->UpdateUI(frame->GetEventHandler());
    return std::make_pair(menus->IsEnabled(id_A), tools->GetToolEnabled(id_A));
  };
  const std::vector<BlockWx*> cells = word_sum_cells();
  ASSERT_EQ(cells.size(), 3u);
  cells[1]->body()->SetFocus();
  EXPECT_EQ(enabled(wxID_CUT), std::make_pair(true, true));
  EXPECT_EQ(enabled(wxID_COPY), std::make_pair(true, true));
}

// A command changes some cells and the content of some pages, not the frame's arrangement: the
// refresh lays out what changed inside the panes, never the frame and its panes as a whole (which
// would lay out and paint every cell of every container).
TEST_F(StartedProgram, ACommandAndItsRefreshLayNoPaneOutAgain) {
  show_layout("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  // Three terms, as many as the sum that follows a post shows.
  set_word_sum("re:P + act:B + ion:S -> reaction:B");
  settle_sizes();
  const LVUserWx::ScopedMessageBoxShower yes(
      [](const kiv::user_message_default&) { return kiv::user_message::yes; });
  std::vector<wxWindow*> frame_and_panes{frame};
  const wxAuiPaneInfoArray& panes = frame->aui_manager().GetAllPanes();
  for (std::size_t i = 0; i < panes.GetCount(); ++i)
    frame_and_panes.push_back(panes[i].window);
  const SizeEventsOf sizes(frame_and_panes);

  const std::shared_ptr<LVUserLogic::MainWindow> window =
      control->user_logic_context()->main_window();
  post("ID_POST_WORD_SUM");
  settle();
  settle_sizes();
  ASSERT_EQ(window->session_state()->word_family()->size(), 1u) << "the sum was posted";
  frame->GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_MENU, wxID_UNDO));
  settle();
  settle_sizes();
  ASSERT_EQ(window->session_state()->word_family()->size(), 0u) << "the post was undone";
  EXPECT_EQ(sizes.names, "");
}

// The gallery places its rows from sizes measured without windows, in its own font: in the
// program's frame, whose font its cells inherit, the windows made stand in those rows exactly.
TEST_F(StartedProgram, TheGallerysMeasuredRowsFitItsCellsInTheProgramsFont) {
  set_word_sum("re:P + act:B + ion:S -> reaction:B");
  const LVUserWx::ScopedMessageBoxShower yes(
      [](const kiv::user_message_default&) { return kiv::user_message::yes; });
  post("ID_POST_WORD_SUM");
  settle();
  settle_sizes();
  const wxScrolledWindow* gallery = frame->widgets().gallery_holder;
  // The cells lie in the gallery's one panel; those hidden wait for later cells.
  ASSERT_EQ(gallery->GetChildren().size(), 1u);
  std::vector<const wxWindow*> cells;
  for (const wxWindow* cell : gallery->GetChildren()[0]->GetChildren())
    if (cell->IsShown())
      cells.push_back(cell);
  ASSERT_GE(cells.size(), 3u);
  int widest = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(cells[k]->GetSize(), cells[k]->GetMinSize()) << k;
    if (k > 0) {
      EXPECT_EQ(cells[k]->GetRect().GetTop(), cells[k - 1]->GetRect().GetBottom() + 1 + 4) << k;
    }
    widest = std::max(widest, cells[k]->GetSize().x);
  }
  EXPECT_EQ(gallery->GetSizer()->GetMinSize(),
            wxSize(widest + 4, cells.back()->GetRect().GetBottom() + 1 + 2));
}

// What the screen shows in area_A, read back from the X server on the toolkit's own connection,
// so that all the toolkit has drawn so far is in it: the pixels' colours, row by row.
struct ShownPixels {
  std::vector<unsigned char> rgb;
  bool operator==(const ShownPixels&) const = default;
};

ShownPixels pixels_shown_in(const wxRect& area_A) {
  ShownPixels picture;
  GdkPixbuf* shown = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area_A.x, area_A.y,
                                                area_A.width, area_A.height);
  if (!shown)
    return picture;
  const int channels = gdk_pixbuf_get_n_channels(shown);
  const int stride = gdk_pixbuf_get_rowstride(shown);
  const guchar* pixels = gdk_pixbuf_read_pixels(shown);
  for (int y = 0; y < area_A.height; ++y)
    for (int x = 0; x < area_A.width; ++x)
      picture.rgb.insert(picture.rgb.end(), pixels + y * stride + x * channels,
                         pixels + y * stride + x * channels + 3);
  g_object_unref(shown);
  return picture;
}

// The pictures of area_A taken while the event loop runs as the program's does, from the first
// (taken as things stand) until the program has drawn all it was given to draw in window_A's
// top-level window (lvtest::DrawnOut), the screen there unchanged meanwhile: the last is the
// screen as the toolkit leaves it. A picture is taken whenever the loop has nothing else to do, so
// the toolkit draws in its own time, and whatever the screen shows between two of its turns is in
// a picture. Fails where the program is not drawn out within lvtest::input_wait.
testing::AssertionResult pixels_until_drawn(wxWindow& window_A, const wxRect& area_A,
                                            std::vector<ShownPixels>& pictures_A) {
  wxGUIEventLoop loop;
  struct Camera {
    wxRect area;
    wxGUIEventLoop& loop;
    std::vector<ShownPixels>& pictures;
    lvtest::DrawnOut drawn_out;
    std::chrono::steady_clock::time_point deadline;
    bool drawn = false;
  } camera{area_A, loop, pictures_A, lvtest::DrawnOut(window_A),
           std::chrono::steady_clock::now() + lvtest::input_wait};
  pictures_A.assign(1, pixels_shown_in(area_A));
  g_timeout_add_full(
      G_PRIORITY_LOW, 2,
      [](gpointer camera_A) -> gboolean {
        auto& shot = *static_cast<Camera*>(camera_A);
        ShownPixels shown = pixels_shown_in(shot.area);
        const bool changed = shown != shot.pictures.back();
        if (changed)
          shot.pictures.push_back(std::move(shown));
        shot.drawn = shot.drawn_out.drawn(changed);
        if (shot.drawn || std::chrono::steady_clock::now() > shot.deadline) {
          shot.loop.Exit();
          return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
      },
      &camera, nullptr);
  loop.Run();
  if (camera.drawn)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the program is not drawn out after " << pictures_A.size()
                                     << " pictures: " << camera.drawn_out.why();
}

// The part of area_A where picture_A shows neither what first_A nor what last_A shows there; empty
// where it shows one or the other at every pixel.
wxRect shown_by_neither(const ShownPixels& picture_A, const ShownPixels& first_A,
                        const ShownPixels& last_A, const wxRect& area_A) {
  wxRect found;
  for (std::size_t at = 0; at + 3 <= picture_A.rgb.size(); at += 3) {
    const auto same = [&](const ShownPixels& other_A) {
      return other_A.rgb.size() == picture_A.rgb.size() &&
             std::equal(picture_A.rgb.begin() + at, picture_A.rgb.begin() + at + 3,
                        other_A.rgb.begin() + at);
    };
    if (same(first_A) || same(last_A))
      continue;
    const auto pixel = static_cast<int>(at / 3);
    const wxRect point(area_A.x + pixel % area_A.width, area_A.y + pixel / area_A.width, 1, 1);
    found = found.IsEmpty() ? point : found.Union(point);
  }
  return found;
}

// A layout or a page shown for the first time since the start shows panes that were never on the
// screen. The docking manager draws them as soon as it lays them out, before GTK has placed them
// and their controls: at the frame's top-left corner, over the toolbars, until the toolkit draws
// again. The toolbars' pixels, read right after the command and whenever the event loop has
// nothing else to do until the program has drawn all that the command gave it to draw, are each as
// they were before or as they are at the end.
TEST_F(StartedProgram, NoPaneIsDrawnOverTheToolbarsWhenItFirstShows) {
  ASSERT_TRUE(lvtest::settled_on_screen(*frame));
  const MainWindowWidgets& widgets = frame->widgets();
  const auto toolbars = [&] {
    wxRect row;
    for (const wxWindow* toolbar : {static_cast<wxWindow*>(widgets.main_toolbar),
                                    static_cast<wxWindow*>(widgets.layout_toolbar),
                                    static_cast<wxWindow*>(widgets.cell_toolbar),
                                    static_cast<wxWindow*>(widgets.probe_toolbar),
                                    static_cast<wxWindow*>(widgets.post_toolbar)})
      row = row.IsEmpty() ? toolbar->GetScreenRect() : row.Union(toolbar->GetScreenRect());
    return row;
  };
  // Each layout, then back to one shown before, then the pages that no layout shows at first, one
  // by one.
  for (const char* item :
       {"ID_VIEW_ANALYSIS_LAYOUT_ITEM", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM",
        "ID_VIEW_FINDINGS_LAYOUT_ITEM", "ID_VIEW_INITIAL_LAYOUT_ITEM", "ID_VIEW_SPECIMEN_ITEM",
        "ID_VIEW_WORD_LIST_ITEM", "ID_VIEW_NOTES_ITEM", "ID_VIEW_GUIDE_BAR_ITEM"}) {
    SCOPED_TRACE(item);
    const wxRect row = toolbars();
    // The tools' states as the last command left them, drawn: how soon the toolkit comes to them
    // at idle time is not this test's business.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    std::vector<ShownPixels> pictures;
    ASSERT_TRUE(pixels_until_drawn(*frame, row, pictures));
    const ShownPixels before = pictures.back();
    wxCommandEvent shown(wxEVT_MENU, wxXmlResource::GetXRCID(item));
    shown.SetInt(1);
    frame->GetEventHandler()->ProcessEvent(shown);
    ASSERT_TRUE(pixels_until_drawn(*frame, row, pictures));
    ASSERT_EQ(toolbars(), row) << "the toolbars moved";
    for (std::size_t taken = 0; taken < pictures.size(); ++taken) {
      const wxRect wrong = shown_by_neither(pictures[taken], before, pictures.back(), row);
      EXPECT_TRUE(wrong.IsEmpty())
          << "picture " << taken << " of " << pictures.size() << " shows something else over "
          << text_of(wrong) << " of the toolbars at " << text_of(row);
    }
  }
}

// Every control of the gallery's pane that Tab gives the keyboard to shows that it has it, in the
// gallery and in the reference: its pixels on the screen while it has the keyboard are not those
// it shows once the keyboard has gone on. Keys are typed as the user types them.
TEST_F(StartedProgram, EveryTabStopOfTheGalleryShowsThatItHasTheKeyboard) {
  show_layout("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  set_word_sum("re:P + act:B + ion:S -> reaction:B");
  const LVUserWx::ScopedMessageBoxShower yes(
      [](const kiv::user_message_default&) { return kiv::user_message::yes; });
  post("ID_POST_WORD_SUM");
  settle();
  show_layout("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  settle_sizes();
  lvtest::give_keyboard(*frame);
  // The pointer away from the frame, so that only the keyboard changes what is drawn.
  wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
  wxWindow* pane = frame->FindWindow(XRCID("ID_GALLERY_BOOK"));
  auto* radios = dynamic_cast<wxRadioBox*>(frame->FindWindow(XRCID("ID_GALLERY_RADIOS")));
  ASSERT_TRUE(pane && radios);
  const auto within_pane = [pane](const wxWindow* window_A) {
    for (; window_A; window_A = window_A->GetParent())
      if (window_A == pane)
        return true;
    return false;
  };
  const auto moved_on_from = [](const wxWindow* window_A) {
    return lvtest::run_until([&] { return wxWindow::FindFocus() != window_A; });
  };
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "the gallery" : "the reference");
    radios->SetSelection(mode);
    wxCommandEvent chosen(wxEVT_RADIOBOX, radios->GetId());
    chosen.SetInt(mode);
    chosen.SetEventObject(radios);
    radios->GetEventHandler()->ProcessEvent(chosen);
    settle_sizes();
    // Into the pane from the keyboard, whose marks GTK draws only once the keyboard is used.
    radios->SetFocus();
    ASSERT_TRUE(lvtest::run_until([&] { return within_pane(wxWindow::FindFocus()); }));
    lvtest::type_key(WXK_TAB);
    ASSERT_TRUE(moved_on_from(radios));
    lvtest::type_key(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == radios; }));
    std::vector<std::string> stops;
    for (wxWindow* focus = radios; within_pane(focus) && stops.size() < 20;
         focus = wxWindow::FindFocus()) {
      // A cell's face has the keyboard; its panel draws the frame that shows it.
      wxWindow* drawn =
          dynamic_cast<LVUserWx::Detail::BlockBodyWx*>(focus) ? focus->GetParent() : focus;
      const std::string name = named(drawn);
      stops.push_back(name);
      settle_sizes();
      const wxRect place = drawn->GetScreenRect();
      const ShownPixels with_keyboard = pixels_shown_in(place);
      lvtest::type_key(WXK_TAB);
      ASSERT_TRUE(moved_on_from(focus)) << name;
      settle_sizes();
      EXPECT_FALSE(pixels_shown_in(place) == with_keyboard)
          << name << " looks the same with the keyboard and without";
    }
    EXPECT_GE(stops.size(), 3u) << testing::PrintToString(stops);
  }
}

} // namespace

} // namespace lvtest_file::window_fit_test
