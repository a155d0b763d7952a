// Start-up from the main frame on: the contexts built around it, then the session started, with
// every box start-up shows answered and kept.
#include "kiv/replace_file.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/CommandLine.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/EditBlockDialogWx.h"
#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/UserWxContext.h"
#include "tests/support/environment.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/support/working_folder.h"
#include "tests/userwx/app_arguments.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lvtest_file::app_start_up_test {

namespace {

namespace fs = std::filesystem;
using LVUserWx::LorvaneAppControlWx;

struct Box {
  std::string caption;
  std::string text;
  long style;
  bool operator==(const Box&) const = default;
};

// Answers every message box with OK, as a user can only do with a start-up box, and keeps it.
// While a box is open, its modal loop goes on asking the windows for their items' states: the
// test runs while_open as such a cycle.
class BoxRecorder : public wxModalDialogHook {
public:
  explicit BoxRecorder(std::function<void()> while_open_A = {})
      : while_open_M(std::move(while_open_A)) {
    Register();
  }
  ~BoxRecorder() override { Unregister(); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<Box> boxes;

protected:
  int Enter(wxDialog* dialog_A) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog_A);
    if (!box) {
      ADD_FAILURE() << "start-up showed a dialog that is not a message box";
      return wxID_CANCEL;
    }
    boxes.push_back({box->GetCaption().utf8_string(), box->GetMessage().utf8_string(),
                     box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK)});
    if (while_open_M)
      while_open_M();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

private:
  std::function<void()> while_open_M;
};

// The message log window that start-up makes becomes the toolkit's log; the tests' own log comes
// back afterwards.
class KeepsTestLog {
public:
  KeepsTestLog() : before_M(wxLog::GetActiveTarget()) {}
  ~KeepsTestLog() {
    if (auto* window = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
        window && window != before_M)
      delete window;
  }
  KeepsTestLog(const KeepsTestLog&) = delete;
  KeepsTestLog& operator=(const KeepsTestLog&) = delete;

private:
  wxLog* before_M;
};

// What a start-up left: its verdict, the boxes it showed, and what the window shows.
struct Outcome {
  bool runs = false;
  std::vector<Box> boxes;
  bool has_contexts = false;
  std::string title;
  std::string word_table;
  std::string welcome;
  // The names of the panes shown, in the docking manager's order.
  std::vector<std::string> panes;
  // The user configuration file the program reads and writes.
  std::string configuration_file;
  // What a change of the settings after start-up gives: "" when it is kept, else its failure.
  std::string settings_change;
  // The working folder once start-up is over.
  fs::path working_folder;
  // The HTML views whose pages find the help's pictures, by their names.
  std::vector<std::string> views_with_pictures;
  // What the toolkit's log was given.
  std::vector<lvtest::RecordedLog::Line> log;
};

class AppStartUp : public testing::Test {
protected:
  static void SetUpTestSuite() {
    layouts = std::make_unique<lvtest::ProgramLayouts>();
    ASSERT_TRUE(layouts->loaded());
  }
  static void TearDownTestSuite() { layouts.reset(); }

  AppStartUp() {
    environment.set("HOME", (folder / "home").string().c_str());
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("LORVANE_DIR", LV_RUN_DIR "/bin");
    fs::create_directories(folder / "words");
  }

  // Start-up with the given arguments, from the main frame on, started in the test's folder; the
  // frame then goes before the controller, as at the program's exit. While a box is open, every
  // cell of the frame is asked for its items' states, as the box's modal loop asks the focused one.
  // With change_settings_A a setting is changed once start-up is over.
  Outcome start(const std::vector<std::string>& arguments_A, bool change_settings_A = false) {
    lvtest::ScopedArguments arguments(arguments_A);
    lvtest::WorkingFolder in_start(folder.path());
    Outcome outcome;
    KeepsTestLog keeps_log;
    MainWindowWx* frame = nullptr;
    BoxRecorder recorder([&] {
      if (frame)
        ask_cells_for_their_items(frame);
    });
    {
      LorvaneAppControlWx control(wxTheApp);
      frame = new MainWindowWx(nullptr, 10000, "Lorvane", wxDefaultPosition, wxSize(800, 720),
                               wxDEFAULT_FRAME_STYLE);
      outcome.runs = control.connect_contexts(frame) && control.start_session();
      outcome.working_folder = fs::current_path();
      outcome.has_contexts = control.user_logic_context() && control.toolkit_context();
      if (outcome.has_contexts)
        for (const auto& [name, view] :
             {std::pair{"welcome", frame->widgets().welcome_html},
              std::pair{"guide bar", frame->widgets().guide_bar_html},
              std::pair{"probe", control.toolkit_context()->probe_dialog_graphic()->page_html()}})
          if (const std::unique_ptr<wxFSFile> picture(
                  view->GetParser()->GetFS()->OpenFile("quillo-32.png"));
              picture)
            outcome.views_with_pictures.push_back(name);
      if (outcome.has_contexts) {
        const auto configuration = control.user_logic_context()->user_configuration();
        outcome.configuration_file = configuration->pathname();
        try {
          if (change_settings_A)
            configuration->set_user_option("layout.word_matrix.saved", "changed");
        } catch (const LVException::RuntimeError& error) {
          outcome.settings_change = error.message();
        }
      }
      // The refresh that start-up asks for is queued.
      wxTheApp->ProcessPendingEvents();
      outcome.title = frame->GetTitle().utf8_string();
      if (frame->widgets().word_table_html)
        outcome.word_table = frame->widgets().word_table_html->ToText().utf8_string();
      if (frame->widgets().welcome_html)
        outcome.welcome = frame->widgets().welcome_html->ToText().utf8_string();
      const wxAuiPaneInfoArray& panes = frame->aui_manager().GetAllPanes();
      for (size_t at = 0; at < panes.GetCount(); ++at)
        if (panes[at].IsShown())
          outcome.panes.push_back(panes[at].name.utf8_string());
      frame->Destroy();
      frame = nullptr;
      wxTheApp->ProcessIdle();
    }
    outcome.boxes = recorder.boxes;
    return outcome;
  }

