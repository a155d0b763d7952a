#include "src/UserWx/UserWxUtility.h"

#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/UserLogWx.h"
#include "src/UserWx/UserMessageWx.h"

#include "src/Exception/BaseException.h"
#include "src/ReadXML/XMLElementHandler.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::failure_reporting_test {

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

// Cancel on a broken precondition's box silences that fault alone: another one still shows.
TEST(UnexpectedErrorBox, CancelSilencesOnlyThatFault) {
  RecordedBoxes boxes({user_message::cancel, user_message::ok});
  RecordedLog log;
  for (const char* detail : {"first is null!", "second is null!", "first is null!"})
    LVUserWx::show_unexpected_error(detail);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[1].text.find("\"second is null!\""), std::string::npos);
  EXPECT_EQ(log.lines.size(), 3u);
}

// A view's follower runs at every idle time: a fault that its step meets there again and again
// shows its box once, and is only logged after that, whatever the answer; other faults, of other
// handlers or of the follower itself, still get their boxes.
TEST(CatchAndReport, AFaultAtEveryIdleShowsItsBoxOnceThenIsOnlyLogged) {
  struct Follower {
    std::function<void()> step;
    bool has_graphic() const { return true; }
    void follow_view() { step(); }
    bool move_keyboard(const BlockWx&, int) { return false; }
  };
  const struct {
    const char* name;
    std::function<void()> thrower;
    int answer;
  } cases[] = {
      {"runtime flavour", [] { throw LVException::RuntimeError("Can't show the cells."); },
       user_message::ok},
      {"logic flavour, cancelled",
       [] { throw LVException::LogicError("src/UserWx/Follower [7] cell_A is null!"); },
       user_message::cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedBoxes boxes({c.answer});
    RecordedLog log;
    wxWindow window;
    const auto follower = std::make_shared<Follower>(Follower{c.thrower});
    LVUserWx::follow_view_when_idle(window, std::weak_ptr<Follower>(follower));
    for (int idle_time = 0; idle_time < 5; ++idle_time) {
      wxIdleEvent idle;
      window.GetEventHandler()->ProcessEvent(idle);
    }
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(log.lines.size(), 5u);
    follower->step = [] { throw std::out_of_range("vector::_M_range_check"); };
    wxIdleEvent idle;
    window.GetEventHandler()->ProcessEvent(idle);
    run_throwing_handler([] { throw LVException::LogicError("src/Core/WordSum [40] is null!"); });
    EXPECT_EQ(boxes.boxes.size(), 3u);
  }
}

// The toolkit paints a window again at every exposure: a fault that its painting meets there
// again and again shows its box once, and is only logged after that.
TEST(CatchAndReport, AFaultAtEveryPaintShowsItsBoxOnceThenIsOnlyLogged) {
  RecordedBoxes boxes;
  RecordedLog log;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "paint", wxDefaultPosition, wxSize(200, 100));
  auto* face = new wxWindow(frame, wxID_ANY);
  int paints = 0;
  face->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    LVUserWx::paint_reporting_once(*face, [&](wxDC&) {
      ++paints;
      throw LVException::RuntimeError("Can't draw the cell.");
    });
  });
  frame->Show();
  for (int exposure = 1; exposure <= 3; ++exposure) {
    face->Refresh();
    EXPECT_TRUE(lvtest::run_until([&] { return paints >= exposure; })) << exposure;
  }
  frame->Destroy();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(paints));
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

namespace gtk = lvtest::gtk;

// GTK 3's key event, as its interface lays it out.
struct GtkKeyEvent {
  int type;
  void* window;
  std::int8_t send_event;
  std::uint32_t time;
  unsigned state;
  unsigned keyval;
  int length;
  char* string;
  std::uint16_t hardware_keycode;
  std::uint8_t group;
  unsigned is_modifier : 1;
};
struct GtkKeymapKey {
  unsigned keycode;
  int group;
  int level;
};

