// The main frame's commands as the user gives them, travelling the program's whole wiring to the
// session: the word family and word matrix commands, the word sum page's buttons, and the message
// log with the lines that the user's commands write to it.
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace lvtest_file::frame_commands_test {

namespace {

using kiv::user_message;
using lvtest::DialogAnswers;
using testing::HasSubstr;

class FrameCommands : public lvtest::MainWindowControlTest {
protected:
  // The active word sum becomes sum_A as the user's typing into its cells makes it.
  void type_word_sum(const LVCore::WordSum& sum_A) {
    const auto& word_sum = state().current_word_sum();
    window->session_manager()->execute(LVSession::make_word_sum_edit(word_sum, *word_sum, sum_A));
    settle();
  }
  void type_word_sum(const char* sum_A) { type_word_sum(LVCore::quick_word_sum(sum_A)); }
  void post(const char* id_A, int checked_A = 0, wxEventType type_A = wxEVT_MENU) {
    wxCommandEvent event(type_A, XRCID(id_A));
    event.SetInt(checked_A);
    frame->GetEventHandler()->AddPendingEvent(event);
    settle();
  }
  wxSimpleHtmlListBox& family_list() const { return *frame->widgets().word_family_list; }

  // Hidden, or going at the next idle time: a closed help is hidden at once only while another
  // window shows, as the main window does in the program.
  static bool is_closed(wxWindow* window_A) {
    return !window_A->IsShown() || wxTheApp->IsScheduledForDestruction(window_A);
  }
  // The print preview that is open; null without one.
  static wxPreviewFrame* preview() {
    wxPreviewFrame* shown = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* found = dynamic_cast<wxPreviewFrame*>(window); found && !is_closed(found))
        shown = found;
    return shown;
  }
  // The help dialog open over parent_A, as a click on its Help asks for it; null without one.
  static HelpDialogWx* shown_help(wxWindow* parent_A) {
    for (wxWindow* child : parent_A->GetChildren())
      if (auto* help = dynamic_cast<HelpDialogWx*>(child); help && !is_closed(help))
        return help;
    return nullptr;
  }
  static void click(wxWindow* dialog_A, wxWindowID id_A) {
    wxWindow* button = dialog_A->FindWindow(id_A);
    ASSERT_NE(button, nullptr) << id_A;
    wxCommandEvent event(wxEVT_BUTTON, id_A);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }

  // The targets of the family's sums, in the family's order.
  std::string family() const {
    std::string targets;
    for (const LVCore::WordSum& sum : state().word_family()->word_sums())
      targets += (targets.empty() ? "" : " ") + sum.result()->piece().lemma_form();
    return targets;
  }
  std::string active_target() const {
    return state().current_word_sum()->result()->piece().lemma_form();
  }
};

// An investigation of <act>: the specimen word, and three sums built around the working element
// and posted to the family, which the automatic word matrix follows.
class FamilyAndMatrix : public FrameCommands {
protected:
  void SetUp() override {
    FrameCommands::SetUp();
    DialogAnswers specimen({"react"});
    lvtest::RecordedBoxes boxes;
    post("ID_EDIT_SPECIMEN_ITEM");
    state().pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    for (const auto& [before, after, target] : {std::tuple{"re:P", "", "react:B"},
                                                {"", "ion:S", "action:B"},
                                                {"", "ive:S", "active:B"}}) {
      type_word_sum(around_working_element(before, after, target));
      post("ID_POST_WORD_SUM");
    }
    ASSERT_TRUE(boxes.boxes.empty());
    type_word_sum(around_working_element("en:P", "", "enact:B"));
  }

  // The word sum of the element before the working element, the working element itself and the
  // element after it, without the empty ones.
  LVCore::WordSum around_working_element(const std::string& before_A, const std::string& after_A,
                                         const char* target_A) const {
    std::list<LVCore::WordSumTerm> terms;
    if (!before_A.empty())
      terms.emplace_back(LVCore::quick_piece(before_A));
    terms.emplace_back(state().pivot_element());
    if (!after_A.empty())
      terms.emplace_back(LVCore::quick_piece(after_A));
    return LVCore::WordSum(terms,
                           std::make_shared<LVCore::LexicalPiece>(LVCore::quick_piece(target_A)));
  }
};

// What a command does from a starting state: to the family, the word matrix (its shape), the
// family list's selection and the active word sum.
struct FamilyCommand {
  const char* name;
  // The starting state: the matrix follows the family or the user's hand; a command run first;
  // the sum selected in the family list.
  bool automatic;
  const char* first;
  int selection;
  // The command, with the event of its menu item (a double click on a sum when it is the list's).
  const char* command;
  // Afterwards.
  const char* family;
  const char* matrix;
  int selection_after;
  const char* active;
};

std::ostream& operator<<(std::ostream& out_A, const FamilyCommand& command_A) {
  return out_A << command_A.name;
}

class FamilyAndMatrixCommands : public FamilyAndMatrix,
                                public testing::WithParamInterface<FamilyCommand> {};

TEST_P(FamilyAndMatrixCommands, ReachTheSessionFromTheFrame) {
  const FamilyCommand& c = GetParam();
  lvtest::RecordedBoxes boxes;
  if (!c.automatic)
    post("ID_AUTOMATE_MATRIX", 0, wxEVT_CHECKBOX);
  if (*c.first)
    post(c.first);
  family_list().SetSelection(c.selection);
  // The command as the toolkit delivers it; the selection as its handler leaves it, before the
  // refresh that the change asks for rebuilds the list.
  const std::string command = c.command;
  if (command == "double click") {
    wxCommandEvent double_click(wxEVT_LISTBOX_DCLICK, family_list().GetId());
    double_click.SetInt(c.selection);
    double_click.SetEventObject(&family_list());
    family_list().GetEventHandler()->ProcessEvent(double_click);
  } else {
    this->command(XRCID(c.command));
  }
  EXPECT_EQ(family_list().GetSelection(), c.selection_after);
  settle();
  EXPECT_EQ(family(), c.family);
  EXPECT_EQ(state().word_matrix()->to_text(), c.matrix);
  EXPECT_EQ(active_target(), c.active);
  EXPECT_EQ(boxes.boxes.size(), c.automatic ? 0u : 1u) << "only the automatic matrix's switch";
}

constexpr int none = wxNOT_FOUND;

INSTANTIATE_TEST_SUITE_P(
    Frame, FamilyAndMatrixCommands,
    testing::Values(
        // The family: a copy keeps the sum in the family, a move takes it out; every command but
        // Copy leaves nothing selected. The matrix's shape "()1=2()" is <re> before <act> and
        // <ion> and <ive> in one box after it; the automatic matrix follows the family, the
        // matrix by hand stays. A sum that replaces a family sum leaves, as a posted one does.
        FamilyCommand{"Copy", true, "", 1, "ID_COPY_WORD_SUM", "action active react", "()1=2()", 1,
                      "active"},
        FamilyCommand{"DoubleClick", true, "", 1, "double click", "action active react", "()1=2()",
                      none, "active"},
        FamilyCommand{"Edit", true, "", 1, "ID_EDIT_FAMILY_MEMBER", "action react", "()1=1()", none,
                      "active"},
        FamilyCommand{"EditByHand", false, "", 1, "ID_EDIT_FAMILY_MEMBER", "action react",
                      "()1=2()", none, "active"},
        FamilyCommand{"Replace", true, "", 1, "ID_REPLACE_FAMILY_MEMBER", "action enact react",
                      "()2=1()", none, ""},
        FamilyCommand{"Remove", true, "", 1, "ID_REMOVE_FAMILY_MEMBER", "action react", "()1=1()",
                      none, "enact"},
        FamilyCommand{"RemoveByHand", false, "", 1, "ID_REMOVE_FAMILY_MEMBER", "action react",
                      "()1=2()", none, "enact"},
        FamilyCommand{"RemoveAll", true, "", 1, "ID_REMOVE_FAMILY_ALL", "", "=", none, "enact"},
        FamilyCommand{"EditWithoutSelection", true, "", none, "ID_EDIT_FAMILY_MEMBER",
                      "action active react", "()1=2()", none, "enact"},
        FamilyCommand{"RemoveWithoutSelection", true, "", none, "ID_REMOVE_FAMILY_MEMBER",
                      "action active react", "()1=2()", none, "enact"},
        // The matrix by hand.
        FamilyCommand{"Expand", false, "", none, "ID_EXPAND_MATRIX", "action active react",
                      "()1=1()1()", none, "enact"},
        FamilyCommand{"Simplify", false, "ID_EXPAND_MATRIX", none, "ID_SIMPLIFY_MATRIX",
                      "action active react", "()1=2()", none, "enact"},
        FamilyCommand{"Clear", false, "", none, "ID_CLEAR_MATRIX", "action active react", "=", none,
                      "enact"},
        FamilyCommand{"AddWordSum", false, "", none, "ID_ADD_TO_MATRIX", "action active react",
                      "()2=2()", none, "enact"},
        FamilyCommand{"UpdateFromFamily", false, "ID_CLEAR_MATRIX", none, "ID_UPDATE_MATRIX",
                      "action active react", "()1=2()", none, "enact"},
        // The active word sum.
        FamilyCommand{"ClearWordSum", true, "", none, "ID_CLEAR_WORD_SUM", "action active react",
                      "()1=2()", none, ""}),
    [](const auto& info_A) { return std::string(info_A.param.name); });

// Inspect Word Sum and the Ideas Probe item open the probe on their pages: the inspection of the
// active word sum, and the question that starts every other way.
TEST_F(FamilyAndMatrix, TheProbeOpensOnThePageOfTheCommand) {
  ProbeDialogWx* probe = toolkit->probe_dialog_graphic();
  const struct {
    const char* command;
    const char* page;
  } cases[] = {
      {"ID_CHECK_WORD_SUM", "Use this to help to check your word sum."},
      {"ID_CHECK_WORD_SUM", "en  +  act  -->  enact"},
      {"ID_VIEW_PROBE_ITEM", "What would you like to do next?"},
  };
  for (const auto& [command, page] : cases) {
    probe->Hide();
    post(command);
    EXPECT_TRUE(probe->IsShown()) << command;
    EXPECT_THAT(probe->page_html()->ToText().utf8_string(), HasSubstr(page)) << command;
  }
  probe->Hide();
}

// The word sum page offers Check only for a sum of the user's own that is not yet very likely, and
// the warning button only while Quillo finds no refinement of the sum; the warning says what to
// mend first.
TEST_F(FrameCommands, TheWordSumPageOffersCheckAndTheWarningAsTheSumNeeds) {
  const std::string not_formed = "Your word sum isn't properly formed yet.\n\n";
  const std::string joins = not_formed + "Check your joins and check that the word sum elements "
                                         "add up to the target word.";
  const std::string order = not_formed + "Remove or fill-in any blank cells.\n\nMake sure that "
                                         "any prefix, base or suffix elements are in the right "
                                         "order.";
  const struct {
    const char* sum;
    bool check;
    std::optional<std::string> warning;
  } cases[] = {
      {nullptr, false, order},
      {"re:P + act:B -> react:B", false, std::nullopt},
      {"black:B + bird:B -> blackbird:B", true, std::nullopt},
      {"re:P + act:B -> ract:B", true, joins},
      {"ing:S + hope:B -> hoping:B", true, order},
  };
  const MainWindowWidgets& page = frame->widgets();
  for (const auto& [sum, check, warning] : cases) {
    const char* name = sum ? sum : "the initial sum";
    if (sum)
      type_word_sum(sum);
    EXPECT_EQ(page.check_word_sum->IsShown(), check) << name;
    EXPECT_TRUE(page.post_word_sum->IsShown()) << name;
    EXPECT_EQ(page.warning_button->IsShown(), warning.has_value()) << name;
    lvtest::RecordedBoxes boxes;
    command(XRCID("ID_WARNING_BUTTON"), wxEVT_BUTTON);
    ASSERT_EQ(boxes.boxes.size(), 1u) << name;
    EXPECT_EQ(boxes.boxes[0].text, warning.value_or("")) << name;
  }
}

// Post stands in one place on the word sum page whether Check beside it shows or not, so that a
// click aimed at it lands on it and not on Check, nor on nothing.
TEST_F(FrameCommands, PostStandsWhereItStoodAsCheckComesAndGoes) {
  const MainWindowWidgets& page = frame->widgets();
  std::optional<wxPoint> post_at;
  for (const char* sum :
       {"re:P + act:B -> react:B", "black:B + bird:B -> blackbird:B", "re:P + act:B -> react:B"}) {
    type_word_sum(sum);
    page.post_word_sum->GetParent()->Layout();
    const wxPoint at = page.post_word_sum->GetPosition();
    if (!post_at)
      post_at = at;
    EXPECT_EQ(at, *post_at) << sum << ", Check shown: " << page.check_word_sum->IsShown();
  }
}

// The text of the message log window as it shows it, without the time of each line.
std::string log_window_text(wxLogWindow& log_A) {
  std::string text;
  for (const wxWindow* child : log_A.GetFrame()->GetChildren())
    if (auto* lines = dynamic_cast<const wxTextCtrl*>(child))
      text += lines->GetValue().utf8_string();
  return text;
}

// The message log window is made hidden at start with its three opening lines, and View > Messages
// shows it with every line written since.
TEST_F(FrameCommands, TheMessageLogShowsEveryLineSinceStartWhenAskedFor) {
  auto* log = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->GetFrame()->GetTitle(), "Message Log");
  EXPECT_FALSE(log->GetFrame()->IsShown());
  {
    DialogAnswers answers({"Jo"});
    post("ID_SIGN_ON_ITEM");
  }
  post("ID_VIEW_MESSAGES");
  EXPECT_TRUE(log->GetFrame()->IsShown());
  const std::string text = log_window_text(*log);
  std::vector<std::size_t> places;
  for (const char* line :
       {"This window shows all recorded program run messages.",
        "It can be especially useful if the program fails.",
        "It doesn't record personal information but may show file names.", "  Sign on as 'Jo'."})
    places.push_back(text.find(line));
  EXPECT_THAT(places, testing::Not(testing::Contains(std::string::npos))) << text;
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << text;
  log->GetFrame()->Hide();
}