  static void ask_cells_for_their_items(wxWindow* window_A) {
    if (dynamic_cast<LVUserWx::Detail::BlockBodyWx*>(window_A))
      for (const int id : {int(wxID_CUT), int(wxID_PASTE), XRCID("ID_ADD_BEFORE_CELL_ITEM"),
                           XRCID("ID_ADD_ABOVE_CELL_ITEM"), XRCID("ID_CHECK_CELL"),
                           XRCID("ID_MERGE_DUPLICATES_ITEM"), XRCID("ID_DELETE_CELL_ITEM")}) {
        wxUpdateUIEvent state(id);
        window_A->GetEventHandler()->ProcessEvent(state);
      }
    for (wxWindow* child : window_A->GetChildren())
      ask_cells_for_their_items(child);
  }

  // A program folder beside the staged data, without data_A or with a folder in its place.
  fs::path install_without(const std::string& data_A, bool folder_in_place_A) {
    const fs::path install = folder / "install";
    fs::create_directories(install / "bin");
    fs::create_directories(install / "data");
    for (const auto& entry : fs::directory_iterator(LV_RUN_DIR "/data"))
      if (entry.path().filename() != data_A)
        fs::create_symlink(entry.path(), install / "data" / entry.path().filename());
    if (folder_in_place_A)
      fs::create_directory(install / "data" / data_A);
    fs::create_directory_symlink(LV_RUN_DIR "/help", install / "help");
    return install / "bin";
  }

  // The whole start-up with no arguments, from the main window's layout on, started in the test's
  // folder with none of the layouts that other tests loaded, where it is to fail before it makes
  // any window or context, in the fatal box.
  Outcome start_up_that_fails() {
    lvtest::ScopedArguments arguments(std::vector<std::string>{});
    lvtest::WorkingFolder in_start(folder.path());
    KeepsTestLog keeps_log;
    const lvtest::RecordedLog log;
    BoxRecorder recorder;
    std::unique_ptr<wxXmlResource> loaded(wxXmlResource::Set(new wxXmlResource));
    const std::size_t windows = wxTopLevelWindows.GetCount();
    LorvaneAppControlWx control(wxTheApp);
    Outcome outcome;
    outcome.runs = control.start_up();
    delete wxXmlResource::Set(loaded.release());
    EXPECT_FALSE(outcome.runs);
    EXPECT_FALSE(control.user_logic_context());
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows) << "no window without its layout";
    outcome.boxes = recorder.boxes;
    for (const Box& box : outcome.boxes)
      EXPECT_EQ(box.caption, "Fatal Lorvane Error");
    outcome.log = log.lines;
    return outcome;
  }

  fs::path session_file(const std::string& name_A, const std::string& content_A) {
    const fs::path path = folder / "words" / name_A;
    std::ofstream(path, std::ios::binary) << content_A;
    return path;
  }

  static inline std::unique_ptr<lvtest::ProgramLayouts> layouts;
  lvtest::TemporaryFolder folder;
  lvtest::Environment environment;
};

std::string fixture_session() {
  std::ifstream in(LV_FIXTURES_DIR "/session/crlf.xlv", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The toolkit's OpenGL probe is left out unless the user chose otherwise, an empty choice included.
TEST(StartUpEnvironment, GtksOpenGlProbeIsLeftOutUnlessTheUserSetIt) {
  const struct {
    const char* set;
    const char* expected;
  } cases[] = {{nullptr, "disable"}, {"", ""}, {"always", "always"}};
  for (const auto& c : cases) {
    lvtest::Environment environment;
    environment.set("GDK_GL", c.set);
    LVUserWx::leave_out_gl_probe();
    const char* value = std::getenv("GDK_GL");
    EXPECT_EQ(value ? std::string(value) : "(unset)", c.expected) << (c.set ? c.set : "(unset)");
  }
}

TEST_F(AppStartUp, ASessionFileFromTheCommandLineOpensOrIsReportedAndTheWindowShowsANewSession) {
  const Outcome fresh = start({});
  EXPECT_TRUE(fresh.runs);
  EXPECT_TRUE(fresh.boxes.empty());
  EXPECT_EQ(fresh.title, "Lorvane");
  const std::string toolbars[] = {"ID_MAIN_TOOLBAR", "ID_LAYOUT_TOOLBAR", "ID_CELL_TOOLBAR",
                                  "ID_PROBE_TOOLBAR", "ID_POST_TOOLBAR"};
  EXPECT_EQ(fresh.panes,
            (std::vector<std::string>{"ID_MESSAGE_PAGE", "ID_WELCOME_PAGE", toolbars[0],
                                      toolbars[1], toolbars[2], toolbars[3], toolbars[4]}));
  EXPECT_FALSE(fresh.welcome.empty()) << "a new session is shown";

  session_file("hopping.xlv", fixture_session());
  const Outcome opened = start({"words/hopping.xlv"});
  EXPECT_TRUE(opened.runs);
  EXPECT_TRUE(opened.boxes.empty());
  EXPECT_EQ(opened.title, "hop : hopping : Lorvane [Ada: hopping.xlv]");
  EXPECT_EQ(opened.panes,
            (std::vector<std::string>{"ID_GALLERY_BOOK", "ID_WORD_SUM_PAGE",
                                      "ID_WORD_SUM_FAMILY_PAGE", "ID_WORD_MATRIX_PAGE", toolbars[0],
                                      toolbars[1], toolbars[2], toolbars[3], toolbars[4]}));

  const std::string whole = fixture_session();
  session_file("damaged.xlv", whole.substr(0, whole.size() / 2));
  session_file("findings.xlv", "<!DOCTYPE html>\n<html lang=\"en\"><body></body></html>\n");
  const fs::path words = folder / "words";
  for (const auto& [name, says] :
       {std::pair<const char*, std::string>{"words/damaged.xlv",
                                            "\"" + (words / "damaged.xlv").string() +
                                                "\" is damaged: unexpected end of file"},
        std::pair<const char*, std::string>{"words/findings.xlv",
                                            "\"" + (words / "findings.xlv").string() +
                                                "\" is not a Lorvane session file.\n\nCheck "
                                                "you've chosen a valid input file."},
        std::pair<const char*, std::string>{"words/missing.xlv",
                                            "\"" + (folder / "words" / "missing.xlv").string() +
                                                "\" can't be read: no such file or directory."}}) {
    SCOPED_TRACE(name);
    const Outcome failed = start({name});
    EXPECT_TRUE(failed.runs) << "the program runs on";
    ASSERT_EQ(failed.boxes.size(), 1u);
    EXPECT_EQ(failed.boxes[0].caption, "Lorvane Error");
    EXPECT_EQ(failed.boxes[0].style, wxOK | wxICON_ERROR);
    // The loader's own words, and nothing of start-up's.
    EXPECT_NE(failed.boxes[0].text.find(says), std::string::npos) << failed.boxes[0].text;
    EXPECT_EQ(failed.boxes[0].text.find("Startup"), std::string::npos) << failed.boxes[0].text;
    // The window shows the new session as a start without a file does.
    EXPECT_EQ(failed.title, fresh.title);
    EXPECT_EQ(failed.word_table, fresh.word_table);
    EXPECT_EQ(failed.welcome, fresh.welcome);
    EXPECT_EQ(failed.panes, fresh.panes);
  }
}

// A file that a cut-short save left torn, opened from a file manager: the error box offers the
// newest copy of the text the file held before, which opens in its place.
TEST_F(AppStartUp, ATornFileOffersTheNewestCopyOfItsOldText) {
  environment.set("XDG_DATA_HOME", (folder / "data").string().c_str());
  const std::string whole = fixture_session();
  const fs::path torn = folder / "words" / "torn.xlv";
  session_file("torn.xlv", whole);
  // A second name has the save write into the file itself, beside a copy of its old text.
  fs::create_hard_link(torn, folder / "words" / "torn too.xlv");
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_kill_mid_write kill;
    kiv::replace_file(torn, whole.substr(0, whole.size() / 2) + std::string(whole.size(), 'x'));
    return std::string("not killed");
  });
  ASSERT_TRUE(end && end->status == -1) << (end ? end->answer : "no child");
  // The box's own button is its OK.
  const Outcome outcome = start({"words/torn.xlv"});
  EXPECT_TRUE(outcome.runs);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].style, wxOK | wxCANCEL | wxICON_ERROR);
  EXPECT_NE(outcome.boxes[0].text.find("A save of it was cut short; the text it held before is "
                                       "kept in \"" +
                                       (folder / "words" / "torn (old text 1).xlv").string() +
                                       "\", written "),
            std::string::npos)
      << outcome.boxes[0].text;
  EXPECT_EQ(outcome.title, "hop : hopping : Lorvane [Ada: torn (old text 1).xlv]");
}

