// A command on a cell while a cell is edited in place, given as the user gives it, on the real
// program's window: the edit opened with a double click and typed into with the keyboard, the
// command chosen with the keys of the Cell menu, from the cell toolbar or from a cell's context
// menu, or a drag begun from another cell. The command acts on what was typed, or the typed text
// is refused and nothing runs; a refused text is never lost, and the keyboard goes back to it.
// Also run whole under a window manager by tests/program/toolkit_window_manager_test.sh.
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/LVLayout.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbePage.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/EditBlockDialogWx.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/WindowRecyclerWx.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/screen_picture.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace lvtest_file::cell_commands_test {

namespace {

using lvtest::DialogAnswers;
using LVUserWx::Detail::BlockBodyWx;
using testing::HasSubstr;

// Where the edited cell stands.
enum class Container { word_sum, gallery, matrix };

const char* name_of(Container container_A) {
  switch (container_A) {
  case Container::word_sum: return "the word sum";
  case Container::gallery: return "the gallery";
  case Container::matrix: return "the word matrix";
  }
  return "";
}

// Whether the frame of cell_A, as the screen shows it, has anywhere the colour that tells that
// the cell has the keyboard.
bool drawn_with_keyboard(BlockWx& cell_A) {
  const wxColour keyboard_frame(9, 149, 204);
  const wxImage picture = lvtest::screen_picture_of(cell_A);
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x)
      if (lvtest::pixel(picture, wxPoint(x, y)) == keyboard_frame)
        return true;
  return false;
}

// Whether window_A has the keyboard in its frame, or has it again once the frame is active: a
// window that a command opened may hold it meanwhile.
bool keyboard_in_frame_on(const wxWindow& window_A) {
  auto* frame =
      dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&window_A)));
  GtkWidget* focus = frame ? gtk_window_get_focus(GTK_WINDOW(frame->GetHandle())) : nullptr;
  return focus && (focus == window_A.m_wxwindow || focus == window_A.m_widget);
}

// How the user gives the command.
enum class Way { cell_menu, toolbar, context_menu };

