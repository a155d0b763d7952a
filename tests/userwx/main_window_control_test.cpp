// The main window's control on the frame: what it renders after each command, the user's
// commands with their questions and dialogs, and the paged welcome text.
#include "kiv/read_file.h"
#include "kiv/replace_file.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/Session/Command.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/FindingsLogControlWx.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/HtmlPrintingWx.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ReferenceTreeControlWx.h"
#include "src/UserWx/ScopedOverride.h"
#include "src/UserWx/WindowRecyclerWx.h"
#include "tests/support/environment.h"
#include "tests/support/held_save.h"
#include "tests/support/logic_message.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/real_drag.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"
#include "tests/userwx/window_manager_hints.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/eventfilter.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/strconv.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::main_window_control_test {

namespace {

using kiv::user_message;
using lvtest::DialogAnswers;
using testing::HasSubstr;

class MainWindowControl : public lvtest::MainWindowControlTest {};

TEST_F(MainWindowControl, TitleAndUndoRedoTextsFollowEachCommand) {
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  EXPECT_EQ(menu_label(wxID_UNDO), "Undo previous action (Ctrl+Z)");
  EXPECT_EQ(menu_label(wxID_REDO), "Re-do next recorded action (Ctrl+Y)");

  {
    DialogAnswers answers({"Jo"});
    command(XRCID("ID_SIGN_ON_ITEM"));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, "Sign On");
    EXPECT_EQ(answers.asked[0].message, "Enter your name.\nIt will be used in the Findings Log.");
  }
  settle();
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Jo]");
  EXPECT_THAT(menu_label(wxID_UNDO), testing::StartsWith("Undo "));
  EXPECT_EQ(frame->widgets().main_toolbar->GetToolLongHelp(wxID_UNDO) + " (Ctrl+Z)",
            wxString::FromUTF8(menu_label(wxID_UNDO)));
  // Alt+E, U still undoes once the item reads as what it undoes.
  EXPECT_EQ(mnemonic(wxID_UNDO), 'U');
  EXPECT_EQ(item_state(wxID_UNDO), lvtest::ItemState{});
  EXPECT_EQ(item_state(wxID_REDO), (lvtest::ItemState{false}));
  EXPECT_EQ(item_state(wxID_SAVE), lvtest::ItemState{});

  command(wxID_UNDO);
  settle();
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  EXPECT_EQ(menu_label(wxID_UNDO), "Undo previous action (Ctrl+Z)");
  EXPECT_THAT(menu_label(wxID_REDO), testing::StartsWith("Re-do "));
  EXPECT_EQ(mnemonic(wxID_REDO), 'R');
  EXPECT_EQ(item_state(wxID_REDO), lvtest::ItemState{});
}

// A command's description shows in Edit > Undo and Re-do as it stands: an ampersand in it is no
// mnemonic, and the item keeps its own.
TEST_F(MainWindowControl, AnAmpersandInADescriptionShowsInUndoAndRedoAsItStands) {
  window->session_manager()->execute(LVSession::CompositeCommand::make("swap a & b"));
  settle();
  EXPECT_EQ(menu_label(wxID_UNDO), "Undo swap a & b (Ctrl+Z)");
  EXPECT_EQ(mnemonic(wxID_UNDO), 'U');
  EXPECT_EQ(frame->widgets().main_toolbar->GetToolLongHelp(wxID_UNDO), "Undo swap a & b");
  command(wxID_UNDO);
  settle();
  EXPECT_EQ(menu_label(wxID_REDO), "Re-do swap a & b (Ctrl+Y)");
  EXPECT_EQ(mnemonic(wxID_REDO), 'R');
}

// The name field takes a name as long as a name may be, counted in characters, and refuses a
// longer one whole.
TEST_F(MainWindowControl, TheNameFieldTakesANameOfUpTo256Characters) {
  std::string accented;
  for (int letter = 0; letter < 256; ++letter)
    accented += "\xc3\xa9";
  const struct {
    const char* name;
    std::string entered;
    bool taken;
  } cases[] = {
      {"255 letters", std::string(255, 'a'), true},
      {"256 letters", std::string(256, 'b'), true},
      {"256 letters of two bytes", accented, true},
      {"257 letters", std::string(257, 'c'), false},
  };
  for (const auto& c : cases) {
    const std::string before = state().user();
    lvtest::RecordedBoxes boxes;
    DialogAnswers answers({c.entered});
    command(XRCID("ID_SIGN_ON_ITEM"));
    settle();
    EXPECT_EQ(state().user(), c.taken ? c.entered : before) << c.name;
    EXPECT_EQ(boxes.boxes.size(), c.taken ? 0u : 1u) << c.name;
  }
}

// A name too long to show, or with a control character, comes from a paste gone wrong; it is
// refused before the action is logged, since the log line would carry it whole.
TEST_F(MainWindowControl, SigningOnWithAnEmptyOrOverlongNameIsRefusedWithAMessage) {
  {
    DialogAnswers answers({"Jo"});
    command(XRCID("ID_SIGN_ON_ITEM"));
  }
  settle();
  const std::string undo = menu_label(wxID_UNDO);
  const struct {
    std::string name, message;
  } cases[] = {
      {"", "Please enter your name to sign on.\n\nTo sign off, choose Sign Off."},
      {"   ", "Please enter your name to sign on.\n\nTo sign off, choose Sign Off."},
      // The field takes no more than a name may have: a longer paste never arrives.
      {std::string(257, 'a'),
       "Please enter your name to sign on.\n\nTo sign off, choose Sign Off."},
      {"J\to", "A name can't contain a control character, such as a tab or a line break.\n\n"
               "Please use a name without one."},
      {"\xE2\x80\xAEoJ", "A name can't contain U+202E, a character that changes the direction "
                         "of text.\n\nPlease use a name without it."},
  };
  for (const auto& c : cases) {
    lvtest::RecordedBoxes boxes;
    DialogAnswers answers({c.name});
    command(XRCID("ID_SIGN_ON_ITEM"));
    settle();
    EXPECT_EQ(answers.asked.at(0).offered, "Jo");
    ASSERT_EQ(boxes.boxes.size(), 1u) << '"' << c.name << '"';
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(state().user(), "Jo");
    EXPECT_EQ(menu_label(wxID_UNDO), undo);
  }
}

// Pastes a text into the field of the text dialog shown, lets the handlers that the paste
// started run while the dialog is still open, as its modal loop would, and presses OK.
class PasteIntoTheField : public wxModalDialogHook {
public:
  explicit PasteIntoTheField(const wxString& text_A) : text_M(text_A) { Register(); }
  ~PasteIntoTheField() override { Unregister(); }

  // What the field held when OK was pressed.
  std::string field;

protected:
  int Enter(wxDialog* dialog_A) override {
    wxTextCtrl* text = field_within(dialog_A);
    if (text == nullptr) {
      ADD_FAILURE() << "no text field in " << dialog_A->GetTitle();
      return wxID_CANCEL;
    }
    text->SetInsertionPointEnd();
    text->WriteText(text_M);
    wxTheApp->ProcessPendingEvents();
    field = text->GetValue().utf8_string();
    dialog_A->TransferDataFromWindow();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

private:
  static wxTextCtrl* field_within(wxWindow* window_A) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window_A))
      return text;
    for (wxWindow* child : window_A->GetChildren())
      if (wxTextCtrl* text = field_within(child))
        return text;
    return nullptr;
  }

  wxString text_M;
};

// The field takes no more than a name or a specimen word may have, and the toolkit drops all of a
// longer paste: the user hears why, as a cell would say it, and the field keeps what it had.
TEST_F(MainWindowControl, APasteTooLongForTheNameOrSpecimenWordIsToldAndLeavesTheField) {
  {
    DialogAnswers answers({"Jo", "act"});
    command(XRCID("ID_SIGN_ON_ITEM"));
    command(XRCID("ID_EDIT_SPECIMEN_ITEM"));
  }
  settle();
  const struct {
    const char* name;
    const char* item;
    std::function<std::string()> value;
    std::string before;
    std::string box;
  } fields[] = {
      {"the name", "ID_SIGN_ON_ITEM", [&] { return state().user(); }, "Jo",
       "A name can't be longer than 256 characters.\n\nPlease use a shorter name."},
      {"the specimen word", "ID_EDIT_SPECIMEN_ITEM",
       [&] { return state().anchor_word()->spelling(); }, "act",
       "A specimen word can't be longer than 256 characters.\n\nPlease use a shorter specimen "
       "word."},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    {
      lvtest::RecordedBoxes boxes;
      PasteIntoTheField paste(wxString(300, 'x'));
      command(XRCID(f.item));
      settle();
      EXPECT_EQ(paste.field, f.before);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].caption, "Lorvane Error");
      EXPECT_EQ(boxes.boxes[0].text, f.box);
    }
    EXPECT_EQ(f.value(), f.before);
    // A paste that fits goes in without a word.
    lvtest::RecordedBoxes boxes;
    PasteIntoTheField paste(wxString(256 - f.before.size(), 'x'));
    command(XRCID(f.item));
    settle();
    EXPECT_EQ(paste.field, f.before + std::string(256 - f.before.size(), 'x'));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(f.value(), paste.field);
  }
}

// OK asks the text what signing on or the specimen word will ask it, while the dialog still holds
// it: a refused text is told in a box over the open dialog, which keeps the text to correct and
// gives the field the keyboard back. The dialog runs in the toolkit's own modal loop, OK clicked
// as the user clicks it.
TEST_F(MainWindowControl, ARefusedNameOrSpecimenWordStaysInItsDialogToCorrect) {
  const auto open_text_dialog = []() -> wxTextEntryDialog* {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxTextEntryDialog*>(window); dialog && dialog->IsModal())
        return dialog;
    return nullptr;
  };
  const struct {
    const char* name;
    const char* item;
    const char* typed;
    const char* refusal;
    const char* corrected;
    std::function<std::string()> value;
  } cases[] = {
      {"a tab in a name", "ID_SIGN_ON_ITEM", "J\to", "A name can't contain a control character",
       "Jo", [&] { return state().user(); }},
      {"a direction override in a specimen word", "ID_EDIT_SPECIMEN_ITEM", "\u202Eact",
       "A specimen word can't contain U+202E", "act",
       [&] { return state().anchor_word()->spelling(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, bool>> boxes;
    bool open_after_refusal = false;
    std::string text_after_refusal;
    bool keyboard_in_field = false;
    const LVUserWx::ScopedMessageBoxShower shower([&](const kiv::user_message_default& box_A) {
      boxes.emplace_back(box_A.text(), open_text_dialog() != nullptr);
      return int(kiv::user_message::ok);
    });
    const auto refuse_then_correct = [&] {
      wxTextEntryDialog* dialog = open_text_dialog();
      if (!dialog) {
        ADD_FAILURE() << "no text dialog open";
        return;
      }
      wxTextCtrl* field = nullptr;
      for (wxWindow* child : dialog->GetChildren())
        if (!field)
          field = dynamic_cast<wxTextCtrl*>(child);
      if (!field) {
        ADD_FAILURE() << "no field in the text dialog";
        dialog->EndModal(wxID_CANCEL);
        return;
      }
      const auto press_ok = [&] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->ProcessEvent(ok);
      };
      field->ChangeValue(wxString::FromUTF8(c.typed));
      // A click on OK takes the keyboard there.
      dialog->FindWindow(wxID_OK)->SetFocus();
      press_ok();
      open_after_refusal = dialog->IsModal();
      text_after_refusal = field->GetValue().utf8_string();
      wxTheApp->ProcessPendingEvents();
      keyboard_in_field = wxWindow::FindFocus() == field;
      field->ChangeValue(wxString::FromUTF8(c.corrected));
      press_ok();
      if (dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(refuse_then_correct);
    command(XRCID(c.item));
    settle();
    EXPECT_TRUE(open_after_refusal);
    EXPECT_EQ(text_after_refusal, c.typed);
    EXPECT_TRUE(keyboard_in_field);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0].first, testing::HasSubstr(c.refusal));
    EXPECT_TRUE(boxes[0].second) << "the box did not stand over the open dialog";
    EXPECT_EQ(c.value(), c.corrected);
  }
}

// A name or a specimen word is one line, which its dialog holds as it opens: the dialog asks the
// window manager for that size alone, so that it is not offered for resizing (a window manager
// draws a resize handle along the bottom of a window that may be resized).
TEST_F(MainWindowControl, APromptForALineOfTextKeepsItsSize) {
  frame->Show();
  for (const char* item : {"ID_SIGN_ON_ITEM", "ID_EDIT_SPECIMEN_ITEM"}) {
    SCOPED_TRACE(item);
    lvtest::SizeHints asked;
    wxSize needed;
    wxTheApp->CallAfter([&] {
      wxTextEntryDialog* dialog = nullptr;
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxTextEntryDialog*>(window); found && found->IsModal())
          dialog = found;
      if (!dialog) {
        ADD_FAILURE() << "no text dialog open";
        return;
      }
      EXPECT_TRUE(lvtest::settled_on_screen(*dialog));
      EXPECT_TRUE(lvtest::run_until([&] {
        asked = lvtest::size_hints_of(*dialog);
        return asked.least && asked.most;
      }));
      needed = dialog->GetSizer()->GetMinSize();
      dialog->EndModal(wxID_CANCEL);
    });
    command(XRCID(item));
    settle();
    ASSERT_TRUE(asked.least && asked.most) << "the dialog may be resized";
    EXPECT_EQ(*asked.least, *asked.most) << "from " << asked.least->x << "x" << asked.least->y
                                         << " to " << asked.most->x << "x" << asked.most->y;
    EXPECT_GE(asked.least->x, needed.x);
    EXPECT_GE(asked.least->y, needed.y);
  }
}