// Started from a folder of the user's, far from its own, the program finds its data, help and
// layouts by its folder, takes the names on the command line as the user's from where they are,
// and leaves the working folder where it was.
TEST_F(AppStartUp, StartedFromAnotherFolderItFindsItsFilesAndLeavesTheWorkingFolderAlone) {
  session_file("hopping.xlv", fixture_session());
  const Outcome outcome = start({"-c", "words/mine.xml", "words/hopping.xlv"}, true);
  EXPECT_TRUE(outcome.runs);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_EQ(outcome.title, "hop : hopping : Lorvane [Ada: hopping.xlv]");
  EXPECT_EQ(outcome.working_folder, folder.path());
  EXPECT_EQ(outcome.configuration_file, "words/mine.xml");
  EXPECT_EQ(outcome.settings_change, "");
  EXPECT_TRUE(fs::exists(folder / "words" / "mine.xml"));

  const Outcome fresh = start({});
  EXPECT_EQ(fresh.working_folder, folder.path());
  EXPECT_NE(fresh.welcome.find("Welcome"), std::string::npos) << fresh.welcome;
  EXPECT_EQ(fresh.views_with_pictures, (std::vector<std::string>{"welcome", "guide bar", "probe"}));
}

// Without a home the program has no folder for the user's settings: it says what is missing, that
// the settings will not be kept and that it goes on, and a later change of the settings says so
// again rather than failing on a file without a name. A relative home counts as none: the settings
// would go wherever the program was started.
TEST_F(AppStartUp, WithoutAHomeTheSettingsAreNotKeptAndTheProgramRunsOn) {
  const std::string reason =
      "Your settings cannot be kept: the HOME variable is not set to a full path, so there is "
      "no folder for them.";
  for (const char* home : {static_cast<const char*>(nullptr), "home"}) {
    SCOPED_TRACE(home ? home : "no HOME");
    environment.set("HOME", home);
    const Outcome outcome = start({}, true);
    EXPECT_TRUE(outcome.runs);
    EXPECT_TRUE(outcome.has_contexts);
    EXPECT_EQ(outcome.boxes,
              (std::vector<Box>{{"Lorvane Error",
                                 "Configuration error! " + reason +
                                     " Lorvane goes on, and changes of the settings last until it "
                                     "closes.",
                                 wxOK | wxICON_ERROR}}));
    EXPECT_EQ(outcome.settings_change, reason + " The change lasts until Lorvane closes.");
    EXPECT_EQ(outcome.title, "Lorvane");
    EXPECT_FALSE(fs::exists(folder / "home"));
  }
}

// "--" ends the options: a session file whose name begins with a dash follows it; with none
// after it, the program starts with a new session.
TEST_F(AppStartUp, AFileNamedAfterTheEndOfTheOptionsOpensThoughItLooksLikeOne) {
  std::ofstream(folder / "-c.xlv", std::ios::binary) << fixture_session();
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* title;
  } cases[] = {
      {"a file after --", {"--", "-c.xlv"}, "hop : hopping : Lorvane [Ada: -c.xlv]"},
      {"nothing after --", {"--"}, "Lorvane"},
      {"nothing after the option and --", {"-c", "x.xml", "--"}, "Lorvane"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = start(c.arguments);
    EXPECT_TRUE(outcome.runs);
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(outcome.title, c.title);
  }
}