// The real box, shown by GTK: once it shows, its buttons are read as the user reads them, and
// then one is pressed, or a key. A box that does not answer fails the test and is closed.
class RealBox : public wxModalDialogHook {
public:
  // Presses the button labelled button_A, or, when it is null, the key key_A.
  RealBox(const char* button_A, unsigned key_A) : button_M(button_A), key_M(key_A) {
    Register();
    still_open_M.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      ADD_FAILURE() << "the box did not answer";
      gtk::entry<void (*)(void*, int)>("gtk_dialog_response")(box_M, delete_event_response);
    });
  }
  ~RealBox() override { Unregister(); }

  // GDK's VoidSymbol, which a label without a mnemonic answers.
  static constexpr unsigned no_mnemonic = 0xffffff;

  std::vector<std::string> labels;
  // The keys of the buttons' mnemonics, in the order of labels.
  std::vector<unsigned> mnemonics;
  // The texts of the box outside its buttons, and how many of them may be selected (and so take
  // the keyboard, with a caret).
  std::vector<std::string> texts;
  int selectable_texts = 0;

protected:
  int Enter(wxDialog* dialog_A) override {
    if (!dynamic_cast<wxMessageDialogBase*>(dialog_A)) {
      ADD_FAILURE() << "not a message box: " << dialog_A->GetTitle();
      return wxID_CANCEL;
    }
    // GTK runs the box in a loop of its own; what the toolkit is asked to do later runs there.
    dialog_A->CallAfter([this, dialog_A] { answer(dialog_A->GetHandle()); });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { still_open_M.Stop(); }

private:
  static constexpr int delete_event_response = -4;

  void answer(void* box_A) {
    box_M = box_A;
    read_texts(box_A);
    void* pressed = nullptr;
    for (const auto& [button, label, mnemonic] : buttons_within(box_A)) {
      labels.push_back(label);
      mnemonics.push_back(mnemonic);
      if (button_M && label == button_M)
        pressed = button;
    }
    // Only what the box does in its own time is waited for, and not for ever.
    still_open_M.StartOnce(10000);
    if (button_M) {
      ASSERT_NE(pressed, nullptr) << button_M;
      gtk::entry<void (*)(void*)>("gtk_button_clicked")(pressed);
    } else {
      press_key(box_A, key_M);
    }
  }

  static bool is_a(void* widget_A, const char* type_A) {
    using TypeOf = unsigned long (*)();
    const auto type = gtk::entry<TypeOf>(type_A);
    const auto is_instance_of =
        gtk::entry<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    return type && is_instance_of && is_instance_of(widget_A, type());
  }

  // The widgets within widget_A, itself first, depth first.
  static void walk(void* widget_A, const std::function<void(void*)>& visit_A) {
    visit_A(widget_A);
    if (!is_a(widget_A, "gtk_container_get_type"))
      return;
    gtk::List* children = gtk::entry<gtk::List* (*)(void*)>("gtk_container_get_children")(widget_A);
    for (const gtk::List* child = children; child; child = child->next)
      walk(child->data, visit_A);
    gtk::entry<void (*)(gtk::List*)>("g_list_free")(children);
  }

  void read_texts(void* widget_A) {
    if (is_a(widget_A, "gtk_button_get_type"))
      return;
    if (is_a(widget_A, "gtk_label_get_type")) {
      texts.emplace_back(gtk::entry<const char* (*)(void*)>("gtk_label_get_text")(widget_A));
      selectable_texts += gtk::entry<int (*)(void*)>("gtk_label_get_selectable")(widget_A) != 0;
      return;
    }
    if (!is_a(widget_A, "gtk_container_get_type"))
      return;
    gtk::List* children = gtk::entry<gtk::List* (*)(void*)>("gtk_container_get_children")(widget_A);
    for (const gtk::List* child = children; child; child = child->next)
      read_texts(child->data);
    gtk::entry<void (*)(gtk::List*)>("g_list_free")(children);
  }

  struct Button {
    void* widget;
    std::string text;
    unsigned mnemonic;
  };
  // Each button of the box with the text its label shows and the key of its mnemonic.
  static std::vector<Button> buttons_within(void* box_A) {
    const auto label_text = gtk::entry<const char* (*)(void*)>("gtk_label_get_text");
    const auto mnemonic_of = gtk::entry<unsigned (*)(void*)>("gtk_label_get_mnemonic_keyval");
    std::vector<Button> buttons;
    walk(box_A, [&](void* widget_A) {
      if (!is_a(widget_A, "gtk_button_get_type"))
        return;
      Button button{widget_A, {}, no_mnemonic};
      walk(widget_A, [&](void* part_A) {
        if (!is_a(part_A, "gtk_label_get_type"))
          return;
        button.text += label_text(part_A);
        if (const unsigned key = mnemonic_of(part_A); key != no_mnemonic)
          button.mnemonic = key;
      });
      buttons.push_back(button);
    });
    return buttons;
  }

  // The key pressed and let go on the box's keyboard, as GTK takes it from the display.
  static void press_key(void* box_A, unsigned keyval_A) {
    void* display = gtk::entry<void* (*)()>("gdk_display_get_default")();
    void* keyboard = gtk::entry<void* (*)(void*)>("gdk_seat_get_keyboard")(
        gtk::entry<void* (*)(void*)>("gdk_display_get_default_seat")(display));
    GtkKeymapKey* keys = nullptr;
    int key_count = 0;
    gtk::entry<int (*)(void*, unsigned, GtkKeymapKey**, int*)>("gdk_keymap_get_entries_for_keyval")(
        gtk::entry<void* (*)(void*)>("gdk_keymap_get_for_display")(display), keyval_A, &keys,
        &key_count);
    ASSERT_GT(key_count, 0) << "no key gives " << keyval_A;
    const GtkKeymapKey key = keys[0];
    gtk::entry<void (*)(void*)>("g_free")(keys);
    for (const int type : {key_press, key_release}) {
      void* event = gtk::entry<void* (*)(int)>("gdk_event_new")(type);
      auto& key_event = *static_cast<GtkKeyEvent*>(event);
      key_event.window = gtk::entry<void* (*)(void*)>("g_object_ref")(
          gtk::entry<void* (*)(void*)>("gtk_widget_get_window")(box_A));
      key_event.keyval = keyval_A;
      key_event.hardware_keycode = static_cast<std::uint16_t>(key.keycode);
      key_event.group = static_cast<std::uint8_t>(key.group);
      gtk::entry<void (*)(void*, void*)>("gdk_event_set_device")(event, keyboard);
      gtk::entry<void (*)(void*)>("gtk_main_do_event")(event);
      gtk::entry<void (*)(void*)>("gdk_event_free")(event);
    }
  }

  static constexpr int key_press = 8;
  static constexpr int key_release = 9;

  const char* button_M;
  unsigned key_M;
  void* box_M = nullptr;
  wxTimer still_open_M;
};

