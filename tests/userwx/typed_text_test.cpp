// What the user typed in a cell's in-place editor counts: every command that reads or replaces the
// investigation first ends the edit as Enter would, a text that Enter would refuse keeps the
// editor open and the command waits, and an editor holding changed text is unsaved work.
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbePage.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockDataTargetWx.h"
#include "src/UserWx/BlockDataWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/MainGuideWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/WindowRecyclerWx.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/dnd.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lvtest_file::typed_text_test {

namespace {

using kiv::user_message;
using lvtest::DialogAnswers;
using testing::HasSubstr;

// A cell's drop target as the platform uses it, fed with a cell of this program instead of a drag.
class TypedDropTarget : public LVUserWx::BlockDataTargetWx {
public:
  TypedDropTarget(const std::shared_ptr<LVUserLogic::BlockControl>& control_A, wxWindow* cell_A,
                  const std::string& fed_A)
      : BlockDataTargetWx(control_A, cell_A), fed_M(fed_A) {}

  bool GetData() override {
    return GetDataObject()->SetData(LVUserWx::BlockDataWx::cell_format(), fed_M.size(),
                                    fed_M.data());
  }

private:
  std::string fed_M;
};

// Jo's investigation of react in the word matrix layout, saved in a file of its own, with the
// word sum's cells on screen.
class TypedText : public lvtest::MainWindowControlTest {
public:
  void SetUp() override {
    MainWindowControlTest::SetUp();
    begin_investigation("Jo", "react", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
    DialogAnswers chooser({own});
    command(wxID_SAVE);
    settle();
    ASSERT_FALSE(control->is_changed());
  }

  // Opens the in-place editor on the cell of the word sum's working element with a double click,
  // as the user does, and types text_A into it without pressing Enter.
  EditBlockOverlayWx* type_in_place(const std::string& text_A) {
    for (wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
      if (auto* found = dynamic_cast<BlockWx*>(child);
          found && found->body()->GetLabel() == working_label)
        return edit_in_place(*found, text_A);
    return nullptr;
  }
  // The same on cell_A.
  EditBlockOverlayWx* edit_in_place(BlockWx& cell_A, const std::string& text_A) {
    wxMouseEvent double_click(wxEVT_LEFT_DCLICK);
    double_click.SetEventObject(cell_A.body());
    cell_A.body()->GetEventHandler()->ProcessEvent(double_click);
    if (!cell_A.is_editing())
      return nullptr;
    EditBlockOverlayWx* editor = cell_A.get_overlay();
    editor->spelling_field()->SetValue(wxString::FromUTF8(text_A));
    return editor;
  }

  void post(int id_A) {
    wxCommandEvent event(wxEVT_MENU, id_A);
    frame->GetEventHandler()->AddPendingEvent(event);
    settle();
  }
  bool drop(const std::string& path_A) {
    wxArrayString names;
    names.Add(wxString::FromUTF8(path_A));
    return dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget())->OnDropFiles(0, 0, names);
  }
  // Drops a cell of this program, ness:S, on the first blank cell of the word sum, as the platform
  // hands a drop over, offered as a move; answers whether the cell took it. A drop that is not
  // taken must say so: a program that moved its text there would delete it.
  bool drop_on_a_cell() {
    for (BlockWx* cell : LVUserWx::cells_in_service(*frame->widgets().word_sum_holder))
      if (cell->body()->GetLabel().empty()) {
        TypedDropTarget target(cell->controller(), cell, "ness:S");
        return target.OnData(0, 0, wxDragMove) != wxDragNone;
      }
    return false;
  }
  bool title_shows_typed() const { return frame->GetTitle().StartsWith("quillet : react"); }
  void close() { frame->Close(); }
  bool closed() { return destroyed_at_idle(); }

  bool dropped = false;
  // The working element's cell shows this while it holds no element.
  std::string working_label = "working base";
  lvtest::TemporaryFolder folder;
  const std::string own = (folder / "own.xlv").string();
  const std::string other = (folder / "other.xlv").string();
};

// A command as the user gives it, the answers to the questions and dialogs that follow, and
// whether the typed text then stands where the command put the investigation (its file, the
// window, the history).
struct Command {
  const char* name;
  std::function<void(TypedText&)> give;
  std::deque<int> boxes;
  std::deque<std::optional<std::string>> dialogs;
  std::function<bool(TypedText&)> typed_text_kept;