TEST_F(AppStartUp, AFailureThatLeavesNothingToWorkWithEndsStartUpInTheFatalBox) {

  // An option the program does not know: the user logic refuses the command line. The box names
  // it in the shown form, as any word that is no text: a direction control in it would turn the
  // box's text around, a line break would break it. Nothing is wrong with the installation: the
  // box says how to start the program, not to install it again.
  const struct {
    std::vector<std::string> arguments;
    const char* refusal;
  } options[] = {
      {{"--size", "10"}, "unrecognised option '--size'"},
      {{"--ab\xE2\x80\xAE"
        "cd"},
       "unrecognised option '--ab\\xE2\\x80\\xAEcd'"},
      {{"--a\nb\xE2\x80\xA8"}, "unrecognised option '--a\\x0Ab\\xE2\\x80\\xA8'"},
      // Not a name of a session file, though the toolkit cannot decode it either.
      {{"--fo\xFFo"}, "unrecognised option '--fo\\xFFo'"},
      {{"-c"}, "the required argument for option '--config' is missing"},
  };
  for (const auto& option : options) {
    SCOPED_TRACE(option.refusal);
    const Outcome refused = start(option.arguments);
    EXPECT_FALSE(refused.runs);
    EXPECT_EQ(refused.boxes,
              (std::vector<Box>{
                  {"Fatal Lorvane Error",
                   std::string("Startup failed: Lorvane does not take this command line.\n\n[") +
                       option.refusal +
                       "]\n\nPlease start Lorvane again with a command line of this form, where "
                       "FILE names your configuration file and SESSION FILE the investigation to "
                       "open (each may be left out):\n\nlorvane [-c FILE | --config=FILE] [--] "
                       "[SESSION FILE]",
                   wxOK | wxICON_ERROR}}));
  }

  // A program folder without the lexical data: building the contexts fails; nothing of them is
  // kept, and the frame and the controller go without touching what is gone.
  fs::create_directories(folder / "broken" / "bin");
  environment.set("LORVANE_DIR", (folder / "broken" / "bin").string().c_str());
  const Outcome broken = start({});
  EXPECT_FALSE(broken.runs);
  EXPECT_FALSE(broken.has_contexts);
  ASSERT_EQ(broken.boxes.size(), 1u);
  EXPECT_EQ(broken.boxes[0].caption, "Fatal Lorvane Error");
  EXPECT_EQ(broken.boxes[0].text.rfind(std::string(LorvaneAppControlWx::data_text) + "\n\n", 0), 0u)
      << broken.boxes[0].text;
  EXPECT_NE(broken.boxes[0].text.find("No words found in Word Pool"), std::string::npos)
      << broken.boxes[0].text;
}

// A command line that the program does not take as written ends start-up in the command-line
// box, which names the refusal and the usage; a configuration file named on it that is there but
// is no settings file the program can read (a learner's session, say) in a box that says the file
// cannot be read, and why. Either way the session file stays where it was, as it was, under its
// own name, where the chooser finds it. A named pipe is not waited for.
TEST_F(AppStartUp, ACommandLineNotTakenAsWrittenLeavesTheFilesItNamesAlone) {
  const std::string session = fixture_session();
  session_file("plain.xlv", session);
  ASSERT_EQ(::mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
  const std::string unreadable_session =
      "Lorvane cannot read the configuration file \"words/plain.xlv\" that its command line "
      "names, and has left it as it is: it holds the unknown key \"configuration\".";
  const std::string not_taken = std::string(LorvaneAppControlWx::command_line_text) + "\n\n[";
  const std::string after_not_taken = std::string("]\n\n") +
                                      LorvaneAppControlWx::command_line_advice +
                                      LVUserLogic::command_line_usage;
  // The command line is right: the file is at fault, which the box says, without the usage, in
  // one sentence that names the file once.
  const std::string unreadable = "Startup failed: ";
  const std::string after_unreadable =
      "\n\nPlease start Lorvane again with a file that it can read, or without one to use your "
      "own settings.";
  const struct {
    std::vector<std::string> arguments;
    std::string refusal;
    bool file_at_fault;
  } cases[] = {
      {{"---c", "words/plain.xlv"}, "unrecognised option '---c'", false},
      {{"--conf", "words/plain.xlv"}, "unrecognised option '--conf'", false},
      {{"--=words/plain.xlv"}, "unrecognised option '--=words/plain.xlv'", false},
      {{"-c", "words/plain.xlv"}, unreadable_session, true},
      {{"--config", "words/plain.xlv"}, unreadable_session, true},
      {{"--config=words/plain.xlv", "words/plain.xlv"}, unreadable_session, true},
      {{"-c", "pipe.xml"},
       "Lorvane cannot read the configuration file \"pipe.xml\" that its command line names, and "
       "has left it as it is: couldn't open file \"" +
           (folder / "pipe.xml").string() + "\": it is not a file.",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const lvtest::TimeLimit no_hang(120, c.arguments.front());
    const Outcome refused = start(c.arguments);
    EXPECT_FALSE(refused.runs);
    EXPECT_EQ(refused.boxes,
              (std::vector<Box>{{"Fatal Lorvane Error",
                                 c.file_at_fault ? unreadable + c.refusal + after_unreadable
                                                 : not_taken + c.refusal + after_not_taken,
                                 wxOK | wxICON_ERROR}}));
    EXPECT_EQ(lvtest::file_text(folder / "words" / "plain.xlv"), session);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "words"), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.xml"));
    EXPECT_FALSE(fs::exists(folder / "pipe.xml.bad"));
  }
}

// A configuration file named on the command line is the user's name for it from the folder they
// started in.
TEST_F(AppStartUp, ARelativeConfigurationFileIsTakenFromTheStartFolder) {
  for (const std::string name : {"my.xml", "sub/new/cfg.xml"}) {
    const Outcome outcome = start({"-c", name});
    EXPECT_TRUE(outcome.runs);
    EXPECT_EQ(outcome.configuration_file, name);
    EXPECT_TRUE(fs::is_directory((folder / name).parent_path())) << name;
  }
  EXPECT_FALSE(fs::exists(LV_RUN_DIR "/bin/sub"));
}

// A configuration file whose name is no text in the locale is still the option's value, named by
// its bytes: the session file after it opens, and is neither read as the settings nor set aside
// as damaged ones.
TEST_F(AppStartUp, AConfigurationFileWhoseNameIsNoTextIsStillTheOptionsValue) {
  session_file("hopping.xlv", fixture_session());
  const Outcome outcome = start({"-c", "caf\xE9.xml", "words/hopping.xlv"});
  EXPECT_TRUE(outcome.runs);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_EQ(outcome.configuration_file, "caf\xE9.xml");
  EXPECT_EQ(outcome.title, "hop : hopping : Lorvane [Ada: hopping.xlv]");
  EXPECT_TRUE(fs::exists(folder / "words" / "hopping.xlv"));
  EXPECT_FALSE(fs::exists(folder / "words" / "hopping.xlv.bad"));
}

// A configuration file of the program's own that cannot be read is named to the user at start, in
// a box of its own, and the program runs on without it: the user's settings file is kept aside,
// the program's is passed over.
TEST_F(AppStartUp, AConfigurationFileThatCannotBeReadIsNamedAtStartAndTheProgramRunsOn) {
  const fs::path user_file = folder / "home" / ".config" / "Lorvane" / "lv_user_configuration.xml";
  fs::create_directories(user_file.parent_path());
  std::ofstream(user_file) << "<configuration><layout>";
  const Outcome user = start({});
  const fs::path program_bin = install_without("", false);
  const fs::path program_file = program_bin / "lv_program_configuration.xml";
  std::ofstream(program_file) << "<configuration>";
  environment.set("LORVANE_DIR", program_bin.string().c_str());
  const Outcome program = start({});
  // Each named by its whole path.
  for (const auto& [outcome, file] :
       {std::pair{user, user_file}, std::pair{program, program_file}}) {
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(outcome.runs);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].caption, "Lorvane Error");
    EXPECT_EQ(outcome.boxes[0].style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(outcome.boxes[0].text.starts_with(
        "Configuration error! Error reading configuration file: \"" + file.string() +
        "\", line 1: "))
        << outcome.boxes[0].text;
    EXPECT_EQ(outcome.boxes[0].text.find(".."), std::string::npos) << outcome.boxes[0].text;
    EXPECT_EQ(outcome.title, "Lorvane");
  }
  EXPECT_TRUE(fs::exists(user_file.string() + ".bad"));
}