// Changes in no file: Jo signed on.
class UnsavedWork : public MainWindowControl {
protected:
  void SetUp() override {
    MainWindowControl::SetUp();
    sign_on("Jo");
  }
  void sign_on(const std::string& name_A) {
    DialogAnswers answers({name_A});
    command(XRCID("ID_SIGN_ON_ITEM"));
    settle();
  }
  bool work_kept() const { return control->is_changed() && state().user() == "Jo"; }
  // The session saved as own.xlv and changed since, while another program wrote "their work"
  // over that file; answers the file's name.
  std::string saved_then_written_by_another_program() {
    const std::string own = (folder / "own.xlv").string();
    {
      DialogAnswers dialogs({own});
      command(wxID_SAVE);
      settle();
    }
    sign_on("Ann");
    std::ofstream(own) << "their work";
    return own;
  }

  lvtest::TemporaryFolder folder;
  const std::string unwritable = (folder / "missing" / "jo.xlv").string();
};

// Each way of ending the work in hand asks first, and what the user answers decides; a save that
// is called off or fails keeps the work.
TEST_F(UnsavedWork, NewOpenSignOffAndDropAskFirstAndNeverLoseUnsavedWork) {
  // A file to open, while the session keeps no file of its own.
  const std::string saved = (folder / "saved.xlv").string();
  {
    DialogAnswers answers({saved});
    command(XRCID("ID_SAVE_COPY"));
  }
  settle();
  ASSERT_TRUE(work_kept());
  // A drop is taken at once, and asks once it has ended.
  const auto drop = [&] {
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    wxArrayString names;
    names.Add(wxString::FromUTF8(saved));
    EXPECT_TRUE(target->OnDropFiles(0, 0, names));
  };
  const struct {
    const char* name;
    std::function<void()> act;
  } ways[] = {
      {"new", [&] { command(wxID_NEW); }},
      {"open", [&] { command(wxID_OPEN); }},
      {"sign off", [&] { command(XRCID("ID_SIGN_OFF_ITEM")); }},
      {"drop", drop},
  };
  const struct {
    const char* name;
    std::deque<int> boxes;
    std::deque<std::optional<std::string>> dialogs;
    std::size_t boxes_shown;
  } kept[] = {
      {"Cancel", {user_message::cancel}, {}, 1},
      {"Yes, then the save called off", {user_message::yes}, {std::nullopt}, 1},
      {"Yes, then a save that fails", {user_message::yes}, {unwritable}, 2},
  };
  for (const auto& way : ways) {
    for (const auto& answer : kept) {
      lvtest::RecordedBoxes boxes(answer.boxes);
      DialogAnswers dialogs(answer.dialogs);
      way.act();
      settle();
      EXPECT_TRUE(work_kept()) << way.name << ", " << answer.name;
      ASSERT_EQ(boxes.boxes.size(), answer.boxes_shown) << way.name << ", " << answer.name;
      EXPECT_EQ(boxes.boxes[0].text, "You may have made changes that haven't been saved.\n\n"
                                     "Would you like to save to a file now before continuing?");
      EXPECT_EQ(boxes.boxes[0].buttons,
                user_message::yes | user_message::no | user_message::cancel);
      EXPECT_EQ(dialogs.asked.size(), answer.dialogs.size()) << way.name << ", " << answer.name;
      if (answer.boxes_shown == 2) {
        EXPECT_EQ(boxes.boxes[1].text, "Can't access data file.\n\n\"" + unwritable +
                                           "\" can't be written: no such file or directory.");
      }
    }
    // No: the work in hand goes.
    lvtest::RecordedBoxes boxes({user_message::no});
    DialogAnswers dialogs({saved});
    way.act();
    settle();
    EXPECT_FALSE(work_kept()) << way.name;
    EXPECT_EQ(boxes.boxes.size(), 1u) << way.name;
    // Work in hand again, in a session without a file: a new session keeps its user, so the user
    // changes twice.
    {
      lvtest::RecordedBoxes no({user_message::no});
      command(wxID_NEW);
      settle();
    }
    sign_on("Ann");
    sign_on("Jo");
  }
}

TEST_F(UnsavedWork, YesSavesFirstThenGoesOn) {
  const std::string path = (folder / "jo.xlv").string();
  lvtest::RecordedBoxes boxes({user_message::yes});
  DialogAnswers dialogs({path});
  command(wxID_NEW);
  settle();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].offered, window->session_file_name());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(control->is_changed());
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Jo]");
}

struct Closing {
  const char* name;
  bool can_veto;
  std::deque<int> boxes;
  std::deque<std::optional<std::string>> dialogs;
  bool closes;
};

class ClosingWithUnsavedWork : public UnsavedWork, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingWithUnsavedWork, ClosesOnlyWhenNoWorkIsLost) {
  const Closing& closing = GetParam();
  lvtest::RecordedBoxes boxes(closing.boxes);
  std::deque<std::optional<std::string>> dialogs = closing.dialogs;
  for (auto& answer : dialogs) {
    if (answer && answer->empty())
      answer = unwritable;
    else if (answer)
      answer = (folder / *answer).string();
  }
  DialogAnswers answers(dialogs);
  if (closing.can_veto)
    EXPECT_TRUE(command(wxID_EXIT));
  else
    frame->Close(true);
  EXPECT_EQ(destroyed_at_idle(), closing.closes);
  EXPECT_EQ(boxes.boxes.size(), closing.boxes.size() + (closing.name[0] == 'f' ? 1 : 0));
  if (!closing.closes) {
    EXPECT_TRUE(work_kept());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingWithUnsavedWork,
    testing::Values(
        Closing{"No", true, {user_message::no}, {}, true},
        Closing{"Cancel", true, {user_message::cancel}, {}, false},
        Closing{"Yes, the save called off", true, {user_message::yes}, {std::nullopt}, false},
        Closing{"failing save", true, {user_message::yes}, {""}, false},
        Closing{"Yes, saved", true, {user_message::yes}, {"jo.xlv"}, true},
        Closing{"Forced", false, {}, {}, true}),
    lvtest::CaseName());

TEST_F(UnsavedWork, SavingWithoutAFileAsksForOneAndACopyLeavesTheSessionAsItWas) {
  const std::string copy = (folder / "copy.xlv").string();
  {
    DialogAnswers dialogs({copy});
    command(XRCID("ID_SAVE_COPY"));
    settle();
    ASSERT_EQ(dialogs.asked.size(), 1u);
  }
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_TRUE(work_kept());
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Jo]");

  const std::string own = (folder / "own.xlv").string();
  {
    DialogAnswers dialogs({own});
    command(wxID_SAVE);
    settle();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].offered, "investigation.xlv");
  }
  EXPECT_FALSE(control->is_changed());
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Jo: own.xlv]");
  EXPECT_EQ(item_state(wxID_SAVE), (lvtest::ItemState{false}));
  {
    // Enter in the chooser must not aim the copy at the file it copies.
    DialogAnswers dialogs({std::nullopt});
    command(XRCID("ID_SAVE_COPY"));
    settle();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].offered, "own copy.xlv");
  }
  // With a file of its own, Save asks nothing.
  sign_on("Jo");
  DialogAnswers dialogs;
  command(wxID_SAVE);
  settle();
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_FALSE(control->is_changed());
}

// Another copy of the program saved over the session's file meanwhile: Save asks first, and No
// leaves that work on disk and the session still unsaved; Save As saves under a new name instead.
TEST_F(UnsavedWork, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  const std::string own = saved_then_written_by_another_program();
  const auto own_text = [&] {
    std::ifstream in(own);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    lvtest::RecordedBoxes boxes({user_message::no});
    DialogAnswers dialogs;
    command(wxID_SAVE);
    settle();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "own.xlv was changed by another program since you last opened or saved it. "
              "Replace it with this investigation?");
    EXPECT_TRUE(dialogs.asked.empty());
  }
  EXPECT_EQ(own_text(), "their work");
  EXPECT_TRUE(control->is_changed());

  const std::string other = (folder / "other.xlv").string();
  {
    lvtest::RecordedBoxes boxes({user_message::button_code_1});
    DialogAnswers dialogs({other});
    command(wxID_SAVE);
    settle();
    EXPECT_EQ(dialogs.asked.size(), 1u);
  }
  EXPECT_EQ(own_text(), "their work");
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_FALSE(control->is_changed());
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Ann: other.xlv]");
}

// Closing, Yes to save, then No to replacing a file that another program changed: nothing was
// saved, so the window stays, and the next close asks again.
TEST_F(UnsavedWork, DecliningToReplaceAFileChangedOnDiskSavesNothingAndClosingAsksAgain) {
  const std::string own = saved_then_written_by_another_program();
  {
    lvtest::RecordedBoxes boxes({user_message::yes, user_message::no});
    frame->Close();
    ASSERT_FALSE(destroyed_at_idle());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_THAT(boxes.boxes[1].text, HasSubstr("was changed by another program"));
  }
  EXPECT_EQ(lvtest::file_text(own), "their work");
  lvtest::RecordedBoxes boxes({user_message::cancel});
  frame->Close();
  EXPECT_FALSE(destroyed_at_idle());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr("You may have made changes"));
}

// Save while another program holds the file, and writes it before it lets go: the save, which
// found the file unchanged when it began, asks once it holds the file, as Save asks before
// replacing a file changed on disk, and No keeps the other program's work.
TEST_F(UnsavedWork, ASaveThatFindsTheFileChangedOnceItHoldsItAsksFirst) {
  const std::string own = (folder / "own.xlv").string();
  {
    DialogAnswers dialogs({own});
    command(wxID_SAVE);
    settle();
  }
  sign_on("Ann");
  lvtest::HeldSave holder(own, "their work");
  // Where the toolkit's progress would show, the other program finishes its save.
  class LettingGo : public LVUserLogic::LongWorkControl {
  public:
    explicit LettingGo(lvtest::HeldSave& holder_A) : holder_M(holder_A) {}
    bool show_progress(int, const std::string&) override {
      holder_M.let_go(true);
      return true;
    }
    void hide_progress() override {}

  private:
    lvtest::HeldSave& holder_M;
  };
  control->set_save_progress(std::make_shared<LettingGo>(holder));
  lvtest::RecordedBoxes boxes({user_message::no});
  command(wxID_SAVE);
  settle();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "own.xlv was changed by another program since you last opened or saved it. "
            "Replace it with this investigation?");
  EXPECT_EQ(lvtest::file_text(own), "their work");
  EXPECT_TRUE(control->is_changed());
}