  friend void PrintTo(const Command& command_A, std::ostream* out_A) { *out_A << command_A.name; }
};

class EveryCommand : public TypedText, public testing::WithParamInterface<Command> {};

bool in_file(const std::string& path_A) {
  return lvtest::file_text(path_A).find("quillet") != std::string::npos;
}

TEST_P(EveryCommand, FirstEndsTheOpenEditAsEnterWould) {
  const Command& c = GetParam();
  ASSERT_NE(type_in_place("quillet"), nullptr);
  lvtest::RecordedBoxes boxes(c.boxes);
  std::deque<std::optional<std::string>> answers = c.dialogs;
  for (auto& answer : answers)
    if (answer)
      answer = (folder / *answer).string();
  DialogAnswers dialogs(answers);
  c.give(*this);
  settle();
  EXPECT_TRUE(c.typed_text_kept(*this));
  for (const auto& box : boxes.boxes)
    EXPECT_NE(box.caption, "Lorvane Error") << box.text;
  EXPECT_TRUE(dialogs.answers.empty());
  if (!frame)
    return;
  EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      preview->Close(true);
  toolkit->probe_dialog_graphic()->Hide();
}

// The same commands with a text that Enter refuses: the usual box says why, the editor stays
// open with the text, and the command does nothing at all.
TEST_P(EveryCommand, WaitWhileTheTypedTextIsRefused) {
  const Command& c = GetParam();
  EditBlockOverlayWx* editor = type_in_place("qui:llet");
  ASSERT_NE(editor, nullptr);
  const std::string title = frame->GetTitle().utf8_string();
  const std::string undo = menu_label(wxID_UNDO);
  const bool matrix_layout =
      window->main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix);
  const std::string saved = lvtest::file_text(own);
  lvtest::RecordedBoxes boxes(c.boxes);
  DialogAnswers dialogs(c.dialogs);
  c.give(*this);
  settle();
  ASSERT_NE(frame, nullptr) << "the window closed";
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Lorvane Error");
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(toolkit->edit_block_overlay_control()->is_open());
  EXPECT_EQ(editor->spelling_field()->GetValue(), "qui:llet");
  EXPECT_EQ(frame->GetTitle(), title);
  EXPECT_EQ(menu_label(wxID_UNDO), undo);
  EXPECT_EQ(window->main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix),
            matrix_layout);
  EXPECT_EQ(lvtest::file_text(own), saved);
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_FALSE(dropped);
}

// The frame's own tables, its layout's and the open editor's, which serves some commands itself.
struct FrameTables : MainWindowWx {
  static const wxEventTable& table() { return sm_eventTable; }
};
struct LayoutTables : LVUserWx::MainLayoutWx {
  static const wxEventTable& table() { return sm_eventTable; }
};
struct GuideTables : LVUserWx::MainGuideWx {
  static const wxEventTable& table() { return sm_eventTable; }
};
struct EditorTables : EditBlockOverlayWx {
  static const wxEventTable& table() { return sm_eventTable; }
};

// A handler with a table of its own, one derived from it without one, and the table of every
// handler's base.
class TabledHandler : public wxEvtHandler {
public:
  static const wxEventTable& table() { return sm_eventTable; }
  void on_about(wxCommandEvent&) {}

private:
  wxDECLARE_EVENT_TABLE();
};
// clang-format off
wxBEGIN_EVENT_TABLE(TabledHandler, wxEvtHandler)
  EVT_MENU(wxID_ABOUT, TabledHandler::on_about)
wxEND_EVENT_TABLE()
    // clang-format on
    class UntabledHandler : public TabledHandler {};
struct BaseTables : wxEvtHandler {
  static const wxEventTable& table() { return sm_eventTable; }
};