// The user's settings are optional: a settings folder that cannot be made, or a settings file
// that is a named pipe, which would hold the start for good, is told in one box, and the program
// runs on with the defaults.
TEST_F(AppStartUp, SettingsThatCannotBeKeptOrReadAreToldOnceAndTheProgramRunsOn) {
  std::ofstream(folder / "file") << "not a folder";
  const fs::path pipe = folder / "pipes" / "Lorvane" / "lv_user_configuration.xml";
  fs::create_directories(pipe.parent_path());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    const char* what;
    const char* configuration_home;
    std::vector<std::string> arguments;
    std::string text;
  };
  const Case cases[] = {
      {"the settings' home is a file",
       "file",
       {},
       "Configuration error! Your settings cannot be kept: the folder \"" +
           (folder / "file" / "Lorvane").string() +
           "\" cannot be made (not a directory). Lorvane goes on, and changes of the settings last "
           "until it closes."},
      {"the settings file is a named pipe",
       "pipes",
       {},
       "Configuration error! Error reading configuration file: couldn't open file \"" +
           pipe.string() + "\": it is not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment.set("XDG_CONFIG_HOME", c.configuration_home
                                           ? (folder / c.configuration_home).string().c_str()
                                           : nullptr);
    const lvtest::TimeLimit no_hang(120, c.what);
    const Outcome outcome = start(c.arguments);
    EXPECT_TRUE(outcome.runs);
    EXPECT_TRUE(outcome.has_contexts);
    EXPECT_EQ(outcome.boxes, (std::vector<Box>{{"Lorvane Error", c.text, wxOK | wxICON_ERROR}}));
    EXPECT_EQ(outcome.title, "Lorvane");
  }
}

// A box that names a folder of thousands of letters shortens the name in its middle and breaks it
// where it must, so that the box fits the screen, buttons and all; the name's start and end show.
TEST_F(AppStartUp, ABoxShortensALongNameToFitTheScreen) {
  const fs::path home = folder / std::string(5000, 'a');
  environment.set("XDG_CONFIG_HOME", home.string().c_str());
  const Outcome outcome = start({});
  EXPECT_TRUE(outcome.runs);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  const std::string zero_width_space = "\xE2\x80\x8B";
  std::string text = outcome.boxes[0].text;
  wxScreenDC screen;
  screen.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxRect work_area = wxDisplay(0u).GetClientArea();
  const int room = work_area.width * 3 / 4;
  // Each piece between places to break fits a line; the lines fit the work area's height.
  int lines = 0;
  std::string line, piece;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const bool zero_width = text.compare(at, zero_width_space.size(), zero_width_space) == 0;
    const bool ends_line = at == text.size() || text[at] == '\n';
    if (zero_width || ends_line || text[at] == ' ' || text[at] == '/') {
      ASSERT_LE(screen.GetTextExtent(wxString::FromUTF8(piece)).x, room) << piece;
      piece.clear();
    }
    if (zero_width) {
      text.erase(at, zero_width_space.size());
      --at;
    } else if (ends_line) {
      lines += 1 + screen.GetTextExtent(wxString::FromUTF8(line)).x / room;
      line.clear();
    } else {
      if (text[at] != ' ' && text[at] != '/')
        piece += text[at];
      line += text[at];
    }
  }
  EXPECT_LE(lines * screen.GetCharHeight(), work_area.height / 2) << text;
  // Both the settings file and its folder are named, each with the reason.
  const std::string name = "\"" + (folder / std::string(20, 'a')).string();
  for (const std::string& part :
       {"Error reading configuration file: couldn't open file " + name,
        std::string("/Lorvane/lv_user_configuration.xml\": file name too long."),
        "the folder " + name,
        std::string(100, 'a') + "/Lorvane\" cannot be made (file name too long)."})
    EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
}