// A window with nothing changed in it, whose file another program wrote over: its work is in no
// file, so closing it asks first, and Cancel keeps it.
TEST_F(UnsavedWork, ClosingAWindowWhoseFileAnotherProgramWroteOverAsksFirst) {
  const std::string own = (folder / "own.xlv").string();
  {
    DialogAnswers dialogs({own});
    command(wxID_SAVE);
    settle();
  }
  ASSERT_FALSE(control->is_changed());
  std::ofstream(own) << "their work";
  lvtest::RecordedBoxes boxes({user_message::cancel});
  frame->Close();
  EXPECT_FALSE(destroyed_at_idle());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_THAT(boxes.boxes[0].text,
              HasSubstr("own.xlv was changed by another program since you last opened or saved "
                        "it, so the investigation shown here is no longer in that file."));
}

// File > Open on a file that a cut-short save left torn: the error box offers the copy of the text
// that the file held before, which opens as File > Open would open it, the unsaved work asked
// about first.
TEST_F(UnsavedWork, ADamagedFilesBoxOpensTheCopyOfItsOldText) {
  const std::string torn = (folder / "torn.xlv").string();
  const std::string copy = (folder / "torn (old text 1).xlv").string();
  {
    DialogAnswers dialogs({torn});
    command(XRCID("ID_SAVE_COPY"));
    settle();
  }
  // Written into the file itself, which has another name, and cut short halfway.
  std::filesystem::create_hard_link(torn, folder / "link.xlv");
  LVSession::SessionState longer = state();
  longer.set_user(std::string(60, 'A'));
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_kill_mid_write kill;
    LVSession::save_session_file(torn, longer);
    return std::string("not killed");
  });
  ASSERT_TRUE(end && end->status == -1) << (end ? end->answer : "no child");
  const std::string unsaved = "You may have made changes that haven't been saved.\n\nWould you "
                              "like to save to a file now before continuing?";
  for (const int second_answer : {user_message::cancel, user_message::no}) {
    lvtest::RecordedBoxes boxes({user_message::no, user_message::button_code_1, second_answer});
    DialogAnswers dialogs({torn});
    command(wxID_OPEN);
    settle();
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].text, unsaved);
    EXPECT_THAT(boxes.boxes[1].text,
                HasSubstr("A save of it was cut short; the text it held before is kept in \"" +
                          copy + "\", written "));
    EXPECT_EQ(boxes.boxes[1].buttons, user_message::ok | user_message::button_code_1);
    EXPECT_EQ(boxes.boxes[1].label, "Open the Copy");
    EXPECT_EQ(boxes.boxes[2].text, unsaved);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    if (second_answer == user_message::cancel) {
      EXPECT_TRUE(work_kept());
    }
  }
  EXPECT_EQ(window->data_file().pathname, copy);
  EXPECT_FALSE(control->is_changed());
  EXPECT_EQ(state().user(), "Jo");
  EXPECT_EQ(frame->GetTitle(), "Lorvane [Jo: torn (old text 1).xlv]");
}

// The message log tells what came of each save: where it went, or that nothing was saved and why.
TEST_F(UnsavedWork, TheLogSaysWhatCameOfEachSave) {
  const std::string own = (folder / "own.xlv").string();
  const std::string copy = (folder / "copy.xlv").string();
  const std::string turning = (folder / "ab\xE2\x80\xAE"
                                        "cd.xlv")
                                  .string();
  const std::string shown_turning = (folder / "ab\\xE2\\x80\\xAEcd.xlv").string();
  const struct {
    const char* name;
    int command;
    std::deque<int> boxes;
    std::deque<std::optional<std::string>> dialogs;
    std::function<void()> before;
    std::string line;
  } saves[] = {
      {"called off", wxID_SAVE, {}, {std::nullopt}, {}, "  Session not saved: cancelled."},
      {"copy called off",
       XRCID("ID_SAVE_COPY"),
       {},
       {std::nullopt},
       {},
       "  Copy of the session not saved: cancelled."},
      {"failed",
       wxID_SAVE,
       {},
       {unwritable},
       {},
       "! Session not saved to \"" + unwritable + "\": Can't access data file."},
      // A name that would turn the text around is refused, and shown so that it cannot.
      {"refused",
       wxID_SAVE,
       {},
       {turning},
       {},
       "! Session not saved to \"" + shown_turning +
           "\": A file name can't contain U+202E, a character that changes the direction of text."},
      {"copy refused",
       XRCID("ID_SAVE_COPY"),
       {},
       {turning},
       {},
       "! Copy of the session not saved to \"" + shown_turning +
           "\": A file name can't contain U+202E, a character that changes the direction of text."},
      {"saved", wxID_SAVE, {}, {own}, {}, "  Session saved to \"" + own + "\"."},
      {"copy saved",
       XRCID("ID_SAVE_COPY"),
       {},
       {copy},
       {},
       "  Copy of the session saved to \"" + copy + "\"."},
      {"saved again",
       wxID_SAVE,
       {},
       {},
       [&] { sign_on("Ann"); },
       "  Session saved to \"" + own + "\"."},
      {"kept another program's file",
       wxID_SAVE,
       {user_message::no},
       {},
       [&] {
         sign_on("Jo");
         std::ofstream(own) << "their work";
       },
       "  Session not saved: own.xlv was changed by another program, and is kept as that program "
       "left it."},
  };
  for (const auto& save : saves) {
    if (save.before)
      save.before();
    lvtest::RecordedLog log;
    lvtest::RecordedBoxes boxes(save.boxes);
    DialogAnswers dialogs(save.dialogs);
    command(save.command);
    settle();
    std::vector<std::string> lines;
    for (const auto& line : log.lines)
      if (line.level == wxLOG_Message)
        lines.push_back(line.text);
    EXPECT_EQ(lines, std::vector<std::string>{save.line}) << save.name;
  }
  EXPECT_FALSE(std::filesystem::exists(turning));
}

// Every file chooser says what it is for, and starts where the user's files are, never in the
// program's own folder (the working folder): beside the investigation's file once it has one, else
// in the documents folder that the desktop names, else at home.
TEST_F(UnsavedWork, FileChoosersAreTitledAndStartBesideTheFileElseInTheUsersFolders) {
  const std::string home = (folder / "home").string();
  const std::string documents = home + "/Documents";
  std::filesystem::create_directories(documents);
  std::filesystem::create_directories(home + "/.config");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  std::filesystem::create_directories(folder / "words");
  lvtest::Environment environment;
  environment.set("HOME", home.c_str());
  environment.set("XDG_CONFIG_HOME", nullptr);

  // The chooser's title and folder, as "title: folder".
  const auto asked = [&](int command_A, std::optional<std::string> answer_A) {
    DialogAnswers dialogs({answer_A});
    command(command_A);
    settle();
    return dialogs.asked.size() == 1 ? dialogs.asked[0].title + ": " + dialogs.asked[0].folder
                                     : '(' + std::to_string(dialogs.asked.size()) + " dialogs)";
  };
  const int export_findings = XRCID("ID_EXPORT_FINDINGS_ITEM");
  EXPECT_EQ(asked(wxID_SAVE, std::nullopt), "Save Investigation: " + documents);
  EXPECT_EQ(asked(export_findings, std::nullopt), "Export Findings Log: " + documents);
  EXPECT_EQ(asked(wxID_SAVE, (folder / "words" / "jo.xlv").string()),
            "Save Investigation: " + documents);
  const std::string words = (folder / "words").string();
  const struct {
    int command;
    const char* title;
  } choosers[] = {{wxID_SAVEAS, "Save Investigation As"},
                  {XRCID("ID_SAVE_COPY"), "Save a Copy of the Investigation"},
                  {wxID_OPEN, "Open Investigation"},
                  {export_findings, "Export Findings Log"}};
  for (const auto& chooser : choosers)
    EXPECT_EQ(asked(chooser.command, std::nullopt), chooser.title + (": " + words));

  std::filesystem::remove(documents);
  {
    lvtest::RecordedBoxes no({user_message::no});
    command(wxID_NEW);
    settle();
  }
  EXPECT_EQ(asked(wxID_SAVEAS, std::nullopt), "Save Investigation As: " + home);
}

