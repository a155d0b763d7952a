// The main window's control on the frame: what it renders after each command, the user's
// commands with their questions and dialogs, and the paged welcome text.
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "tests/support/logic_message.h"
#include "tests/support/temporary_folder.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <string>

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
  EXPECT_EQ(item_state(wxID_UNDO), lvtest::ItemState{});
  EXPECT_EQ(item_state(wxID_REDO), (lvtest::ItemState{false}));
  EXPECT_EQ(item_state(wxID_SAVE), lvtest::ItemState{});

  command(wxID_UNDO);
  settle();
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  EXPECT_EQ(menu_label(wxID_UNDO), "Undo previous action (Ctrl+Z)");
  EXPECT_THAT(menu_label(wxID_REDO), testing::StartsWith("Re-do "));
  EXPECT_EQ(item_state(wxID_REDO), lvtest::ItemState{});
}

TEST_F(MainWindowControl, SigningOnWithAnEmptyNameIsRefusedWithAMessage) {
  {
    DialogAnswers answers({"Jo"});
    command(XRCID("ID_SIGN_ON_ITEM"));
  }
  settle();
  const std::string undo = menu_label(wxID_UNDO);
  for (const char* name : {"", "   "}) {
    lvtest::RecordedBoxes boxes;
    DialogAnswers answers({name});
    command(XRCID("ID_SIGN_ON_ITEM"));
    settle();
    EXPECT_EQ(answers.asked.at(0).offered, "Jo");
    ASSERT_EQ(boxes.boxes.size(), 1u) << '"' << name << '"';
    EXPECT_EQ(boxes.boxes[0].text, "Please enter your name to sign on.\n\nTo sign off, choose "
                                   "Sign Off.");
    EXPECT_EQ(state().user(), "Jo");
    EXPECT_EQ(menu_label(wxID_UNDO), undo);
  }
}

} // namespace