// The log window's Save As item, as the user picks it in the window's own menu.
void pick_save_as(wxFrame& log_frame_A) {
  int save_as = wxID_NONE;
  const wxMenuBar& menus = *log_frame_A.GetMenuBar();
  for (std::size_t menu = 0; menu < menus.GetMenuCount(); ++menu)
    for (const wxMenuItem* item : menus.GetMenu(menu)->GetMenuItems())
      if (item->GetItemLabelText().StartsWith("Save As"))
        save_as = item->GetId();
  ASSERT_NE(save_as, wxID_NONE);
  wxCommandEvent picked(wxEVT_MENU, save_as);
  picked.SetEventObject(&log_frame_A);
  log_frame_A.GetEventHandler()->ProcessEvent(picked);
}

// The message log is saved where the user's files are, as the other choosers start, through a
// chooser that saves (a name to type, a question before a file is replaced), every line whole; a
// save that fails says why, whole, in a box.
TEST_F(FrameCommands, TheMessageLogIsSavedInTheUsersFoldersAndAFailureIsShownWhole) {
  const lvtest::TemporaryFolder home;
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  lvtest::Environment environment;
  environment.set("HOME", home.path().c_str());
  environment.set("XDG_CONFIG_HOME", nullptr);
  wxFrame& log_frame = *dynamic_cast<wxLogWindow&>(*wxLog::GetActiveTarget()).GetFrame();

  const std::string saved = (home / "Documents" / "messages.txt").string();
  wxLogMessage("The last line.");
  {
    DialogAnswers answers({saved});
    pick_save_as(log_frame);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, "Save Message Log");
    EXPECT_EQ(answers.asked[0].folder, (home / "Documents").string());
    EXPECT_TRUE(answers.asked[0].save);
  }
  std::ifstream written(saved, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(written), {});
  EXPECT_THAT(text, HasSubstr("This window shows all recorded program run messages.\n"));
  EXPECT_THAT(text, testing::EndsWith("The last line.\n"));

  const std::string unwritable = (home / "missing" / "messages.txt").string();
  lvtest::RecordedBoxes boxes;
  DialogAnswers answers({unwritable});
  pick_save_as(log_frame);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Lorvane Error");
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr(unwritable));
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr("no such file or directory"));
}

