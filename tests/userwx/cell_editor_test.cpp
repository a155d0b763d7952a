// Editing a cell: in place, where the cell stands, and in the edit-cell dialog. Both hand the
// user's answers to their models, which raise the cell's change; the recorded signals show what
// reached the program.
#include "src/Exception/BaseException.h"
#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockDialogControlWx.h"
#include "src/UserWx/EditBlockDialogWx.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/HelpDialogWx.h"
#include "tests/userwx/cell_bench.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::cell_editor_test {

namespace {

using CellRef = LVUserLogic::BlockSignals::CellRef;

// Builds the spelling-and-kind text of a cell from the library itself, so the expected strings
// need not write out by hand how a connector, prefix, suffix or unknown kind is marked.
std::string role_text(const std::string& spelling_A, LVCore::ElementKind kind_A) {
  return LVCore::quick_piece_text(LVCore::Piece(spelling_A, LVCore::make_piece_character(kind_A)));
}

// Hands the event straight to the window's handlers and returns when they have run, so a test can
// check the effects on the next line. The event is passed by reference: what a handler writes into
// it, such as the answer to an update query, can be read afterwards.
void send(wxWindow* window_A, wxEvent& event_A) {
  event_A.SetEventObject(window_A);
  window_A->GetEventHandler()->ProcessEvent(event_A);
}

// Reaches the handlers of the character event and nothing else. No native key press takes place,
// so a key sent this way types nothing into a text field; tests set the text with ChangeValue.
void press_key(wxWindow* window_A, int code_A) {
  wxKeyEvent key(wxEVT_CHAR);
  key.m_keyCode = code_A;
  send(window_A, key);
}

// Carries the button's own id, so that handlers bound by id match it. As a command event it also
// climbs to the parents when the button does not handle it, which lets the editor or dialog round
// the button answer.
void click(wxWindow* button_A) {
  wxCommandEvent clicked(wxEVT_BUTTON, button_A->GetId());
  send(button_A, clicked);
}

// Cells with the program's two editors connected to the cell signals, as start-up connects them.
class EditorBench : public lvtest::CellBench {
public:
  // The base goes first because the connections need its signals. Each lambda holds the fixture
  // itself and reads overlay or dialog_model when the signal is raised.
  void SetUp() override {
    CellBench::SetUp();
    signals->edit_in_place.connect([this](CellRef cell_A) { overlay->open(cell_A); });
    signals->finish_edit_in_place.connect(
        [this](CellRef cell_A, bool keep_A) { overlay->finish(cell_A, keep_A); });
    signals->edit_cell.connect([this](CellRef cell_A) { dialog_model->edit(cell_A); });
  }

  // Opens the in-place editor as the user does, with a double click on the cell.
  EditBlockOverlayWx* open_editor(const Cell& cell_A) {
    // Returns null when the double click did not put this cell into editing, as happens when it
    // only settles an edit open in another cell. The check on is_editing() matters because a panel
    // can hold an overlay while no edit is open, so the pointer alone proves nothing.
    wxMouseEvent double_click(wxEVT_LEFT_DCLICK);
    send(cell_A.panel->body(), double_click);
    return cell_A.panel->is_editing() ? cell_A.panel->get_overlay() : nullptr;
  }

  // The changes that reached the program, leaving out the requests to edit.
  std::vector<std::string> changes() const {
    // The recorded lines hold requests as well, such as "edit act:B". The changes are copied in
    // the order they were raised, so a test can compare the whole list and catch a second,
    // unwanted change.
    std::vector<std::string> made;
    for (const std::string& line : raised)
      if (line.starts_with("change "))
        made.push_back(line);
    return made;
  }

  // The model must stay declared above its control: members are initialised in the order of
  // declaration, and create() is given the model.
  std::shared_ptr<LVUserLogic::EditBlockOverlay> overlay =
      std::make_shared<LVUserLogic::EditBlockOverlay>();
  std::shared_ptr<LVUserWx::EditBlockOverlayControlWx> overlay_control =
      LVUserWx::EditBlockOverlayControlWx::create(overlay);
  std::shared_ptr<LVUserLogic::EditBlockDialog> dialog_model =
      std::make_shared<LVUserLogic::EditBlockDialog>();
};

// The editors with the program's layouts.
class CellEditors : public EditorBench {
public:
  // Loaded once for the whole suite and let go when its last test has run. Without the reset the
  // object would live on into the suite that tests the editors without layouts, if both run in one
  // process.
  static void SetUpTestSuite() { layouts = std::make_unique<lvtest::ProgramLayouts>(); }
  static void TearDownTestSuite() { layouts.reset(); }

  void SetUp() override {
    EditorBench::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests below may take the
    // layouts for granted.
    ASSERT_TRUE(layouts->loaded());
  }