// The word sum, family and matrix items follow the pages shown, the automatic word matrix, the
// active word sum and the family list's selection, step by step.
TEST_F(MainWindowControl, WordSumFamilyAndMatrixItemsFollowTheStateTheyActOn) {
  // In this order; "e" enabled, "d" disabled, "y"/"n" the check mark alone.
  const char* const ids[] = {
      "ID_CHECK_WORD_SUM",        "ID_CLEAR_WORD_SUM",       "ID_POST_WORD_SUM",
      "ID_NEW_WORD_SUM",          "ID_COPY_WORD_SUM",        "ID_EDIT_FAMILY_MEMBER",
      "ID_REPLACE_FAMILY_MEMBER", "ID_REMOVE_FAMILY_MEMBER", "ID_REMOVE_FAMILY_ALL",
      "ID_ADD_TO_MATRIX",         "ID_UPDATE_MATRIX",        "ID_SIMPLIFY_MATRIX",
      "ID_EXPAND_MATRIX",         "ID_CLEAR_MATRIX",         "ID_AUTOMATE_MATRIX"};
  const auto states = [&] {
    std::string codes;
    for (const char* id : ids) {
      const lvtest::ItemState state = item_state(XRCID(id));
      codes += state.checked != '-' ? state.checked : state.enabled ? 'e' : 'd';
    }
    return codes;
  };
  wxSimpleHtmlListBox* family = frame->widgets().word_family_list;
  const auto view_page = [&](const char* item_A, bool shown_A) {
    wxCommandEvent event(wxEVT_MENU, XRCID(item_A));
    event.SetInt(shown_A);
    frame->GetEventHandler()->ProcessEvent(event);
  };
  lvtest::RecordedBoxes boxes;
  const struct {
    const char* step;
    std::function<void()> take;
    const char* codes;
  } steps[] = {
      {"the initial layout shows none of the pages", [] {}, "ddddddddddddddy"},
      {"the word matrix layout, automatic matrix",
       [&] { command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM")); }, "ddddddddddddddy"},
      {"automatic matrix off",
       [&] {
         wxCommandEvent off(wxEVT_CHECKBOX, XRCID("ID_AUTOMATE_MATRIX"));
         off.SetInt(0);
         frame->GetEventHandler()->ProcessEvent(off);
         // Its refresh comes before the next step, which changes what the views show.
         settle();
       },
       "dddddddddeeeeen"},
      {"a word sum of the user's own",
       [&] { *state().current_word_sum() = LVCore::quick_word_sum("re:P + act:B -> react:B"); },
       "eeeddddddeeeeen"},
      {"a family with a sum selected",
       [&] {
         family->Append("one");
         family->Append("two");
         family->SetSelection(1);
       },
       "eeedeeeeeeeeeen"},
      {"the word sum page hidden", [&] { view_page("ID_VIEW_WORD_SUM_ITEM", false); },
       "dddeeedeedeeeen"},
      {"no sum selected", [&] { family->SetSelection(wxNOT_FOUND); }, "dddeddddedeeeen"},
      {"the family page hidden too", [&] { view_page("ID_VIEW_WORD_SUM_FAMILY_ITEM", false); },
       "ddddddddddeeeen"},
  };
  for (const auto& [step, take, codes] : steps) {
    take();
    EXPECT_EQ(states(), codes) << step;
  }
  EXPECT_THAT(boxes.boxes.at(0).text, testing::StartsWith("Switching off automatic matrix"));
}

TEST_F(MainWindowControl, NewWordSumReadsAsWhatItWillDo) {
  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  wxCommandEvent hide(wxEVT_MENU, XRCID("ID_VIEW_WORD_SUM_ITEM"));
  hide.SetInt(0);
  frame->GetEventHandler()->ProcessEvent(hide);
  wxWindow* button = frame->FindWindow(XRCID("ID_NEW_WORD_SUM"));
  const auto texts = [&] {
    wxUpdateUIEvent on_menu(XRCID("ID_NEW_WORD_SUM"));
    frame->GetEventHandler()->ProcessEvent(on_menu);
    wxUpdateUIEvent on_button(XRCID("ID_NEW_WORD_SUM"));
    on_button.SetEventObject(button);
    frame->GetEventHandler()->ProcessEvent(on_button);
    return (on_menu.GetText() + " | " + on_button.GetText()).utf8_string();
  };
  EXPECT_EQ(texts(), "&New Word Sum | New Sum");
  *state().current_word_sum() = LVCore::quick_word_sum("re:P + act:B -> react:B");
  EXPECT_EQ(texts(), "&Show Active Word Sum | Show Sum");

  // Either way it brings the word sum page into view.
  command(XRCID("ID_NEW_WORD_SUM"), wxEVT_BUTTON);
  EXPECT_TRUE(window->main_layout()->page_shown(LVUserLogic::LVLayout::word_sum_page));
  EXPECT_EQ(item_state(XRCID("ID_NEW_WORD_SUM")), (lvtest::ItemState{false}));
}

// Every message and label that shows a name or a spelling from outside shows it in the shown form
// (kiv::shown_text): a tab, a line break or a direction control in it can neither break the line
// that shows it nor turn that line around. A message added that shows such a text joins the table.
TEST_F(MainWindowControl, NamesAndSpellingsFromOutsideShowInTheShownForm) {
  lvtest::TemporaryFolder folder;
  // A tab, an override, the Arabic letter mark and a space with no width.
  const std::string odd = "a\tb\xE2\x80\xAE"
                          "c\xD8\x9C"
                          "d\xE2\x80\x8B"
                          "e";
  const std::string shown = "a\\x09b\\xE2\\x80\\xAEc\\xD8\\x9Cd\\xE2\\x80\\x8Be";
  // The boxes and log lines that act_A brings, one to a line; the boxes answered as given.
  const auto shown_by = [&](const std::function<void()>& act_A, std::deque<int> answers_A = {}) {
    lvtest::RecordedLog log;
    lvtest::RecordedBoxes boxes(std::move(answers_A));
    act_A();
    settle();
    std::string text;
    for (const auto& box : boxes.boxes)
      text += box.text + "\n";
    for (const auto& line : log.lines)
      text += line.text + "\n";
    return text;
  };
  const auto word_sum_cell = [&] {
    for (wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->IsShown())
        return cell;
    return static_cast<BlockWx*>(nullptr);
  };
  const auto double_click = [](BlockWx* cell_A) {
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(cell_A->body());
    cell_A->body()->GetEventHandler()->ProcessEvent(click);
  };
  std::ofstream(folder / "file") << "not a folder";
  const struct {
    const char* what;
    std::function<std::string()> show;
  } messages[] = {
      // As an older session file may hold it.
      {"the window's title",
       [&] {
         *state().anchor_word() = *LVCore::make_term(odd, LVCore::base_kind).element();
         window->update_views();
         return frame->GetTitle().utf8_string();
       }},
      {"a cell's label",
       [&] { return frame->widgets().anchor_word->body()->GetLabel().utf8_string(); }},
      {"the log line of the active word sum",
       [&] {
         const LVCore::WordSumTerm term = LVCore::make_term(odd, LVCore::base_kind);
         *state().current_word_sum() = LVCore::WordSum({term}, term.element());
         return shown_by([&] { command(XRCID("ID_CLEAR_WORD_SUM")); });
       }},
      {"the log line of a file opened",
       [&] {
         DialogAnswers dialogs({(folder / odd).string()});
         return shown_by([&] { command(wxID_OPEN); }, {user_message::no});
       }},
      {"the log line of a file dropped",
       [&] {
         wxArrayString names;
         names.Add(wxString::FromUTF8((folder / (odd + ".xlv")).string()));
         return shown_by(
             [&] {
               dynamic_cast<wxFileDropTarget&>(*frame->GetDropTarget()).OnDropFiles(0, 0, names);
             },
             {user_message::no});
       }},
      {"a file that cannot be read",
       [&] {
         try {
           kiv::read_bounded_file(folder / odd, 16);
         } catch (const kiv::file_error& error) {
           return error.message();
         }
         return std::string();
       }},
      {"a file that holds no session",
       [&] {
         const std::filesystem::path page = folder / (odd + ".xlv");
         std::ofstream(page) << "<html></html>";
         try {
           window->load_session(page.string());
         } catch (const std::exception& error) {
           return std::string(error.what());
         }
         return std::string();
       }},
      {"settings that cannot be kept",
       [&] {
         const auto context = LVUserLogic::create_user_logic_context(folders());
         context->initialise({"--config", (folder / "file" / odd / "user.xml").string()},
                             folder.path().string());
         std::string text;
         for (const std::string& failure : context->configuration_failures())
           text += failure + "\n";
         return text;
       }},
      {"the question about a cell's unfinished changes",
       [&] {
         BlockWx* cell = word_sum_cell();
         if (!cell)
           return std::string();
         double_click(cell);
         if (!cell->is_editing())
           return std::string();
         cell->get_overlay()->spelling_field()->ChangeValue(wxString::FromUTF8(odd));
         return shown_by([&] { double_click(frame->widgets().anchor_word); },
                         {user_message::cancel});
       }},
  };
  for (const auto& message : messages) {
    const std::string text = message.show();
    EXPECT_NE(text.find(shown), std::string::npos) << message.what << ": " << text;
    EXPECT_EQ(text.find_first_of("\t"), std::string::npos) << message.what << ": " << text;
    for (const char* raw : {"\xE2\x80\xAE", "\xD8\x9C", "\xE2\x80\x8B"})
      EXPECT_EQ(text.find(raw), std::string::npos) << message.what << ": " << text;
  }
}

// A dropped file is taken at once when its name is a session file's; the question about the work
// in hand, the opening and any failure come once the drop has ended, since the program the drag
// came from waits for the answer. Any other name is told once the drop has ended, named as the
// file system knows it: a name that is no text in the locale is not opened as another. So is an
// address that names no file on this computer, a file address of another computer among them, and
// one that names no file at all, each with its own reason.
TEST_F(MainWindowControl, ADroppedSessionFileOpensWhenItsNameEndsInXlv) {
  lvtest::TemporaryFolder folder;
  {
    DialogAnswers answers({"Ann"});
    command(XRCID("ID_SIGN_ON_ITEM"));
  }
  const std::string saved = (folder / "Ann.XLV").string();
  {
    DialogAnswers dialogs({saved});
    command(wxID_SAVEAS);
  }
  settle();
  auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
  ASSERT_NE(target, nullptr);
  const auto drop = [&](std::vector<std::string> names_A) {
    wxArrayString names;
    for (const std::string& name : names_A)
      names.Add(wxString::FromUTF8(name));
    return target->OnDropFiles(3, 4, names);
  };
  // As the platform hands a drop to the toolkit: a list of addresses, which the toolkit reads
  // into names.
  const auto drop_addresses = [&](const std::string& addresses_A) {
    wxDataObject& data = *target->GetDataObject();
    data.SetData(wxDF_FILENAME, addresses_A.size() + 1, addresses_A.c_str());
    return target->OnDropFiles(3, 4, dynamic_cast<wxFileDataObject&>(data).GetFilenames());
  };
  // The same session under a name that is no text, and under its twin in UTF-8.
  std::filesystem::copy_file(saved, folder / "caf\xE9.xlv");
  std::filesystem::copy_file(saved, folder / "caf\xC3\xA9.xlv");
  const std::string latin_address = "file://" + (folder / "caf%E9.xlv").string() + "\r\n";
  const std::string twin_address = "file://" + (folder / "caf%C3%A9.xlv").string() + "\r\n";
  const std::string text = (folder / "notes.txt").string();
  const std::string missing = (folder / "missing.xlv").string();
  const std::string question = "You may have made changes that haven't been saved.\n\nWould you "
                               "like to save to a file now before continuing?";
  const auto not_a_session = [](const std::string& name_A) {
    return "\"" + name_A +
           "\" is not a session file.\n\nLorvane opens investigations saved as session files, "
           "whose names end in \".xlv\".";
  };
  const std::string not_text =
      "\"" + (folder / "caf\\xE9.xlv").string() +
      "\" can't be opened: its name is not valid text.\n\nRenaming the file lets Lorvane open it.";
  const auto not_here = [](const std::string& address_A) {
    return "\"" + address_A +
           "\" can't be opened: it is not a file on this computer.\n\nLorvane opens only files "
           "on this computer. Please save the file to a folder first, then open it from there.";
  };
  const std::string on_the_web = not_here("http://example.org/x.xlv");
  // An address that holds more than a file's path, or a name no file here has.
  const auto refused = [](const std::string& address_A, const std::string& reason_A) {
    return "\"" + address_A + "\" can't be opened: " + reason_A +
           "\n\nPlease open the file with File > Open.";
  };
  const std::string no_such_name = "it names a file with \"/\" or a zero byte within a name "
                                   "(\"%2F\" or \"%00\"), which no file on this computer can have.";
  const std::string encoded_slash = "file://" + (folder / "Ann%2FXLV.xlv").string();
  const std::string lower_slash = "file://" + (folder / "Ann%2fXLV.xlv").string();
  const std::string encoded_zero = "file://" + (folder / "Ann%00.xlv").string();
  // The same path on another computer names another file.
  const std::string elsewhere = "file://elsewhere.example" + saved;
  // The boxes shown once the drop has ended; none shows while it goes on.
  const struct {
    std::function<bool()> drop;
    bool taken;
    std::vector<std::string> boxes;
  } drops[] = {
      {[&] { return drop({}); }, false, {}},
      {[&] { return drop({text}); }, false, {not_a_session(text)}},
      {[&] {
         return drop({text, saved});
       },
       false,
       {not_a_session(text)}},
      {[&] { return drop({folder.path().string()}); },
       false,
       {not_a_session(folder.path().string())}},
      {[&] { return drop({missing}); },
       true,
       {question, "Can't access data file.\n\n\"" + missing +
                      "\" can't be read: no such file or directory."}},
      {[&] { return drop_addresses(latin_address); }, false, {not_text}},
      {[&] { return drop_addresses(latin_address + twin_address); }, false, {not_text}},
      {[&] { return drop_addresses("http://example.org/x.xlv\r\n"); }, false, {on_the_web}},
      {[&] { return drop_addresses("# a comment of the list\r\nfile://" + saved + "\r\n"); },
       true,
       {question}},
      {[&] { return drop_addresses("http://example.org/x.xlv\r\nfile://" + saved + "\r\n"); },
       false,
       {on_the_web}},
      {[&] { return drop_addresses(elsewhere + "\r\n"); }, false, {not_here(elsewhere)}},
      {[&] { return drop_addresses("file://localhost" + saved + "\r\n"); }, true, {question}},
      {[&] { return drop_addresses("file://LOCALHOST" + saved + "\r\n"); }, true, {question}},
      // A zero byte within a line: cut there, the line would name the saved file. One at the end
      // of the list ends it, as every row here has.
      {[&] { return drop_addresses("file://" + saved + std::string(1, '\0') + "junk\r\n"); },
       false,
       {refused("file://" + saved + "\\x00junk",
                "the dropped list holds a zero byte within this address, which no address "
                "holds.")}},
      // A query or a fragment names something about the file, not the file: neither is taken as
      // part of the name nor dropped.
      {[&] { return drop_addresses("file://" + saved + "?x=1\r\n"); },
       false,
       {refused("file://" + saved + "?x=1", "it has a query (the part from \"?\"), and a query "
                                            "is no part of a file's path.")}},
      {[&] { return drop_addresses("file://" + saved + "#part\r\n"); },
       false,
       {refused("file://" + saved + "#part", "it has a fragment (the part from \"#\"), and a "
                                             "fragment is no part of a file's path.")}},
      {[&] { return drop_addresses(encoded_slash + "\r\n"); },
       false,
       {refused(encoded_slash, no_such_name)}},
      {[&] { return drop_addresses(lower_slash + "\r\n"); },
       false,
       {refused(lower_slash, no_such_name)}},
      {[&] { return drop_addresses(encoded_zero + "\r\n"); },
       false,
       {refused(encoded_zero, no_such_name)}},
      // The last address ended by the list's zero byte alone, or by several.
      {[&] { return drop_addresses("file://" + saved); }, true, {question}},
      {[&] { return drop_addresses("file://" + saved + "\r\n" + std::string(2, '\0')); },
       true,
       {question}},
      // Lines that end in CR alone.
      {[&] { return drop_addresses("file://" + saved + "\rfile://" + text + "\r"); },
       true,
       {question}},
      {[&] { return drop_addresses("file://" + text + "\rfile://" + saved + "\r"); },
       false,
       {not_a_session(text)}},
      // Lines that end in LF alone, and an empty line before the first address.
      {[&] { return drop_addresses("file://" + saved + "\nfile://" + text + "\n"); },
       true,
       {question}},
      {[&] { return drop_addresses("file://" + text + "\nfile://" + saved); },
       false,
       {not_a_session(text)}},
      {[&] { return drop_addresses("\r\nfile://" + saved + "\r\n"); }, true, {question}},
      {[&] {
         return drop({saved, text});
       },
       true,
       {question}},
  };
  // Whether a drop was taken, the boxes shown once it has ended, and the user after them.
  struct Outcome {
    bool taken;
    std::vector<std::string> boxes;
    std::string user;
  };
  const auto outcome = [&](const std::function<bool()>& drop_A) {
    lvtest::RecordedBoxes boxes({user_message::no});
    // Signed off: work in hand, which a taken drop asks about.
    window->set_user("");
    Outcome done{drop_A(), {}, {}};
    EXPECT_TRUE(boxes.boxes.empty());
    settle();
    for (const auto& box : boxes.boxes)
      done.boxes.push_back(box.text);
    done.user = state().user();
    return done;
  };
  for (std::size_t at = 0; at < std::size(drops); ++at) {
    SCOPED_TRACE(at);
    const Outcome done = outcome(drops[at].drop);
    EXPECT_EQ(done.taken, drops[at].taken);
    EXPECT_EQ(done.boxes, drops[at].boxes);
    EXPECT_EQ(done.user, drops[at].taken && drops[at].boxes.size() == 1 ? "Ann" : "");
  }
  // Under a file-name conversion that cannot read them, as on a desktop whose file names are in
  // EUC-JP (G_FILENAME_ENCODING), the toolkit gives names as the empty text, all alike: the first
  // is still judged by its own bytes, as under the toolkit's own conversion.
  const Outcome own = outcome([&] { return drop_addresses(latin_address); });
  wxConvBrokenFileNames euc_jp("EUC-JP");
  wxMBConv* const own_conversion = std::exchange(wxConvFileName, &euc_jp);
  const Outcome unread = outcome([&] {
    return drop_addresses(latin_address + "file://" + (folder / "caf%E8.xlv").string() + "\r\n");
  });
  wxConvFileName = own_conversion;
  EXPECT_EQ(unread.taken, own.taken);
  EXPECT_EQ(unread.boxes, own.boxes);
  EXPECT_EQ(unread.user, own.user);
}

// A session file dragged from another program onto the frame, through GTK's own drag: the frame
// takes the file's address, and the session opens once the drop has ended.
TEST_F(MainWindowControl, ASessionFileDraggedOntoTheFrameOpens) {
  lvtest::TemporaryFolder folder;
  {
    DialogAnswers answers({"Ann"});
    command(XRCID("ID_SIGN_ON_ITEM"));
  }
  const std::string saved = (folder / "Ann.xlv").string();
  {
    DialogAnswers dialogs({saved});
    command(wxID_SAVEAS);
  }
  settle();
  window->set_user("");
  frame->SetPosition(wxPoint(0, 0));
  frame->Show();
  // Over the welcome page, which leaves its drops to the frame.
  wxWindow* page = frame->widgets().welcome_html;
  ASSERT_TRUE(lvtest::settled_on_screen(*frame));
  ASSERT_TRUE(page->IsShownOnScreen());
  const wxRect place = page->GetScreenRect();
  lvtest::RealDrag drag(wxPoint(std::max(place.GetRight(), frame->GetRect().GetRight()) + 20, 20));
  ASSERT_TRUE(drag.shown());
  lvtest::RecordedBoxes boxes({user_message::no});
  wxFileDataObject file;
  file.AddFile(wxString::FromUTF8(saved));
  EXPECT_TRUE(drag.drop(file, place.GetPosition() + wxPoint(place.width / 2, place.height / 2),
                        [&] { return state().user() == "Ann"; }));
  std::vector<std::string> shown;
  for (const auto& box : boxes.boxes)
    shown.push_back(box.text);
  EXPECT_EQ(shown, std::vector<std::string>{"You may have made changes that haven't been saved.\n\n"
                                            "Would you like to save to a file now before "
                                            "continuing?"});
}

// A change made while the views are brought up to date, by a handler that the refresh reaches
// (here the description of the cell under the pointer, which the refresh changes), has its own
// refresh come, and shows.
TEST_F(MainWindowControl, AChangeMadeWhileTheViewsAreBroughtUpToDateShowsToo) {
  wxWindow* specimen = frame->widgets().anchor_word->body();
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  enter.SetEventObject(specimen);
  specimen->GetEventHandler()->ProcessEvent(enter);
  const auto& anchor = state().anchor_word();
  const auto change_specimen = [&](const char* word_A) {
    window->session_manager()->execute(LVSession::make_element_edit(
        anchor, *anchor, LVCore::LexicalPiece(LVCore::quick_piece(word_A))));
  };
  bool changed_again = false;
  frame->Bind(LVUserWx::description_event_type, [&](LVUserWx::DescriptionEvent& event_A) {
    event_A.Skip();
    if (!std::exchange(changed_again, true))
      change_specimen("reaction:B");
  });
  change_specimen("react:B");
  settle();
  ASSERT_TRUE(changed_again);
  EXPECT_EQ(specimen->GetLabel(), "reaction");
}

TEST_F(MainWindowControl, TheWelcomeTextTurnsItsPagesAndFollowsTheLayout) {
  wxHtmlWindow* welcome = frame->widgets().welcome_html;
  const auto shown = [&] { return welcome->ToText().utf8_string(); };
  const auto press = [&](int id_A) {
    wxWindow* button = welcome->FindWindow(id_A);
    if (!button)
      return false;
    wxCommandEvent click(wxEVT_BUTTON, id_A);
    click.SetEventObject(button);
    return button->GetEventHandler()->ProcessEvent(click);
  };
  const auto follow = [&](const char* address_A) {
    wxHtmlLinkEvent event(welcome->GetId(), wxHtmlLinkInfo(address_A));
    event.SetEventObject(welcome);
    welcome->GetEventHandler()->ProcessEvent(event);
  };
  EXPECT_THAT(shown(), HasSubstr("What is a word sum?"));
  EXPECT_THAT(shown(), testing::Not(HasSubstr("Meet Quillo")));
  ASSERT_TRUE(press(6000));
  EXPECT_THAT(shown(), HasSubstr("Meet Quillo"));
  EXPECT_THAT(shown(), testing::Not(HasSubstr("Start an investigation")));
  follow("lv://command/page/more");
  EXPECT_THAT(shown(), HasSubstr("Start an investigation"));
  ASSERT_TRUE(press(6001));
  EXPECT_THAT(shown(), HasSubstr("Finding help"));
  EXPECT_NE(welcome->FindWindow(6002), nullptr);
  ASSERT_TRUE(press(6002));
  EXPECT_THAT(shown(), testing::Not(HasSubstr("Meet Quillo")));
  follow("lv://command/page/complete");
  EXPECT_THAT(shown(), HasSubstr("Finding help"));
  follow("lv://command/page/done");
  EXPECT_THAT(shown(), testing::Not(HasSubstr("Meet Quillo")));
  ASSERT_TRUE(press(6000));

  // Another layout, another text from its first page; back again, the first as it was left.
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  settle();
  EXPECT_THAT(shown(), HasSubstr("Is every element right?"));
  EXPECT_THAT(shown(), testing::Not(HasSubstr("Do the joins work?")));
  command(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"));
  settle();
  EXPECT_THAT(shown(), HasSubstr("Meet Quillo"));
}

// The program with a help folder of the test's own, a copy of the staged one, made before the
// window so that a test may damage what the window reads later.
class MainWindowControlOwnHelp : public lvtest::MainWindowControlTest {
protected:
  void SetUp() override {
    std::filesystem::copy(LV_RUN_DIR "/help", help.path());
    MainWindowControlTest::SetUp();
  }
  ProgramFolders folders() const override {
    ProgramFolders own = MainWindowControlTest::folders();
    own.help = help.path();
    return own;
  }

  lvtest::TemporaryFolder help;
};

TEST_F(MainWindowControlOwnHelp, AWelcomeTextTheDigestCannotReadShowsAsItIsWithALogLine) {
  std::ofstream(help / "welcome_analysis.html") << "<html><body><p>Unclosed</body>";
  lvtest::RecordedLog log;
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  settle();
  EXPECT_THAT(frame->widgets().welcome_html->ToText().utf8_string(), HasSubstr("Unclosed"));
  const auto failure = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& line_A) {
    return line_A.text.rfind("! Couldn't read welcome text. ", 0) == 0;
  });
  EXPECT_NE(failure, log.lines.end());
}

// A welcome text is one page of help: a file larger than a page's bound, or a named pipe, is never
// read, and the window says why in its place rather than showing nothing.
TEST_F(MainWindowControlOwnHelp, AWelcomeTextThatCannotBeReadSaysWhyInItsPlace) {
  const std::filesystem::path page = help / "welcome_analysis.html";
  std::filesystem::remove(page);
  std::ofstream(page) << std::string(1024 * 1024 + 1, ' ');
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  settle();
  EXPECT_THAT(frame->widgets().welcome_html->ToText().utf8_string(),
              HasSubstr("Lorvane cannot show this page: couldn't read file \"" + page.string() +
                        "\": it is larger than 1 MiB."));
}

TEST_F(MainWindowControl, TheGuideBarIsWrittenWhileItShows) {
  wxHtmlWindow* guide = frame->widgets().guide_bar_html;
  EXPECT_EQ(guide->ToText().Strip(wxString::both), "");
  command(XRCID("ID_VIEW_GUIDE_BAR_ITEM"));
  settle();
  const std::string written = guide->ToText().utf8_string();
  EXPECT_FALSE(written.empty());

  command(XRCID("ID_VIEW_GUIDE_BAR_ITEM"));
  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  settle();
  EXPECT_EQ(guide->ToText().utf8_string(), written);
}

TEST_F(MainWindowControl, TheWarningButtonSaysWhyTheWordSumIsNotWellFormed) {
  const std::string warning = control->warning_text();
  ASSERT_FALSE(warning.empty());
  EXPECT_THAT(warning, testing::StartsWith("Your word sum isn't properly formed yet.\n\n"));
  lvtest::RecordedBoxes boxes;
  command(XRCID("ID_WARNING_BUTTON"), wxEVT_BUTTON);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, warning);
  EXPECT_EQ(boxes.boxes[0].caption, "Lorvane");

  wxButton* button = frame->widgets().warning_button;
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  enter.SetId(button->GetId());
  enter.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "badly formed sum");
  EXPECT_THAT(frame->widgets().detail_html->ToText().utf8_string(),
              HasSubstr("Your word sum isn't properly formed yet."));
}