// A way out of a real box, a button pressed or a key with none, and what the box answers.
struct PressedAnswer {
  const char* name;
  const char* button;
  unsigned key;
  int answer;
};
constexpr unsigned enter = 0xff0d;
constexpr unsigned escape = 0xff1b;

// The question before replacing a file another program changed: Yes replaces it, Save As...
// saves elsewhere; every other way out, Enter and Escape included, keeps the other program's file.
TEST(MessageBox, TheQuestionWithItsOwnButtonAnswersAsPressedInGtksBox) {
  const PressedAnswer cases[] = {
      {"Yes", "Yes", 0, user_message::yes},
      {"Save As...", "Save As...", 0, user_message::button_code_1},
      {"No", "No", 0, user_message::no},
      {"Enter", nullptr, enter, user_message::no},
      {"Escape", nullptr, escape, user_message::no},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVUserWx::UserMessageWx message;
    message.set_warning().set_caption("Lorvane").set_text(
        "jo.xlv was changed by another program since you last opened or saved it. Replace it with "
        "this investigation?");
    message.clear_buttons().add_yes_button().add_no_button().add_button_code_1().default_no();
    message.set_own_button_label("Save As...");
    RealBox box(c.button, c.key);
    EXPECT_EQ(message.show(), c.answer);
    EXPECT_THAT(box.labels, testing::UnorderedElementsAre("Yes", "Save As...", "No"));
  }
}