  // Static because SetUpTestSuite runs before there is a fixture object; each test of the suite
  // sees the same layouts.
  static inline std::unique_ptr<lvtest::ProgramLayouts> layouts;
};

TEST_F(CellEditors, TheEditorStandsInTheCellsPlaceWithItsRolesAndSpelling) {
  // Filled by the handler bound just below, before the editor opens, so the description raised by
  // the opening itself is caught too. The tests look at the last entry, since one action may raise
  // more than one description.
  std::vector<std::pair<std::string, std::string>> described;
  frame->Bind(LVUserWx::description_event_type, [&](LVUserWx::DescriptionEvent& event_A) {
    described.emplace_back(event_A.detail(), event_A.status_text());
  });
  const Cell cell = make_cell("act:B");
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(cell.panel->body()->IsShown());
  EXPECT_TRUE(overlay_control->is_open());
  // The list runs from the unknown type at 0 to the suffix at 4. The two ends are what Page Up and
  // Page Down must reach, and where Up and Down must stop, in the test of the keys below.
  ASSERT_EQ(editor->role_box()->GetCount(), 5u);
  EXPECT_EQ(editor->role_box()->GetString(0), "unknown type");
  EXPECT_EQ(editor->role_box()->GetString(4), "suffix");
  EXPECT_EQ(editor->role_box()->GetValue(), "base");
  EXPECT_TRUE(editor->role_box()->HasFlag(wxCB_READONLY)) << "no typed role can name no kind";
  EXPECT_EQ(editor->spelling_field()->GetValue(), "act");
  ASSERT_FALSE(described.empty());
  EXPECT_EQ(described.back(), std::make_pair(std::string("Edit cell here. Press ESC to cancel; "
                                                         "ENTER to save changes."),
                                             std::string("base")));

  // The field still holds "act" and the kind is still base, so Enter has nothing to hand on: the
  // edit closes and no change is raised.
  press_key(editor->spelling_field(), WXK_RETURN);
  EXPECT_FALSE(cell.panel->is_editing());
  EXPECT_TRUE(cell.panel->body()->IsShown());
  EXPECT_FALSE(overlay_control->is_open());
  EXPECT_TRUE(changes().empty()) << "nothing changed, nothing made";
  EXPECT_EQ(described.back(), std::make_pair(std::string(), std::string()));
  // The editor stays, hidden, for the next edit of the cell.
  EXPECT_EQ(cell.panel->get_overlay(), editor);
}

// Runs a list of user actions on a fresh cell for each row and compares what was raised. The last
// step of each row ends the edit, with a key or a button, so that no open edit is carried into the
// next row.
TEST_F(CellEditors, FinishingInPlaceKeepsOrDropsTheChangeAsTheUserSays) {
  using Step = std::function<void(EditBlockOverlayWx&)>;
  // ChangeValue sets the text without sending a text event. The inner lambda copies its argument,
  // because the step runs long after this helper has returned.
  const auto type = [](const char* text_A) {
    return Step(
        [=](EditBlockOverlayWx& editor_A) { editor_A.spelling_field()->ChangeValue(text_A); });
  };
  const auto key = [](int code_A) {
    return Step(
        [=](EditBlockOverlayWx& editor_A) { press_key(editor_A.spelling_field(), code_A); });
  };
  const auto button = [](int id_A) {
    return Step([=](EditBlockOverlayWx& editor_A) { click(editor_A.FindWindow(id_A)); });
  };
  // One row of the table. An empty list of changes means either that the user dropped the edit or
  // that the steps left the cell as it was, as with Down on a suffix.
  const struct {
    const char* name;
    LVUserLogic::BlockPolicyPtr policy;
    const char* term;
    std::vector<Step> steps;
    // "alone" and "shared" at the end of a line tell whether the change was raised for this cell
    // or also for its identical ones. In this table only the gallery policy gives "shared"; the
    // in-place steps have no choice of their own about it.
    std::vector<std::string> changes;
  } cases[] = {
      {"Enter keeps a new spelling",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {type("acts"), key(WXK_RETURN)},
       {"change act:B to acts:B alone"}},
      {"Okay keeps it",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {type("acts"), button(wxID_OK)},
       {"change act:B to acts:B alone"}},
      {"a change of case is a change",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {type("Act"), key(WXK_RETURN)},
       {"change act:B to Act:B alone"}},
      {"Escape drops it",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {type("acts"), key(WXK_ESCAPE)},
       {}},
      {"Cancel drops it",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {type("acts"), button(wxID_CANCEL)},
       {}},
      {"Down chooses the next kind",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {key(WXK_DOWN), key(WXK_RETURN)},
       {"change act:B to " + role_text("act", LVCore::connector_kind) + " alone"}},
      {"Down stays on the suffix",
       LVUserLogic::simple_term_policy(),
       "ness:S",
       {key(WXK_DOWN), key(WXK_RETURN)},
       {}},
      {"Up stays on the unknown kind",
       LVUserLogic::simple_term_policy(),
       "zz:U",
       {key(WXK_UP), key(WXK_RETURN)},
       {}},
      {"Page Up chooses the unknown kind",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {key(WXK_PAGEUP), key(WXK_RETURN)},
       {"change act:B to " + role_text("act", LVCore::unknown_kind) + " alone"}},
      {"Page Down chooses the suffix",
       LVUserLogic::simple_term_policy(),
       "act:B",
       {key(WXK_PAGEDOWN), key(WXK_RETURN)},
       {"change act:B to " + role_text("act", LVCore::suffix_kind) + " alone"}},
      {"no kinds where the cell allows none",
       LVUserLogic::anchor_word_policy(),
       "act:B",
       {key(WXK_DOWN), key(WXK_PAGEUP), key(WXK_RETURN)},
       {}},
      {"a gallery cell shares its change",
       LVUserLogic::gallery_block_policy(),
       "act:B",
       {type("acts"), key(WXK_RETURN)},
       {"change act:B to acts:B shared"}},
  };
  // For "Down chooses the next kind" the editor opens on act as a base, Down moves the kind to the
  // connector, and Enter raises one change from act:B to act as a connector, alone.
  for (const auto& c : cases) {
    const Cell cell = make_cell(c.policy, LVCore::quick_term_as_written(c.term));
    // The record grows through the whole test, so it is emptied for each row; otherwise a row
    // would also see the changes of the rows before it.
    raised.clear();
    EditBlockOverlayWx* editor = open_editor(cell);
    // A missing editor stops the test here, as the steps would work on a null pointer. The later
    // checks are not fatal, so one wrong row does not hide the others.
    ASSERT_NE(editor, nullptr) << c.name;
    for (const Step& step : c.steps)
      step(*editor);
    EXPECT_EQ(changes(), c.changes) << c.name;
    EXPECT_FALSE(cell.panel->is_editing()) << c.name;
  }
}

TEST_F(CellEditors, AnEditorWhoseCellMayNotChangeKindOffersNoKinds) {
  // Collects the message boxes that the code under test would show. A query that ended in an error
  // box would leave an entry here.
  lvtest::RecordedBoxes boxes;
  // An editor that has never edited answers the queries of the kind items without a controller.
  const Cell unopened = make_cell("re:P");
  wxUpdateUIEvent unopened_query(XRCID("ID_SET_BASE"));
  send(unopened.panel->get_overlay(), unopened_query);
  // Says that a handler answered the query at all, by setting the enabled state.
  EXPECT_TRUE(unopened_query.GetSetEnabled());
  EXPECT_TRUE(boxes.boxes.empty());

  const Cell cell =
      make_cell(LVUserLogic::anchor_word_policy(), LVCore::quick_term_as_written("act:B"));
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->role_box()->IsEnabled());
  // The term is a base, yet the box reads "specimen word": under this policy the cell is named by
  // its fixed role and not by the kind of its element.
  EXPECT_EQ(editor->role_box()->GetValue(), "specimen word");
  wxUpdateUIEvent query(XRCID("ID_SET_PREFIX"));
  send(editor, query);
  // GetEnabled() means something only after a handler has set it, so this check comes first.
  // Together the two tell a refusal apart from a query that nobody answered.
  EXPECT_TRUE(query.GetSetEnabled());
  EXPECT_FALSE(query.GetEnabled());
}