TEST_F(MainWindowControl, TheAboutBoxGivesTheProgramsVersion) {
  EXPECT_TRUE(command(wxID_ABOUT));
  std::string text;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* about = dynamic_cast<wxDialog*>(window);
        about && about->GetTitle() == "About Lorvane") {
      for (const wxWindow* child : about->GetChildren())
        if (auto* label = dynamic_cast<const wxStaticText*>(child))
          text += label->GetLabel().utf8_string() + "\n";
      about->Destroy();
    }
  }
  EXPECT_THAT(text, HasSubstr("Lorvane " + LVUserLogic::MainWindowControl::version_text()));
}

TEST_F(UnsavedWork, ACommandLinkRunsTheCommandOnlyWhileItIsEnabled) {
  const auto follow = [&](const char* name_A) { return frame->follow_command_link(name_A); };
  {
    DialogAnswers dialogs({std::nullopt});
    EXPECT_TRUE(follow("wxID_SAVE"));
    settle();
    EXPECT_EQ(dialogs.asked.size(), 1u);
  }
  {
    DialogAnswers dialogs({(folder / "jo.xlv").string()});
    command(wxID_SAVE);
    settle();
  }
  DialogAnswers dialogs;
  EXPECT_FALSE(follow("wxID_SAVE"));
  EXPECT_FALSE(follow("wxID_REDO"));
  settle();
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(MainWindowControl, EveryMenuItemIsServedByTheWindow) {
  const wxMenuBar* menus = frame->GetMenuBar();
  std::vector<std::string> unserved;
  std::function<void(const wxMenu*)> visit = [&](const wxMenu* menu_A) {
    for (const wxMenuItem* item : menu_A->GetMenuItems()) {
      if (item->GetSubMenu())
        visit(item->GetSubMenu());
      else if (!item->IsSeparator() && !frame->has_menu_command(item->GetId()))
        unserved.push_back(item->GetItemLabelText().utf8_string());
    }
  };
  for (std::size_t menu = 0; menu < menus->GetMenuCount(); ++menu)
    visit(menus->GetMenu(menu));
  EXPECT_EQ(unserved, std::vector<std::string>{});
}

// Cut, Copy and Paste are offered only while the control with the keyboard can do them; the cells'
// own rules are the cells' business.
TEST_F(MainWindowControl, CutCopyAndPasteFollowTheControlWithTheKeyboard) {
  // Text to paste, whatever the tests before left on the clipboard.
  {
    const wxClipboardLocker locker;
    wxTheClipboard->SetData(new wxTextDataObject("act"));
  }
  wxTextCtrl* notes = frame->widgets().notes_text;
  notes->ChangeValue("react");
  notes->SetSelection(0, 2);
  const struct {
    const char* name;
    wxWindow* focus;
    bool enabled;
  } cases[] = {
      {"nothing, at start", nullptr, false},
      {"the scratch pad, with a selection", notes, true},
      {"the reference tree, which holds no text", frame->widgets().reference_tree, false},
  };
  for (const auto& c : cases) {
    if (c.focus)
      c.focus->SetFocus();
    for (const int id : {wxID_CUT, wxID_COPY, wxID_PASTE})
      EXPECT_EQ(item_state(id), (lvtest::ItemState{c.enabled})) << c.name << ", item " << id;
  }
}

// Every command the Next Steps guide links to is one the window serves, so no link is dead.
TEST_F(MainWindowControl, EveryCommandTheGuideLinksToIsServedByTheWindow) {
  for (const char* name :
       {"ID_CHECK_CELL", "ID_CHECK_WORD_SUM", "ID_COPY_WORD_SUM", "ID_EXPORT_FINDINGS_ITEM",
        "ID_HELP_INTRODUCTION", "ID_POST_WORD_SUM", "ID_REMOVE_FAMILY_ALL",
        "ID_REPLACE_FAMILY_MEMBER", "ID_UPDATE_MATRIX", "ID_VIEW_ANALYSIS_LAYOUT_ITEM",
        "ID_VIEW_FINDINGS_LAYOUT_ITEM", "ID_VIEW_PROBE_ITEM", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM",
        "wxID_NEW", "wxID_PRINT"})
    EXPECT_TRUE(frame->has_menu_command(wxXmlResource::GetXRCID(name))) << name;
}

TEST_F(MainWindowControl, AFailedConstructionLeavesTheFrameAsItWas) {
  MainWindowWx* other = make_frame();
  const wxEvtHandler* handlers = other->GetEventHandler();
  // The specimen cell already has its control: the second one is refused.
  EXPECT_EQ(lvtest::logic_message_of([&] { LVUserWx::MainWindowControlWx::create(window, other); }),
            "Tried to attach more than one control to mirror.");
  EXPECT_EQ(other->GetEventHandler(), handlers);
  EXPECT_EQ(other->controller(), nullptr);
  other->Destroy();
}

TEST_F(MainWindowControl, AfterTheFrameHasGoneTheControlNoLongerReachesIt) {
  frame->Destroy();
  wxTheApp->ProcessIdle();
  frame = nullptr;
  control->release_graphic();
  EXPECT_FALSE(control->warning_text().empty());
  EXPECT_THAT(lvtest::logic_message_of([&] { control->refresh_views(); }),
              testing::EndsWith("graphic_M is null!"));
}

// The cells and signs of the word sum row as shown, a cell as [its text].
std::string shown_row(const wxWindow* window_A) {
  std::string row;
  for (const wxWindow* child : window_A->GetChildren()) {
    if (auto* cell = dynamic_cast<const BlockWx*>(child))
      row += '[' + cell->body()->GetLabel().utf8_string() + ']';
    else if (auto* sign = dynamic_cast<const wxStaticTextBase*>(child))
      row += sign->GetLabel().utf8_string();
    else
      row += shown_row(child);
  }
  return row;
}

// An investigation made only by commands posted to the frame, as menu items post them: after
// each one is delivered the panes, the title and the Undo and Re-do items show its result.
TEST_F(MainWindowControl, ASessionBuiltByTheFramesCommandsShowsInItsPanes) {
  const auto post = [&](const char* item_A, int checked_A = 0) {
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(item_A));
    event.SetInt(checked_A);
    frame->GetEventHandler()->AddPendingEvent(event);
  };
  const MainWindowWidgets& panes = frame->widgets();
  // The family sums as the list shows them.
  const auto family = [&] {
    std::string sums;
    for (unsigned sum = 0; sum < panes.word_family_list->GetCount(); ++sum)
      sums += panes.word_family_list->GetString(sum).utf8_string() + "|";
    return sums;
  };
  const auto text_of = [](wxHtmlWindow* html_A) {
    std::string text = html_A->ToText().utf8_string();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  lvtest::RecordedBoxes boxes;
  const auto& word_sum = state().current_word_sum();
  const struct {
    const char* step;
    std::function<void()> take;
    const char *title, *undo, *redo, *row, *family, *table, *guide;
  } steps[] = {
      {"the word matrix layout with the guide bar",
       [&] {
         post("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
         post("ID_VIEW_GUIDE_BAR_ITEM", 1);
         post("ID_VIEW_WORD_LIST_ITEM", 1);
       },
       "Lorvane", "Undo previous action (Ctrl+Z)", "Re-do next recorded action (Ctrl+Y)", "", "",
       "", "To begin, choose a specimen word"},
      {"a specimen word", [&] { post("ID_EDIT_SPECIMEN_ITEM"); }, "react : Lorvane",
       "Undo shared change to element or word (Ctrl+Z)", "Re-do next recorded action (Ctrl+Y)",
       "[] + [working base] + [] --> [target word]", "", "No words added to word family.",
       "Try to analyse your specimen word"},
      {"the user's word sum (as typed into the cells)",
       [&] {
         window->session_manager()->execute(LVSession::make_word_sum_edit(
             word_sum, *word_sum, LVCore::quick_word_sum("re:P + act:B -> react:B")));
       },
       "react : Lorvane", "Undo change to word sum (Ctrl+Z)", "Re-do next recorded action (Ctrl+Y)",
       "[re-] + [act] --> [react]", "", "No words added to word family.",
       "Add your word sum to the Word Family Sums list"},
      {"posted", [&] { post("ID_POST_WORD_SUM"); }, "react : Lorvane",
       "Undo adding word family sum (Ctrl+Z)", "Re-do next recorded action (Ctrl+Y)",
       "[] + [working base] + [] --> [target word]", "<b>act</b>", "react",
       "Select a word sum and press Adapt"},
      {"undone", [&] { post("wxID_UNDO"); }, "react : Lorvane", "Undo change to word sum (Ctrl+Z)",
       "Re-do adding word family sum (Ctrl+Y)", "[re-] + [act] --> [react]", "",
       "No words added to word family.", "Add your word sum to the Word Family Sums list"},
      {"redone", [&] { post("wxID_REDO"); }, "react : Lorvane",
       "Undo adding word family sum (Ctrl+Z)", "Re-do next recorded action (Ctrl+Y)",
       "[] + [working base] + [] --> [target word]", "<b>act</b>", "react",
       "Select a word sum and press Adapt"},
  };
  DialogAnswers specimen({"react"});
  for (const auto& step : steps) {
    step.take();
    settle();
    EXPECT_EQ(frame->GetTitle(), step.title) << step.step;
    EXPECT_EQ(menu_label(wxID_UNDO), step.undo) << step.step;
    EXPECT_EQ(menu_label(wxID_REDO), step.redo) << step.step;
    EXPECT_EQ(shown_row(panes.word_sum_holder), step.row) << step.step;
    if (*step.family)
      EXPECT_THAT(family(), HasSubstr(step.family)) << step.step;
    else
      EXPECT_EQ(family(), "") << step.step;
    EXPECT_THAT(text_of(panes.word_table_html), HasSubstr(step.table)) << step.step;
    EXPECT_THAT(text_of(panes.guide_bar_html), HasSubstr(step.guide)) << step.step;
  }
  // While its page is hidden the word table is not written; shown again, it shows the family as
  // it now stands.
  post("ID_VIEW_WORD_LIST_ITEM", 0);
  post("wxID_UNDO");
  settle();
  EXPECT_THAT(text_of(panes.word_table_html), HasSubstr("react"));
  post("ID_VIEW_WORD_LIST_ITEM", 1);
  settle();
  EXPECT_THAT(text_of(panes.word_table_html), HasSubstr("No words added to word family."));
  // Nothing was asked or went wrong on the way.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(specimen.asked.size(), 1u);
}

// The Details page and the status bar describe the cell under the pointer as it is after each
// change: a kind chosen in the in-place editor (the body shown again under the pointer as the
// edit ends, which the display tells it before the change arrives), then its undo and its redo.
TEST_F(MainWindowControl, DetailsAndStatusDescribeTheCellUnderThePointerAfterEachChange) {
  // A new session, as start-up shows it without a file.
  window->update_views();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  settle();
  BlockWx* cell = nullptr;
  for (wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
    if (!cell)
      cell = dynamic_cast<BlockWx*>(child);
  ASSERT_NE(cell, nullptr);
  wxWindow* body = cell->body();
  const auto send_to = [](wxWindow* window_A, wxEvent& event_A) {
    event_A.SetEventObject(window_A);
    window_A->GetEventHandler()->ProcessEvent(event_A);
  };
  const auto pointer_enters = [&] {
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    send_to(body, enter);
  };
  const auto press = [&](wxWindow* window_A, int key_A) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = key_A;
    send_to(window_A, key);
  };
  const std::string unknown =
      "unknown type - try to decide if it's a prefix, base or suffix | unknown type";
  const struct {
    const char* step;
    std::function<void()> take;
    std::string described;
  } steps[] = {
      {"the pointer over the first cell", pointer_enters, unknown},
      {"\"re\" typed in place, prefix chosen with Down, Enter",
       [&] {
         wxMouseEvent double_click(wxEVT_LEFT_DCLICK);
         send_to(body, double_click);
         ASSERT_TRUE(cell->is_editing());
         wxTextCtrl* field = cell->get_overlay()->spelling_field();
         field->ChangeValue("re");
         press(field, WXK_DOWN);
         press(field, WXK_RETURN);
         pointer_enters();
       },
       "prefix | prefix"},
      {"undone", [&] { command(wxID_UNDO); }, unknown},
      {"redone", [&] { command(wxID_REDO); }, "prefix | prefix"},
  };
  for (const auto& step : steps) {
    step.take();
    settle();
    EXPECT_EQ(body->GetLabel(), step.described == unknown ? "" : "re-") << step.step;
    EXPECT_EQ((frame->widgets().detail_html->ToText().Strip(wxString::both) + " | " +
               frame->GetStatusBar()->GetStatusText(1))
                  .utf8_string(),
              step.described)
        << step.step;
  }
}

// The Findings document of a hidden page is not written at each refresh: shown again, the page
// holds the investigation as it now stands, and so does what is previewed, printed and exported.
TEST_F(MainWindowControl, AHiddenFindingsPageShowsTheLatestInvestigationWhenShown) {
  const auto post = [&](const char* item_A, int checked_A = 0) {
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(item_A));
    event.SetInt(checked_A);
    frame->GetEventHandler()->AddPendingEvent(event);
    settle();
  };
  FindingsLogWx* page = frame->widgets().findings_log_page;
  const auto shown = [&] { return page->html_window()->ToText().utf8_string(); };
  *state().current_word_sum() = LVCore::quick_word_sum("re:P + act:B -> react:B");
  post("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  ASSERT_FALSE(LVUserWx::is_shown_in_frame(*page->html_window()));
  const auto counted = [](const std::string& text_A) {
    const std::size_t at = text_A.find("Word Family Sums (");
    return at == std::string::npos ? std::string("no count") : text_A.substr(at, 20);
  };
  ASSERT_EQ(counted(shown()), "Word Family Sums (0)");
  // Posted, then taken back and done again, each while the page is hidden.
  for (const char* command : {"ID_POST_WORD_SUM", "wxID_UNDO", "wxID_REDO"}) {
    post(command);
    EXPECT_EQ(counted(shown()), "Word Family Sums (0)") << command;
  }
  EXPECT_EQ(counted(page->controller()->text()), "Word Family Sums (1)");
  post("ID_VIEW_FINDINGS_LAYOUT_ITEM");
  EXPECT_EQ(counted(shown()), "Word Family Sums (1)");
  post("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  post("wxID_UNDO");
  EXPECT_EQ(counted(page->controller()->text()), "Word Family Sums (0)");
  post("ID_VIEW_FINDINGS_LAYOUT_ITEM");
  EXPECT_EQ(counted(shown()), "Word Family Sums (0)");
}

// A Findings page shown again after the investigation changed while it was hidden is never drawn
// with the document it showed before, not even while the frame takes its new layout: every paint
// of its window shows the latest document.
TEST_F(MainWindowControl, AFindingsPageShownAgainIsNeverDrawnWithItsFormerDocument) {
  wxHtmlWindow* html = frame->widgets().findings_log_page->html_window();
  const auto counted = [&] {
    const std::string text = html->ToText().utf8_string();
    const std::size_t at = text.find("Word Family Sums (");
    return at == std::string::npos ? std::string("no count") : text.substr(at, 20);
  };
  lvtest::RecordedPaints record(*html, counted);
  // The pane's other controls, drawn at once, would stand where the pane stood before the docking
  // manager placed it: at the frame's corner, over the toolbar.
  lvtest::RecordedPaints pane_record(*frame->widgets().findings_log_page, counted);
  const auto post = [&](const char* item_A) {
    record.painted.clear();
    pane_record.painted.clear();
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(item_A));
    frame->GetEventHandler()->AddPendingEvent(event);
    settle();
  };
  frame->Show();
  // The page's layout shown for the first time since the start, then again from the initial
  // layout and from another that hides the page, each time with a new sum.
  const struct {
    const char* hiding;
    const char* sum;
  } cases[] = {{nullptr, "re:P + act:B -> react:B"},
               {"ID_VIEW_INITIAL_LAYOUT_ITEM", "act:B + ive:S -> active:B"},
               {"ID_VIEW_WORD_MATRIX_LAYOUT_ITEM", "act:B + or:S -> actor:B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hiding ? c.hiding : "first showing");
    const std::string before = counted();
    if (c.hiding)
      post(c.hiding);
    ASSERT_FALSE(LVUserWx::is_shown_in_frame(*html));
    *state().current_word_sum() = LVCore::quick_word_sum(c.sum);
    post("ID_POST_WORD_SUM");
    ASSERT_EQ(counted(), before) << "not written while hidden";

    post("ID_VIEW_FINDINGS_LAYOUT_ITEM");
    ASSERT_TRUE(lvtest::run_until([&] { return !record.painted.empty(); }))
        << "the page was not drawn";
    const std::string latest = counted();
    EXPECT_NE(latest, before);
    for (const std::string& shown : record.painted)
      EXPECT_EQ(shown, latest);
    for (const std::string& shown : pane_record.painted)
      EXPECT_EQ(shown, latest) << "the pane";
  }
  // The docking manager draws the panes it moves as soon as it lays out a layout's default pages
  // (the first time the layout shows), before the page is written.
  post("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  *state().current_word_sum() = LVCore::quick_word_sum("act:B + ion:S -> action:B");
  post("ID_POST_WORD_SUM");
  record.painted.clear();
  pane_record.painted.clear();
  control->layout().GetController()->show_default_pages(LVUserLogic::LVLayout::findings_log, false);
  EXPECT_TRUE(record.painted.empty()) << record.painted.front();
  EXPECT_TRUE(pane_record.painted.empty()) << pane_record.painted.front();
}

// The layout toolbar's buttons follow the layout as it changes, not at the next idle time, which
// comes only after the Findings page has been laid out and may lay out a piece of it first.
TEST_F(MainWindowControl, TheLayoutToolbarFollowsTheLayoutAtOnce) {
  wxToolBar* tools = frame->widgets().layout_toolbar;
  const int layouts[] = {XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"),
                         XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"),
                         XRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM")};
  for (const int layout : {layouts[1], layouts[2], layouts[0], layouts[2], layouts[1]}) {
    command(layout);
    for (const int button : layouts)
      EXPECT_EQ(tools->GetToolState(button), button == layout)
          << "after " << wxXmlResource::FindXRCIDById(layout) << ", the button of "
          << wxXmlResource::FindXRCIDById(button);
  }
}

// The Quit key, pressed while the progress window of the Findings page's layout holds the frame,
// quits once the page shows, through the question about unsaved work, which may keep the window.
TEST_F(MainWindowControl, QuitWhileTheFindingsPageIsLaidOutAsksOnceThePageShows) {
  *state().current_word_sum() = LVCore::quick_word_sum("re:P + act:B -> react:B");
  command(XRCID("ID_POST_WORD_SUM"));
  settle();
  auto now = std::chrono::steady_clock::time_point{};
  int pressed = 0;
  // Each look at the clock finds it a second on, so that the progress shows at the layout's first
  // step; at the next, Ctrl+Q is pressed in the progress window, which has the keyboard.
  const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
      LVUserWx::findings_layout_clock(), [&] {
        if (auto* progress = LVUserWx::WorkProgressWx::shown();
            progress && progress->IsShown() && pressed == 0) {
          wxKeyEvent key(wxEVT_CHAR_HOOK);
          key.m_keyCode = 'Q';
          key.SetControlDown(true);
          key.SetEventObject(progress);
          progress->GetEventHandler()->ProcessEvent(key);
          ++pressed;
        }
        return now += std::chrono::seconds(1);
      });
  lvtest::RecordedBoxes boxes({user_message::cancel});
  command(XRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM"));
  EXPECT_EQ(pressed, 1) << "the progress did not show";
  EXPECT_TRUE(boxes.boxes.empty()) << "asked before the page showed";
  EXPECT_NE(frame->widgets().findings_log_page->html_window()->ToText().Find("react"), wxNOT_FOUND);
  settle();
  ASSERT_EQ(boxes.boxes.size(), 1u) << "Quit was lost";
  EXPECT_EQ(boxes.boxes[0].text, "You may have made changes that haven't been saved.\n\nWould you "
                                 "like to save to a file now before continuing?");
  EXPECT_FALSE(frame->IsBeingDeleted());
  EXPECT_TRUE(frame->IsEnabled());
}

// The reference tree is read at start-up, and choosing one of its elements shows the element in
// the cell beside it; the Findings page's document previews from the frame's item.
TEST_F(MainWindowControl, TheReferenceTreeAndTheFindingsPreviewWorkFromTheFrame) {
  wxTreeCtrl* tree = frame->widgets().reference_tree;
  const wxTreeItemId root = tree->GetRootItem();
  ASSERT_TRUE(root.IsOk());
  ASSERT_GT(tree->GetChildrenCount(root), 0u);
  wxTreeItemId element;
  std::string element_text;
  std::function<void(wxTreeItemId)> find = [&](wxTreeItemId parent_A) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent_A, cookie); item.IsOk() && !element;
         item = tree->GetNextChild(parent_A, cookie)) {
      const auto* data = dynamic_cast<LVUserWx::ReferenceTreeItemWx*>(tree->GetItemData(item));
      if (data && data->item().piece()) {
        element = item;
        element_text = data->item().text();
      }
      find(item);
    }
  };
  find(root);
  ASSERT_TRUE(element.IsOk());
  const auto select = [&](wxTreeItemId item_A) {
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, item_A);
    frame->GetEventHandler()->ProcessEvent(event);
    settle();
    return frame->widgets().reference_block->body()->GetLabel().utf8_string();
  };
  lvtest::RecordedBoxes boxes;
  EXPECT_EQ(select(element), element_text);
  // The root carries no element: the cell keeps what it shows.
  EXPECT_EQ(select(root), element_text);

  command(wxID_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
      preview = found;
  ASSERT_NE(preview, nullptr);
  preview->Close(true);
  EXPECT_TRUE(boxes.boxes.empty());
}

// Where GTK has placed widget_A within the window that draws it.
wxRect gtk_place(void* widget_A) {
  struct Allocation {
    int x, y, width, height;
  };
  static const auto allocation =
      lvtest::gtk::entry<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
  Allocation place{};
  if (allocation && widget_A)
    allocation(widget_A, &place);
  return {place.x, place.y, place.width, place.height};
}

// A label wider than the Gallery's pane can be read: the reference tree's scroll bar stands beside
// its lines, where it always shows, not over them, where GTK shows it only while the pointer moves
// there; and scrolled to its end the tree shows the end of every label.
TEST_F(MainWindowControl, TheReferenceTreesLongLabelsCanBeReadInThePane) {
  frame->Show();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  settle();
  wxCommandEvent reference(wxEVT_RADIOBOX, XRCID("ID_GALLERY_RADIOS"));
  reference.SetInt(1);
  frame->GetEventHandler()->ProcessEvent(reference);
  wxTreeCtrl* tree = frame->widgets().reference_tree;
  // Shown once GTK has placed the bar.
  void* const bar_widget = tree->m_scrollBar[wxWindow::ScrollDir_Horz];
  ASSERT_TRUE(lvtest::run_until([&] { return gtk_place(bar_widget).width > 1; }));

  // The right end of the label of each line shown.
  std::vector<std::pair<std::string, int>> ends;
  const auto measure = [&] {
    ends.clear();
    std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent_A) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = tree->GetFirstChild(parent_A, cookie); item.IsOk();
           item = tree->GetNextChild(parent_A, cookie)) {
        if (wxRect label; tree->GetBoundingRect(item, label, true))
          ends.emplace_back(tree->GetItemText(item).utf8_string(), label.GetRight());
        walk(item);
      }
    };
    walk(tree->GetRootItem());
  };
  measure();
  const int width = tree->GetClientSize().x;
  ASSERT_TRUE(std::any_of(ends.begin(), ends.end(),
                          [&](const auto& end_A) { return end_A.second >= width; }))
      << "no label is wider than the pane, " << width << " pixels";

  const wxRect lines = gtk_place(tree->m_wxwindow);
  const wxRect bar = gtk_place(bar_widget);
  EXPECT_FALSE(bar.Intersects(lines))
      << "the bar at " << bar.y << " over lines ending at " << lines.GetBottom();

  tree->Scroll(tree->GetScrollRange(wxHORIZONTAL), -1);
  measure();
  for (const auto& [label, end] : ends)
    EXPECT_LT(end, width) << label;
}