// Each of the user's commands writes its line to the message log before it does its work, also
// when the user then calls the work off; a save says what came of it.
TEST_F(FrameCommands, TheUsersCommandsWriteTheirLinesToTheMessageLog) {
  lvtest::TemporaryFolder folder;
  const std::string saved = (folder / "jo.xlv").string();
  const struct {
    const char* command;
    std::deque<std::optional<std::string>> answers;
    std::string line;
  } cases[] = {
      {"ID_SIGN_ON_ITEM", {"Jo"}, "Sign on as 'Jo'."},
      {"wxID_SAVE", {std::nullopt}, "Session not saved: cancelled."},
      {"wxID_SAVEAS", {saved}, "Session saved to \"" + saved + "\"."},
      {"ID_SAVE_COPY", {saved}, "Copy of the session saved to \"" + saved + "\"."},
      {"wxID_OPEN", {saved}, "Load file \"" + saved + "\"."},
      {"ID_EDIT_SPECIMEN_ITEM", {"react"}, "Edit Specimen Word to 'react'."},
      {"ID_VIEW_PROBE_ITEM", {}, "View ideas probe."},
      {"ID_EXPORT_FINDINGS_ITEM", {std::nullopt}, "Save findings log to file."},
      {"wxID_NEW", {}, "Start new session."},
      {"ID_SIGN_ON_ITEM", {"Ann"}, "Sign on as 'Ann'."},
      {"ID_SIGN_OFF_ITEM", {}, "Sign off."},
  };
  for (const auto& [command, answers, line] : cases) {
    lvtest::RecordedLog log;
    lvtest::RecordedBoxes boxes({user_message::no});
    DialogAnswers dialogs(answers);
    post(command);
    EXPECT_THAT(log.lines, testing::Contains(lvtest::RecordedLog::Line{wxLOG_Message, "  " + line}))
        << command;
  }
  toolkit->probe_dialog_graphic()->Hide();
}