// Ending an edit sets off further events that would each end it again. After the first end they
// must find nothing to do: neither a second change nor an error box.
TEST_F(CellEditors, AnEditFinishesOnceHoweverManyWaysTheUserEndsIt) {
  lvtest::RecordedBoxes boxes;
  const Cell cell = make_cell("act:B");
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  editor->spelling_field()->ChangeValue("acts");
  press_key(editor->spelling_field(), WXK_RETURN);
  // The text field's own enter event, the focus leaving it and a late Okay reach a closed editor.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, XRCID("ID_SPELLING_TEXT"));
  send(editor->spelling_field(), enter);
  wxFocusEvent focus_lost(wxEVT_KILL_FOCUS);
  send(editor->spelling_field(), focus_lost);
  click(editor->FindWindow(wxID_OK));
  // Runs whatever the handlers put off until later, so a second finish that was merely queued
  // would show in the checks below.
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(changes(), std::vector<std::string>{"change act:B to acts:B alone"});
  EXPECT_TRUE(boxes.boxes.empty());
}

// The focus moving between the parts of the editor keeps it open; a click on another cell of the
// window takes the focus there and finishes the edit, keeping the change.
TEST_F(CellEditors, AClickElsewhereFinishesTheEditAndKeepsItsChange) {
  const Cell cell = make_cell("act:B");
  const Cell other = make_cell("re:P");
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  editor->spelling_field()->ChangeValue("acts");
  wxWindow* from = editor->spelling_field();
  // Moves the real focus and then sends the loss by hand. The window in a kill-focus event is the
  // one that gains the focus, which is how the editor can tell a move between its own parts from a
  // move out of it.
  const auto focus_on = [&](wxWindow* window_A) {
    window_A->SetFocus();
    wxFocusEvent lost(wxEVT_KILL_FOCUS, from->GetId());
    lost.SetWindow(window_A);
    send(from, lost);
    // The next loss must come from the part that has just gained the focus, so the chain follows
    // the user: spelling field, Okay, Cancel, role box, and back to the spelling field.
    from = window_A;
    wxTheApp->ProcessPendingEvents();
  };
  // The casts give the list one element type, as the accessors return their own control classes.
  // The round ends on the spelling field, so the last move, out of the editor, starts there.
  for (wxWindow* part : {editor->FindWindow(wxID_OK), editor->FindWindow(wxID_CANCEL),
                         static_cast<wxWindow*>(editor->role_box()),
                         static_cast<wxWindow*>(editor->spelling_field())}) {
    focus_on(part);
    EXPECT_TRUE(cell.panel->is_editing()) << part->GetName();
  }
  EXPECT_TRUE(changes().empty());
  focus_on(other.panel->body());
  EXPECT_FALSE(cell.panel->is_editing());
  EXPECT_EQ(changes(), std::vector<std::string>{"change act:B to acts:B alone"});
}

// Tab and Shift+Tab go round the editor's parts, both ways, and the editor stays open all the
// way: only Enter, Escape or a click elsewhere leaves it. A kind the cell may not change is passed
// over. Enter on a focused Cancel button is the button's own, and drops the change.
TEST_F(CellEditors, TabAndShiftTabGoRoundTheEditorsParts) {
  // Sends Tab as a character event to the part it starts from. Shift is a flag on the same key
  // code, not a code of its own.
  const auto tab = [](wxWindow* from_A, bool backward_A) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_TAB;
    key.m_shiftDown = backward_A;
    send(from_A, key);
  };
  // The values index the array of ids in part_of, so the two must keep the same order. It is also
  // the order in which Tab goes forward, from the role box to Okay and round again.
  enum Part { role, spelling, cancel, okay };
  const auto part_of = [](EditBlockOverlayWx& editor_A, Part part_A) {
    const int ids[] = {XRCID("ID_ROLE_BOX"), XRCID("ID_SPELLING_TEXT"), wxID_CANCEL, wxID_OK};
    return editor_A.FindWindow(ids[part_A]);
  };
  // The first eight rows are the full circle, four steps each way. The last two use a policy that
  // fixes the kind: going on from Okay, or back from the spelling field, must skip the role box
  // and land on the next part.
  const struct {
    LVUserLogic::BlockPolicyPtr policy;
    Part from;
    bool backward;
    Part to;
  } cases[] = {
      {LVUserLogic::simple_term_policy(), role, false, spelling},
      {LVUserLogic::simple_term_policy(), spelling, false, cancel},
      {LVUserLogic::simple_term_policy(), cancel, false, okay},
      {LVUserLogic::simple_term_policy(), okay, false, role},
      {LVUserLogic::simple_term_policy(), spelling, true, role},
      {LVUserLogic::simple_term_policy(), role, true, okay},
      {LVUserLogic::simple_term_policy(), okay, true, cancel},
      {LVUserLogic::simple_term_policy(), cancel, true, spelling},
      {LVUserLogic::anchor_word_policy(), okay, false, spelling},
      {LVUserLogic::anchor_word_policy(), spelling, true, okay},
  };
  for (const auto& c : cases) {
    const Cell cell = make_cell(c.policy, LVCore::quick_term_as_written("act:B"));
    EditBlockOverlayWx* editor = open_editor(cell);
    ASSERT_NE(editor, nullptr);
    editor->spelling_field()->ChangeValue("acts");
    part_of(*editor, c.from)->SetFocus();
    tab(part_of(*editor, c.from), c.backward);
    // The message prints the parts by number: a failure reading "1 on to 2" is the step from the
    // spelling field to Cancel.
    EXPECT_EQ(wxWindow::FindFocus(), part_of(*editor, c.to))
        << c.from << (c.backward ? " back" : " on") << " to " << c.to;
    EXPECT_TRUE(cell.panel->is_editing()) << c.from << (c.backward ? " back" : " on");
    // Enter sent to the Cancel button must not be taken as the editor's own Enter, which would
    // keep "acts". The press that the button makes of it is a separate event, sent below as a
    // click.
    press_key(part_of(*editor, cancel), WXK_RETURN);
    EXPECT_TRUE(cell.panel->is_editing()) << "Enter on Cancel is the button's";
    // Also closes the edit before the next row. With a changed edit still open, the next double
    // click would ask about it instead of opening the new cell.
    click(part_of(*editor, cancel));
  }
  EXPECT_TRUE(changes().empty());
}