// A session file named on the command line that cannot be opened is named in a box, and the
// window shows a new session: a name that is not text, which the toolkit would pass over without
// a word, a socket, which is no file, or a folder. After a name that is not text, a name that is
// opens nothing either: the first may well have been the file meant.
TEST_F(AppStartUp, ASessionNameThatIsNoTextOrNoFileIsToldAndANewSessionShown) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_name = (folder / "words" / "socket.xlv").string();
  ASSERT_LT(socket_name.size(), sizeof address.sun_path);
  socket_name.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  session_file("caf\xE9\x7F.xlv", fixture_session());
  session_file("\xC1\xA1\xE2\x80\xAE"
               "a.xlv",
               fixture_session());
  session_file("hopping.xlv", fixture_session());
  fs::create_directory(folder / "words" / "ab\tcd.xlv");

  const Outcome fresh = start({});
  const std::string not_text =
      "\"words/caf\\xE9\\x7F.xlv\" can't be opened: its name is not valid text.\n\nRenaming the "
      "file lets Lorvane open it.\n\nLorvane starts with a new investigation.";
  const struct {
    std::vector<std::string> arguments;
    std::string text;
  } cases[] = {
      {{"words/caf\xE9\x7F.xlv"}, not_text},
      {{"words/caf\xE9\x7F.xlv", "words/hopping.xlv"}, not_text},
      // An overlong form of "a" is no letter, and a direction control would turn the name around.
      {{"words/\xC1\xA1\xE2\x80\xAE"
        "a.xlv"},
       "\"words/\\xC1\\xA1\\xE2\\x80\\xAEa.xlv\" can't be opened: its name is not valid text.\n\n"
       "Renaming the file lets Lorvane open it.\n\nLorvane starts with a new investigation."},
      {{"words/socket.xlv"},
       "\"" + socket_name + "\" is not a file.\n\nPlease choose a session file."},
      // A tab in the name is shown, not left to break the line.
      {{"words/ab\tcd.xlv"},
       "\"" + (folder / "words" / "ab\\x09cd.xlv").string() +
           "\" is a folder.\n\nPlease choose a session file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const lvtest::TimeLimit no_hang(120, c.arguments.back());
    const Outcome outcome = start(c.arguments);
    EXPECT_TRUE(outcome.runs);
    EXPECT_EQ(outcome.boxes, (std::vector<Box>{{"Lorvane Error", c.text, wxOK | wxICON_ERROR}}));
    EXPECT_EQ(outcome.title, fresh.title);
    EXPECT_EQ(outcome.panes, fresh.panes);
  }
  ::close(socket);
}

// Texts that the program's own source shows only for its own faults: the report of one of its
// checks, which names the check's unit and line ("src/UserWx/UserWxContext [52] "), a missing
// object's "is null!" and a function's name. Not any "src/": the folders that a box names may lie
// in a folder of that name, as a checkout in ~/src does.
void expect_no_internal_text(const std::string& text_A) {
  static const std::regex check_report(R"((src|kiv)/[A-Za-z_]+(/[A-Za-z_]+)* \[[0-9]+\] )");
  EXPECT_FALSE(std::regex_search(text_A, check_report)) << text_A;
  EXPECT_EQ(text_A.find("is null!"), std::string::npos) << text_A;
  // Nor a function's name, as a reader's own failure words it.
  EXPECT_EQ(text_A.find("()"), std::string::npos) << text_A;
}