// A cell wider than the Gallery's pane can be read, as in the word matrix: the gallery scrolls
// sideways, its bar beside the cells where it always shows; at the start of its view it shows the
// start of every cell, and scrolled to its end the end of every cell.
TEST_F(MainWindowControl, TheGallerysLongCellsCanBeReadInThePane) {
  frame->Show();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  const auto& word_sum = state().current_word_sum();
  window->session_manager()->execute(LVSession::make_word_sum_edit(
      word_sum, *word_sum,
      LVCore::quick_word_sum("supercalifragilisticexpialidocious:P + re:P + act:B + ion:S -> "
                             "supercalifragilisticexpialidociousreaction:B")));
  const LVUserWx::ScopedMessageBoxShower yes(
      [](const kiv::user_message_default&) { return user_message::yes; });
  command(XRCID("ID_POST_WORD_SUM"));
  settle();
  wxScrolledWindow* gallery = frame->widgets().gallery_holder;
  void* const bar_widget = gallery->m_scrollBar[wxWindow::ScrollDir_Horz];
  ASSERT_TRUE(lvtest::run_until([&] { return gtk_place(bar_widget).width > 1; }));

  // The left and right edges of each cell shown, in the gallery's view.
  std::vector<std::pair<std::string, wxRect>> cells;
  const auto measure = [&] {
    cells.clear();
    const wxWindow* panel = gallery->GetChildren()[0];
    for (const wxWindow* child : panel->GetChildren())
      if (const auto* cell = dynamic_cast<const BlockWx*>(child); cell && cell->IsShown())
        cells.emplace_back(cell->body()->GetLabel().utf8_string(),
                           wxRect(panel->GetPosition() + cell->GetPosition(), cell->GetSize()));
  };
  measure();
  const int width = gallery->GetClientSize().x;
  ASSERT_GE(cells.size(), 3u);
  ASSERT_TRUE(std::any_of(cells.begin(), cells.end(),
                          [&](const auto& cell_A) { return cell_A.second.width > width; }))
      << "no cell is wider than the pane, " << width << " pixels";
  // At the start each cell's left edge shows, and a cell that the pane can show shows whole.
  for (const auto& [label, place] : cells) {
    EXPECT_GE(place.GetLeft(), 0) << label;
    if (place.width <= width) {
      EXPECT_LE(place.GetRight(), width - 1) << label;
    }
  }
  const wxRect bar = gtk_place(bar_widget);
  const wxRect view = gtk_place(gallery->m_wxwindow);
  EXPECT_FALSE(bar.Intersects(view))
      << "the bar at " << bar.y << " over cells ending at " << view.GetBottom();

  gallery->Scroll(gallery->GetScrollRange(wxHORIZONTAL), -1);
  measure();
  for (const auto& [label, place] : cells)
    EXPECT_LE(place.GetRight(), width - 1) << label;
}