// The pointer over each part of the editor says what the part does, in the detail page, with the
// kind chosen in the status bar; leaving clears both. A kind the cell may not change has no hint.
TEST_F(CellEditors, ThePointerOverEachPartOfTheEditorSaysWhatItDoes) {
  // Holds the latest description only. Entering must fill it and leaving must blank it, so the
  // order of the two hovers in the loop matters.
  std::pair<std::string, std::string> shown;
  frame->Bind(LVUserWx::description_event_type, [&](LVUserWx::DescriptionEvent& event_A) {
    shown = {event_A.detail(), event_A.status_text()};
  });
  // The event carries the part's id so that handlers bound by id match. The result is a copy taken
  // after the handlers have run.
  const auto hover = [&](wxWindow* part_A, wxEventType type_A) {
    wxMouseEvent pointer(type_A);
    pointer.SetId(part_A->GetId());
    send(part_A, pointer);
    return shown;
  };
  using Shown = std::pair<std::string, std::string>;
  const std::string role_hint = "Choose the element type by selecting a drop-down option with the "
                                "mouse; or press the UP and DOWN arrow keys.";
  const struct {
    LVUserLogic::BlockPolicyPtr policy;
    int part;
    Shown over;
  } cases[] = {
      {LVUserLogic::simple_term_policy(), XRCID("ID_ROLE_BOX"), {role_hint, "base"}},
      {LVUserLogic::anchor_word_policy(), XRCID("ID_ROLE_BOX"), {"", "specimen word"}},
      {LVUserLogic::simple_term_policy(),
       XRCID("ID_SPELLING_TEXT"),
       {"Edit cell here. Press ESC to cancel; ENTER to save changes.", "base"}},
      {LVUserLogic::simple_term_policy(),
       wxID_CANCEL,
       {"Press the Cancel cross-button to close without making changes.", "base"}},
      {LVUserLogic::simple_term_policy(),
       wxID_OK,
       {"Press the Okay tick-button to finish changes.", "base"}},
  };
  // For the fixed kind the detail is empty while the status bar still names the role, so that row
  // expects an empty hint with "specimen word", not an empty pair.
  for (const auto& [policy, part, over] : cases) {
    const Cell cell = make_cell(policy, LVCore::quick_term_as_written("act:B"));
    EditBlockOverlayWx* editor = open_editor(cell);
    ASSERT_NE(editor, nullptr);
    wxWindow* window = editor->FindWindow(part);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(hover(window, wxEVT_ENTER_WINDOW), over) << window->GetName();
    EXPECT_EQ(hover(window, wxEVT_LEAVE_WINDOW), Shown()) << window->GetName();
    // Ends the edit without a change, so that the double click of the next row opens its cell
    // directly.
    press_key(editor->spelling_field(), WXK_ESCAPE);
  }
}

TEST_F(CellEditors, AChangeThatFailsLeavesTheEditorOpenWithTheUsersText) {
  lvtest::RecordedBoxes boxes;
  const Cell cell = make_cell("act:B");
  // Makes each change fail as long as the connection lives; it is cut at the end of the test. The
  // exception leaves through the signal into the editor's code, which has to show it and stay
  // open.
  const boost::signals2::scoped_connection failing =
      signals->change_element.connect([](CellRef, const LVCore::Piece&, bool) {
        throw LVException::RuntimeError("Screen doesn't match current word sum.");
      });
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  editor->spelling_field()->ChangeValue("acts");
  press_key(editor->spelling_field(), WXK_RETURN);
  // Fatal, since the next line reads the first box.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Screen doesn't match current word sum.");
  EXPECT_TRUE(cell.panel->is_editing());
  EXPECT_EQ(editor->spelling_field()->GetValue(), "acts");

  // Escape does not try the change again, so it closes the editor and the number of boxes stays at
  // one.
  press_key(editor->spelling_field(), WXK_ESCAPE);
  EXPECT_FALSE(cell.panel->is_editing());
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The double click on the second cell meets an edit open in another one. An unchanged edit is
// closed silently; a changed one is put to the user, and the answer decides whether its change is
// raised. Either way this double click does not open the second cell.
TEST_F(CellEditors, EditingAnotherCellFirstSettlesTheOpenEdit) {
  const Cell first = make_cell("act:B");
  const Cell second = make_cell("ness:S");
  const Cell blank = make_cell(LVUserLogic::simple_term_policy(), LVCore::WordSumTerm());
  const std::string tail =
      " Press Okay to accept them; or Cancel to forget them.\n\n(Always press ENTER to finish "
      "your changes, as you may lose data otherwise.)";
  // The cells are made once and used by several rows. A kept change is raised and recorded here
  // but does not alter the cell, which is why the rows after "changed, kept" still start from act.
  const struct {
    const char* name;
    const Cell* cell;
    // Null leaves the field alone, while an empty text clears it. The two differ: the cleared
    // field counts as an unfinished change.
    const char* typed;
    int answer;
    std::string question;
    std::vector<std::string> changes;
  } cases[] = {
      {"unchanged: closed without a question", &first, nullptr, 0, "", {}},
      {"changed, kept",
       &first,
       "acts",
       kiv::user_message::ok,
       "There are unfinished changes for cell <acts>." + tail,
       {"change act:B to acts:B alone"}},
      {"changed, forgotten",
       &first,
       "acts",
       kiv::user_message::cancel,
       "There are unfinished changes for cell <acts>." + tail,
       {}},
      {"emptied: named by its old spelling",
       &first,
       "",
       kiv::user_message::cancel,
       "There are unfinished changes for cell <act>." + tail,
       {}},
      {"an empty cell",
       &blank,
       "",
       kiv::user_message::cancel,
       "There are unfinished changes to an empty cell." + tail,
       {}},
  };
  for (const auto& c : cases) {
    lvtest::RecordedBoxes boxes({c.answer});
    EditBlockOverlayWx* editor = open_editor(*c.cell);
    ASSERT_NE(editor, nullptr) << c.name;
    if (c.typed)
      editor->spelling_field()->ChangeValue(c.typed);
    // Clearing the field of an empty cell changes nothing, so Down moves the kind to give this
    // edit something unfinished to ask about.
    if (c.cell == &blank)
      press_key(editor->spelling_field(), WXK_DOWN);
    raised.clear();
    // Nothing is open after this, since the first edit has ended and the second has not begun. The
    // next row relies on it to open its own cell.
    EXPECT_EQ(open_editor(second), nullptr) << c.name << ": the other cell opens at the next try";
    EXPECT_FALSE(c.cell->panel->is_editing()) << c.name;
    EXPECT_EQ(changes(), c.changes) << c.name;
    if (c.question.empty()) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.name;
    } else {
      // Exactly one box must have been shown, and the check is fatal because the next lines read
      // it.
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes.boxes[0].caption, "Lorvane");
      EXPECT_EQ(boxes.boxes[0].text, c.question) << c.name;
    }
  }
}

