/*
 * Checks help dialogs as a user meets them: a page opens in a dialog of its own, links and buttons
 * move through its history, and a page or layout that cannot be read yields a message instead. The
 * suite loads the XRC layouts once into wxWidgets' global resource object, which the tests share.
 * Each test gets its own parent frame and log; dialogs hang from that frame and go with it in
 * TearDown. Events are handed straight to the windows, so their effects can be checked on the next
 * line without an event loop.
 */
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/TextDialogWx.h"
#include "src/UserWx/UserWxUtility.h"

#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace lvtest_file::help_dialog_test {

namespace {

// LV_FIXTURES_DIR must be a string literal, as the compiler joins it to the path that follows.
const std::string layouts = LV_FIXTURES_DIR "/userwx/dialogs.xrc";
// Ends in a slash, since the tests append bare file names to it.
const std::string pages = LV_FIXTURES_DIR "/userwx/help/";

class HelpDialogs : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The program's files are read as start-up has them read.
    LVUserWx::add_toolkit_handlers();
    ASSERT_TRUE(wxXmlResource::Get()->Load(layouts));
  }
  // Undoes the suite's one Load, so that the layouts do not linger in the process-wide resource
  // object.
  static void TearDownTestSuite() { wxXmlResource::Get()->Unload(layouts); }

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane");
    frame->Show();
  }
  void TearDown() override {
    // Destroy only queues the frame; the idle pass deletes it, and with it the dialogs it parents,
    // before the next test begins.
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // Presses a button of the dialog as the user would.
  static void press(wxDialog* dialog_A, wxWindowID id_A) {
    wxWindow* button = dialog_A->FindWindow(id_A);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id_A);
    click.SetEventObject(button);
    // ProcessEvent runs the handlers before it returns, and a command event climbs from the button
    // to its dialog, so callers can check the result at once.
    button->GetEventHandler()->ProcessEvent(click);
  }

  struct Buttons {
    bool back;
    bool forward;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons enabled(wxDialog* dialog_A) {
    // Enabled states normally catch up in idle time; asking for the update here, children
    // included, keeps the answer from being stale.
    dialog_A->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return {dialog_A->FindWindow(wxID_BACKWARD)->IsEnabled(),
            dialog_A->FindWindow(wxID_FORWARD)->IsEnabled()};
  }

  static std::string opened(HelpDialogWx* dialog_A) {
    return wxFileName::URLToFileName(dialog_A->html_window()->GetOpenedPage())
        .GetFullName()
        .utf8_string();
  }

  // googletest builds the fixture anew for each test, so a test starts with its own log; within a
  // test the lines add up until cleared.
  lvtest::RecordedLog log;
  wxFrame* frame = nullptr;
};