// Damaged data of the program: start-up ends after its one fatal box, which names the file and the
// reason and, LORVANE_DIR having chosen the program folder, which folder that was; while the cells
// that were built before the failure outlive the models they showed and answer that nothing can
// be done.
TEST_F(AppStartUp, DamagedDataEndsStartUpAfterOneBox) {
  const auto install = [this](const char* file_A, bool folder_in_place_A) {
    return [this, file_A, folder_in_place_A] {
      fs::remove_all(folder / "install");
      return install_without(file_A, folder_in_place_A);
    };
  };
  const struct {
    const char* what;
    // Makes the program folder that LORVANE_DIR names.
    std::function<fs::path()> program;
    fs::path file;
    const char* says;
    const char* reason;
  } cases[] = {
      {"no reference tree", install("reference_tree_BR.txt", false),
       folder / "install" / "data" / "reference_tree_BR.txt",
       "Error reading gallery reference file", "no such file or directory"},
      {"a folder for the reference tree", install("reference_tree_BR.txt", true),
       folder / "install" / "data" / "reference_tree_BR.txt", "Error reading reference tree data",
       "it is a folder"},
      // Shown, the heading would read "Headeno gni".
      {"a reference tree heading that turns the text around",
       [&] {
         const fs::path bin = install("reference_tree_BR.txt", false)();
         std::ofstream(folder / "install" / "data" / "reference_tree_BR.txt")
             << "Prefixes\n  re:P\nHead\u202Eing one\n";
         return bin;
       },
       folder / "install" / "data" / "reference_tree_BR.txt", "Error reading reference tree data",
       "line 3: it holds a text direction control (U+202E)."},
      // A line of its own to a reader that splits lines there, not to the program's reader.
      {"a line separator in a reference tree heading",
       [&] {
         const fs::path bin = install("reference_tree_BR.txt", false)();
         std::ofstream(folder / "install" / "data" / "reference_tree_BR.txt")
             << "Prefixes\n  re:P\nHead\u2028ing one\n";
         return bin;
       },
       folder / "install" / "data" / "reference_tree_BR.txt", "Error reading reference tree data",
       "line 3: it holds a line or paragraph separator (U+2028)."},
      // A broken line of a list or of the tree: the file, the line and what is wrong with it.
      {"a broken line in the known bases",
       [&] {
         const fs::path bin = install("known_bases_BR.txt", false)();
         std::ofstream(folder / "install" / "data" / "known_bases_BR.txt") << "act:B\n\nre:Q\n";
         return bin;
       },
       folder / "install" / "data" / "known_bases_BR.txt", "Error reading Known Base List",
       "line 3: \"re:Q\" is not an element: \"Q\" after its colon is not an element type"},
      {"a broken element in the reference tree",
       [&] {
         const fs::path bin = install("reference_tree_BR.txt", false)();
         std::ofstream(folder / "install" / "data" / "reference_tree_BR.txt")
             << "Prefixes\n  re:P\n  un:Q\n";
         return bin;
       },
       folder / "install" / "data" / "reference_tree_BR.txt", "Error reading reference tree data",
       "line 3: \"un:Q\" is not an element: \"Q\" after its colon is not an element type"},
      {"no word pool", install("sorted_pool_BR.txt", false),
       folder / "install" / "data" / "sorted_pool_BR.txt", "No words found in Word Pool",
       "no such file or directory"},
      {"a link that leads back to itself for a word list",
       [&] {
         const fs::path bin = install("known_bases_BR.txt", false)();
         fs::create_symlink("known_bases_BR.txt",
                            folder / "install" / "data" / "known_bases_BR.txt");
         return bin;
       },
       folder / "install" / "data" / "known_bases_BR.txt", "Error opening Known Base List",
       "too many levels of symbolic links"},
      {"LORVANE_DIR naming an empty folder",
       [&] {
         fs::create_directories(folder / "empty");
         return folder / "empty";
       },
       folder / "data" / "sorted_pool_BR.txt", "No words found in Word Pool",
       "no such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path program = c.program();
    environment.set("LORVANE_DIR", program.string().c_str());
    const Outcome outcome = start({});
    EXPECT_FALSE(outcome.runs);
    EXPECT_FALSE(outcome.has_contexts);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].caption, "Fatal Lorvane Error");
    const std::string& text = outcome.boxes[0].text;
    // The file and its reason alone: no advice on the way the program was started or on
    // configuration files, which could not help.
    EXPECT_EQ(text.rfind(std::string(LorvaneAppControlWx::data_text) + "\n\n", 0), 0u) << text;
    for (const char* advice : {"unusual way", "configuration file"})
      EXPECT_EQ(text.find(advice), std::string::npos) << advice << " in " << text;
    for (const std::string& part :
         {std::string(c.says), "\"" + c.file.string() + "\"", std::string(c.reason),
          "The program folder \"" + program.string() + "\" was chosen by LORVANE_DIR."})
      EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
    expect_no_internal_text(text);
  }
}

// A layout archive that start-up cannot use ends it in one box that names the archive and the
// reason, before any window is made: a window without its layout has nothing to show, one without
// a picture, or with one that cannot be read, would show the toolkit's box, which names no
// archive, and one without a part that its code finds by name, or with one of another class,
// would drop what the user does with it. The toolkit's own words on the archive, which would show
// as boxes of their own, stay unsaid.
TEST_F(AppStartUp, ALayoutArchiveThatCannotBeUsedEndsStartUpInOneBox) {
  const fs::path bin = install_without("", false);
  const fs::path archive = bin / "XRCandImages.zip";
  environment.set("LORVANE_DIR", bin.string().c_str());
  const auto zip_of = [&](const char* name_A, const char* text_A) {
    wxFFileOutputStream file(archive.string(), "wb");
    wxZipOutputStream zip(file);
    zip.PutNextEntry(name_A);
    zip.Write(text_A, std::strlen(text_A));
  };
  // The program's own archive, with its file name_A as change_A answers for its bytes: other
  // bytes, or nothing to leave the file out.
  using Change = std::function<std::optional<std::string>(std::string)>;
  const auto staged_changing = [&](const char* name_A, Change change_A) {
    return [&, name_A, change_A] {
      wxFFileInputStream staged(lvtest::layout_archive_path());
      wxZipInputStream from(staged);
      wxFFileOutputStream file(archive.string(), "wb");
      wxZipOutputStream to(file);
      for (std::unique_ptr<wxZipEntry> entry(from.GetNextEntry()); entry;
           entry.reset(from.GetNextEntry())) {
        if (entry->GetInternalName() != name_A) {
          ASSERT_TRUE(to.CopyEntry(entry.release(), from));
          continue;
        }
        std::string bytes;
        char buffer[4096];
        while (from.Read(buffer, sizeof buffer).LastRead() > 0)
          bytes.append(buffer, from.LastRead());
        if (const std::optional<std::string> changed = change_A(std::move(bytes))) {
          to.PutNextEntry(name_A);
          to.Write(changed->data(), changed->size());
        }
      }
    };
  };
  const auto staged_without = [&](const char* name_A) {
    return staged_changing(name_A, [](std::string) { return std::optional<std::string>(); });
  };
  const auto replacing = [](std::string from_A, std::string to_A) -> Change {
    return [from_A, to_A](std::string bytes_A) {
      return bytes_A.replace(bytes_A.find(from_A), from_A.size(), to_A);
    };
  };
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* reason;
  } cases[] = {
      {"no archive", [] {}, "no such file or directory"},
      {"a folder in its place", [&] { fs::create_directory(archive); }, "it is a folder"},
      {"no archive at all", [&] { std::ofstream(archive) << "not an archive"; },
       "it holds no layouts"},
      {"an archive without the main window",
       [&] {
         zip_of("other.xrc", "<?xml version=\"1.0\"?><resource><object class=\"wxDialog\" "
                             "name=\"ID_OTHER\"/></resource>");
       },
       "it holds no layout of the main window, no layout of the Edit Cell dialog, no layout of "
       "the cell editor, no layout of the help window, no layout of the text window and no "
       "layout of the Ideas Probe"},
      {"the main window's layout missing", staged_without("main_window.xrc"),
       "it holds no layout of the main window"},
      {"a picture missing", staged_without("images/post-16.png"),
       "it holds no picture \"images/post-16.png\""},
      {"a dialog's layout missing", staged_without("probe_dialog.xrc"),
       "it holds no layout of the Ideas Probe"},
      {"two layouts missing", staged_without("help_dialogs.xrc"),
       "it holds no layout of the help window and no layout of the text window"},
      {"a picture that is text",
       staged_changing("images/post-16.png",
                       [](std::string) { return std::optional<std::string>("not a picture.\n"); }),
       "it holds a damaged picture \"images/post-16.png\""},
      // The toolkit takes what it can of the other descriptions and says only that one failed.
      {"a layout description that is not XML",
       staged_changing("edit_cell.xrc",
                       [](std::string bytes_A) { return std::optional("x" + bytes_A); }),
       "it holds a damaged layout description \"edit_cell.xrc\" (not well-formed (invalid token) "
       "at line 1)"},
      {"an empty layout description",
       staged_changing("probe_dialog.xrc",
                       [](std::string) { return std::optional<std::string>(""); }),
       "it holds a damaged layout description \"probe_dialog.xrc\" (no element found at line 1)"},
      {"a layout description of another kind",
       staged_changing("help_dialogs.xrc",
                       [](std::string bytes_A) {
                         return std::optional(std::regex_replace(
                             bytes_A, std::regex("<(/?)resource\\b"), "<$1resources"));
                       }),
       "it holds a layout description \"help_dialogs.xrc\" whose root element is not <resource>"},
      {"a field that the code finds by name renamed",
       staged_changing("edit_cell.xrc",
                       replacing("name=\"ID_SPELLING_TEXT\"", "name=\"ID_SPELLING\"")),
       "it holds no window \"ID_SPELLING_TEXT\" in the layout of the Edit Cell dialog"},
      {"a field that the code finds by name of another class",
       staged_changing("edit_cell.xrc", replacing("class=\"wxRadioBox\" name=\"ID_ROLE_RADIOS\"",
                                                  "class=\"wxPanel\" name=\"ID_ROLE_RADIOS\"")),
       "it holds a window \"ID_ROLE_RADIOS\" in the layout of the Edit Cell dialog that is a "
       "wxPanel, not a wxRadioBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(archive);
    c.damage();
    const Outcome outcome = start_up_that_fails();
    EXPECT_EQ(outcome.log, std::vector<lvtest::RecordedLog::Line>{});
    ASSERT_EQ(outcome.boxes.size(), 1u);
    const std::string& text = outcome.boxes[0].text;
    for (const std::string& part :
         {"\"" + archive.string() + "\" can't be used: " + c.reason + ".",
          "The program folder \"" + bin.string() + "\" was chosen by LORVANE_DIR."})
      EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
    expect_no_internal_text(text);
  }
}