TEST_F(CellEditors, AnUpdateOfTheCellClosesItsEditorWithoutAChange) {
  const Cell cell = make_cell("act:B");
  EditBlockOverlayWx* editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  editor->spelling_field()->ChangeValue("acts");
  // The new term arrives from the program while the user is typing. The text "acts" belonged to
  // the old element, so the editor must close and drop it rather than apply it to the new one.
  cell.block->set_term(LVCore::quick_term_as_written("re:P"));
  EXPECT_FALSE(cell.panel->is_editing());
  EXPECT_FALSE(overlay_control->is_open());
  // The body shows the new element with the join mark of a prefix, while the spelling field,
  // checked below, holds plain "re".
  EXPECT_EQ(cell.panel->body()->GetLabel(), "re-");
  EXPECT_TRUE(changes().empty());
  // The next double click opens the editor again, on the new element.
  editor = open_editor(cell);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->spelling_field()->GetValue(), "re");
}

// Answers the edit-cell dialog as a user would: sees it filled in, changes what act_A changes,
// and presses OK (or, when act_A answers so, Cancel).
class AnswerEditDialog : public wxExpectModalBase<EditBlockDialogWx, AnswerEditDialog> {
public:
  explicit AnswerEditDialog(std::function<int(EditBlockDialogWx&)> act_A)
      : act_M(std::move(act_A)) {}

protected:
  // Runs in place of the toolkit's modal loop, so it has to do by hand what the loop and the OK
  // button would do round the user's actions. Its return value is what the caller of ShowModal
  // gets.
  int OnInvoked(EditBlockDialogWx* dialog_A) const override {
    // Passes the data to the controls before the action runs, so the action finds the cell's
    // values in them.
    dialog_A->InitDialog();
    const int answer = act_M(*dialog_A);
    // The controls are read back for OK alone. After Cancel the typed text stays in the controls
    // and never reaches the data.
    if (answer == wxID_OK)
      dialog_A->TransferDataFromWindow();
    return answer;
  }

private:
  std::function<int(EditBlockDialogWx&)> act_M;
};

// Searches inside the given dialog because the in-place editor uses the same id for its own field.
// The result is null when the dialog has no such text field.
wxTextCtrl* spelling_field_of(EditBlockDialogWx& dialog_A) {
  return dynamic_cast<wxTextCtrl*>(dialog_A.FindWindow(XRCID("ID_SPELLING_TEXT")));
}

TEST_F(CellEditors, TheDialogChangesTheCellOnlyWhenTheUserSaysOK) {
  // The frame is the dialog's parent and destroys it with itself, so the test does not delete it.
  // One dialog serves all rows, which also shows that nothing is carried over from one edit to the
  // next.
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  const auto set_spelling = [](const char* text_A) {
    return [=](EditBlockDialogWx& dialog_A) {
      spelling_field_of(dialog_A)->ChangeValue(text_A);
      return int(wxID_OK);
    };
  };
  // Ticks the share box as well as typing. Whether a question follows depends on the spelling:
  // "acts" differs from "act" and asks, while typing "act" again does not.
  const auto share_and_spell = [](const char* text_A) {
    return [=](EditBlockDialogWx& dialog_A) {
      spelling_field_of(dialog_A)->ChangeValue(text_A);
      dialog_A.share_check()->SetValue(true);
      return int(wxID_OK);
    };
  };
  const std::string question =
      "You've changed the spelling of this element\nand chosen to share your changes with "
      "identical cells.\n\nIf you do, you will alter any other, linked elements,\nwhich in turn "
      "could affect existing word sums.\n\nDo you really want to share your changes?";
  const struct {
    const char* name;
    LVUserLogic::BlockPolicyPtr policy;
    const char* term;
    std::function<int(EditBlockDialogWx&)> act;
    // The replies to the questions, in order. In "not shared after all" the single No turns the
    // shared change into one for this cell alone; it does not drop the edit.
    std::deque<int> answers;
    std::vector<std::string> questions;
    std::vector<std::string> changes;
  } cases[] = {
      {"cancelled",
       LVUserLogic::simple_term_policy(),
       "act:B",
       [](EditBlockDialogWx& dialog_A) {
         spelling_field_of(dialog_A)->ChangeValue("acts");
         return int(wxID_CANCEL);
       },
       {},
       {},
       {}},
      {"a new spelling, not shared",
       LVUserLogic::simple_term_policy(),
       "act:B",
       set_spelling("acts"),
       {},
       {},
       {"change act:B to acts:B alone"}},
      {"shared after asking",
       LVUserLogic::simple_term_policy(),
       "act:B",
       share_and_spell("acts"),
       {kiv::user_message::yes},
       {question},
       {"change act:B to acts:B shared"}},
      {"not shared after all",
       LVUserLogic::simple_term_policy(),
       "act:B",
       share_and_spell("acts"),
       {kiv::user_message::no},
       {question},
       {"change act:B to acts:B alone"}},
      {"shared, spelling kept: nothing to ask",
       LVUserLogic::simple_term_policy(),
       "act:B",
       share_and_spell("act"),
       {},
       {},
       {"change act:B to act:B shared"}},
      {"a cell that always shares asks nothing",
       LVUserLogic::gallery_block_policy(),
       "act:B",
       set_spelling("acts"),
       {},
       {},
       {"change act:B to acts:B shared"}},
      {"a cell that may not change kind keeps it",
       LVUserLogic::anchor_word_policy(),
       "act:B",
       [](EditBlockDialogWx& dialog_A) {
         EXPECT_FALSE(dialog_A.role_page()->IsEnabled());
         // Sets the suffix from code, which works although the page is disabled. The expected
         // change still ends in :B, so the fixed kind is kept beyond the greying of the control.
         dynamic_cast<wxRadioBox*>(dialog_A.FindWindow(XRCID("ID_ROLE_RADIOS")))->SetSelection(4);
         spelling_field_of(dialog_A)->ChangeValue("acts");
         return int(wxID_OK);
       },
       {},
       {},
       {"change act:B to acts:B alone"}},
      {"a new kind",
       LVUserLogic::simple_term_policy(),
       "act:B",
       [](EditBlockDialogWx& dialog_A) {
         EXPECT_TRUE(dialog_A.role_page()->IsEnabled());
         auto* roles = dynamic_cast<wxRadioBox*>(dialog_A.FindWindow(XRCID("ID_ROLE_RADIOS")));
         // A base stands at 2 and the suffix at 4, counted from 0 for the unknown type as in the
         // list of the in-place editor.
         EXPECT_EQ(roles->GetSelection(), 2);
         roles->SetSelection(4);
         return int(wxID_OK);
       },
       {},
       {},
       {"change act:B to " + role_text("act", LVCore::suffix_kind) + " alone"}},
  };
  for (const auto& c : cases) {
    const Cell cell = make_cell(c.policy, LVCore::quick_term_as_written(c.term));
    lvtest::RecordedBoxes boxes(c.answers);
    raised.clear();
    wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
    // Fails the test if the menu command shows no dialog, or one that nothing here expects. The
    // recorded boxes go through another path and are compared below.
    wxTEST_DIALOG(send(cell.panel->body(), edit), AnswerEditDialog(c.act));
    EXPECT_EQ(changes(), c.changes) << c.name;
    std::vector<std::string> asked;
    for (const auto& box : boxes.boxes)
      asked.push_back(box.text);
    // Compares the whole list, so a missing question and one too many both fail the row.
    EXPECT_EQ(asked, c.questions) << c.name;
  }
  EXPECT_EQ(dialog->GetTitle(), "Edit Cell");
}