// Which table the routing reads of a handler in the frame's chain: its own class's, else its
// nearest base's, the frame's among them.
TEST(ToolkitSeams, AHandlersTableIsThatOfItsClassOrOfItsNearestBaseWithOne) {
  TabledHandler tabled;
  UntabledHandler untabled;
  wxEvtHandler plain;
  EXPECT_EQ(LVUserWx::own_event_table(tabled), &TabledHandler::table());
  EXPECT_EQ(LVUserWx::own_event_table(untabled), &TabledHandler::table());
  EXPECT_EQ(LVUserWx::own_event_table(plain), &BaseTables::table());
  EXPECT_TRUE(LVUserWx::event_table_rows(BaseTables::table()).empty());
  const std::optional<LVUserWx::EventTableRow> row =
      LVUserWx::event_table_row(*LVUserWx::own_event_table(untabled), wxEVT_MENU, wxID_ABOUT);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->handler, wxCommandEventHandler(TabledHandler::on_about));
}

// What the frame leaves to the control that has the keyboard, here the editor: its own commands
// (its kinds, and the clipboard in its field), which must not end the edit they serve. The Cell
// menu's other items are not among them: they end the edit first, and then go to its cell.
bool left_to_the_control(const LVUserWx::EventTableRow& row_A) {
  return row_A.type == wxEVT_MENU &&
         (row_A.id == wxID_CUT || row_A.id == wxID_COPY || row_A.id == wxID_PASTE ||
          LVUserWx::event_table_row(EditorTables::table(), wxEVT_MENU, row_A.id).has_value());
}

// The rows of the frame's own tables, those of the handlers pushed on it (its layout's and its
// Next Steps hints') included, the rows it makes for the cell's commands, and the handlers bound to
// it, so that a row added to any of them is covered, whatever its kind.
std::vector<LVUserWx::EventTableRow> frame_rows(const MainWindowWx& frame_A) {
  std::vector<LVUserWx::EventTableRow> rows;
  for (const wxEventTable* table :
       {&FrameTables::table(), &LayoutTables::table(), &GuideTables::table()})
    for (const LVUserWx::EventTableRow& row : LVUserWx::event_table_rows(*table))
      rows.push_back(row);
  using LVUserWx::Detail::BlockBodyWx;
  for (const BlockBodyWx::Command& command : BlockBodyWx::commands())
    rows.push_back({wxEVT_MENU, command.id, wxID_ANY, nullptr});
  for (const LVUserWx::EventTableRow& row : LVUserWx::bound_rows(frame_A))
    if (!BlockBodyWx::command(row.id))
      rows.push_back(row);
  return rows;
}

// The command of a row, as the control that gives it sends it; none for a row that is no command
// of the user's: the window's close (a case of its own above), update queries, descriptions, a
// pane's close and restore (which the layout's logic gates) and the program's own refresh.
std::unique_ptr<wxEvent> command_of(const LVUserWx::EventTableRow& row_A,
                                    const MainWindowWx& frame_A) {
  const wxEventType type = row_A.type;
  if (type == wxEVT_CLOSE_WINDOW || type == wxEVT_UPDATE_UI ||
      type == LVUserWx::description_event_type || type == wxEVT_AUI_PANE_CLOSE ||
      type == wxEVT_AUI_PANE_RESTORE || (type == wxEVT_MENU && row_A.id == wxID_REFRESH))
    return nullptr;
  if (type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_CHECKBOX ||
      type == wxEVT_LISTBOX_DCLICK || type == wxEVT_RADIOBOX) {
    auto command = std::make_unique<wxCommandEvent>(type, row_A.id);
    // Checked, the second choice, the second sum.
    command->SetInt(1);
    return command;
  }
  if (type == wxEVT_TREE_SEL_CHANGED) {
    wxTreeCtrl* tree = frame_A.widgets().reference_tree;
    wxTreeItemIdValue cookie;
    return std::make_unique<wxTreeEvent>(type, tree,
                                         tree->GetFirstChild(tree->GetRootItem(), cookie));
  }
  if (type == wxEVT_HTML_LINK_CLICKED) {
    const int id = row_A.id == wxID_ANY ? frame_A.widgets().welcome_html->GetId() : row_A.id;
    return std::make_unique<wxHtmlLinkEvent>(id, wxHtmlLinkInfo("contents.html"));
  }
  ADD_FAILURE() << "a row of a kind this test cannot give: " << type;
  return nullptr;
}