// Writes an investigation to file_A whose gallery holds more cells than it has windows: prefixes
// spelt a, b, ..., z, ba, bb, ... (count_A of them) and one far longer than the gallery's pane is
// wide, each in a word sum with "act".
void write_long_gallery(const std::string& file_A, std::size_t count_A) {
  LVSession::SessionState investigation = LVSession::make_new_session_state();
  const std::shared_ptr<LVCore::LexicalPiece>& act = investigation.pivot_element();
  act->set_piece(LVCore::quick_piece("act:B"));
  std::vector<std::string> prefixes = {"supercalifragilisticexpialidocious"};
  for (std::size_t number = 0; number < count_A; ++number) {
    std::string spelling;
    for (std::size_t rest = number;; rest = rest / 26 - 1) {
      spelling.insert(spelling.begin(), static_cast<char>('a' + rest % 26));
      if (rest < 26)
        break;
    }
    prefixes.push_back(spelling);
  }
  for (const std::string& prefix : prefixes)
    investigation.word_family()->insert_sorted(
        LVCore::WordSum({LVCore::quick_term(prefix + ":P"), LVCore::WordSumTerm(act)},
                        LVCore::quick_lexical_piece(prefix + "act:B")));
  LVSession::save_session_file(file_A, investigation);
}

// Notes, at the first paint of a window within frame_A, what note_A answers then.
struct FirstPaint : wxEventFilter {
  FirstPaint(wxWindow& frame_A, std::function<bool()> note_A)
      : frame_M(frame_A), note_M(std::move(note_A)) {
    wxEvtHandler::AddFilter(this);
  }
  ~FirstPaint() override { wxEvtHandler::RemoveFilter(this); }
  FirstPaint(const FirstPaint&) = delete;
  FirstPaint& operator=(const FirstPaint&) = delete;
  int FilterEvent(wxEvent& event_A) override {
    if (event_A.GetEventType() == wxEVT_PAINT && !noted)
      if (auto* window = dynamic_cast<wxWindow*>(event_A.GetEventObject());
          window && wxGetTopLevelParent(window) == &frame_M)
        noted = note_M();
    return Event_Skip;
  }
  std::optional<bool> noted;

private:
  wxWindow& frame_M;
  std::function<bool()> note_M;
};