// Whether GTK itself shows the window, which the toolkit's own flag does not always say. GTK is
// in the process with the toolkit; the tests do not link it themselves.
bool gtk_shows(wxWindow* window_A) {
  using Visible = int (*)(void*);
  static const auto visible =
      reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
  // When the function cannot be found the answer is false, so the tests that expect visible pages
  // fail instead of calling a null pointer.
  return visible && visible(window_A->GetHandle()) != 0;
}

// Setting the value from code sends no event, so the tick is sent by hand with the new state in
// it. The fatal check leaves only this helper, not the test that called it.
void tick_more_properties(EditBlockDialogWx& dialog_A, bool on_A) {
  auto* more = dynamic_cast<wxCheckBox*>(dialog_A.FindWindow(XRCID("ID_EXPAND_BUTTON")));
  ASSERT_NE(more, nullptr);
  more->SetValue(on_A);
  wxCommandEvent ticked(wxEVT_CHECKBOX, more->GetId());
  ticked.SetInt(on_A);
  send(more, ticked);
}

// Whether GTK shows the tab of every page of book_A whole: a tab that does not fit is scrolled
// away, out of sight.
bool gtk_shows_every_tab(wxBookCtrlBase& book_A) {
  // Has to match GTK's own rectangle, four ints in this order, because GTK writes its answer
  // through the pointer.
  struct Allocation {
    int x, y, width, height;
  };
  using TabLabel = void* (*)(void*, void*);
  using Flag = int (*)(void*);
  using GetAllocation = void (*)(void*, Allocation*);
  static const auto tab_label =
      reinterpret_cast<TabLabel>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_tab_label"));
  static const auto child_visible =
      reinterpret_cast<Flag>(dlsym(RTLD_DEFAULT, "gtk_widget_get_child_visible"));
  static const auto mapped = reinterpret_cast<Flag>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  static const auto allocation =
      reinterpret_cast<GetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  // Without all four functions nothing can be measured, and the answer is false rather than a
  // pass.
  if (!tab_label || !child_visible || !mapped || !allocation)
    return false;
  Allocation book{};
  allocation(book_A.GetHandle(), &book);
  for (std::size_t page = 0; page < book_A.GetPageCount(); ++page) {
    void* label = tab_label(book_A.GetHandle(), book_A.GetPage(page)->GetHandle());
    if (!label || !child_visible(label) || !mapped(label))
      return false;
    Allocation tab{};
    allocation(label, &tab);
    // Looks at the left and right edges. In a book at 0 that is 300 wide, a tab at 250 that is 60
    // wide ends at 310, past the edge, and counts as cut off.
    if (tab.x < book.x || tab.x + tab.width > book.x + book.width)
      return false;
  }
  return true;
}

// GTK scrolls the tabs of a notebook that is too narrow for them: with more properties the dialog
// widens until all three tabs show whole, and takes its first size again with fewer.
TEST_F(CellEditors, TheDialogShowsEveryTabWhole) {
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  wxBookCtrlBase* book = dialog->property_book();
  ASSERT_NE(book, nullptr);
  dialog->InitDialog();
  dialog->Show();
  // Its inside: a window manager's frame round it is known only some time after it shows.
  const wxSize folded = dialog->GetClientSize();
  tick_more_properties(*dialog, true);
  EXPECT_EQ(book->GetPageCount(), 3u);
  // GTK places the tabs once the X server has the dialog's new size.
  bool shown = false;
  // Tries at most 200 times, with 5 ms of waiting in each round, so about a second plus the event
  // handling, and stops as soon as the tabs fit. The events must be let through in each round, or
  // the new size would never arrive.
  for (int round = 0; round < 200 && !shown; ++round) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
    shown = gtk_shows_every_tab(*book);
  }
  EXPECT_TRUE(shown) << dialog->GetSize().x << " pixels wide";
  tick_more_properties(*dialog, false);
  EXPECT_EQ(book->GetPageCount(), 1u);
  EXPECT_EQ(dialog->GetClientSize(), folded);
  // The dialog was shown without a modal loop, so nothing has closed it; this takes it away before
  // the next test.
  dialog->Destroy();
}