// Jo's investigation of react in the word matrix layout, the window on the screen with the
// keyboard: the word sum re- + act + -ion, which the word matrix holds too, and the gallery of
// their elements.
class CellCommands : public lvtest::MainWindowControlTest {
public:
  void SetUp() override {
    MainWindowControlTest::SetUp();
    begin_investigation("Jo", "react", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
    const auto& word_sum = state().current_word_sum();
    window->session_manager()->execute(LVSession::make_word_sum_edit(
        word_sum, *word_sum, LVCore::quick_word_sum("re:P + act:B + ion:S -> reaction:B")));
    settle();
    {
      // The word matrix the user's own (a box says what that means), and the word sum in it.
      lvtest::RecordedBoxes boxes;
      command(XRCID("ID_AUTOMATE_MATRIX"));
      command(XRCID("ID_ADD_TO_MATRIX"));
      settle();
    }
    frame->Show();
    lvtest::give_keyboard(*frame);
    settle();
    start = shown();
  }
  // What the window shows of the investigation: the Undo item and the cells.
  std::string shown() const {
    return menu_label(wxID_UNDO) + labels(Container::word_sum) + labels(Container::gallery) +
           labels(Container::matrix);
  }
  // Takes the investigation back to where the test started.
  void undo_to_start() {
    for (int step = 0; step < 4 && shown() != start; ++step) {
      command(wxID_UNDO);
      settle();
    }
  }

  wxWindow* holder(Container container_A) const {
    switch (container_A) {
    case Container::word_sum: return frame->widgets().word_sum_holder;
    case Container::gallery: return frame->widgets().gallery_holder;
    case Container::matrix: return frame->widgets().word_matrix_holder;
    }
    return nullptr;
  }
  // The labels of the container's cells, in order; the edited cell's as its face last showed it.
  std::string labels(Container container_A) const {
    std::string shown;
    for (BlockWx* cell : LVUserWx::cells_in_service(*holder(container_A)))
      shown += "[" + cell->body()->GetLabel().utf8_string() + "]";
    return shown;
  }
  BlockWx* cell(Container container_A, const std::string& label_A) const {
    for (BlockWx* found : LVUserWx::cells_in_service(*holder(container_A)))
      if (found->body()->GetLabel().utf8_string() == label_A)
        return found;
    return nullptr;
  }

  static wxPoint middle_of(const wxWindow& window_A) {
    const wxRect place = window_A.GetScreenRect();
    return place.GetPosition() + place.GetSize() / 2;
  }
  // The keyboard in the field, and its caret at the end of the text, nothing selected.
  static bool typing_on_in(wxTextCtrl& field_A) {
    long from = 0;
    long to = 0;
    field_A.GetSelection(&from, &to);
    return wxWindow::FindFocus() == &field_A && from == to &&
           field_A.GetInsertionPoint() == field_A.GetLastPosition();
  }

  // Opens the in-place editor on cell_A with a double click and types text_A over its spelling;
  // the editor's spelling field, or null when it did not open.
  wxTextCtrl* type_over(BlockWx& cell_A, const std::string& text_A) {
    wxUIActionSimulator input;
    input.MouseMove(middle_of(*cell_A.body()));
    clicks_apart(*cell_A.body());
    input.MouseDblClick();
    if (!lvtest::run_until([&] { return cell_A.is_editing(); })) {
      wxWindow* under = wxFindWindowAtPoint(middle_of(*cell_A.body()));
      ADD_FAILURE() << "not editing; under the pointer "
                    << (under ? under->GetClassInfo()->GetClassName() : L"none") << " body shown "
                    << cell_A.body()->IsShownOnScreen() << " focus "
                    << (wxWindow::FindFocus()
                            ? wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                            : L"none");
      return nullptr;
    }
    wxTextCtrl* field = cell_A.get_overlay()->spelling_field();
    if (!lvtest::run_until([&] { return wxWindow::FindFocus() == field; })) {
      ADD_FAILURE() << "no focus";
      return nullptr;
    }
    input.Char('A', wxMOD_CONTROL);
    input.Text(text_A.c_str());
    return lvtest::run_until([&] { return field->GetValue() == text_A; }) ? field : nullptr;
  }
  void click(const wxWindow& window_A) {
    wxUIActionSimulator input;
    input.MouseMove(middle_of(window_A));
    clicks_apart(window_A);
    input.MouseClick();
  }
  // The toolkit takes a press on a window soon after another for a double or a third click: the
  // next press there waits until it counts as one of its own.
  void clicks_apart(const wxWindow& window_A) {
    const auto apart =
        std::chrono::milliseconds(2 * wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100);
    if (&window_A == last_pressed)
      lvtest::run_until([&] { return std::chrono::steady_clock::now() > last_press + apart; });
    last_press = std::chrono::steady_clock::now();
    last_pressed = &window_A;
  }

  // Gives the command id_A the way way_A: with the keys of its menu (the Cell menu, its Element
  // Type menu, or the Edit menu), the tool of the cell toolbar as a click on it gives it, or
  // chosen from other_A's context menu, opened with a click of the right button.
  void give(int id_A, Way way_A, BlockWx* other_A = nullptr) {
    wxUIActionSimulator input;
    switch (way_A) {
    case Way::cell_menu: {
      const std::string menu = BlockBodyWx::command(id_A)->menu;
      input.Char(menu == "ID_EDIT_MENU" ? 'E' : 'C', wxMOD_ALT);
      if (menu == "ID_ELEMENT_TYPE_MENU")
        input.Char('T');
      input.Char(mnemonic(id_A));
      break;
    }
    case Way::toolbar: frame->widgets().cell_toolbar->OnLeftClick(id_A, false); break;
    case Way::context_menu: {
      // Once the menu shows, the item is chosen as a click on it chooses it, with the pointer
      // over the menu, below the cell, and the menu closes.
      wxWindow* face = other_A->body();
      const wxPoint item = middle_of(*face) + wxPoint(20, face->GetSize().y + 10);
      bool shown = false;
      const auto choose = [id_A, item, &shown](wxMenuEvent& event_B) {
        event_B.Skip();
        shown = true;
        wxMenu* menu = event_B.GetMenu();
        wxTheApp->CallAfter([menu, id_A, item] {
          wxUIActionSimulator().MouseMove(item);
          menu->SendEvent(id_A);
          menu->m_popupShown = false;
        });
      };
      face->Bind(wxEVT_MENU_OPEN, choose);
      input.MouseMove(middle_of(*face));
      clicks_apart(*face);
      input.MouseClick(wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(lvtest::run_until([&] { return shown && !LVUserWx::is_in_nested_loop(); }));
      face->Unbind(wxEVT_MENU_OPEN, choose);
      break;
    }
    }
    // The keys reach the window in their order, and whatever the command does, it does as the
    // last of them is handled; then come the events it queued.
    for (int round = 0; round < 2; ++round) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    settle();
  }

  // The user presses the left button at from_A and holds it until pressed_A() answers true (the
  // press has done what it does), moves the pointer a few pixels, then goes to to_A and lets go.
  // A drag that begins is the platform's own, with the pointer moved inside its loop. Answers how
  // many drags began.
  //
  // Each step waits until the program has handled what the one before gave: on a loaded machine
  // the X server's events come late, and a move given before the press has reached the program,
  // or taken for the one that arms a drag before that one came, would have the drag begin only
  // once the test has let go, or not at all.
  template <class Condition>
  int drag(wxPoint from_A, wxPoint to_A, Condition pressed_A) {
    wxUIActionSimulator input;
    int drags = 0;
    const LVUserWx::ScopedDragLoop platform([&](wxWindow& source_A, wxDataObject& data_A) {
      ++drags;
      source_A.CallAfter([&input, to_A] {
        input.MouseMove(to_A + wxPoint(-5, 0));
        input.MouseMove(to_A);
        input.MouseUp();
      });
      wxDropSource source(data_A, &source_A);
      return source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
    });
    // The toolkit's drag asks GDK for the names of its formats for its trace lines, and never
    // frees them: trace lines are left out meanwhile.
    const wxLogLevel levels = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Debug);
    input.MouseMove(from_A);
    if (wxWindow* under = wxFindWindowAtPoint(from_A))
      clicks_apart(*under);
    input.MouseDown();
    EXPECT_TRUE(lvtest::run_until([] { return wxGetMouseState().LeftIsDown(); }));
    handle_events_sent();
    EXPECT_TRUE(lvtest::run_until(pressed_A));
    const wxPoint moved_to = from_A + wxPoint(10, 0);
    input.MouseMove(moved_to);
    // The move reaches the program as a motion event, where an armed drag begins and ends, or no
    // window at all where the press took the pressed window away.
    EXPECT_TRUE(lvtest::run_until([&] { return wxGetMouseState().GetPosition() == moved_to; }));
    handle_events_sent();
    if (drags == 0) {
      input.MouseMove(to_A);
      input.MouseUp();
    }
    EXPECT_TRUE(lvtest::run_until([] { return !wxGetMouseState().LeftIsDown(); }));
    handle_events_sent();
    wxLog::SetLogLevel(levels);
    for (int round = 0; round < 2; ++round) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    settle();
    return drags;
  }
  // Handles every event that the X server has made for the program so far: the server answers a
  // request only after the events it made before, and the loop then runs until none waits. For a
  // step of input that the server has taken, which its state shows.
  static void handle_events_sent() {
    gdk_display_sync(gdk_display_get_default());
    for (int round = 0; round < 100 && gtk_events_pending(); ++round)
      wxTheApp->Yield(true);
  }

  void fill_gallery(const std::string& kind_A);

  std::string start;
  std::chrono::steady_clock::time_point last_press;
  const wxWindow* last_pressed = nullptr;

  bool probe_shows(const std::string& spelling_A) const {
    return toolkit->probe_dialog_graphic()->IsShown() &&
           logic->probe_dialog()->current_page()->page_key().find(spelling_A) != std::string::npos;
  }
};

// The edit-cell dialog as the user answers it: it offers what the cell holds; the user makes it a
// prefix and presses OK.
class MakeItAPrefix : public wxExpectModalBase<EditBlockDialogWx, MakeItAPrefix> {
public:
  explicit MakeItAPrefix(std::string& offered_A) : offered_M(offered_A) {}

protected:
  int OnInvoked(EditBlockDialogWx* dialog_A) const override {
    // The dialog's own loop runs what was queued meanwhile, as it would while the user answers.
    wxTheApp->ProcessPendingEvents();
    dialog_A->InitDialog();
    offered_M =
        dynamic_cast<wxTextCtrl*>(dialog_A->FindWindow(XRCID("ID_SPELLING_TEXT")))->GetValue();
    dynamic_cast<wxRadioBox*>(dialog_A->FindWindow(XRCID("ID_ROLE_RADIOS")))->SetSelection(1);
    dialog_A->TransferDataFromWindow();
    return wxID_OK;
  }

private:
  std::string& offered_M;
};

// With the editor holding new text, a command on a cell acts on the element typed, wherever the
// end of the edit left it: the Ideas Probe inspects it, the edit-cell dialog offers it and what
// is chosen there is kept, a cell added beside it stands beside it, one cleared or removed is
// taken back by one Undo to what was typed. From another cell's context menu, the edit ends
// with the typed text first, and the command acts on that other cell.
TEST_F(CellCommands, ACommandOnACellActsOnWhatWasTyped) {
  const struct {
    Container container;
    const char* command;
    Way way;
    // After the command, the container's cells and what one Undo leaves of them.
    const char* after;
    const char* after_undo;
    // The element typed as a prefix, with the Cell menu's Element Type, which the editor serves.
    bool as_prefix = false;
    // The cell that has the keyboard once the command has run, when it differs from the cell in
    // the edited cell's place.
    const char* keyboard_on = nullptr;
  } cases[] = {
      {Container::word_sum, "ID_CHECK_CELL", Way::cell_menu, "[re-][act][-er][reaction]", ""},
      {Container::word_sum, "ID_CHECK_CELL", Way::toolbar, "[re-][act][-er][reaction]", ""},
      {Container::word_sum, "ID_EDIT_CELL", Way::cell_menu, "[re-][act][er-][reaction]",
       "[re-][act][-er][reaction]"},
      {Container::word_sum, "ID_ADD_BEFORE_CELL_ITEM", Way::cell_menu,
       "[re-][act][][-er][reaction]", "[re-][act][-er][reaction]"},
      {Container::word_sum, "ID_ADD_AFTER_CELL_ITEM", Way::cell_menu, "[re-][act][-er][][reaction]",
       "[re-][act][-er][reaction]"},
      {Container::word_sum, "ID_CLEAR_CELL_ITEM", Way::cell_menu, "[re-][act][][reaction]",
       "[re-][act][-er][reaction]"},
      {Container::word_sum, "ID_DELETE_CELL_ITEM", Way::cell_menu, "[re-][act][reaction]",
       "[re-][act][-er][reaction]"},
      {Container::word_sum, "ID_ADD_AFTER_CELL_ITEM", Way::context_menu,
       "[re-][act][][-er][reaction]", "[re-][act][-er][reaction]"},
      // Chosen from another cell's menu: that cell has the keyboard, no more the edited one.
      {Container::word_sum, "ID_CLEAR_CELL_ITEM", Way::context_menu, "[re-][][-er][reaction]",
       "[re-][act][-er][reaction]", false, ""},
      {Container::gallery, "ID_CHECK_CELL", Way::cell_menu, "[re-][-er][act]", ""},
      {Container::gallery, "ID_EDIT_CELL", Way::cell_menu, "[er-][re-][act]", "[re-][-er][act]"},
      // The gallery puts a prefix first: the cell goes where its element now stands.
      {Container::gallery, "ID_CHECK_CELL", Way::cell_menu, "[er-][re-][act]", "", true, "er-"},
      {Container::matrix, "ID_CHECK_CELL", Way::toolbar, "[working base][-er][act][re-]", ""},
      {Container::matrix, "ID_EDIT_CELL", Way::cell_menu, "[working base][er-][act][re-]",
       "[working base][-er][act][re-]"},
      {Container::matrix, "ID_ADD_BELOW_CELL_ITEM", Way::cell_menu,
       "[working base][-er][][act][re-]", "[working base][-er][act][re-]"},
  };
  for (const auto& c : cases) {
    const int id = XRCID(c.command);
    SCOPED_TRACE(std::string(name_of(c.container)) + ", " + c.command + " by way " +
                 std::to_string(int(c.way)));
    lvtest::give_keyboard(*frame);
    BlockWx* edited = cell(c.container, "-ion");
    ASSERT_NE(edited, nullptr) << labels(c.container);
    ASSERT_NE(type_over(*edited, "er"), nullptr);
    if (c.as_prefix)
      give(XRCID("ID_SET_PREFIX"), Way::cell_menu);
    std::string offered;
    lvtest::RecordedBoxes boxes;
    if (id == XRCID("ID_EDIT_CELL")) {
      wxTEST_DIALOG(give(id, c.way), MakeItAPrefix(offered));
      EXPECT_EQ(offered, "er");
    } else {
      give(id, c.way, c.way == Way::context_menu ? cell(c.container, "act") : nullptr);
    }
    if (c.keyboard_on) {
      BlockWx* acted_on = cell(c.container, c.keyboard_on);
      ASSERT_NE(acted_on, nullptr);
      EXPECT_TRUE(keyboard_in_frame_on(*acted_on->body()));
    }
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
    if (id == XRCID("ID_CHECK_CELL")) {
      EXPECT_TRUE(probe_shows("er"));
      toolkit->probe_dialog_graphic()->Hide();
    }
    EXPECT_EQ(labels(c.container), c.after);
    if (*c.after_undo) {
      command(wxID_UNDO);
      settle();
      EXPECT_EQ(labels(c.container), c.after_undo);
    }
    undo_to_start();
    ASSERT_EQ(shown(), start);
  }
}

// A gallery cell edited in place, its edit ended with Enter, that the gallery then sorts to an
// earlier or a later place: the keyboard, and the frame that says so, go with the cell, and it is
// the one cell drawn thick, though the pointer still stands where the user double-clicked it.
TEST_F(CellCommands, AGalleryCellEditedInPlaceTakesKeyboardAndFrameWhereItSorts) {
  const struct {
    const char* typed;
    // The Element Type item chosen while typing.
    const char* kind;
    // The gallery's cells afterwards, each marked "k" when it has the keyboard, "b" when the
    // screen shows it blue, "t" when drawn thick.
    const char* after;
  } cases[] = {
      {"er", "ID_SET_PREFIX", "[er- kbt][re-][act]"},
      {"zz", "ID_SET_BASE", "[re-][act][zz kbt]"},
  };
  const auto marked = [this] {
    std::string shown;
    for (BlockWx* found : LVUserWx::cells_in_service(*holder(Container::gallery))) {
      std::string marks;
      if (wxWindow::FindFocus() == found->body() && keyboard_in_frame_on(*found->body()))
        marks += 'k';
      if (drawn_with_keyboard(*found))
        marks += 'b';
      if (lvtest::drawn_thick(*found))
        marks += 't';
      shown +=
          "[" + found->body()->GetLabel().utf8_string() + (marks.empty() ? "" : " ") + marks + "]";
    }
    return shown;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    lvtest::give_keyboard(*frame);
    BlockWx* edited = cell(Container::gallery, "-ion");
    ASSERT_NE(edited, nullptr) << labels(Container::gallery);
    wxTextCtrl* field = type_over(*edited, c.typed);
    ASSERT_NE(field, nullptr);
    give(XRCID(c.kind), Way::cell_menu);
    ASSERT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == field; }));
    wxUIActionSimulator().Char(WXK_RETURN);
    ASSERT_TRUE(
        lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
    settle();
    EXPECT_TRUE(lvtest::run_until([&] { return marked() == c.after; })) << marked();
    undo_to_start();
    ASSERT_EQ(shown(), start);
  }
}