// A key closes the window that has the keyboard, as on the rest of the desktop, and only that
// one: the probe stays open under the help it asked for.
TEST_F(FrameCommands, EscapeClosesTheWindowThatHasTheKeyboard) {
  ProbeDialogWx* probe = toolkit->probe_dialog_graphic();
  auto* log = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
  ASSERT_NE(log, nullptr);
  enum Window { help, message_log, probe_help };
  // The window, and its control that has the keyboard.
  const auto open = [&](Window window_A) -> std::pair<wxWindow*, wxWindow*> {
    switch (window_A) {
    case help: {
      post("wxID_HELP");
      HelpDialogWx* dialog = shown_help(frame);
      return {dialog, dialog ? dialog->html_window() : nullptr};
    }
    case message_log:
      post("ID_VIEW_MESSAGES");
      for (wxWindow* child : log->GetFrame()->GetChildren())
        if (dynamic_cast<wxTextCtrl*>(child))
          return {log->GetFrame(), child};
      return {log->GetFrame(), nullptr};
    case probe_help: {
      post("ID_VIEW_PROBE_ITEM");
      click(probe, wxID_HELP);
      HelpDialogWx* dialog = shown_help(probe);
      return {dialog, dialog ? dialog->html_window() : nullptr};
    }
    }
    return {};
  };
  const struct {
    const char* name;
    Window window;
    int key;
    bool control;
    bool closes;
  } cases[] = {
      {"Escape on Help", help, WXK_ESCAPE, false, true},
      {"Ctrl+W on Help", help, 'W', true, true},
      {"W on Help", help, 'W', false, false},
      {"Escape on the Message Log", message_log, WXK_ESCAPE, false, true},
      {"Escape on the probe's Help", probe_help, WXK_ESCAPE, false, true},
  };
  for (const auto& c : cases) {
    const auto [window, keyboard] = open(c.window);
    ASSERT_NE(keyboard, nullptr) << c.name;
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = c.key;
    key.SetControlDown(c.control);
    key.SetEventObject(keyboard);
    keyboard->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(is_closed(window), c.closes) << c.name;
    if (c.window == probe_help) {
      EXPECT_TRUE(probe->IsShown()) << c.name;
    }
    window->Close(true);
    probe->Hide();
  }
}