// The book follows the box as soon as it changes, without waiting for the toolkit's update query.
TEST_F(CellEditors, TheDialogShowsItsFurtherPagesOnlyWhenAskedTo) {
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  wxBookCtrlBase* book = dialog->property_book();
  ASSERT_NE(book, nullptr);
  auto* more = dynamic_cast<wxCheckBox*>(dialog->FindWindow(XRCID("ID_EXPAND_BUTTON")));
  ASSERT_NE(more, nullptr);
  const auto tick_more = [&](bool on_A) { tick_more_properties(*dialog, on_A); };
  // The tabs the user sees: GTK shows none for a page it hides.
  const auto tabs = [&] {
    // Asks GTK and not the book, since the point is what the user sees: a page can belong to the
    // book and yet be hidden.
    std::vector<std::string> texts;
    for (std::size_t page = 0; page < book->GetPageCount(); ++page) {
      if (gtk_shows(book->GetPage(page)))
        texts.push_back(book->GetPageText(page).utf8_string());
    }
    return texts;
  };
  const std::vector<std::string> first{"Element Type"};
  const std::vector<std::string> all{"Element Type", "Complexity", "Silent <e>"};

  // Each edit opens the dialog afresh; what the user chose in one edit shows in the next.
  const Cell cell = make_cell("act:B");
  // Runs the checks while the dialog is filled in and open, then answers OK, so that each edit
  // ends as a user would end it.
  const auto edit = [&](std::function<void()> act_A) {
    wxCommandEvent command(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
    wxTEST_DIALOG(send(cell.panel->body(), command), AnswerEditDialog([&](EditBlockDialogWx&) {
                    act_A();
                    return int(wxID_OK);
                  }));
  };
  edit([&] {
    EXPECT_EQ(tabs(), first);
    EXPECT_FALSE(more->GetValue());
    tick_more(true);
    EXPECT_EQ(tabs(), all);
    EXPECT_EQ(book->GetSelection(), 0);
    // Leaves the last page chosen. The next edit folds the book, and the selection must then be 0,
    // as the chosen page is gone from sight.
    book->SetSelection(2);
  });
  EXPECT_TRUE(dialog->expanded());
  edit([&] {
    EXPECT_EQ(tabs(), all) << "the flag carries to the next edit";
    EXPECT_TRUE(more->GetValue());
    tick_more(false);
    EXPECT_EQ(tabs(), first);
    EXPECT_EQ(book->GetSelection(), 0);
  });
  // A flag set from outside shows when the dialog opens.
  dialog->set_expanded(true);
  // The edit before this one ended with the box unticked, so the further pages and the tick seen
  // here can come only from the flag.
  edit([&] {
    EXPECT_EQ(tabs(), all);
    EXPECT_TRUE(more->GetValue());
  });
}

// Help from the modal dialog is modal over it: it can be read and closed, with its button or the
// Escape key, while the dialog waits, and leaves the dialog working. The dialog runs as the user
// meets it, in the toolkit's own modal loop; each step runs inside the loop of the window it works
// on.
TEST_F(CellEditors, HelpFromTheDialogClosesAndLeavesTheDialogWorking) {
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  // Goes through the toolkit's list of top-level windows. A help window that was closed but not
  // yet deleted is still in that list, so hidden ones are left out.
  const auto shown_help = [] {
    std::vector<HelpDialogWx*> shown;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* help = dynamic_cast<HelpDialogWx*>(window); help && help->IsShown())
        shown.push_back(help);
    return shown;
  };
  const struct {
    const char* name;
    std::function<void(HelpDialogWx&)> close;
  } ways[] = {
      {"Close", [](HelpDialogWx& help_A) { click(help_A.FindWindow(wxID_CLOSE)); }},
      {"Escape",
       [](HelpDialogWx& help_A) {
         // The toolkit's dialogs take Escape from the character hook event, sent to the dialog
         // itself, and not from an ordinary character event.
         wxKeyEvent escape(wxEVT_CHAR_HOOK);
         escape.m_keyCode = WXK_ESCAPE;
         send(&help_A, escape);
       }},
  };
  // The help pages of the run tree, as start-up gives them.
  dialog->set_help_folder(LV_RUN_DIR "/help");
  for (const auto& way : ways) {
    bool help_was_modal = false;
    // Runs inside the modal loop of the help window. It notes whether the help is modal before
    // closing it, since afterwards that can no longer be seen.
    const auto close_help = [&] {
      const std::vector<HelpDialogWx*> helps = shown_help();
      EXPECT_EQ(helps.size(), 1u) << way.name;
      for (HelpDialogWx* help : helps) {
        EXPECT_EQ(help->GetParent(), dialog);
        EXPECT_EQ(help->GetTitle(), "Editing a cell");
        help_was_modal = help->IsModal();
        way.close(*help);
        // A way of closing that does not work is reported and the loop is then ended by force;
        // otherwise the test would hang in it.
        if (help->IsModal()) {
          ADD_FAILURE() << way.name << " left the help open";
          help->EndModal(wxID_CANCEL);
        }
      }
    };
    const auto ask_for_help_then_edit = [&] {
      // Queued before the click because the click does not return until the help is closed. The
      // loop of the help window picks the call up and closes it from within.
      wxTheApp->CallAfter(close_help);
      click(dialog->FindWindow(wxID_HELP));
      EXPECT_TRUE(help_was_modal) << way.name << ": the help was out of reach of the user";
      EXPECT_TRUE(shown_help().empty()) << way.name;
      // Checked once the inner loop has ended: the dialog must still be in its own loop and accept
      // input again, so that the typing and the OK below work.
      EXPECT_TRUE(dialog->IsModal() && dialog->IsEnabled()) << way.name;
      spelling_field_of(*dialog)->ChangeValue("acts");
      click(dialog->FindWindow(wxID_OK));
    };

    const Cell cell = make_cell("act:B");
    raised.clear();
    // The same order as for the help: the steps are queued first, as sending the edit command
    // blocks until the dialog closes. The loops nest, edit outside and help inside, and unwind in
    // reverse.
    wxTheApp->CallAfter(ask_for_help_then_edit);
    wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
    send(cell.panel->body(), edit);
    EXPECT_EQ(changes(), std::vector<std::string>{"change act:B to acts:B alone"}) << way.name;
    // Destroyed top-level windows are deleted in idle time. Without this round a help that was
    // closed properly would still be found by the loop below.
    wxTheApp->ProcessIdle();
    for (wxWindow* window : wxTopLevelWindows)
      EXPECT_EQ(dynamic_cast<HelpDialogWx*>(window), nullptr) << way.name << ": a help is left";
  }
}