TEST_F(HelpDialogs, APageOpensInANewDialogThatBrowsesItsHistory) {
  HelpDialogWx* dialog = LVUserWx::show_help_page(frame, pages + "first.html");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->html_window(), nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(dialog->IsModal());
  EXPECT_EQ(dialog->GetParent(), frame);
  EXPECT_EQ(dialog->GetSize(), wxSize(480, 640));
  EXPECT_EQ(dialog->GetTitle(), "First page");
  EXPECT_EQ(enabled(dialog), (Buttons{false, false}));

  dialog->html_window()->OnLinkClicked(wxHtmlLinkInfo("second.html"));
  EXPECT_EQ(opened(dialog), "second.html");
  EXPECT_EQ(enabled(dialog), (Buttons{true, false}));

  press(dialog, wxID_BACKWARD);
  EXPECT_EQ(opened(dialog), "first.html");
  EXPECT_EQ(enabled(dialog), (Buttons{false, true}));

  // A link followed after going back drops the pages ahead.
  dialog->html_window()->OnLinkClicked(wxHtmlLinkInfo("third.html"));
  EXPECT_EQ(opened(dialog), "third.html");
  EXPECT_EQ(enabled(dialog), (Buttons{true, false}));
  // Had second.html stayed in the history, Forward from first.html would land there rather than on
  // third.html.
  press(dialog, wxID_BACKWARD);
  press(dialog, wxID_FORWARD);
  EXPECT_EQ(opened(dialog), "third.html");
  // Browsing leaves the title alone: it is still that of the page the dialog was opened with.
  EXPECT_EQ(dialog->GetTitle(), "First page");

  press(dialog, wxID_CLOSE);
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(HelpDialogs, TheTitleIsThePagesOwnWithoutOuterBlanks) {
  const struct {
    const char* page;
    const char* title;
    bool logged;
  } cases[] = {
      {"first.html", "First page", false},
      // The toolkit names a page without a title after its file.
      {"untitled.html", "untitled.html", false},
      // The window says why instead; the toolkit's log has its own words.
      {"missing.html", "Page not shown", true},
  };
  for (const auto& c : cases) {
    log.lines.clear();
    HelpDialogWx* dialog = LVUserWx::show_help_page(frame, pages + c.page);
    ASSERT_NE(dialog, nullptr) << c.page;
    EXPECT_EQ(dialog->GetTitle(), c.title) << c.page;
    EXPECT_TRUE(dialog->IsShown()) << c.page;
    EXPECT_EQ(!log.lines.empty(), c.logged) << c.page;
  }
}

// A page that cannot be read, asked for or reached by a link, is never waited for nor read past
// the bound of a page: the window says why in its place.
TEST_F(HelpDialogs, APageThatCannotBeReadSaysWhyInTheWindow) {
  const lvtest::TemporaryFolder folder;
  std::ofstream(folder / "index.html")
      << "<html><head><title>Index</title></head><body><a href=\"pipe.html\">on</a></body></html>";
  // Nobody writes to this pipe, so a plain blocking open for reading would never return; the time
  // limits below are there for that.
  ASSERT_EQ(::mkfifo((folder / "pipe.html").c_str(), 0600), 0);
  // This is 1048577 bytes, one past the bound of 1048576, so the smallest size that must be
  // refused.
  std::ofstream(folder / "huge.html") << std::string(1024 * 1024 + 1, ' ');
  const auto name = [&](const char* page_A) { return '"' + (folder / page_A).string() + '"'; };
  const struct {
    const char* what;
    const char* page;
    std::string reason;
  } cases[] = {
      {"a named pipe", "pipe.html",
       "couldn't open file " + name("pipe.html") + ": it is not a file"},
      {"a page over its bound", "huge.html",
       "couldn't read file " + name("huge.html") + ": it is larger than 1 MiB"},
      {"no such page", "missing.html",
       "couldn't open file " + name("missing.html") + ": no such file or directory"},
  };
  const auto shown = [](const HelpDialogWx* dialog_A) {
    return dialog_A->html_window()->ToText().utf8_string();
  };
  for (const auto& c : cases) {
    // Made inside the loop, so that each case has a limit of its own and is named if it hangs.
    const lvtest::TimeLimit no_hang(20, c.what);
    HelpDialogWx* dialog = LVUserWx::show_help_page(frame, folder / c.page);
    ASSERT_NE(dialog, nullptr) << c.what;
    EXPECT_THAT(shown(dialog), testing::HasSubstr("Lorvane cannot show this page: " + c.reason))
        << c.what;
    EXPECT_EQ(dialog->GetTitle(), "Page not shown") << c.what;
  }

  const lvtest::TimeLimit no_hang(20, "a link to a named pipe");
  HelpDialogWx* dialog = LVUserWx::show_help_page(frame, folder / "index.html");
  dialog->html_window()->OnLinkClicked(wxHtmlLinkInfo("pipe.html"));
  EXPECT_THAT(shown(dialog),
              testing::HasSubstr("Lorvane cannot show this page: " + cases[0].reason));
  // Back is enabled, so the failed page took its own place in the history and the user can return
  // to index.html.
  EXPECT_EQ(enabled(dialog), (Buttons{true, false}));
}

TEST_F(HelpDialogs, EveryRequestOpensADialogOfItsOwn) {
  HelpDialogWx* first = LVUserWx::show_help_page(frame, pages + "second.html");
  HelpDialogWx* second = LVUserWx::show_help_page(frame, pages + "second.html");
  ASSERT_NE(first, nullptr);
  // Asking for the same page twice still gives two dialogs; the earlier one is neither reused nor
  // closed.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->IsShown());
  EXPECT_TRUE(second->IsShown());
}

TEST_F(HelpDialogs, DialogsFindTheirControlsInTheirLayouts) {
  auto* text = new TextDialogWx(frame, 10086, "Lorvane", wxDefaultPosition, wxSize(480, 640),
                                wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  EXPECT_NE(text->text_control(), nullptr);
  EXPECT_NE(LVUserWx::make_help_dialog(frame)->html_window(), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(HelpDialogs, WithoutTheirLayoutsDialogsSaySoAndOpenNothing) {
  // The layouts are shared by the whole suite, so they must be loaded again before this test ends.
  ASSERT_TRUE(wxXmlResource::Get()->Unload(layouts));
  const lvtest::RecordedLog::Line missing{
      wxLOG_Error,
      "Lorvane could not find the layout of a window: the file \"XRCandImages.zip\" in the "
      "program folder is missing or damaged. Re-installing "
      "Lorvane should help."};

  // The toolkit reports the missing resource in its own words first.
  EXPECT_EQ(LVUserWx::show_help_page(frame, pages + "first.html"), nullptr);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back(), missing);

  log.lines.clear();
  TextDialogWx text(frame, 10086, "Lorvane", wxDefaultPosition, wxSize(480, 640), 0);
  // A constructor cannot answer null as show_help_page does, so a missing layout shows in the
  // absent text control.
  EXPECT_EQ(text.text_control(), nullptr);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back(), missing);

  ASSERT_TRUE(wxXmlResource::Get()->Load(layouts));
}

} // namespace

} // namespace lvtest_file::help_dialog_test