// Without LORVANE_DIR the program looks for its files beside itself, and a fatal box blames no
// variable for the folder.
TEST_F(AppStartUp, WithoutLorvaneDirItLooksBesideItselfAndTheBoxBlamesNoVariable) {
  environment.set("LORVANE_DIR", nullptr);
  const fs::path own_folder = fs::read_symlink("/proc/self/exe").parent_path();
  // Nothing of the program lies beside the tests' own program, so start-up fails at its layouts.
  ASSERT_FALSE(fs::exists(own_folder / "XRCandImages.zip"));
  const Outcome outcome = start_up_that_fails();
  ASSERT_EQ(outcome.boxes.size(), 1u);
  const std::string& text = outcome.boxes[0].text;
  EXPECT_NE(text.find("\"" + (own_folder / "XRCandImages.zip").string() + "\""), std::string::npos)
      << text;
  EXPECT_EQ(text.find("LORVANE_DIR"), std::string::npos) << text;
  expect_no_internal_text(text);
}

// A program folder whose name is not text in any encoding is found by its bytes, and the program
// starts from it with its data, help and pictures.
TEST_F(AppStartUp, AProgramFolderWhoseNameIsNotTextIsFoundByItsBytes) {
  const fs::path odd = folder / "lor\xFFvane";
  fs::create_directories(odd / "bin");
  fs::create_directory_symlink(LV_RUN_DIR "/data", odd / "data");
  fs::create_directory_symlink(LV_RUN_DIR "/help", odd / "help");
  environment.set("LORVANE_DIR", (odd / "bin").string().c_str());
  const Outcome outcome = start({});
  EXPECT_TRUE(outcome.runs);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_NE(outcome.welcome.find("Welcome"), std::string::npos) << outcome.welcome;
  EXPECT_EQ(outcome.views_with_pictures,
            (std::vector<std::string>{"welcome", "guide bar", "probe"}));
}

TEST_F(AppStartUp, TheToolkitContextBuildsEveryControlAndBothDialogsHidden) {
  lvtest::ScopedArguments arguments(std::vector<std::string>{});
  lvtest::WorkingFolder in_start(folder.path());
  KeepsTestLog keeps_log;
  BoxRecorder recorder;
  LorvaneAppControlWx control(wxTheApp);
  auto* frame = new MainWindowWx(nullptr, 10000, "Lorvane", wxDefaultPosition, wxSize(800, 720),
                                 wxDEFAULT_FRAME_STYLE);
  ASSERT_TRUE(control.connect_contexts(frame));
  const LVUserWx::UserWxContext& context = *control.toolkit_context();
  EXPECT_EQ(context.main_window_graphic(), frame);
  EXPECT_TRUE(context.edit_block_dialog_control());
  EXPECT_TRUE(context.edit_block_overlay_control());
  EXPECT_TRUE(context.probe_dialog_control());
  for (wxWindow* dialog : std::vector<wxWindow*>{context.edit_block_dialog_graphic(),
                                                 context.probe_dialog_graphic()}) {
    EXPECT_EQ(dialog->GetParent(), frame);
    EXPECT_FALSE(dialog->IsShown());
  }
  EXPECT_TRUE(control.toolkit_context()->main_window_control());
  EXPECT_TRUE(recorder.boxes.empty());
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

} // namespace

} // namespace lvtest_file::app_start_up_test