// OK asks the spelling what the change will ask it, while the dialog still holds it: a text that
// the change would refuse is refused there, in a box over the open dialog, and the dialog stays
// with the text to correct and the keyboard in it; corrected, OK makes the change. The dialog runs
// in the toolkit's own modal loop, OK clicked as the user clicks it.
TEST_F(CellEditors, TheDialogKeepsARefusedSpellingToCorrect) {
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  const struct {
    const char* name;
    const char* typed;
    const char* refusal;
  } cases[] = {
      {"a colon", "qui:llet", "A spelling can't contain a colon"},
      {"a direction override", "qui\u202Ellet", "A spelling can't contain U+202E"},
      {"a join mark that a base does not show", "quillet-",
       "A spelling can't begin or end with a hyphen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cell cell = make_cell("act:B");
    raised.clear();
    struct Shown {
      std::string text;
      bool over_open_dialog;
    };
    std::vector<Shown> boxes;
    // Used here to note, at the moment a box comes up, whether the dialog is still open behind it.
    // That cannot be told after the modal loop has ended.
    const LVUserWx::ScopedMessageBoxShower shower([&](const kiv::user_message_default& box_A) {
      boxes.push_back({box_A.text(), dialog->IsModal() && dialog->IsShown()});
      return int(kiv::user_message::ok);
    });
    // These are filled inside the modal loop and checked after it, when the dialog has closed.
    bool open_after_refusal = false;
    std::string text_after_refusal;
    bool keyboard_in_field = false;
    const auto refuse_then_correct = [&] {
      wxTextCtrl* field = spelling_field_of(*dialog);
      // The text is read as UTF-8 whatever the locale, so the direction override arrives as one
      // character.
      field->ChangeValue(wxString::FromUTF8(c.typed));
      // A click on OK takes the keyboard there.
      dialog->FindWindow(wxID_OK)->SetFocus();
      click(dialog->FindWindow(wxID_OK));
      open_after_refusal = dialog->IsModal();
      text_after_refusal = field->GetValue().utf8_string();
      // Lets a focus change that was put off until after the box take place before the focus is
      // read.
      wxTheApp->ProcessPendingEvents();
      keyboard_in_field = wxWindow::FindFocus() == field;
      field->ChangeValue("quillet");
      click(dialog->FindWindow(wxID_OK));
      // Reached when even the corrected text was refused. Ending the loop turns that into failed
      // checks instead of a test that never returns.
      if (dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(refuse_then_correct);
    wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
    send(cell.panel->body(), edit);
    EXPECT_TRUE(open_after_refusal);
    EXPECT_EQ(text_after_refusal, c.typed);
    EXPECT_TRUE(keyboard_in_field);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0].text, testing::HasSubstr(c.refusal));
    EXPECT_TRUE(boxes[0].over_open_dialog);
    // One change in all, from act straight to quillet: the refused attempt raised nothing.
    EXPECT_EQ(changes(), std::vector<std::string>{"change act:B to quillet:B alone"});
  }
}

// OK reads a typed join mark by the element type chosen beside the spelling, not yet taken from
// the dialog: a prefix typed as the cells show it is taken, without a word.
TEST_F(CellEditors, TheDialogReadsAJoinMarkByTheTypeChosenBesideIt) {
  // With the base type "con-" would be refused, as "quillet-" is in the test above. Here the
  // prefix is chosen before OK, so the hyphen is read as the prefix's join mark and the change
  // carries plain "con".
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  const Cell cell = make_cell("act:B");
  raised.clear();
  lvtest::RecordedBoxes boxes;
  wxTheApp->CallAfter([&] {
    spelling_field_of(*dialog)->ChangeValue("con-");
    // The kind serves directly as the position in the radio box, so the two orders must agree.
    dynamic_cast<wxRadioBox*>(dialog->FindWindow(XRCID("ID_ROLE_RADIOS")))
        ->SetSelection(LVCore::prefix_kind);
    click(dialog->FindWindow(wxID_OK));
    if (dialog->IsModal())
      dialog->EndModal(wxID_CANCEL);
  });
  wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
  send(cell.panel->body(), edit);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(changes(), std::vector<std::string>{"change act:B to " +
                                                role_text("con", LVCore::prefix_kind) + " alone"});
}

// Without the layout archive the editors say what is missing, and still open and close.
using EditorsWithoutLayouts = EditorBench;

TEST_F(EditorsWithoutLayouts, SayWhatIsMissingAndStillOpenAndClose) {
  // Set up before the editors are made, so the messages of their creation are recorded.
  lvtest::RecordedLog log;
  const lvtest::RecordedLog::Line missing{
      wxLOG_Error,
      "Lorvane could not find the layout of a window: the file \"XRCandImages.zip\" in the "
      "program folder is missing or damaged. Re-installing "
      "Lorvane should help."};

  const Cell cell = make_cell("act:B");
  ASSERT_NE(open_editor(cell), nullptr);
  // The editor exists but has no controls inside, so code that uses its parts must allow for null.
  EXPECT_EQ(cell.panel->get_overlay()->role_box(), nullptr);
  // The toolkit reports the missing layout in its own words first.
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), missing), log.lines.end());
  // Sent to the editor itself, as there is no spelling field to take the key.
  press_key(cell.panel->get_overlay(), WXK_ESCAPE);
  EXPECT_FALSE(cell.panel->is_editing());

  // Emptied so that the message found next is the dialog's own and not the one left by the
  // in-place editor.
  log.lines.clear();
  auto* dialog = new EditBlockDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), missing), log.lines.end());
  const auto control = LVUserWx::EditBlockDialogControlWx::create(dialog_model, dialog);
  raised.clear();
  wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
  wxTEST_DIALOG(send(cell.panel->body(), edit),
                AnswerEditDialog([](EditBlockDialogWx&) { return int(wxID_CANCEL); }));
  // Compares the full record this time: the request to edit reached the program and the cancelled
  // dialog added nothing to it.
  EXPECT_EQ(raised, std::vector<std::string>{"edit act:B"});
}

} // namespace

} // namespace lvtest_file::cell_editor_test