// The same rows name every window whose commands the frame serves by a layout's own name: each
// such name is one that resources/README.md lists, as it lists every name the program looks up.
using FrameRows = lvtest::MainWindowControlTest;

TEST_F(FrameRows, EveryLayoutNameTheyServeIsListedInTheResourcesReadme) {
  std::ifstream in(std::filesystem::path(LV_SOURCE_DIR) / "resources/README.md");
  ASSERT_TRUE(in);
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t named = 0;
  for (const LVUserWx::EventTableRow& row : frame_rows(*frame)) {
    if (row.id == wxID_ANY)
      continue;
    const std::string name = wxXmlResource::FindXRCIDById(row.id).utf8_string();
    // The toolkit's stock names are no names of the layouts' own (wxID_REFRESH names no window).
    if (!name.starts_with("ID_"))
      continue;
    ++named;
    EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
  }
  EXPECT_GT(named, 0u);
}

// With text that Enter refuses in the editor, no command of the frame runs, a new one included:
// each is held at the gate with the usual box and the editor keeps its text, or is one that the
// frame leaves to the control that has the keyboard. A handler bound to the frame later, as a
// unit of the program may bind one, is a command as a row of its table is.
TEST_F(TypedText, NoCommandOfTheFrameRunsPastARefusedText) {
  bool bound_ran = false;
  frame->Bind(
      wxEVT_BUTTON, [&](wxCommandEvent&) { bound_ran = true; }, wxWindow::NewControlId());
  // The outside pages would open without a word when nothing held them.
  lvtest::TemporaryFolder no_programs;
  lvtest::Environment environment;
  environment.set("PATH", no_programs.path().c_str());
  // A family sum chosen in its list, which a command of the list would take off it.
  {
    // Posted as it stands, blank cells and all.
    lvtest::RecordedBoxes boxes({user_message::yes});
    ASSERT_NE(type_in_place("quillet"), nullptr);
    post(XRCID("ID_POST_WORD_SUM"));
    working_label = "quillet";
  }
  wxSimpleHtmlListBox& family = *frame->widgets().word_family_list;
  ASSERT_EQ(family.GetCount(), 1u);
  family.SetSelection(0);
  const std::string title = frame->GetTitle().utf8_string();
  const std::string undo = menu_label(wxID_UNDO);
  const std::string saved = lvtest::file_text(own);
  const auto shown_windows = [] {
    return std::count_if(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                         [](const wxWindow* window_A) { return window_A->IsShown(); });
  };
  const auto windows = shown_windows();
  std::size_t commands = 0;
  EditBlockOverlayWx* editor = nullptr;
  for (const LVUserWx::EventTableRow& row : frame_rows(*frame)) {
    const std::unique_ptr<wxEvent> command = command_of(row, *frame);
    if (!command)
      continue;
    ++commands;
    SCOPED_TRACE(wxXmlResource::FindXRCIDById(row.id).utf8_string() + " " + std::to_string(row.id) +
                 " of kind " + std::to_string(row.type));
    if (!toolkit->edit_block_overlay_control()->is_open())
      editor = type_in_place("qui:llet");
    ASSERT_NE(editor, nullptr);
    // A Paste left to the focused field puts what the clipboard holds there.
    editor->spelling_field()->SetValue("qui:llet");
    lvtest::RecordedBoxes boxes;
    DialogAnswers dialogs;
    frame->GetEventHandler()->AddPendingEvent(*command);
    settle();
    ASSERT_NE(frame, nullptr) << "the window closed";
    ASSERT_TRUE(toolkit->edit_block_overlay_control()->is_open());
    if (left_to_the_control(row)) {
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
      continue;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u) << "the command ran past the refused text";
    EXPECT_THAT(boxes.boxes[0].text, HasSubstr("A spelling can't contain a colon"));
    EXPECT_EQ(editor->spelling_field()->GetValue(), "qui:llet");
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.front().title;
    EXPECT_EQ(shown_windows(), windows);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(menu_label(wxID_UNDO), undo);
    EXPECT_EQ(lvtest::file_text(own), saved);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(family.GetSelection(), 0);
  }
  EXPECT_FALSE(bound_ran);
  EXPECT_GT(commands, 50u);
}

