#include "src/UserWx/UserWxUtility.h"

#include "src/UserWx/UserLogWx.h"
#include "src/UserWx/UserMessageWx.h"

#include "src/Exception/BaseException.h"
#include "src/ReadXML/XMLElementHandler.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv::user_message;
using lvtest::RecordedBoxes;
using lvtest::RecordedLog;

constexpr const char* unexpected_box_text =
    "An unexpected error occurred.\n\n"
    "\"src/Core/WordSum [40] element_A is null!\"\n\n"
    "This is likely to be logic error in Lorvane itself.\n\n"
    " If it occurs again, please report the message in quotation\n"
    "marks to our support desk, trying as best you can to describe\n"
    "what seems to trigger the error.\n\n"
    "(Press Cancel to suppress more messages like this.)";

// A toolkit event handler that throws what the case throws, guarded as every handler is.
bool run_throwing_handler(const std::function<void()>& thrower_A) {
  wxEvtHandler handler;
  handler.Bind(wxEVT_BUTTON,
               [&](wxCommandEvent&) { LVUserWx::catch_and_report([&] { thrower_A(); }); });
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  return handler.ProcessEvent(click);
}

TEST(CatchAndReport, EveryKindOfExceptionEndsInABoxAndAnErrorLine) {
  const struct {
    const char* name;
    std::function<void()> thrower;
    bool unexpected_box;
    std::string logged;
  } cases[] = {
      {"runtime flavour",
       [] { throw LVException::RuntimeError("Can't access data file.\n\nCheck the name."); }, false,
       "Can't access data file.\n\nCheck the name."},
      {"logic flavour",
       [] { throw LVException::LogicError("src/Core/WordSum [40] element_A is null!"); }, true,
       "src/Core/WordSum [40] element_A is null!"},
      {"program base only",
       [] { throw LVReadXML::GenericReadXMLException("Parsing error: not well-formed"); }, false,
       "Parsing error: not well-formed"},
      {"standard exception", [] { throw std::out_of_range("vector::_M_range_check"); }, false,
       "vector::_M_range_check"},
      {"anything else", [] { throw 42; }, true, "Unknown exception."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedBoxes boxes;
    RecordedLog log;
    bool handled = false;
    EXPECT_NO_THROW(handled = run_throwing_handler(c.thrower));
    EXPECT_TRUE(handled);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    const auto& box = boxes.boxes[0];
    EXPECT_EQ(box.kind, user_message::error);
    EXPECT_EQ(box.caption, "Lorvane Error");
    if (c.unexpected_box) {
      EXPECT_EQ(box.buttons, user_message::ok | user_message::cancel);
      EXPECT_NE(box.text.find("\n\n\"" + c.logged + "\"\n\n"), std::string::npos) << box.text;
    } else {
      EXPECT_EQ(box.buttons, user_message::ok);
      EXPECT_EQ(box.text, c.logged);
    }
    EXPECT_EQ(log.lines, (std::vector<RecordedLog::Line>{{wxLOG_Error, c.logged}}));
  }
}

TEST(CatchAndReport, ABoxThatFailsInTurnStillLeavesTheHandlerNormally) {
  LVUserWx::ScopedMessageBoxShower failing(
      [](const kiv::user_message_default&) -> int { throw std::bad_alloc(); });
  RecordedLog log;
  EXPECT_NO_THROW(run_throwing_handler([] { throw LVException::RuntimeError("disk full"); }));
}

// A box's modal loop goes on running handlers: one that fails there, at every idle cycle, is only
// logged, and the next failure after the box has closed gets its box again.
TEST(CatchAndReport, AFailureWhileAReportsBoxIsOpenIsLoggedWithoutABox) {
  std::vector<std::string> shown;
  LVUserWx::ScopedMessageBoxShower nesting([&](const kiv::user_message_default& message_A) {
    shown.push_back(message_A.text());
    for (int cycle = 0; cycle < 3; ++cycle)
      run_throwing_handler([] { throw std::bad_weak_ptr(); });
    return user_message::ok;
  });
  RecordedLog log;
  run_throwing_handler([] { throw LVException::RuntimeError("first"); });
  run_throwing_handler([] { throw LVException::LogicError("second"); });
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.front(), "first");
  // Each box's own line follows the three lines of the failures while it was open.
  const RecordedLog::Line nested{wxLOG_Error, "bad_weak_ptr"};
  std::vector<RecordedLog::Line> expected;
  for (const char* const text : {"first", "second"}) {
    expected.insert(expected.end(), 3, nested);
    expected.push_back({wxLOG_Error, text});
  }
  EXPECT_EQ(log.lines, expected);
}

TEST(UnexpectedErrorBox, OkKeepsShowingItAndCancelSilencesItButNotTheLog) {
  const std::string detail = "src/Core/WordSum [40] element_A is null!";
  RecordedBoxes boxes({user_message::ok, user_message::cancel});
  RecordedLog log;
  for (int i = 0; i < 4; ++i)
    LVUserWx::show_unexpected_error(detail);

  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, unexpected_box_text);
  EXPECT_EQ(boxes.boxes[1].text, unexpected_box_text);
  ASSERT_EQ(log.lines.size(), 4u);
  for (const auto& line : log.lines)
    EXPECT_EQ(line, (RecordedLog::Line{wxLOG_Error, detail}));
}