// An event goes once through each handler on its way from where it was given up to the frame,
// counted on the control, the cell around it and the frame's chain: a key typed in the cell's
// spelling field, a menu item chosen while the field has the keyboard, which the frame hands to
// the field first, and a button of the cell that the user pressed, which has the keyboard then.
TEST_F(CellCommands, AnEventRunsEachHandlerOnItsWayOnce) {
  BlockWx* edited = cell(Container::word_sum, "-ion");
  ASSERT_NE(edited, nullptr);
  // Counts the events of one kind that reach a handler, for as long as it lives.
  struct Count {
    Count(wxEvtHandler& handler_A, const wxEventTypeTag<wxCommandEvent>& type_A)
        : handler(handler_A), type(type_A) {
      handler.Bind(type, &Count::on_event, this);
    }
    ~Count() { handler.Unbind(type, &Count::on_event, this); }
    void on_event(wxCommandEvent& event_A) {
      ++runs;
      event_A.Skip();
    }
    wxEvtHandler& handler;
    wxEventTypeTag<wxCommandEvent> type;
    int runs = 0;
  };
  // What the frame's chain is given, counted beneath the routing, where the layout's and the
  // hints' handlers stand; it serves nothing, so it is no command of the frame's.
  struct FrameCount : wxEvtHandler {
    explicit FrameCount(MainWindowWx& frame_A) : frame(frame_A) { frame.push_handler(*this); }
    ~FrameCount() override { frame.RemoveEventHandler(this); }
    bool ProcessEvent(wxEvent& event_A) override {
      if (event_A.GetEventType() == type)
        ++runs;
      return wxEvtHandler::ProcessEvent(event_A);
    }
    MainWindowWx& frame;
    wxEventType type = wxEVT_NULL;
    int runs = 0;
  } frame_count(*frame);
  const int item = wxWindow::NewControlId();
  const struct {
    const char* name;
    wxEventTypeTag<wxCommandEvent> type;
  } cases[] = {{"a key in the field", wxEVT_TEXT},
               {"a menu item", wxEVT_MENU},
               {"a button pressed", wxEVT_BUTTON}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wxWindow* control = nullptr;
    if (c.type == wxEVT_BUTTON) {
      control = new wxButton(edited, wxID_ANY, "b");
      control->SetFocus();
      ASSERT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == control; }));
    } else {
      control = type_over(*edited, "e");
      ASSERT_NE(control, nullptr);
    }
    settle();
    {
      Count on_control(*control, c.type);
      Count on_cell(*edited, c.type);
      frame_count.type = c.type;
      frame_count.runs = 0;
      if (c.type == wxEVT_TEXT) {
        wxUIActionSimulator().Char('r');
        EXPECT_TRUE(lvtest::run_until([&] { return on_control.runs > 0; }));
      } else if (c.type == wxEVT_MENU) {
        frame->GetMenuBar()->GetMenu(0)->SendEvent(item);
      } else {
        // As the toolkit gives a click on it.
        wxCommandEvent click(wxEVT_BUTTON, control->GetId());
        click.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(click);
      }
      settle();
      EXPECT_EQ(on_control.runs, 1);
      EXPECT_EQ(on_cell.runs, 1);
      EXPECT_EQ(frame_count.runs, 1);
      frame_count.type = wxEVT_NULL;
    }
    if (c.type == wxEVT_BUTTON) {
      control->Destroy();
    } else {
      wxUIActionSimulator().Char(WXK_ESCAPE);
      ASSERT_TRUE(
          lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
    }
  }
}