// The first Print Preview of a long investigation, its Findings page hidden and so its document
// not yet written, has its progress on the screen, drawn, before the document is written: the menu
// that asked closed over an empty window until the document was written and the engine made.
TEST_F(MainWindowControl, TheFirstPreviewShowsItsProgressBeforeTheDocumentIsWritten) {
  frame->Show();
  lvtest::TemporaryFolder folder;
  const std::string file = (folder / "long.xlv").string();
  write_long_gallery(file, 300);
  {
    DialogAnswers answers({file});
    command(wxID_OPEN);
  }
  settle();
  lvtest::ProgressPaints paints;
  const LVUserWx::ScopedOverride<double> slow(LVUserWx::print_layout_rate(), 1000.0);
  const auto still = std::chrono::steady_clock::now();
  const LVUserWx::ScopedPrintProgress progress([&] { return still; }, nullptr);
  // What the frame was asked to draw, as where the File menu closed, is drawn first: the menu is
  // gone from the screen before the progress is put up, whatever the progress then takes.
  frame->Refresh();
  const FirstPaint frame_paint(*frame, [] { return LVUserWx::WorkProgressWx::shown() != nullptr; });
  std::optional<bool> drawn_at_writing;
  std::optional<bool> frame_painted_at_writing;
  // The page's work looks at its clock as it begins, at once before the document is written.
  const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
      LVUserWx::findings_layout_clock(), [&] {
        if (!drawn_at_writing) {
          drawn_at_writing = paints.drawn();
          frame_painted_at_writing = frame_paint.noted.has_value();
        }
        return still;
      });
  command(wxID_PREVIEW);
  EXPECT_EQ(drawn_at_writing, true) << "the document was written before its progress showed";
  EXPECT_EQ(frame_painted_at_writing, true) << "the frame was drawn after the work";
  EXPECT_EQ(frame_paint.noted, false) << "the progress was put up before the frame was drawn";
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      preview->Close(true);
}

// Whether the whole of window_A shows in the part of the gallery's pane that is in view.
bool shows_in(const wxScrolledWindow& gallery_A, const wxWindow& window_A) {
  return wxRect(gallery_A.ClientToScreen(wxPoint(0, 0)), gallery_A.GetClientSize())
      .Contains(window_A.GetScreenRect());
}

// The gallery's pane at its first width is narrower than the in-place editor in one row: the
// editor stands its role box above the spelling field and the buttons and shows whole in the pane,
// the pane not moving sideways and the cells around it in sight, as the editor opens and while the
// user types, on a short element and on one longer than the pane is wide, near the end of a gallery
// that has more cells than windows. Once the editor closes, the view is at the start of the column.
TEST_F(MainWindowControl, TheGallerysEditorShowsItsSpellingFieldInThePane) {
  frame->Show();
  lvtest::TemporaryFolder folder;
  const std::string file = (folder / "long.xlv").string();
  write_long_gallery(file, 300);
  {
    DialogAnswers answers({file});
    command(wxID_OPEN);
  }
  settle();
  wxScrolledWindow* gallery = frame->widgets().gallery_holder;
  const wxWindow& cells = *gallery->GetChildren()[0];
  const auto& elements = window->block_gallery()->blocks();
  for (const std::string label : {"y-", "supercalifragilisticexpialidocious-"}) {
    gallery->Scroll(0, gallery->GetVirtualSize().y);
    wxTheApp->ProcessIdle();
    BlockWx* cell = nullptr;
    for (BlockWx* shown : LVUserWx::cells_in_service(cells))
      if (shown->body()->GetLabel().utf8_string() == label)
        cell = shown;
    ASSERT_NE(cell, nullptr) << label;
    ASSERT_LT(LVUserWx::cells_in_service(cells).size(), elements.size());
    cell->controller()->edit_in_place();
    settle();
    ASSERT_TRUE(cell->is_editing()) << label;
    EditBlockOverlayWx& editor = *cell->get_overlay();
    wxTextCtrl* field = editor.spelling_field();
    ASSERT_NE(editor.role_box(), nullptr);
    EXPECT_LE(editor.role_box()->GetScreenRect().GetBottom(), field->GetScreenRect().GetTop())
        << label;
    const std::vector<const wxWindow*> parts = {
        editor.role_box(), field, editor.FindWindow(wxID_CANCEL), editor.FindWindow(wxID_OK), cell};
    const auto expect_in_sight = [&](const std::string& when_A) {
      SCOPED_TRACE(label + ", " + when_A);
      for (const wxWindow* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(shows_in(*gallery, *part)) << part->GetName();
      }
      EXPECT_EQ(gallery->GetViewStart().x, 0);
      std::size_t others = 0;
      for (const BlockWx* shown : LVUserWx::cells_in_service(cells))
        if (shown != cell && shows_in(*gallery, *shown))
          ++others;
      EXPECT_GE(others, 5u);
    };
    expect_in_sight("opened");
    for (const char* typed : {"z", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}) {
      field->AppendText(typed);
      settle();
      expect_in_sight(std::string("after typing ") + typed);
    }
    // Escape: the cell stands where the user had it, with the short cells in sight.
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(escape);
    settle();
    ASSERT_FALSE(cell->is_editing()) << label;
    EXPECT_EQ(gallery->GetViewStart().x, 0) << label;
    if (cell->GetSize().x < gallery->GetClientSize().x) {
      EXPECT_TRUE(shows_in(*gallery, *cell)) << label;
    }
  }
}

// An investigation shown in place of one whose gallery was scrolled sideways and down shows its
// gallery from its start: the short cells in sight, and the start of the long one. By File > Open,
// and by a file dropped on the window.
TEST_F(MainWindowControl, AnOpenedInvestigationShowsItsGalleryFromItsStart) {
  frame->Show();
  lvtest::TemporaryFolder folder;
  const std::string first = (folder / "first.xlv").string();
  const std::string second = (folder / "second.xlv").string();
  write_long_gallery(first, 300);
  write_long_gallery(second, 310);
  ASSERT_TRUE(control->load_session_file(first));
  settle();
  wxScrolledWindow* gallery = frame->widgets().gallery_holder;
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"File > Open",
       [&] {
         DialogAnswers answers({second});
         command(wxID_OPEN);
       }},
      {"a dropped file", [&] { ASSERT_TRUE(control->load_session_file(first)); }},
  };
  for (const auto& c : cases) {
    gallery->Scroll(gallery->GetScrollRange(wxHORIZONTAL), gallery->GetVirtualSize().y);
    wxTheApp->ProcessIdle();
    ASSERT_GT(gallery->GetViewStart().x, 0) << c.name;
    ASSERT_GT(gallery->GetViewStart().y, 0) << c.name;
    c.open();
    settle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(gallery->GetViewStart(), wxPoint(0, 0)) << c.name;
    std::size_t shown = 0;
    for (const BlockWx* cell : LVUserWx::cells_in_service(*gallery->GetChildren()[0]))
      if (cell->GetSize().x < gallery->GetClientSize().x && shows_in(*gallery, *cell))
        ++shown;
    EXPECT_GE(shown, 10u) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::main_window_control_test