// The preview holds every other window of the program: it takes the keyboard from the main
// window, where Escape would go unheard. The keys are typed as the user types them, and the
// preview opened from the File menu with them, as a window manager sees a user open it.
TEST_F(FrameCommands, EscapeClosesThePrintPreview) {
  frame->Show();
  lvtest::give_keyboard(*frame);
  lvtest::type_key('F', wxMOD_ALT);
  lvtest::type_key('V');
  ASSERT_TRUE(lvtest::run_until([&] { return preview() != nullptr; }));
  lvtest::type_key(WXK_ESCAPE);
  EXPECT_TRUE(lvtest::run_until([&] { return preview() == nullptr; }));
  if (wxPreviewFrame* left = preview())
    left->Close(true);
}

// The preview opens whole and centred within the work area of its display, here one smaller than
// its page asks for, and it is on the screen as soon as Preview returns, with the keyboard. It
// opens before any other window that a window manager decorates: the toolkit does not know the
// size of the decorations yet, and GTK, left to wait until the manager tells it, opened the preview
// without the keyboard. tests/program/window_manager_test.sh runs this once more under a window
// manager.
TEST_F(FrameCommands, ThePrintPreviewOpensWithinASmallWorkAreaOnScreenWithTheKeyboard) {
  const wxRect area(0, 27, 800, 573);
  const LVUserWx::ScopedWorkArea small(area);
  command(wxID_PREVIEW);
  wxPreviewFrame* opened = preview();
  ASSERT_NE(opened, nullptr);
  static const auto gtk_visible = lvtest::gtk::entry<int (*)(void*)>("gtk_widget_get_visible");
  ASSERT_NE(gtk_visible, nullptr);
  EXPECT_TRUE(gtk_visible(opened->GetHandle())) << "not on the screen";
  const wxRect placed = opened->GetRect();
  EXPECT_TRUE(area.Contains(placed))
      << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
  EXPECT_NEAR(placed.GetLeft() - area.GetLeft(), area.GetRight() - placed.GetRight(), 1);
  EXPECT_NEAR(placed.GetTop() - area.GetTop(), area.GetBottom() - placed.GetBottom(), 1);
  EXPECT_TRUE(lvtest::run_until([&] { return opened->IsActive(); })) << "without the keyboard";
  lvtest::type_key(WXK_ESCAPE);
  EXPECT_TRUE(lvtest::run_until([&] { return preview() == nullptr; }));
  if (wxPreviewFrame* left = preview())
    left->Close(true);
}