// With a text in the editor that the edit refuses, a click on another cell shows the refusal and
// gives the keyboard back to the editor, its caret where it was. Then no command on a cell runs,
// from the menus or another cell's context menu: each shows the one refusal and leaves the text
// and the keyboard where they are; only what the editor's own controls serve while they have the
// keyboard (the element type box, the field's clipboard) is theirs, and ends nothing.
TEST_F(CellCommands, ARefusedTextWaitsWithTheKeyboardInIt) {
  // Nothing to paste, whatever the tests before left on the clipboard.
  {
    const wxClipboardLocker locker;
    wxTheClipboard->Clear();
  }
  for (const Container container : {Container::word_sum, Container::gallery, Container::matrix}) {
    SCOPED_TRACE(name_of(container));
    lvtest::give_keyboard(*frame);
    BlockWx* edited = cell(container, "-ion");
    // A gallery cell's editor takes the whole width of the gallery's pane, which scrolls the
    // other cells out of sight: another cell there is one of the word sum.
    const Container others = container == Container::gallery ? Container::word_sum : container;
    BlockWx* other = cell(others, "act");
    // The context menus come from two cells in turn, each press a click of its own.
    BlockWx* another = cell(others, "re-");
    ASSERT_TRUE(edited && other && another) << labels(container);
    wxTextCtrl* field = type_over(*edited, "ab:cd");
    ASSERT_NE(field, nullptr);
    {
      lvtest::RecordedBoxes boxes;
      click(*other->body());
      EXPECT_TRUE(lvtest::run_until([&] { return !boxes.boxes.empty() && typing_on_in(*field); }))
          << boxes.boxes.size() << " boxes";
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
    }
    const std::string before = shown();
    for (const BlockBodyWx::Command& command : BlockBodyWx::commands())
      for (const Way way : {Way::cell_menu, Way::context_menu}) {
        if (way == Way::context_menu && !command.in_context_menu)
          continue;
        // Only what the user can choose: an item offered greyed out gives nothing.
        wxUpdateUIEvent asked(command.id);
        wxEvtHandler& answering =
            way == Way::cell_menu ? *frame->GetEventHandler() : *other->body()->GetEventHandler();
        asked.SetEventObject(way == Way::cell_menu ? static_cast<wxObject*>(frame) : other->body());
        answering.ProcessEvent(asked);
        if (asked.GetSetEnabled() && !asked.GetEnabled())
          continue;
        SCOPED_TRACE(std::string(command.name) +
                     (way == Way::cell_menu ? " from its menu" : " from a context menu"));
        lvtest::RecordedBoxes boxes;
        DialogAnswers dialogs;
        give(command.id, way, other);
        BlockWx* const menu_cell = other;
        if (way == Way::context_menu)
          std::swap(other, another);
        const bool editors_own = way == Way::cell_menu && command.editor_serves;
        ASSERT_EQ(boxes.boxes.size(), editors_own ? 0u : 1u);
        if (!editors_own) {
          EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
        }
        EXPECT_TRUE(dialogs.asked.empty());
        EXPECT_FALSE(toolkit->probe_dialog_graphic()->IsShown());
        ASSERT_TRUE(toolkit->edit_block_overlay_control()->is_open());
        EXPECT_EQ(field->GetValue(), "ab:cd");
        EXPECT_TRUE(typing_on_in(*field));
        EXPECT_EQ(shown(), before);
        // The menu took the pointer from the cell whose menu it was, and the keyboard seemed to
        // go there while it showed: the cell looks as it is now, neither under the pointer nor
        // with the keyboard.
        if (way == Way::context_menu) {
          EXPECT_FALSE(menu_cell->body()->is_hovered());
          EXPECT_TRUE(lvtest::run_until([&] { return !drawn_with_keyboard(*menu_cell); }));
        }
      }
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(
        lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
  }
}

// A refused text takes the keyboard back with the part of it that was selected, and with the
// caret at the end of the selection where the user left it, so that the next Shift+arrow moves
// that end as before the click elsewhere.
TEST_F(CellCommands, ARefusedTextKeepsItsSelectionAndTheEndThatMoves) {
  const struct {
    const char* name;
    // The keys that select, with Shift held for all but the first; the key that extends the
    // selection afterwards.
    std::vector<int> keys;
    int more;
    long from, to, caret;
    long from_after_more, to_after_more;
  } cases[] = {
      {"selected toward the end", {WXK_HOME, WXK_RIGHT, WXK_RIGHT}, WXK_RIGHT, 0, 2, 2, 0, 3},
      {"selected toward the start", {WXK_END, WXK_LEFT, WXK_LEFT}, WXK_LEFT, 3, 5, 3, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lvtest::give_keyboard(*frame);
    BlockWx* edited = cell(Container::word_sum, "-ion");
    BlockWx* other = cell(Container::word_sum, "act");
    ASSERT_TRUE(edited && other) << labels(Container::word_sum);
    wxTextCtrl* field = type_over(*edited, "ab:cd");
    ASSERT_NE(field, nullptr);
    const auto selected = [field](long from_A, long to_A, long caret_A) {
      long from = 0;
      long to = 0;
      field->GetSelection(&from, &to);
      return wxWindow::FindFocus() == field && from == from_A && to == to_A &&
             field->GetInsertionPoint() == caret_A;
    };
    wxUIActionSimulator input;
    for (std::size_t k = 0; k < c.keys.size(); ++k)
      input.Char(c.keys[k], k == 0 ? wxMOD_NONE : wxMOD_SHIFT);
    ASSERT_TRUE(lvtest::run_until([&] { return selected(c.from, c.to, c.caret); }));
    {
      lvtest::RecordedBoxes boxes;
      click(*other->body());
      EXPECT_TRUE(lvtest::run_until([&] { return !boxes.boxes.empty(); }));
    }
    EXPECT_TRUE(lvtest::run_until([&] { return selected(c.from, c.to, c.caret); }))
        << "caret at " << field->GetInsertionPoint();
    input.Char(c.more, wxMOD_SHIFT);
    EXPECT_TRUE(lvtest::run_until([&] {
      long from = 0;
      long to = 0;
      field->GetSelection(&from, &to);
      return from == c.from_after_more && to == c.to_after_more;
    }));
    input.Char(WXK_ESCAPE);
    ASSERT_TRUE(
        lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
  }
}

// A drag begun from a press on a cell while another cell is edited in place: the press ends the
// edit as a click there does, which may change or move the cells under the pointer (the one
// pressed, the one where the user lets go), so no drag begins from it. Over the views as they then
// stand, the next drag takes the pressed element to the cell where it is let go. A refused text
// stays in the editor with its one box, and nothing is dropped anywhere.
TEST_F(CellCommands, ADragBegunWhileACellIsEditedOnlyEndsTheEdit) {
  // A cell by its label; without one, the edited cell's spelling field, a few letters in.
  struct Place {
    Container container;
    const char* label = nullptr;
  };
  const struct {
    const char* name;
    // The word sum that the case starts from, when not the investigation's; blank terms are
    // added at these places.
    const char* word_sum;
    std::vector<std::size_t> blanks;
    Place edited;
    Place pressed;
    Place let_go;
    // The word sum and the gallery once the edit has ended with "er".
    const char* ended;
    // The drag given again, and the word sum and the gallery after it.
    Place again_pressed;
    Place again_let_go;
    const char* dropped;
  } cases[] = {
      {"onto the editor's field, where the word sum's target comes when the row shrinks",
       nullptr,
       {},
       {Container::word_sum, "-ion"},
       {Container::word_sum, "act"},
       {Container::word_sum},
       "[re-][act][-er][reaction][re-][-ion][act]",
       {Container::word_sum, "act"},
       {Container::word_sum, "-er"},
       "[re-][act][act][reaction][re-][-ion][act]"},
      {"from the gallery cell whose element the edit changes",
       nullptr,
       {},
       {Container::matrix, "-ion"},
       {Container::gallery, "-ion"},
       {Container::word_sum, "re-"},
       "[re-][act][-ion][reaction][re-][-er][act]",
       {Container::gallery, "-er"},
       {Container::word_sum, "re-"},
       "[-er][act][-ion][reaction][re-][-er][act]"},
      {"onto a blank cell that moves as the edited one shrinks",
       "act:B -> reaction:B",
       {0, 2},
       {Container::word_sum, ""},
       {Container::word_sum, "act"},
       {Container::word_sum, ""},
       "[er][act][][reaction][re-][-ion][act]",
       {Container::word_sum, "act"},
       {Container::word_sum, ""},
       "[er][act][act][reaction][re-][-ion][act]"},
  };
  // The cell of place_A but the edited one, or the edited cell's spelling field.
  const auto point_of = [this](const Place& place_A, BlockWx* edited_A) {
    if (!place_A.label) {
      const wxRect field = edited_A->get_overlay()->spelling_field()->GetScreenRect();
      return field.GetPosition() + wxPoint(20, field.height / 2);
    }
    for (BlockWx* found : LVUserWx::cells_in_service(*holder(place_A.container)))
      if (found != edited_A && found->body()->GetLabel().utf8_string() == place_A.label)
        return middle_of(*found->body());
    ADD_FAILURE() << place_A.label << " not in " << labels(place_A.container);
    return wxPoint();
  };
  for (const auto& c : cases)
    for (const std::string typed : {"er", "ab:cd"}) {
      SCOPED_TRACE(std::string(c.name) + ", typed " + typed);
      lvtest::give_keyboard(*frame);
      if (c.word_sum) {
        const auto& word_sum = state().current_word_sum();
        LVCore::WordSum with_blanks = LVCore::quick_word_sum(c.word_sum);
        for (const std::size_t place : c.blanks)
          with_blanks.insert_blank_term(place);
        window->session_manager()->execute(
            LVSession::make_word_sum_edit(word_sum, *word_sum, with_blanks));
        settle();
      }
      const std::string before = shown();
      BlockWx* edited = cell(c.edited.container, c.edited.label);
      ASSERT_NE(edited, nullptr) << labels(c.edited.container);
      wxTextCtrl* field = type_over(*edited, typed);
      ASSERT_NE(field, nullptr);
      lvtest::RecordedBoxes boxes;
      EXPECT_EQ(drag(point_of(c.pressed, edited), point_of(c.let_go, edited),
                     [&] {
                       return !boxes.boxes.empty() ||
                              !toolkit->edit_block_overlay_control()->is_open();
                     }),
                0);
      if (typed == "er") {
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
        EXPECT_EQ(labels(Container::word_sum) + labels(Container::gallery), c.ended);
        EXPECT_EQ(drag(point_of(c.again_pressed, nullptr), point_of(c.again_let_go, nullptr),
                       [] { return true; }),
                  1);
        EXPECT_EQ(labels(Container::word_sum) + labels(Container::gallery), c.dropped);
      } else {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
        ASSERT_TRUE(toolkit->edit_block_overlay_control()->is_open());
        EXPECT_EQ(field->GetValue(), typed);
        EXPECT_TRUE(typing_on_in(*field));
        EXPECT_EQ(shown(), before);
        wxUIActionSimulator().Char(WXK_ESCAPE);
        ASSERT_TRUE(
            lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
      }
      undo_to_start();
      ASSERT_EQ(shown(), start);
    }
}

class EveryRoad;

// A road that asks a question or changes the view, taken as the user takes it, and what it
// changes, as a text that differs once the road has gone on.
struct Road {
  const char* name;
  // Readies the window for the road, with no edit open.
  std::function<void(EveryRoad&)> ready;
  std::function<void(EveryRoad&)> take;
  std::function<std::string(EveryRoad&)> state;
  // The road's question, when it asks one; it is answered OK.
  const char* question = nullptr;

  friend void PrintTo(const Road& road_A, std::ostream* out_A) { *out_A << road_A.name; }
};

// Jo's investigation as for the cell's commands, and one road taken in it.
class EveryRoad : public CellCommands, public testing::WithParamInterface<Road> {
public:
  using CellCommands::command;
  using CellCommands::control;
  using CellCommands::frame;
  using CellCommands::settle;
  using CellCommands::window;

  // Runs the event loop a moment, as the user pauses: what the road queued runs, and idle time
  // brings the controls' states up to date.
  static void pause() {
    for (int round = 0; round < 20; ++round) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    settle();
  }
};

// With a text in the editor that the edit refuses, a road that would ask a question or change the
// view shows only the refusal, and asks and changes nothing; the text and the keyboard stay in the
// editor. With a text it takes, the edit ends with the text first, and the road goes on.
TEST_P(EveryRoad, AsksOrChangesTheViewOnlyPastTheGate) {
  const Road& road = GetParam();
  road.ready(*this);
  const std::string before = road.state(*this);
  {
    wxTextCtrl* field = type_over(*cell(Container::word_sum, "-ion"), "ab:cd");
    ASSERT_NE(field, nullptr);
    lvtest::RecordedBoxes boxes({}, lvtest::RecordedBoxes::Showing::for_a_moment);
    road.take(*this);
    pause();
    ASSERT_EQ(boxes.boxes.size(), 1u) << (boxes.boxes.empty() ? "no box" : boxes.boxes.back().text);
    EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
    EXPECT_EQ(road.state(*this), before);
    ASSERT_TRUE(toolkit->edit_block_overlay_control()->is_open());
    EXPECT_EQ(field->GetValue(), "ab:cd");
    // The keyboard is back in the field. Where the caret stands after a box is the editor's
    // own concern, tested with a click elsewhere.
    EXPECT_TRUE(
        lvtest::run_until([&] { return frame->IsActive() && wxWindow::FindFocus() == field; }));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(
        lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
  }
  ASSERT_NE(type_over(*cell(Container::word_sum, "-ion"), "er"), nullptr);
  lvtest::RecordedBoxes boxes({kiv::user_message::ok},
                              lvtest::RecordedBoxes::Showing::for_a_moment);
  road.take(*this);
  pause();
  ASSERT_EQ(boxes.boxes.size(), road.question ? 1u : 0u);
  if (road.question) {
    EXPECT_EQ(boxes.boxes[0].text, road.question);
  }
  EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
  EXPECT_EQ(labels(Container::word_sum), "[re-][act][-er][reaction]");
  EXPECT_NE(road.state(*this), before);
}

wxRadioBox& gallery_radios(const EveryRoad& test_A) {
  return *dynamic_cast<wxRadioBox*>(test_A.frame->FindWindow(XRCID("ID_GALLERY_RADIOS")));
}

// A point of the screen where the radio box shows its choice item_A.
wxPoint item_of(const wxRadioBox& radios_A, int item_A) {
  const wxRect box = radios_A.GetScreenRect();
  for (int y = box.y; y < box.GetBottom(); y += 2)
    for (int x = box.x; x < box.GetRight(); x += 2)
      if (radios_A.GetItemFromPoint(wxPoint(x, y)) == item_A)
        return wxPoint(x + 6, y + 6);
  ADD_FAILURE() << "no choice " << item_A << " in the radio box";
  return box.GetPosition();
}

// The first reference that the reference tree offers, in sight.
wxTreeItemId first_reference(wxTreeCtrl& tree_A) {
  wxTreeItemIdValue heading_cookie;
  for (wxTreeItemId heading = tree_A.GetFirstChild(tree_A.GetRootItem(), heading_cookie);
       heading.IsOk(); heading = tree_A.GetNextChild(tree_A.GetRootItem(), heading_cookie)) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree_A.GetFirstChild(heading, cookie); item.IsOk();
         item = tree_A.GetNextChild(heading, cookie))
      if (tree_A.GetItemData(item)) {
        tree_A.EnsureVisible(item);
        return item;
      }
  }
  return {};
}

void click_at(const wxPoint& point_A) {
  wxUIActionSimulator input;
  input.MouseMove(point_A);
  input.MouseClick();
}

const auto nothing_to_ready = [](EveryRoad&) {};

INSTANTIATE_TEST_SUITE_P(
    Roads, EveryRoad,
    testing::Values(
        Road{"Restore Layout Defaults",
             [](EveryRoad& test_A) {
               test_A.command(XRCID("ID_VIEW_ADOPT_LAYOUT"));
               test_A.settle();
             },
             [](EveryRoad& test_A) {
               wxCommandEvent restore(wxEVT_MENU, XRCID("ID_RESTORE_LAYOUT_DEFAULTS"));
               test_A.frame->GetEventHandler()->AddPendingEvent(restore);
             },
             [](EveryRoad& test_A) {
               return std::string(test_A.window->main_layout()->is_current_layout(
                                      LVUserLogic::LVLayout::own_layout)
                                      ? "your own layout"
                                      : "another layout");
             },
             "Restoring defaults for Your Own Layout will remove all of its settings."},
        Road{"Gallery and Reference switch", nothing_to_ready,
             [](EveryRoad& test_A) { click_at(item_of(gallery_radios(test_A), 1)); },
             [](EveryRoad& test_A) {
               return std::to_string(gallery_radios(test_A).GetSelection()) +
                      (test_A.frame->widgets().gallery_holder->IsShown() ? " gallery" : "");
             }},
        Road{"Reference tree",
             [](EveryRoad& test_A) {
               wxCommandEvent reference(wxEVT_RADIOBOX, XRCID("ID_GALLERY_RADIOS"));
               reference.SetInt(1);
               test_A.frame->GetEventHandler()->ProcessEvent(reference);
               EveryRoad::pause();
             },
             [](EveryRoad& test_A) {
               wxTreeCtrl& tree = *test_A.frame->widgets().reference_tree;
               wxRect line;
               ASSERT_TRUE(tree.GetBoundingRect(first_reference(tree), line, true));
               click_at(tree.ClientToScreen(line.GetPosition() + line.GetSize() / 2));
             },
             [](EveryRoad& test_A) {
               const wxTreeCtrl& tree = *test_A.frame->widgets().reference_tree;
               const wxTreeItemId chosen = tree.GetSelection();
               return (chosen.IsOk() ? tree.GetItemText(chosen).utf8_string() : "") + " | " +
                      test_A.frame->widgets().reference_block->body()->GetLabel().utf8_string();
             }},
        Road{"Hints of a page", nothing_to_ready,
             [](EveryRoad& test_A) {
               test_A.click(*test_A.frame->FindWindow(XRCID("ID_WORD_SUM_HINTS")));
             },
             [](EveryRoad&) {
               return std::to_string(
                   std::count_if(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                 [](const wxWindow* window_A) { return window_A->IsShown(); }));
             }},
        Road{"Findings Log section",
             [](EveryRoad& test_A) {
               test_A.control->layout().GetController()->view_or_hide_page(
                   LVUserLogic::LVLayout::findings_log_page, true);
               EveryRoad::pause();
             },
             [](EveryRoad& test_A) {
               test_A.click(*test_A.frame->FindWindow(XRCID("ID_LOG_TITLE_CHECK")));
             },
             [](EveryRoad& test_A) {
               const FindingsLogWx& page = *test_A.frame->widgets().findings_log_page;
               return std::to_string(page.section_check(0)->GetValue()) +
                      page.html_window()->ToText().utf8_string();
             }}),
    lvtest::CaseName());

// On a busy machine a click comes in whole before the program has run what its press queued: the
// control takes the keyboard from a field holding a refused text and gives its command at once,
// and the loss of the keyboard is weighed only after. The refusal shows once, the keyboard goes
// back to the field, and the command does not run.
TEST_F(CellCommands, AClickThatTakesTheKeyboardFromARefusedTextShowsOneRefusal) {
  control->layout().GetController()->view_or_hide_page(LVUserLogic::LVLayout::findings_log_page,
                                                       true);
  settle();
  auto* radios = dynamic_cast<wxRadioBox*>(frame->FindWindow(XRCID("ID_GALLERY_RADIOS")));
  auto* section = dynamic_cast<wxCheckBox*>(frame->FindWindow(XRCID("ID_LOG_TITLE_CHECK")));
  auto* hints = dynamic_cast<wxButton*>(frame->FindWindow(XRCID("ID_WORD_SUM_HINTS")));
  ASSERT_TRUE(radios && section && hints);
  const struct {
    wxControl* control;
    wxEventType type;
  } cases[] = {{radios, wxEVT_RADIOBOX}, {section, wxEVT_CHECKBOX}, {hints, wxEVT_BUTTON}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->GetName().utf8_string());
    wxTextCtrl* field = type_over(*cell(Container::word_sum, "-ion"), "ab:cd");
    ASSERT_NE(field, nullptr);
    const std::string before = shown();
    {
      lvtest::RecordedBoxes boxes;
      c.control->SetFocus();
      // The choice the click makes, as the toolkit shows it before it tells the program.
      if (c.control == radios)
        radios->SetSelection(1);
      if (c.control == section)
        section->SetValue(!section->GetValue());
      wxCommandEvent command(c.type, c.control->GetId());
      command.SetEventObject(c.control);
      command.SetInt(1);
      c.control->GetEventHandler()->ProcessEvent(command);
      for (int round = 0; round < 10; ++round) {
        wxTheApp->Yield(true);
        settle();
      }
      EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    ASSERT_TRUE(toolkit->edit_block_overlay_control()->is_open());
    EXPECT_EQ(field->GetValue(), "ab:cd");
    EXPECT_TRUE(lvtest::run_until([&] { return wxWindow::FindFocus() == field; }));
    EXPECT_EQ(shown(), before);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(
        lvtest::run_until([&] { return !toolkit->edit_block_overlay_control()->is_open(); }));
  }
}

// A family of many sums, each with an element of its own of kind_A ("P" or "B"): baa, bab, ... in
// the gallery, in order, the first in view; the prefixes come first in the gallery, the bases
// last, and with bases alone the last of them stands in the gallery's last place.
void CellCommands::fill_gallery(const std::string& kind_A) {
  LVCore::WordFamily family;
  for (int k = 0; k < 300; ++k) {
    const std::string name = std::string("b") + char('a' + k / 26) + char('a' + k % 26);
    family.insert_sorted(LVCore::quick_word_sum(
        kind_A == "P" ? name + ":P + act:B -> " + name + "act:B" : name + ":B -> " + name + ":B"));
  }
  const auto& old_family = state().word_family();
  window->session_manager()->execute(
      LVSession::make_word_family_edit(old_family, *old_family, family));
  settle();
}

// In a gallery larger than its windows, a cell whose element the edit changes goes far from the
// cells that have windows, to the end of the prefixes or to the gallery's last place: a command on
// it finds it there, gives it a window in view, and acts on the element typed.
TEST_F(CellCommands, ACommandOnAGalleryCellThatTheEditTakesFarAwayRunsThere) {
  for (const char* kind : {"P", "B"}) {
    SCOPED_TRACE(kind);
    undo_to_start();
    fill_gallery(kind);
    wxScrolledWindow& gallery = *frame->widgets().gallery_holder;
    ASSERT_LT(LVUserWx::cells_in_service(gallery).size(), 300u);
    const std::string first = std::string("baa") + (*kind == 'P' ? "-" : "");
    const std::string moved_label = std::string("zzz") + (*kind == 'P' ? "-" : "");
    // Edit Cell's dialog makes the element a prefix, which would take a base away again.
    for (const char* name : {"ID_CHECK_CELL", "ID_EDIT_CELL"}) {
      if (*kind == 'B' && std::string(name) == "ID_EDIT_CELL")
        continue;
      SCOPED_TRACE(name);
      const int id = XRCID(name);
      gallery.Scroll(0, 0);
      settle();
      lvtest::give_keyboard(*frame);
      BlockWx* edited = cell(Container::gallery, first);
      ASSERT_NE(edited, nullptr) << labels(Container::gallery).substr(0, 80);
      ASSERT_NE(type_over(*edited, "zzz"), nullptr);
      lvtest::RecordedBoxes boxes;
      lvtest::RecordedLog log;
      std::string offered;
      if (id == XRCID("ID_EDIT_CELL")) {
        wxTEST_DIALOG(give(id, Way::cell_menu), MakeItAPrefix(offered));
        EXPECT_EQ(offered, "zzz");
      } else {
        give(id, Way::cell_menu);
        EXPECT_TRUE(probe_shows("zzz"));
        toolkit->probe_dialog_graphic()->Hide();
      }
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
      for (const auto& line : log.lines)
        EXPECT_THAT(line.text, testing::Not(HasSubstr("no longer shown")));
      EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
      BlockWx* moved = cell(Container::gallery, moved_label);
      ASSERT_NE(moved, nullptr);
      EXPECT_TRUE(gallery.GetClientRect().Intersects(
          wxRect(gallery.ScreenToClient(moved->GetScreenPosition()), moved->GetSize())));
      // Undo gives the element its spelling back for the next command: Inspect Cell adds no
      // step.
      command(wxID_UNDO);
      settle();
    }
  }
}

// Asked for the cell of an element, the gallery gives that cell a window in its view and the
// keyboard, wherever the element stands among its rows: near the view, far below it, in its
// last place.
TEST_F(CellCommands, TheGalleryGivesTheKeyboardToTheCellOfAnElement) {
  fill_gallery("P");
  wxScrolledWindow& gallery = *frame->widgets().gallery_holder;
  const auto& cells = window->block_gallery()->blocks();
  ASSERT_GT(cells.size(), 300u);
  for (const std::size_t place : {std::size_t(1), std::size_t(150), cells.size() - 1}) {
    SCOPED_TRACE(place);
    gallery.Scroll(0, 0);
    settle();
    lvtest::give_keyboard(*frame);
    const std::shared_ptr<LVCore::LexicalPiece> element =
        cells[place]->current_state().term().element();
    ASSERT_TRUE(LVUserWx::give_keyboard_to_element(gallery, element));
    settle();
    BlockWx* shown = nullptr;
    for (BlockWx* found : LVUserWx::cells_in_service(gallery))
      if (found->controller() &&
          found->controller()->model()->current_state().term().element() == element)
        shown = found;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), shown->body());
    EXPECT_TRUE(gallery.GetClientRect().Intersects(
        wxRect(gallery.ScreenToClient(shown->GetScreenPosition()), shown->GetSize())));
  }
}

} // namespace

} // namespace lvtest_file::cell_commands_test