// The question before unsaved work is left: each of its buttons has a mnemonic of its own
// letter, and each answers as it says.
TEST(MessageBox, TheUnsavedWorkQuestionGivesEachButtonItsOwnLetter) {
  const PressedAnswer cases[] = {
      {"Yes", "Yes", 0, user_message::yes},
      {"No", "No", 0, user_message::no},
      {"Cancel", "Cancel", 0, user_message::cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVUserWx::UserMessageWx message;
    message.set_warning().set_caption("Lorvane").set_text(
        "You may have made changes that haven't been saved.");
    message.clear_buttons().add_yes_button().add_no_button().add_cancel_button();
    RealBox box(c.button, c.key);
    EXPECT_EQ(message.show(), c.answer);
    ASSERT_EQ(box.labels.size(), 3u);
    std::map<std::string, char> letters;
    for (std::size_t at = 0; at < box.labels.size(); ++at)
      letters[box.labels[at]] = static_cast<char>(box.mnemonics[at]);
    EXPECT_EQ(letters, (std::map<std::string, char>{{"Yes", 'y'}, {"No", 'n'}, {"Cancel", 'c'}}));
  }
}

// A box that tells of a failure and offers one thing to do about it, beside OK: only its own
// button answers it; OK, Enter and Escape close it as any error box closes.
TEST(MessageBox, AFailureWithItsOwnButtonBesideOkAnswersAsPressedInGtksBox) {
  const PressedAnswer cases[] = {
      {"Open the Copy", "Open the Copy", 0, user_message::button_code_1},
      {"OK", "OK", 0, user_message::ok},
      {"Enter", nullptr, enter, user_message::ok},
      {"Escape", nullptr, escape, user_message::ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVUserWx::UserMessageWx message;
    message.set_error().set_caption("Lorvane Error").set_text("\"torn.xlv\" is damaged.");
    message.clear_buttons().add_ok_button().default_ok().add_button_code_1();
    message.set_own_button_label("Open the Copy");
    RealBox box(c.button, c.key);
    EXPECT_EQ(message.show(), c.answer);
    EXPECT_THAT(box.labels, testing::UnorderedElementsAre("Open the Copy", "OK"));
  }
}

// A box's text is there to be read: it takes no keyboard, so no caret or selection ever shows in
// it, whether the box only tells or asks with a button of its own.
TEST(MessageBox, ItsTextShowsNoCaret) {
  const struct {
    const char* name;
    const char* own_button;
  } cases[] = {{"a notice", nullptr}, {"a question with a button of its own", "Save As..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVUserWx::UserMessageWx message;
    message.set_information().set_caption("Lorvane").set_text(
        "Switching off automatic matrix update lets you make\nyour own changes to the Word "
        "Matrix.");
    message.add_paragraph("You will need to update the matrix yourself.");
    message.clear_buttons();
    if (c.own_button)
      message.add_yes_button().add_no_button().add_button_code_1().set_own_button_label(
          c.own_button);
    else
      message.add_ok_button();
    RealBox box(c.own_button ? "No" : "OK", 0);
    message.show();
    EXPECT_THAT(box.texts, testing::Contains(testing::HasSubstr("You will need to update")));
    EXPECT_EQ(box.selectable_texts, 0);
  }
}

} // namespace

} // namespace lvtest_file::failure_reporting_test