// Shown, the Message Log takes the keyboard from the main window, also where no window manager
// hands it over: Escape then closes the log, not the main window.
TEST_F(FrameCommands, TheShownMessageLogTakesTheKeyboard) {
  frame->Show();
  frame->widgets().notes_text->SetFocus();
  wxFrame* log = dynamic_cast<wxLogWindow&>(*wxLog::GetActiveTarget()).GetFrame();
  post("ID_VIEW_MESSAGES");
  // The display moves the keyboard in its own time.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!LVUserWx::is_window_within(wxWindow::FindFocus(), log) &&
         std::chrono::steady_clock::now() < give_up) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  wxWindow* keyboard = wxWindow::FindFocus();
  ASSERT_TRUE(LVUserWx::is_window_within(keyboard, log));
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(keyboard);
  keyboard->GetEventHandler()->ProcessEvent(escape);
  EXPECT_TRUE(is_closed(log));
  EXPECT_TRUE(frame->IsShown());
}

// Help about the probe goes with the probe.
TEST_F(FrameCommands, HelpOpenedFromTheProbeClosesWithTheProbe) {
  ProbeDialogWx* probe = toolkit->probe_dialog_graphic();
  post("ID_VIEW_PROBE_ITEM");
  click(probe, wxID_HELP);
  HelpDialogWx* help = shown_help(probe);
  ASSERT_NE(help, nullptr);
  click(probe, wxID_CANCEL);
  EXPECT_FALSE(probe->IsShown());
  EXPECT_TRUE(is_closed(help));
}

} // namespace

} // namespace lvtest_file::frame_commands_test