TEST(FailureLines, TextsAreWrittenAsTheyStandAtTheirLevels) {
  const std::string text = "100% sure: %s %d %%";
  const struct {
    const char* name;
    void (*write)(const std::string&);
    wxLogLevel level;
  } cases[] = {
      {"information", LVUserWx::log_information, wxLOG_Message},
      {"failure", LVUserWx::log_failure, wxLOG_Warning},
      {"error message", LVUserWx::show_error_message, wxLOG_Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedBoxes boxes;
    RecordedLog log;
    c.write(text);
    c.write("");
    EXPECT_EQ(log.lines, (std::vector<RecordedLog::Line>{{c.level, text}, {c.level, ""}}));
    for (const auto& box : boxes.boxes)
      EXPECT_TRUE(box.text == text || box.text.empty()) << box.text;
  }
}

TEST(FailureLines, TheUserLogicsLinesReachTheToolkitLogAsTheyStand) {
  RecordedLog log;
  LVUserWx::UserLogWx user_log;
  LVUserLogic::UserLog& lines = user_log;
  lines.write_failure("Configuration error! 100% of %s");
  lines.write_action("Request undo.");
  lines.write_query("Open %1%?");
  EXPECT_EQ(log.lines, (std::vector<RecordedLog::Line>{
                           {wxLOG_Message, "! Configuration error! 100% of %s"},
                           {wxLOG_Message, "  Request undo."},
                           {wxLOG_Message, "? Open %1%?"},
                       }));
}

TEST(FailureLines, BytesThatAreNotUtf8DoNotLoseTheText) {
  RecordedLog log;
  LVUserWx::log_failure("Can't read caf\xe9.xlv");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text.rfind("Can't read caf", 0), 0u) << log.lines[0].text;
  EXPECT_NE(log.lines[0].text.find(".xlv"), std::string::npos);
}

// Answers the toolkit's real message box as the case asks, keeping what the box was given.
class BoxAnswerer : public wxModalDialogHook {
public:
  explicit BoxAnswerer(int answer_A) : answer_M(answer_A) { Register(); }
  ~BoxAnswerer() override { Unregister(); }

  long style = 0;
  std::string caption;
  std::string text;

protected:
  int Enter(wxDialog* dialog_A) override {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog_A)) {
      style = box->GetMessageDialogStyle();
      caption = box->GetCaption().utf8_string();
      text = box->GetMessage().utf8_string();
    }
    return answer_M;
  }
  void Exit(wxDialog*) override {}

private:
  int answer_M;
};

TEST(MessageBox, ButtonsIconAndDefaultFollowTheMessageAndTheAnswerMapsBack) {
  const struct {
    const char* name;
    std::function<void(kiv::user_message&)> build;
    int pressed;
    long style;
    int answer;
  } cases[] = {
      {"question with No as default, No pressed",
       [](auto& m) { m.add_yes_button().add_no_button().add_cancel_button().default_no(); },
       wxID_NO, wxYES_NO | wxCANCEL | wxICON_QUESTION | wxNO_DEFAULT, user_message::no},
      {"question closed without a button",
       [](auto& m) { m.add_yes_button().add_no_button().add_cancel_button().default_no(); },
       wxID_CANCEL, wxYES_NO | wxCANCEL | wxICON_QUESTION | wxNO_DEFAULT, user_message::cancel},
      {"Cancel alone shows OK alone", [](auto& m) { m.add_cancel_button(); }, wxID_OK,
       wxOK | wxICON_INFORMATION, user_message::ok},
      {"Yes without No is an OK box", [](auto& m) { m.add_yes_button(); }, wxID_OK,
       wxOK | wxICON_INFORMATION, user_message::ok},
      {"warning Yes/No, Yes pressed",
       [](auto& m) { m.set_warning().add_yes_button().add_no_button(); }, wxID_YES,
       wxYES_NO | wxICON_EXCLAMATION, user_message::yes},
      {"error OK/Cancel, Cancel pressed",
       [](auto& m) { m.set_error().add_ok_button().add_cancel_button(); }, wxID_CANCEL,
       wxOK | wxCANCEL | wxICON_ERROR, user_message::cancel},
      {"No as default of a box without No",
       [](auto& m) { m.add_ok_button().add_no_button().default_no(); }, wxID_OK,
       wxOK | wxICON_INFORMATION, user_message::ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVUserWx::UserMessageWx message;
    message.set_caption("Post word sum").set_text("Replace 100% of it?");
    c.build(message);
    BoxAnswerer answerer(c.pressed);
    EXPECT_EQ(message.show(), c.answer);
    EXPECT_EQ(answerer.style, c.style);
    EXPECT_EQ(answerer.caption, "Post word sum");
    EXPECT_EQ(answerer.text, "Replace 100% of it?");
  }
}

} // namespace