// What the focused control serves (the editor's own kinds, Copy and Paste in its field) leaves
// the edit open, and neither they, the program's own refresh nor a command the frame does not
// serve take the typed text: they are not what the user gives to read or replace the
// investigation.
TEST_F(TypedText, TheEditorsOwnCommandsAndTheRefreshLeaveTheTypedTextAlone) {
  const struct {
    int id;
    bool editor_stays;
  } cases[] = {
      {wxID_COPY, true},
      {wxID_PASTE, true},
      {XRCID("ID_SET_PREFIX"), true},
      // The refresh makes the word sum's cells anew, and the editor goes with its cell.
      {wxID_REFRESH, false},
      // A command that no row of the frame serves is none of the frame's.
      {wxWindow::NewControlId(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (!toolkit->edit_block_overlay_control()->is_open()) {
      ASSERT_NE(type_in_place("quillet"), nullptr);
    }
    lvtest::RecordedBoxes boxes;
    post(c.id);
    if (c.editor_stays) {
      EXPECT_TRUE(toolkit->edit_block_overlay_control()->is_open());
    }
    EXPECT_FALSE(title_shows_typed());
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

const auto by_menu = [](int id_A) { return [id_A](TypedText& test_A) { test_A.post(id_A); }; };
const auto by_item = [](const char* name_A) {
  return [name_A](TypedText& test_A) { test_A.post(wxXmlResource::GetXRCID(name_A)); };
};
const auto shown = [](TypedText& test_A) { return test_A.title_shows_typed(); };
const auto in_own = [](TypedText& test_A) { return in_file(test_A.own); };
const auto in_other = [](TypedText& test_A) { return in_file(test_A.other); };
// Saved first, when asked; what comes next may replace the investigation.
const auto saved_then = [](TypedText& test_A) {
  return in_file(test_A.own) && !test_A.title_shows_typed();
};

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryCommand,
    testing::Values(
        Command{"Save", by_menu(wxID_SAVE), {}, {}, in_own},
        Command{"Save As", by_menu(wxID_SAVEAS), {}, {"other.xlv"}, in_other},
        Command{"Save a Copy", by_item("ID_SAVE_COPY"), {}, {"other.xlv"}, in_other},
        Command{"Export", by_item("ID_EXPORT_FINDINGS_ITEM"), {}, {"other.xlv"}, in_other},
        Command{"Print Preview", by_menu(wxID_PREVIEW), {}, {}, shown},
        Command{"New", by_menu(wxID_NEW), {user_message::yes}, {}, saved_then},
        Command{"Open",
                by_menu(wxID_OPEN),
                {user_message::yes},
                {std::nullopt},
                [](TypedText& test_A) { return in_file(test_A.own); }},
        Command{"Sign Off", by_item("ID_SIGN_OFF_ITEM"), {user_message::yes}, {}, saved_then},
        Command{"Sign On", by_item("ID_SIGN_ON_ITEM"), {}, {std::nullopt}, shown},
        Command{"Edit Specimen Word", by_item("ID_EDIT_SPECIMEN_ITEM"), {}, {std::nullopt}, shown},
        Command{"Ideas Probe", by_item("ID_VIEW_PROBE_ITEM"), {}, {}, shown},
        Command{"Check", by_item("ID_CHECK_WORD_SUM"), {}, {}, shown},
        Command{"Post", by_item("ID_POST_WORD_SUM"), {user_message::yes}, {}, shown},
        Command{"Clear Word Sum", by_item("ID_CLEAR_WORD_SUM"), {}, {}, shown},
        Command{"Clear Matrix", by_item("ID_CLEAR_MATRIX"), {}, {}, shown},
        Command{"Remove All Family Sums", by_item("ID_REMOVE_FAMILY_ALL"), {}, {}, shown},
        Command{"Layout", by_item("ID_VIEW_FINDINGS_LAYOUT_ITEM"), {}, {}, shown},
        Command{"Hide a page", by_item("ID_VIEW_WORD_SUM_ITEM"), {}, {}, shown},
        // Ended as Enter would, the edit is the last change: Undo takes it back, Re-do brings it.
        Command{"Undo",
                by_menu(wxID_UNDO),
                {},
                {},
                [](TypedText& test_A) {
                  const bool undone = !test_A.title_shows_typed();
                  test_A.post(wxID_REDO);
                  return undone && test_A.title_shows_typed();
                }},
        Command{"Redo", by_menu(wxID_REDO), {}, {}, shown},
        Command{"Close",
                [](TypedText& test_A) { test_A.close(); },
                {user_message::yes},
                {},
                [](TypedText& test_A) { return test_A.closed() && in_file(test_A.own); }},
        Command{"Quit",
                by_menu(wxID_EXIT),
                {user_message::yes},
                {},
                [](TypedText& test_A) { return test_A.closed() && in_file(test_A.own); }},
        Command{"Drop on a cell",
                [](TypedText& test_A) { test_A.dropped = test_A.drop_on_a_cell(); },
                {},
                {},
                [](TypedText& test_A) { return test_A.dropped && test_A.title_shows_typed(); }},
        Command{"Drop a file",
                [](TypedText& test_A) { test_A.drop(test_A.own); },
                {user_message::yes},
                {},
                in_own}),
    lvtest::CaseName());

// The Save item's rule asks at every update whether the open editor holds changed text: a fault
// it meets there shows its box once, and is only logged after that.
TEST_F(TypedText, AFaultThatTheSaveRuleMeetsAtEveryUpdateShowsItsBoxOnce) {
  EditBlockOverlayWx* editor = type_in_place("quillet");
  ASSERT_NE(editor, nullptr);
  const auto controller = toolkit->edit_block_overlay_control();
  // A broken precondition: the editor of an open edit without its controller.
  editor->set_controller(nullptr);
  lvtest::RecordedBoxes boxes;
  lvtest::RecordedLog log;
  for (int query = 0; query < 3; ++query)
    item_state(wxID_SAVE);
  editor->set_controller(controller);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr("m_controller is null!"));
  EXPECT_EQ(log.lines.size(), 3u);
}

// While a cell is edited in place, the Word Sum and Cell menus offer what their commands do once
// they have ended the edit, as every command does first: the word sum holds the typed text when
// the edited cell is one of its own, and the cell has the keyboard again. Undo and Redo are the
// investigation's in the editor, whose field keeps no history, and a text's own elsewhere.
TEST_F(TypedText, TheWordSumAndCellMenusAnswerForTheEditEnded) {
  const int word_sum_items[] = {XRCID("ID_CHECK_WORD_SUM"), XRCID("ID_POST_WORD_SUM"),
                                XRCID("ID_CLEAR_WORD_SUM")};
  const int cell_items[] = {XRCID("ID_EDIT_CELL"),
                            XRCID("ID_ADD_BEFORE_CELL_ITEM"),
                            XRCID("ID_ADD_AFTER_CELL_ITEM"),
                            XRCID("ID_ADD_ABOVE_CELL_ITEM"),
                            XRCID("ID_ADD_BELOW_CELL_ITEM"),
                            XRCID("ID_ADD_ABOVE_BOX_ITEM"),
                            XRCID("ID_ADD_BELOW_BOX_ITEM"),
                            XRCID("ID_CHECK_CELL"),
                            XRCID("ID_MERGE_DUPLICATES_ITEM"),
                            XRCID("ID_CLEAR_CELL_ITEM"),
                            XRCID("ID_DELETE_CELL_ITEM")};
  wxPanel* word_sum = frame->widgets().word_sum_holder;
  wxPanel* matrix = frame->widgets().word_matrix_holder;
  const auto cell_in = [](wxWindow* holder_A, const std::string& label_A) -> BlockWx* {
    for (BlockWx* found : LVUserWx::cells_in_service(*holder_A))
      if (found->body()->GetLabel().utf8_string() == label_A)
        return found;
    return nullptr;
  };
  const struct {
    const char* name;
    wxWindow* holder;
    const char* label;
    // Whether the typed text makes the word sum one of the user's own.
    bool word_sum_worked_on;
    // Whether the cell can be removed, as Remove Cell offers.
    bool removable;
  } cases[] = {
      {"the working element of the word sum", word_sum, "working base", true, false},
      {"a blank cell of the word sum", word_sum, "", true, true},
      {"a cell of the word matrix beside a blank word sum", matrix, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.holder == matrix) {
      // The matrix the user's own (a box says so), with a cell beside the working element's.
      lvtest::RecordedBoxes boxes;
      command(XRCID("ID_AUTOMATE_MATRIX"));
      cell_in(matrix, "working base")->body()->SetFocus();
      post(XRCID("ID_ADD_AFTER_CELL_ITEM"));
    }
    BlockWx* cell = cell_in(c.holder, c.label);
    ASSERT_NE(cell, nullptr);
    // With the keyboard on the cell, and nothing typed.
    cell->body()->SetFocus();
    std::vector<lvtest::ItemState> with_keyboard;
    for (const int id : cell_items)
      with_keyboard.push_back(item_state(id));
    EXPECT_EQ(item_state(XRCID("ID_DELETE_CELL_ITEM")).enabled, c.removable);
    for (const int id : word_sum_items)
      EXPECT_FALSE(item_state(id).enabled) << id;

    // Typing the same text (each cell is blank) leaves the word sum as it was.
    EditBlockOverlayWx* editor = edit_in_place(*cell, "");
    ASSERT_NE(editor, nullptr);
    for (const int id : word_sum_items)
      EXPECT_FALSE(item_state(id).enabled) << id;
    editor->spelling_field()->SetValue("quillet");
    for (const int id : word_sum_items)
      EXPECT_EQ(item_state(id).enabled, c.word_sum_worked_on) << id;
    for (std::size_t k = 0; k < std::size(cell_items); ++k)
      EXPECT_EQ(item_state(cell_items[k]), with_keyboard[k]) << cell_items[k];
    EXPECT_TRUE(item_state(wxID_UNDO).enabled);
    editor->finish(false);
  }

  // A text elsewhere answers for its own Undo: the notes keep none.
  frame->widgets().notes_text->SetFocus();
  EXPECT_FALSE(item_state(wxID_UNDO).enabled);

  // Inspect Cell ends the edit, and inspects what was typed.
  ASSERT_NE(type_in_place("quillet"), nullptr);
  post(XRCID("ID_CHECK_CELL"));
  EXPECT_FALSE(toolkit->edit_block_overlay_control()->is_open());
  EXPECT_TRUE(title_shows_typed());
  EXPECT_THAT(logic->probe_dialog()->current_page()->page_key(), HasSubstr("quillet"));
  toolkit->probe_dialog_graphic()->Hide();
}

// Typed text that differs from its cell is work in no file: Save is offered and closing asks;
// the same text as the cell's is none.
TEST_F(TypedText, AnEditorHoldingChangedTextIsUnsavedWork) {
  EditBlockOverlayWx* editor = type_in_place("");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(item_state(wxID_SAVE), (lvtest::ItemState{false}));
  EXPECT_FALSE(control->is_changed());
  editor->spelling_field()->SetValue("quillet");
  EXPECT_EQ(item_state(wxID_SAVE), (lvtest::ItemState{true}));
  EXPECT_TRUE(control->is_changed());
  lvtest::RecordedBoxes boxes({user_message::cancel});
  frame->Close();
  EXPECT_FALSE(destroyed_at_idle());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr("You may have made changes"));
}

} // namespace

} // namespace lvtest_file::typed_text_test
