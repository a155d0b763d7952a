// How the cells look on the screen after the user's gestures, read from the screen's pixels: the
// thick frame of the cell under the pointer goes when the pointer goes, also where a box that the
// toolkit shows in a loop of its own held the pointer meanwhile.
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/screen_picture.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace lvtest_file::cell_looks_test {

namespace {

wxPoint middle_of(const wxWindow& window_A) {
  const wxRect place = window_A.GetScreenRect();
  return place.GetPosition() + place.GetSize() / 2;
}

// Jo's investigation of react, changed and not saved, the window on the screen with the keyboard.
class CellLooks : public lvtest::MainWindowControlTest {
public:
  void SetUp() override {
    MainWindowControlTest::SetUp();
    begin_investigation("Jo", "react", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
    const auto& word_sum = state().current_word_sum();
    window->session_manager()->execute(LVSession::make_word_sum_edit(
        word_sum, *word_sum, LVCore::quick_word_sum("re:P + act:B + ion:S -> reaction:B")));
    settle();
    frame->Show();
    lvtest::give_keyboard(*frame);
    settle();
  }

  BlockWx* word_sum_cell(const std::string& label_A) const {
    for (BlockWx* found : LVUserWx::cells_in_service(*frame->widgets().word_sum_holder))
      if (found->body()->GetLabel().utf8_string() == label_A)
        return found;
    return nullptr;
  }
};

// The pointer moved over the word sum's cells one after the other, then off them: the cell under
// it is drawn with the thick frame, and each cell it left is drawn thin again.
TEST_F(CellLooks, TheThickFrameGoesWithThePointerFromCellToCell) {
  const std::vector<BlockWx*> cells = LVUserWx::cells_in_service(*frame->widgets().word_sum_holder);
  ASSERT_GE(cells.size(), 3u);
  using Labels = std::vector<std::string>;
  const auto drawn_thick = [&] {
    Labels thick;
    for (BlockWx* cell : cells)
      if (lvtest::drawn_thick(*cell))
        thick.push_back(cell->body()->GetLabel().utf8_string());
    return thick;
  };
  wxUIActionSimulator pointer;
  Labels seen;
  for (BlockWx* cell : cells) {
    const Labels under = {cell->body()->GetLabel().utf8_string()};
    pointer.MouseMove(middle_of(*cell->body()));
    EXPECT_TRUE(lvtest::run_until([&] { return (seen = drawn_thick()) == under; }))
        << "over " << under[0] << ", drawn thick: " << testing::PrintToString(seen);
  }
  pointer.MouseMove(cells.back()->GetScreenRect().GetBottomRight() + wxPoint(10, 10));
  for (BlockWx* cell : cells)
    ASSERT_FALSE(cell->GetScreenRect().Contains(wxGetMousePosition()));
  EXPECT_TRUE(lvtest::run_until([&] { return (seen = drawn_thick()).empty(); }))
      << "off the cells, drawn thick: " << testing::PrintToString(seen);
}

// The pointer rests on a cell while a key asks for a box, and the user answers the box with a
// click on its button away from the cell: the toolkit tells the cell nothing of the pointer's
// leaving while the box holds it, yet the cell is drawn thin again.
TEST_F(CellLooks, TheThickFrameGoesWhenABoxTookThePointerAwayFromTheCell) {
  for (const int key : {'N', 'Q'}) {
    SCOPED_TRACE(std::string("Ctrl+") + static_cast<char>(key));
    BlockWx* cell = word_sum_cell("act");
    ASSERT_NE(cell, nullptr);
    wxUIActionSimulator input;
    input.MouseMove(middle_of(*cell->body()));
    ASSERT_TRUE(lvtest::run_until([&] { return lvtest::drawn_thick(*cell); }));

    // The box, modal as the toolkit's, with its Cancel button at the window's far corner.
    int boxes = 0;
    const LVUserWx::ScopedMessageBoxShower shower([&](const kiv::user_message_default&) {
      ++boxes;
      wxDialog box(frame, wxID_ANY, "Lorvane");
      auto* cancel = new wxButton(&box, wxID_CANCEL, "Cancel");
      box.SetClientSize(cancel->GetBestSize() + wxSize(20, 20));
      cancel->Move(10, 10);
      const wxRect inside(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
      box.Move(inside.GetBottomRight() - box.GetSize() - wxSize(10, 10));
      box.CallAfter([&box, cancel] {
        EXPECT_TRUE(lvtest::settled_on_screen(box));
        wxUIActionSimulator answer;
        answer.MouseMove(middle_of(*cancel));
        answer.MouseClick();
      });
      box.ShowModal();
      return kiv::user_message::cancel;
    });
    input.Char(key, wxMOD_CONTROL);
    ASSERT_TRUE(lvtest::run_until([&] { return boxes == 1 && !frame->IsBeingDeleted(); }));
    ASSERT_FALSE(cell->GetScreenRect().Contains(wxGetMousePosition()));
    EXPECT_TRUE(lvtest::run_until([&] { return !lvtest::drawn_thick(*cell); }));
    ASSERT_TRUE(frame->IsShown());
  }
}

} // namespace

} // namespace lvtest_file::cell_looks_test
