// The containers of cells on screen: the active word sum's row, the gallery and the word matrix
// show their model's cells anew at every update, keeping the windows they can; the reference tree
// and the word family list show what their models push.
#include "src/Core/WordFamily.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/WordFamilyList.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockGalleryControlWx.h"
#include "src/UserWx/BlockMatrixControlWx.h"
#include "src/UserWx/BlockSumControlWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ReferenceTreeControlWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/WindowRecyclerWx.h"
#include "src/UserWx/WordFamilyListControlWx.h"
#include "tests/userlogic/matrix_cells_support.h"
#include "tests/userlogic/test_support.h"
#include "tests/userwx/cell_bench.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/screen_picture.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::container_view_test {

namespace {

using LVCore::quick_term;
using LVUserLogicTest::error_of;

// The children of window_A that show: a container keeps the windows it no longer needs hidden,
// for its next cells.
std::vector<wxWindow*> shown_children(const wxWindow& window_A) {
  std::vector<wxWindow*> shown;
  for (wxWindow* child : window_A.GetChildren())
    if (child->IsShown())
      shown.push_back(child);
  return shown;
}

// Whether window_A went: destroyed, or hidden to wait for another cell. then_A runs when it goes.
std::shared_ptr<bool> watch_going(wxWindow& window_A, std::function<void()> then_A = {}) {
  auto gone = std::make_shared<bool>(false);
  const auto go = [gone, then_A] {
    if (std::exchange(*gone, true) || !then_A)
      return;
    then_A();
  };
  window_A.Bind(wxEVT_DESTROY, [go](wxWindowDestroyEvent& event_A) {
    go();
    event_A.Skip();
  });
  window_A.Bind(wxEVT_SHOW, [go](wxShowEvent& event_A) {
    if (!event_A.IsShown())
      go();
    event_A.Skip();
  });
  return gone;
}

// What a container window shows, child by child: a cell's label, or a text in quotes.
std::vector<std::string> shown_in(const wxWindow& window_A) {
  std::vector<std::string> shown;
  for (const wxWindow* child : shown_children(window_A)) {
    if (const auto* cell = dynamic_cast<const BlockWx*>(child))
      shown.push_back(cell->body()->GetLabel().utf8_string());
    else if (const auto* text = dynamic_cast<const wxStaticTextBase*>(child))
      shown.push_back('"' + text->GetLabel().utf8_string() + '"');
    else
      shown.push_back(wxString(child->GetClassInfo()->GetClassName()).utf8_string());
  }
  return shown;
}

// The texts among the children of window_A that show less than their whole label, in their own
// font, as they are laid out now.
std::string cut_texts(const wxWindow& window_A) {
  std::string cut;
  for (const wxWindow* child : shown_children(window_A))
    if (const auto* text = dynamic_cast<const wxStaticTextBase*>(child)) {
      const wxSize needed = text->GetTextExtent(text->GetLabel());
      const wxSize size = text->GetSize();
      if (size.x < needed.x || size.y < needed.y)
        cut += '"' + text->GetLabel().utf8_string() + "\" " + std::to_string(size.x) + "x" +
               std::to_string(size.y) + " of " + std::to_string(needed.x) + "x" +
               std::to_string(needed.y) + "; ";
    }
  return cut;
}

// The panel of a gallery's cells: the one child of the gallery's window, which scrolls it whole.
const wxWindow& cells_panel_of(const wxWindow& gallery_window_A) {
  return *gallery_window_A.GetChildren()[0];
}

// The places among the gallery's cells of those that the shown windows of its window serve, in the
// order of the window tree; the gallery's size for a window that serves none of them.
std::vector<std::size_t> places_shown(const wxWindow& gallery_window_A,
                                      const LVUserLogic::BlockGallery& gallery_A) {
  const auto& cells = gallery_A.blocks();
  std::vector<std::size_t> places;
  for (const wxWindow* child : shown_children(cells_panel_of(gallery_window_A))) {
    const auto* cell = dynamic_cast<const BlockWx*>(child);
    places.push_back(
        cell && cell->controller()
            ? std::size_t(std::find(cells.begin(), cells.end(), cell->controller()->model()) -
                          cells.begin())
            : cells.size());
  }
  return places;
}

// The cell window of a box of the word matrix holder_A whose face shows label_A; null when none.
BlockWx* cell_labelled(const wxWindow& holder_A, const std::string& label_A) {
  for (const wxWindow* box : shown_children(holder_A))
    for (wxWindow* child : shown_children(*box))
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->body()->GetLabel() == label_A)
        return cell;
  return nullptr;
}

// number_A written in letters: a, b, ..., z, ba, bb, ...
std::string letters(std::size_t number_A) {
  std::string spelling;
  do {
    spelling.insert(spelling.begin(), static_cast<char>('a' + number_A % 26));
    number_A /= 26;
  } while (number_A != 0);
  return spelling;
}

// Where window_A, or a window around it inside the window that pane_A scrolls, does not show whole
// in the client area of the window around it, or window_A in the part of pane_A that shows, as
// "window in around" by their class names; empty when window_A shows whole. pane_A is an ancestor
// of window_A.
std::string cut_by(const wxWindow& window_A, const wxWindow& pane_A) {
  const auto name = [](const wxWindow& of_A) {
    return wxString(of_A.GetClassInfo()->GetClassName()).utf8_string();
  };
  std::string cut;
  // What the pane scrolls may be larger than its view. A window's place is in its parent's client
  // area.
  for (const wxWindow* inner = &window_A; inner->GetParent() != &pane_A;
       inner = inner->GetParent()) {
    if (!wxRect(inner->GetParent()->GetClientSize()).Contains(inner->GetRect()))
      cut += name(*inner) + " in " + name(*inner->GetParent()) + "; ";
  }
  if (!wxRect(pane_A.ClientToScreen(wxPoint(0, 0)), pane_A.GetClientSize())
           .Contains(wxRect(window_A.GetParent()->ClientToScreen(window_A.GetPosition()),
                            window_A.GetSize())))
    cut += name(window_A) + " in " + name(pane_A) + "; ";
  return cut;
}

// The program's in-place editor, opened and finished by the cells that raise signals_A, as
// start-up connects it.
class InPlaceEditor {
public:
  explicit InPlaceEditor(LVUserLogic::BlockSignals& signals_A)
      : opening_M(signals_A.edit_in_place.connect(
            [this](LVUserLogic::BlockSignals::CellRef cell_A) { overlay_M->open(cell_A); })),
        finishing_M(signals_A.finish_edit_in_place.connect(
            [this](LVUserLogic::BlockSignals::CellRef cell_A, bool keep_A) {
              overlay_M->finish(cell_A, keep_A);
            })) {}

  // Opens the editor on cell_A and types text_A into its spelling field; answers the editor's
  // parts: the role box, the spelling field, and the Cancel and Okay buttons.
  std::vector<const wxWindow*> type(BlockWx& cell_A, const std::string& text_A) {
    cell_A.controller()->edit_in_place();
    EXPECT_TRUE(cell_A.is_editing());
    EditBlockOverlayWx* editor = cell_A.get_overlay();
    editor->spelling_field()->SetValue(wxString::FromUTF8(text_A));
    return {editor->FindWindow(XRCID("ID_ROLE_BOX")), editor->spelling_field(),
            editor->FindWindow(wxID_CANCEL), editor->FindWindow(wxID_OK)};
  }
  // Escape in the spelling field of cell_A's open editor.
  static void escape(BlockWx& cell_A) {
    wxTextCtrl* field = cell_A.get_overlay()->spelling_field();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(key);
  }

private:
  const lvtest::ProgramLayouts layouts_M;
  std::shared_ptr<LVUserLogic::EditBlockOverlay> overlay_M =
      std::make_shared<LVUserLogic::EditBlockOverlay>();
  std::shared_ptr<LVUserWx::EditBlockOverlayControlWx> overlay_control_M =
      LVUserWx::EditBlockOverlayControlWx::create(overlay_M);
  boost::signals2::scoped_connection opening_M;
  boost::signals2::scoped_connection finishing_M;
};

class Containers : public lvtest::CellBench {
public:
  // A panel with a row sizer inside a scrolled window, as the main frame's layout has them.
  wxPanel* make_holder(wxOrientation orientation_A) {
    auto* scroller = new wxScrolledWindow(frame);
    scroller->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* holder = new wxPanel(scroller);
    holder->SetSizer(new wxBoxSizer(orientation_A));
    scroller->GetSizer()->Add(holder, 1, wxEXPAND);
    frame->GetSizer()->Add(scroller, 1, wxEXPAND);
    return holder;
  }

  // A gallery's window in the frame, about ten cells tall, and count_A word sums of the working
  // element "act" after a prefix spelt letters(number * step_A), for each number below count_A.
  wxScrolledWindow* make_gallery_window(std::size_t count_A, std::size_t step_A = 1) {
    auto* window = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(160, 280));
    window->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(window, 0, wxFIXED_MINSIZE);
    frame->Layout();
    state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    for (std::size_t number = 0; number < count_A; ++number)
      state->word_family()->insert_sorted(
          LVCore::WordSum({LVCore::quick_term(letters(number * step_A) + ":P"),
                           LVCore::WordSumTerm(state->pivot_element())},
                          LVCore::quick_lexical_piece(letters(number * step_A) + "act:B")));
    return window;
  }

  // A word matrix on screen: its cells, its control and the panel it fills.
  struct ShownMatrix {
    wxPanel* holder = nullptr;
    std::unique_ptr<LVUserLogicTest::MatrixCells> cells;
    std::shared_ptr<LVUserWx::BlockMatrixControlWx> control;

    wxScrolledWindow& scroller() const {
      return *static_cast<wxScrolledWindow*>(holder->GetParent());
    }
  };

  // The word matrix of the sides left_A and right_A in a holder of the frame, laid out at size_A;
  // with by_hand_A a matrix the user edits, which does not follow the word family.
  ShownMatrix show_matrix(const std::string& left_A, const std::string& right_A,
                          const wxSize& size_A, bool by_hand_A = false) {
    ShownMatrix shown;
    shown.holder = make_holder(wxHORIZONTAL);
    shown.cells = std::make_unique<LVUserLogicTest::MatrixCells>(left_A, right_A);
    if (by_hand_A)
      shown.cells->set_automatic(false);
    shown.control = LVUserWx::BlockMatrixControlWx::create(shown.cells->matrix, shown.holder);
    shown.cells->matrix->update_control();
    frame->SetSize(size_A);
    frame->Layout();
    return shown;
  }

  // A matrix edited by hand of rows_A rows on each side, each row's box with a child box beyond it.
  ShownMatrix show_rows_with_children(std::size_t rows_A) {
    std::string left;
    std::string right;
    for (std::size_t row = 0; row < rows_A; ++row) {
      left += "[a" + letters(row) + "]([b" + letters(row) + "]) ";
      right += "[c" + letters(row) + "]([d" + letters(row) + "]) ";
    }
    return show_matrix(left, right, wxSize(900, 300), true);
  }

  // A matrix edited by hand of 400 rows of one cell on its left side, taller than its view.
  ShownMatrix show_long_side() {
    std::string left;
    for (std::size_t row = 0; row < 400; ++row)
      left += "[e" + letters(row) + "] ";
    return show_matrix(left, "", wxSize(900, 300), true);
  }

  // The view of matrix_A grows, as when its window is enlarged, and the boxes that come into it
  // take windows, made after those before; answers whether new box windows were made.
  bool grow_view(const ShownMatrix& matrix_A) {
    const std::size_t windows = matrix_A.holder->GetChildren().size();
    frame->SetSize(wxSize(900, 3000));
    frame->Layout();
    wxIdleEvent idle;
    matrix_A.holder->ProcessWindowEvent(idle);
    wxTheApp->ProcessPendingEvents();
    return matrix_A.holder->GetChildren().size() > windows;
  }

  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<kiv::dynamic_context> block_context = LVUserLogic::make_block_context(signals);
};

TEST_F(Containers, TheWordSumRowShowsTermsWithPlusSignsThenTheArrowAndTheResult) {
  wxPanel* holder = make_holder(wxHORIZONTAL);
  const auto row =
      LVUserLogic::make_block_sum(state->pivot_element(), state->current_word_sum(), block_context);
  const auto control = LVUserWx::BlockSumControlWx::create(row, holder);
  int step_x = 0;
  int step_y = 0;
  static_cast<wxScrolledWindow*>(holder->GetParent())->GetScrollPixelsPerUnit(&step_x, &step_y);
  EXPECT_EQ(wxSize(step_x, step_y), wxSize(10, 10));

  using Terms = std::list<LVCore::WordSumTerm>;
  const struct {
    const char* name;
    Terms terms;
    std::vector<std::string> shown;
  } cases[] = {
      {"two terms",
       {quick_term("re:P"), quick_term("act:B")},
       {"re-", "\" + \"", "act", "\" --> \"", "reaction"}},
      {"three terms",
       {quick_term("re:P"), quick_term("act:B"), quick_term("ion:S")},
       {"re-", "\" + \"", "act", "\" + \"", "-ion", "\" --> \"", "reaction"}},
      {"one term", {quick_term("act:B")}, {"act", "\" --> \"", "reaction"}},
      {"no term", {}, {"\" --> \"", "reaction"}},
  };
  std::set<wxWindow*> before;
  for (const auto& c : cases) {
    *state->current_word_sum() =
        LVCore::WordSum(c.terms, LVCore::quick_lexical_piece("reaction:B"));
    row->refresh(state->pivot_element(), state->current_word_sum());
    EXPECT_EQ(shown_in(*holder), c.shown) << c.name;
    // Whole as the refresh lays them out, in their larger bold font: nothing may be left to a
    // later layout, which the toolkit does not always bring.
    EXPECT_EQ(cut_texts(*holder), "") << c.name;
    // The windows of the last fill serve again: as many are made or destroyed as the row gained
    // or lost, and none waits hidden.
    const std::set<wxWindow*> now(holder->GetChildren().begin(), holder->GetChildren().end());
    std::size_t made = 0;
    for (wxWindow* window : now)
      made += before.count(window) == 0;
    EXPECT_EQ(now.size(), c.shown.size()) << c.name;
    EXPECT_EQ(made, c.shown.size() - std::min(c.shown.size(), before.size())) << c.name;
    before = now;
  }

  // The signs: bold, blue, five quarters of a new text's size; everything on one line.
  const wxStaticText plain(frame, wxID_ANY, "x");
  const auto* arrow = dynamic_cast<wxStaticTextBase*>(holder->GetChildren()[0]);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(arrow->GetFont().GetPointSize(), plain.GetFont().GetPointSize() * 5 / 4);
  EXPECT_EQ(arrow->GetForegroundColour(), wxColour(0, 0, 255));
  const wxWindow* result = holder->GetChildren()[1];
  EXPECT_GT(result->GetPosition().x, arrow->GetPosition().x);
}

TEST_F(Containers, AContainerWindowMustBeReadyForItsCells) {
  auto* bare = new wxPanel(frame);
  wxPanel* holder = make_holder(wxHORIZONTAL);
  auto* unscrolled = new wxPanel(frame);
  unscrolled->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  const auto row =
      LVUserLogic::make_block_sum(state->pivot_element(), state->current_word_sum(), block_context);
  const auto matrix_cells = LVUserLogicTest::MatrixCells("", "");
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const struct {
    const char* name;
    std::function<void()> make;
    std::string error;
  } cases[] = {
      {"row without a window", [&] { LVUserWx::BlockSumControlWx::create(row, nullptr); },
       "src/UserWx/ControlWxOf: graphic_M is null!"},
      {"row without a sizer", [&] { LVUserWx::BlockSumControlWx::create(row, bare); },
       "src/UserWx/BlockSumControlWx: graphic().GetSizer() is null!"},
      {"row outside a scrolled window",
       [&] { LVUserWx::BlockSumControlWx::create(row, unscrolled); },
       "src/UserWx/BlockSumControlWx: scroller is null!"},
      {"matrix without a sizer",
       [&] { LVUserWx::BlockMatrixControlWx::create(matrix_cells.matrix, bare); },
       "src/UserWx/BlockMatrixControlWx: graphic().GetSizer() is null!"},
      {"matrix outside a scrolled window",
       [&] { LVUserWx::BlockMatrixControlWx::create(matrix_cells.matrix, unscrolled)->update(); },
       "src/UserWx/BlockMatrixControlWx: scroller is null!"},
      {"gallery without a sizer",
       [&] { LVUserWx::BlockGalleryControlWx::create(gallery, new wxScrolledWindow(frame)); },
       "src/UserWx/BlockGalleryControlWx: graphic().GetSizer() is null!"},
      {"a second row control",
       [&] {
         const auto first = LVUserWx::BlockSumControlWx::create(row, holder);
         LVUserWx::BlockSumControlWx::create(row, holder);
       },
       "Tried to attach more than one control to mirror."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of(c.make), c.error) << c.name;
}

TEST_F(Containers, TheGalleryListsItsCellsAndScrollsBothWaysInStepsOfTen) {
  auto* window = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(120, 80));
  window->SetSizer(new wxBoxSizer(wxVERTICAL));
  frame->GetSizer()->Add(window, 1, wxEXPAND);
  state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
  state->word_family()->insert_sorted(LVCore::WordSum(
      {quick_term("re:P"), LVCore::WordSumTerm(state->pivot_element()), quick_term("ion:S")},
      LVCore::quick_lexical_piece("reaction:B")));
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  gallery->refresh(state);

  std::vector<std::string> expected;
  for (const auto& cell : gallery->blocks())
    expected.push_back(cell->current_state().term().is_blank()
                           ? cell->current_state().policy()->empty_text(LVCore::unknown_kind)
                           : cell->current_state().term().piece().hyphenated_spelling());
  EXPECT_EQ(shown_in(cells_panel_of(*window)), expected);
  EXPECT_GE(expected.size(), 2u);
  int step_x = -1;
  int step_y = -1;
  window->GetScrollPixelsPerUnit(&step_x, &step_y);
  EXPECT_EQ(wxSize(step_x, step_y), wxSize(10, 10));
  // One under another, each in its own place.
  const std::vector<wxWindow*> windows = shown_children(cells_panel_of(*window));
  ASSERT_GE(windows.size(), 2u);
  EXPECT_LT(windows[0]->GetPosition().y, windows[1]->GetPosition().y);
  EXPECT_GE(window->GetVirtualSize().y, windows.back()->GetRect().GetBottom());
}

TEST_F(Containers, ALongGalleryMakesWindowsOnlyNearItsViewInTheRowsOfOneWholeColumn) {
  // Prefixes and words of every length up to three letters, so that the cells differ in width.
  auto* window = make_gallery_window(1200, 7);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  const std::size_t count = gallery->blocks().size();
  ASSERT_GT(count, 4 * LVUserWx::CellColumnWindows::margin_rows);
  const auto idle = [&] {
    wxIdleEvent event;
    window->ProcessWindowEvent(event);
  };
  const auto label_of = [&](std::size_t place_A) {
    return LVUserLogic::shown_label(gallery->blocks()[place_A]->current_state());
  };
  // What the windows show now, by place, in the gallery's own coordinates; the window tree keeps
  // the order of the places, which is the keyboard's.
  const auto windows_by_place = [&] {
    const std::vector<std::size_t> places = places_shown(*window, *gallery);
    std::map<std::size_t, BlockWx*> windows;
    const std::vector<wxWindow*> children = shown_children(cells_panel_of(*window));
    for (std::size_t k = 0; k < places.size(); ++k)
      windows[places[k]] = dynamic_cast<BlockWx*>(children[k]);
    EXPECT_TRUE(places.empty() || places.back() < count);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_EQ(windows.size(), places.size());
    return windows;
  };

  // Scrolled from top to bottom a page at a time, every cell comes to have a window of its own
  // size, in its own row right under the one before, centred in the column.
  std::map<std::size_t, wxRect> rows;
  const int page = window->GetClientSize().y;
  for (int top = 0; top < window->GetVirtualSize().y; top += page) {
    window->Scroll(0, top / 10);
    idle();
    const auto windows = windows_by_place();
    EXPECT_LT(windows.size(), count / 2) << top;
    for (const auto& [place, cell] : windows) {
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->body()->GetLabel().utf8_string(), label_of(place));
      const wxRect rect(cell->GetPosition(), cell->GetSize());
      EXPECT_EQ(rect.GetSize(), cell->GetMinSize()) << place;
      rows[place] = rect;
    }
    // The rows in view and beyond have their windows.
    const int view_bottom = window->CalcUnscrolledPosition(wxPoint(0, page)).y;
    EXPECT_TRUE(windows.rbegin()->first == count - 1 ||
                rows[windows.rbegin()->first].GetTop() > view_bottom)
        << top;
  }
  ASSERT_EQ(rows.size(), count);
  const int width = window->GetVirtualSize().x;
  int widest = 0;
  for (const auto& [place, rect] : rows) {
    if (place > 0) {
      EXPECT_EQ(rect.GetTop(), rows[place - 1].GetBottom() + 1 + 4) << place;
    }
    EXPECT_EQ(rect.GetLeft(), (width - rect.GetWidth() - 4) / 2 + 2) << place;
    widest = std::max(widest, rect.GetWidth());
  }
  EXPECT_EQ(rows[0].GetTop(), 2);
  EXPECT_EQ(window->GetSizer()->GetMinSize(),
            wxSize(widest + 4, rows[count - 1].GetBottom() + 1 + 2));

  // The cell holding the keyboard keeps its window, wherever the view goes, and after a refresh.
  window->Scroll(0, 0);
  idle();
  BlockWx* first = windows_by_place().at(3);
  first->body()->SetFocus();
  window->Scroll(0, window->GetVirtualSize().y / 10);
  idle();
  auto windows = windows_by_place();
  EXPECT_EQ(windows.at(3), first);
  EXPECT_EQ(windows.count(5), 0u);
  EXPECT_EQ(windows.rbegin()->first, count - 1);
  EXPECT_EQ(first->body()->GetLabel().utf8_string(), label_of(3));
  // Tab and Shift+Tab go from it to the cells beside it.
  for (const bool forward : {true, false}) {
    first->body()->SetFocus();
    ASSERT_TRUE(first->focus_next_cell(forward));
    EXPECT_EQ(wxWindow::FindFocus(), windows.at(forward ? 4 : 2)->body()) << forward;
  }
  // Tab brought the cells into view; the view goes back to the bottom for the refresh.
  first->body()->SetFocus();
  window->Scroll(0, window->GetVirtualSize().y / 10);
  idle();
  windows = windows_by_place();
  gallery->refresh(state);
  windows = windows_by_place();
  EXPECT_EQ(windows.at(3), first);
  EXPECT_EQ(windows.rbegin()->first, count - 1);
  EXPECT_EQ(wxWindow::FindFocus(), first->body());
}

// The top of window_A in the client area of the scrolled window around it.
int top_in_view(const wxWindow& window_A, const wxWindow& scroller_A) {
  int top = window_A.GetPosition().y;
  for (const wxWindow* parent = window_A.GetParent(); parent && parent != &scroller_A;
       parent = parent->GetParent())
    top += parent->GetPosition().y + parent->GetClientAreaOrigin().y;
  return top;
}

// The shown window within window_A, at any depth, that shows cell_A.
BlockWx* shown_cell_of(const wxWindow& window_A, const LVUserLogic::Block& cell_A) {
  for (wxWindow* child : shown_children(window_A)) {
    if (auto* cell = dynamic_cast<BlockWx*>(child)) {
      if (cell->controller() && cell->controller()->model().get() == &cell_A)
        return cell;
    } else if (BlockWx* found = shown_cell_of(*child, cell_A)) {
      return found;
    }
  }
  return nullptr;
}

// A box of a matrix whose cell a case edits: its side (0 on the left) and its path there.
struct EditedBox {
  const char* name;
  std::uint32_t side;
  LVCore::WordMatrixIndex::Path box;
};

BlockWx* first_cell_of(const Containers::ShownMatrix& matrix_A, const EditedBox& box_A) {
  return shown_cell_of(*matrix_A.holder,
                       *matrix_A.cells->cell(LVCore::WordMatrixIndex(box_A.side, box_A.box, 0)));
}

// What the menus' Cut and Copy find enabled on the window that has the keyboard.
std::string cut_and_copy_state() {
  std::string state;
  for (const int id : {int(wxID_CUT), int(wxID_COPY)}) {
    wxUpdateUIEvent query(id);
    wxWindow* focus = wxWindow::FindFocus();
    if (focus)
      focus->GetEventHandler()->ProcessEvent(query);
    state += query.GetSetEnabled() && query.GetEnabled() ? "on " : "off ";
  }
  return state;
}

// Every key that moves the keyboard among the cells of a long container (Up, Down, Tab, Shift+Tab,
// Home, End, Page Up, Page Down, and Home and End with Ctrl) moves it as in a list and brings the
// cell that takes it into view: in the gallery, in a long box of the word matrix, in a side of the
// matrix of one-cell boxes (through the boxes, in the order of the arrows), and in a view shorter
// than a row. No key leaves the keyboard nowhere.
TEST_F(Containers, EveryKeyThatMovesTheKeyboardBringsItsCellIntoView) {
  constexpr std::size_t count = 600;
  // The gallery: its cells are its window's; the matrix: a long box of cells, and a side of
  // one-cell boxes.
  auto* gallery_window = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(160, 280));
  gallery_window->SetSizer(new wxBoxSizer(wxVERTICAL));
  frame->GetSizer()->Add(gallery_window, 0, wxFIXED_MINSIZE);
  auto* short_window = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(160, 16));
  short_window->SetSizer(new wxBoxSizer(wxVERTICAL));
  frame->GetSizer()->Add(short_window, 0, wxFIXED_MINSIZE);
  state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
  for (std::size_t number = 0; number < count; ++number)
    state->word_family()->insert_sorted(LVCore::WordSum(
        {quick_term(letters(number) + ":P"), LVCore::WordSumTerm(state->pivot_element())},
        LVCore::quick_lexical_piece(letters(number) + "act:B")));
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto gallery_control = LVUserWx::BlockGalleryControlWx::create(gallery, gallery_window);
  gallery->refresh(state);
  const auto short_gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto short_control = LVUserWx::BlockGalleryControlWx::create(short_gallery, short_window);
  short_gallery->refresh(state);

  std::string long_box = "[";
  std::string one_cell_boxes;
  for (std::size_t number = 0; number < count; ++number) {
    long_box.append(number == 0 ? "" : ",").append(letters(number));
    one_cell_boxes.append("[k").append(letters(number)).append("] ");
  }
  wxPanel* box_holder = make_holder(wxHORIZONTAL);
  LVUserLogicTest::MatrixCells box_cells(long_box + "]", "[c]");
  wxPanel* side_holder = make_holder(wxHORIZONTAL);
  LVUserLogicTest::MatrixCells side_cells(one_cell_boxes, "[c]");
  // Matrices the user edits by hand, whose cells can be cut and copied.
  std::vector<std::shared_ptr<LVUserWx::BlockMatrixControlWx>> matrix_controls;
  for (auto [cells, holder] : {std::pair(&box_cells, box_holder), {&side_cells, side_holder}}) {
    cells->set_automatic(false);
    matrix_controls.push_back(LVUserWx::BlockMatrixControlWx::create(cells->matrix, holder));
    cells->matrix->update_control();
  }
  frame->SetSize(900, 300);
  frame->Layout();
  std::vector<std::shared_ptr<LVUserLogic::Block>> side_column;
  for (const auto& tree : side_cells.matrix->blocks().left_sub_matrix)
    side_column.push_back(tree.value.front());
  const auto& long_box_cells = box_cells.matrix->blocks().left_sub_matrix.begin()->value;

  const struct {
    const char* name;
    wxScrolledWindow* scroller;
    std::vector<std::shared_ptr<LVUserLogic::Block>> cells;
    // Whether Tab and Shift+Tab go from cell to cell here: between boxes the toolkit takes the
    // keyboard on.
    bool tabs_within;
    const char* cut_and_copy;
  } containers[] = {
      {"gallery", gallery_window, gallery->blocks(), true, "off off "},
      {"view shorter than a row", short_window, short_gallery->blocks(), true, "off off "},
      {"matrix box",
       static_cast<wxScrolledWindow*>(box_holder->GetParent()),
       {long_box_cells.begin(), long_box_cells.end()},
       true,
       "on on "},
      {"side of one-cell boxes", static_cast<wxScrolledWindow*>(side_holder->GetParent()),
       side_column, false, "on on "},
  };
  for (const auto& c : containers) {
    const std::size_t n = c.cells.size();
    ASSERT_GT(n, 4 * LVUserWx::CellColumnWindows::margin_rows) << c.name;
    const auto idle = [&] {
      wxIdleEvent event;
      c.scroller->ProcessWindowEvent(event);
      for (wxWindow* child : c.scroller->GetChildren())
        child->ProcessWindowEvent(event);
    };
    // The cell whose face has the keyboard, and its place among the container's cells.
    const auto focused_cell = []() -> const BlockWx* {
      const wxWindow* focus = wxWindow::FindFocus();
      const auto* cell = focus ? dynamic_cast<const BlockWx*>(focus->GetParent()) : nullptr;
      return cell && cell->body() == focus && cell->controller() ? cell : nullptr;
    };
    const auto focused_place = [&]() -> std::size_t {
      const BlockWx* cell = focused_cell();
      return cell ? std::find(c.cells.begin(), c.cells.end(), cell->controller()->model()) -
                        c.cells.begin()
                  : n;
    };
    const auto press = [&](int key_A, int modifiers_A) {
      wxWindow* focus = wxWindow::FindFocus();
      ASSERT_NE(focus, nullptr);
      wxKeyEvent key(wxEVT_KEY_DOWN);
      key.m_keyCode = key_A;
      key.m_controlDown = (modifiers_A & wxMOD_CONTROL) != 0;
      key.m_shiftDown = (modifiers_A & wxMOD_SHIFT) != 0;
      key.SetEventObject(focus);
      focus->GetEventHandler()->ProcessEvent(key);
      wxTheApp->ProcessPendingEvents();
    };
    const int page = c.scroller->GetClientSize().y;
    // The cell with the keyboard shows: whole, or from its top when it is taller than the view.
    const auto expect_in_view = [&](const std::string& where_A) {
      const BlockWx* cell = focused_cell();
      ASSERT_NE(cell, nullptr) << where_A;
      const int top = top_in_view(*cell, *c.scroller);
      EXPECT_GE(top, 0) << where_A;
      if (cell->GetSize().y <= page) {
        EXPECT_LE(top + cell->GetSize().y, page) << where_A;
      } else {
        EXPECT_LT(top, page) << where_A;
      }
    };

    c.scroller->Scroll(0, 0);
    idle();
    BlockWx* first = shown_cell_of(*c.scroller, *c.cells[0]);
    ASSERT_NE(first, nullptr) << c.name;
    first->body()->SetFocus();
    // Rows are alike: the rows a page holds, one at least.
    press(WXK_DOWN, wxMOD_NONE);
    ASSERT_EQ(focused_place(), 1u) << c.name;
    // The top of the cell with the keyboard in the container's whole height.
    const auto top_of_focused = [&] {
      return c.scroller
          ->CalcUnscrolledPosition(wxPoint(0, top_in_view(*focused_cell(), *c.scroller)))
          .y;
    };
    const int second_top = top_of_focused();
    press(WXK_UP, wxMOD_NONE);
    ASSERT_EQ(focused_place(), 0u) << c.name;
    const int pitch = second_top - top_of_focused();
    ASSERT_GT(pitch, 0) << c.name;
    const std::size_t rows = std::max(1, page / pitch);

    const struct {
      int key;
      int modifiers;
      std::size_t place;
    } steps[] = {
        {WXK_END, wxMOD_NONE, n - 1},
        {WXK_UP, wxMOD_NONE, n - 2},
        {WXK_PAGEUP, wxMOD_NONE, n - 2 - rows},
        {WXK_PAGEUP, wxMOD_NONE, n - 2 - 2 * rows},
        {WXK_DOWN, wxMOD_NONE, n - 1 - 2 * rows},
        {WXK_PAGEDOWN, wxMOD_NONE, n - 1 - rows},
        {WXK_TAB, wxMOD_SHIFT, n - 2 - rows},
        {WXK_TAB, wxMOD_NONE, n - 1 - rows},
        {WXK_HOME, wxMOD_CONTROL, 0},
        {WXK_PAGEDOWN, wxMOD_NONE, rows},
        {WXK_DOWN, wxMOD_NONE, rows + 1},
        {WXK_TAB, wxMOD_NONE, rows + 2},
        {WXK_END, wxMOD_CONTROL, n - 1},
        {WXK_DOWN, wxMOD_NONE, n - 1},
        {WXK_PAGEDOWN, wxMOD_NONE, n - 1},
        {WXK_NUMPAD_HOME, wxMOD_NONE, 0},
        // The toolkit's own keys, which the cells leave to it.
        {WXK_DOWN, wxMOD_CONTROL, 0},
        {WXK_PAGEDOWN, wxMOD_CONTROL, 0},
        {WXK_END, wxMOD_NONE, n - 1},
        {WXK_UP, wxMOD_CONTROL, n - 1},
        {WXK_PAGEUP, wxMOD_CONTROL, n - 1},
        {WXK_HOME, wxMOD_NONE, 0},
        {WXK_UP, wxMOD_NONE, 0},
        {WXK_PAGEUP, wxMOD_NONE, 0},
        {WXK_NUMPAD_END, wxMOD_NONE, n - 1},
    };
    for (const auto& step : steps) {
      if (step.key == WXK_TAB && !c.tabs_within)
        continue;
      const std::string where = std::string(c.name) + ", key " + std::to_string(step.key) + "+" +
                                std::to_string(step.modifiers);
      press(step.key, step.modifiers);
      EXPECT_EQ(focused_place(), step.place) << where;
      // Before and after the windows follow the view.
      expect_in_view(where);
      idle();
      expect_in_view(where);
      EXPECT_EQ(focused_place(), step.place) << where;
      EXPECT_EQ(cut_and_copy_state(), c.cut_and_copy) << where;
    }

    // A wheel that takes the cell with the keyboard far out of view leaves the keyboard on it, and
    // Up then brings the cell above it into view.
    c.scroller->Scroll(0, 0);
    idle();
    EXPECT_EQ(focused_place(), n - 1) << c.name;
    EXPECT_EQ(cut_and_copy_state(), c.cut_and_copy) << c.name;
    press(WXK_UP, wxMOD_NONE);
    EXPECT_EQ(focused_place(), n - 2) << c.name;
    expect_in_view(std::string(c.name) + ", after a wheel");
  }
}

// When the toolkit moves the keyboard itself, which it does for the keys the cells leave to it (Tab
// past the last cell of a box, Shift+Tab past its first, Left and Right), the cell that takes the
// keyboard comes into view. A key sent to a window reaches the program's handlers but never the
// toolkit's own move, so after the handlers the test makes that move with the toolkit's navigation
// call, as the toolkit does for a key the handlers let go.
TEST_F(Containers, ACellThatTheToolkitGivesTheKeyboardComesIntoView) {
  // A chain of boxes, each the child of the one before, far wider than the view.
  std::string chain;
  for (std::size_t number = 0; number < 20; ++number)
    chain += "[k" + letters(number) + "](";
  chain += std::string(20, ')');
  const ShownMatrix matrix = show_matrix(chain, "[r]", wxSize(400, 300));
  wxScrolledWindow* scroller = &matrix.scroller();
  // GTK moves the keyboard only in the window that has it.
  lvtest::give_keyboard(*frame);
  // GTK's directions of a move of the keyboard.
  enum Direction { tab_forward = 0, tab_backward = 1, left = 4, right = 5 };
  const auto move_focus =
      lvtest::gtk::entry<void (*)(void*, const char*, ...)>("g_signal_emit_by_name");
  ASSERT_NE(move_focus, nullptr);
  const struct {
    const char* name;
    int key;
    int modifiers;
    Direction direction;
    const char* from;
    const char* to;
  } steps[] = {
      {"Tab", WXK_TAB, wxMOD_NONE, tab_forward, "-kc", "-kd"},
      {"Shift+Tab", WXK_TAB, wxMOD_SHIFT, tab_backward, "-kd", "-kc"},
      {"Left", WXK_LEFT, wxMOD_NONE, left, "-kc", "-kd"},
      {"Right", WXK_RIGHT, wxMOD_NONE, right, "-kd", "-kc"},
  };
  for (const auto& step : steps) {
    BlockWx* from = cell_labelled(*matrix.holder, step.from);
    const BlockWx* to = cell_labelled(*matrix.holder, step.to);
    ASSERT_TRUE(from && to) << step.name;
    // The view with the cell the keyboard leaves at its edge toward the other, which is out of
    // view.
    const int from_left = scroller->CalcUnscrolledPosition(from->GetParent()->GetPosition()).x;
    const int from_right = from_left + from->GetParent()->GetSize().x;
    const bool leftwards = to->GetScreenPosition().x < from->GetScreenPosition().x;
    scroller->Scroll(
        leftwards ? from_left / 10 : (from_right - scroller->GetClientSize().x + 9) / 10, 0);
    ASSERT_FALSE(scroller->GetClientRect().Contains(
        wxRect(scroller->ScreenToClient(to->GetScreenPosition()), to->GetSize())))
        << step.name;
    from->body()->SetFocus();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = step.key;
    key.m_shiftDown = (step.modifiers & wxMOD_SHIFT) != 0;
    key.SetEventObject(from->body());
    from->body()->GetEventHandler()->ProcessEvent(key);
    move_focus(frame->GetHandle(), "move-focus", int(step.direction));
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(wxWindow::FindFocus(), to->body()) << step.name;
    EXPECT_TRUE(scroller->GetClientRect().Contains(
        wxRect(scroller->ScreenToClient(to->GetScreenPosition()), to->GetSize())))
        << step.name;
  }
}

// Between the boxes of a column of the word matrix, Up and Down go from a box's last cell to the
// next box's first and from its first to the one before's last, passing boxes without cells; in a
// box of one cell, Home and End go to the first box's first cell and the last box's last.
TEST_F(Containers, TheKeysGoFromBoxToBoxInAColumnOfBoxes) {
  const ShownMatrix matrix =
      show_matrix("[c1,c2] [a] [] [b1,b2] [d1,d2]([e]) []", "[r]", wxSize(600, 400));
  const struct {
    const char* from;
    int key;
    const char* to;
  } steps[] = {
      {"-c2", WXK_DOWN, "-a"}, {"-a", WXK_DOWN, "-b1"},  {"-b1", WXK_UP, "-a"},
      {"-a", WXK_UP, "-c2"},   {"-b2", WXK_DOWN, "-d1"}, {"-d1", WXK_UP, "-b2"},
      {"-a", WXK_END, "-d2"},  {"-a", WXK_HOME, "-c1"},  {"-e", WXK_END, "-e"},
  };
  for (const auto& step : steps) {
    const std::string where = std::string(step.from) + " key " + std::to_string(step.key);
    BlockWx* from = cell_labelled(*matrix.holder, step.from);
    ASSERT_NE(from, nullptr) << where;
    from->body()->SetFocus();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = step.key;
    key.SetEventObject(from->body());
    from->body()->GetEventHandler()->ProcessEvent(key);
    const auto* focus = dynamic_cast<const LVUserWx::Detail::BlockBodyWx*>(wxWindow::FindFocus());
    ASSERT_NE(focus, nullptr) << where;
    EXPECT_EQ(focus->GetLabel(), step.to) << where;
    EXPECT_EQ(focus->GetParent(), cell_labelled(*matrix.holder, step.to)) << where;
  }
}

// A long gallery whose last cell has the keyboard while its view is at the top gives the keyboard
// to its new last cell when a refresh leaves it one cell fewer.
TEST_F(Containers, AGalleryThatLosesACellKeepsTheKeyboardOnItsLastCell) {
  auto* window = make_gallery_window(600);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  const auto idle = [&] {
    wxIdleEvent event;
    window->ProcessWindowEvent(event);
  };
  window->Scroll(0, window->GetVirtualSize().y / 10);
  idle();
  std::size_t count = gallery->blocks().size();
  ASSERT_EQ(places_shown(*window, *gallery).back(), count - 1);
  auto* last = dynamic_cast<BlockWx*>(shown_children(cells_panel_of(*window)).back());
  ASSERT_NE(last, nullptr);
  last->body()->SetFocus();
  window->Scroll(0, 0);
  idle();
  ASSERT_EQ(places_shown(*window, *gallery).back(), count - 1);

  state->word_family()->erase(0);
  gallery->refresh(state);
  ASSERT_LT(gallery->blocks().size(), count);
  count = gallery->blocks().size();
  EXPECT_EQ(places_shown(*window, *gallery).back(), count - 1);
  const wxWindow* focus = wxWindow::FindFocus();
  ASSERT_NE(focus, nullptr);
  const auto* focused = dynamic_cast<const BlockWx*>(focus->GetParent());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, shown_children(cells_panel_of(*window)).back());
  EXPECT_EQ(focused->controller()->model(), gallery->blocks().back());
}

// A long element makes the gallery's column wider than its view; the short cells stand centred in
// what the view shows, and stay so when the view changes its width: narrower, wider, and wider
// than the column.
TEST_F(Containers, AGallerysShortCellsStayCentredInItsViewAsItsWidthChanges) {
  auto* window = make_gallery_window(12);
  state->word_family()->insert_sorted(
      LVCore::quick_word_sum("supercalifragilisticexpialidocious:P + act:B -> "
                             "supercalifragilisticexpialidociousact:B"));
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  const wxWindow& panel = cells_panel_of(*window);
  const int column = panel.GetSize().x;
  ASSERT_GT(column, window->GetClientSize().x);
  const struct {
    const char* name;
    int width;
  } cases[] = {
      {"narrower", 120},
      {"wider", 200},
      {"wider than the column", column + 60},
  };
  for (const auto& c : cases) {
    window->SetSize(wxSize(c.width, window->GetSize().y));
    wxTheApp->ProcessPendingEvents();
    const int view = window->GetClientSize().x;
    ASSERT_LT(view, c.width + 1) << c.name;
    std::size_t short_cells = 0;
    for (const wxWindow* cell : shown_children(panel)) {
      const int width = cell->GetSize().x;
      if (width + 4 > view) {
        EXPECT_EQ(cell->GetPosition().x, 2) << c.name;
      } else {
        EXPECT_EQ(cell->GetPosition().x, (view - width - 4) / 2 + 2) << c.name << ", " << width;
        ++short_cells;
      }
    }
    EXPECT_GE(short_cells, 12u) << c.name;
  }
}

// A place of a long gallery comes into view with a window that shows its cell, whether it had one
// or not, the view moving as little as it takes: the cell stands at the edge of the view that it
// came in by. A cell edited in place shows whole, its spelling field too. A place beyond the
// gallery brings nothing and leaves the view as it was.
TEST_F(Containers, AGalleryPlaceComesIntoViewWithAWindowForItsCell) {
  auto* window = make_gallery_window(600);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  InPlaceEditor editor(*signals);
  const std::size_t count = gallery->blocks().size();
  const int page = window->GetClientSize().y;
  const int bottom = window->GetVirtualSize().y / 10;
  const auto go_to = [&](int row_A) {
    window->Scroll(0, row_A);
    wxIdleEvent idle;
    window->ProcessWindowEvent(idle);
  };
  const struct {
    const char* name;
    int view_row;
    std::size_t place;
    bool edited;
  } cases[] = {
      {"far below, without a window", 0, count - 2, false},
      {"just below the view", 0, 12, false},
      {"far above, without a window", bottom, 2, false},
      {"edited, far above", bottom, 5, true},
  };
  for (const auto& c : cases) {
    if (c.edited) {
      go_to(0);
      BlockWx* cell = control->bring_place_into_view(c.place);
      ASSERT_NE(cell, nullptr) << c.name;
      editor.type(*cell, "zzz");
    }
    go_to(c.view_row);
    const int view_top = window->GetViewStart().y;
    BlockWx* cell = control->bring_place_into_view(c.place);
    ASSERT_NE(cell, nullptr) << c.name;
    EXPECT_EQ(cell->body()->GetLabel().utf8_string(),
              LVUserLogic::shown_label(gallery->blocks()[c.place]->current_state()))
        << c.name;
    const int top = top_in_view(*cell, *window);
    if (window->GetViewStart().y > view_top) {
      EXPECT_LT(page - (top + cell->GetSize().y), 10) << c.name;
    } else {
      EXPECT_LT(top, 10) << c.name;
    }
    if (c.edited) {
      ASSERT_TRUE(cell->is_editing()) << c.name;
      EXPECT_EQ(cut_by(*cell->get_overlay()->spelling_field(), *window), "") << c.name;
    }
    EXPECT_EQ(cut_by(*cell, *window), "") << c.name;
    if (c.edited)
      InPlaceEditor::escape(*cell);
  }
  const wxPoint start = window->GetViewStart();
  EXPECT_EQ(control->bring_place_into_view(count), nullptr);
  EXPECT_EQ(window->GetViewStart(), start);
}

// The in-place editor of a gallery cell shows whole in the gallery's pane, which does not move
// sideways, with the cells above and below it in sight: in a pane too narrow for the editor in one
// row with a field of a dozen letters, its role box stands above the spelling field and the
// buttons, no wider than the pane, a gap between them; in a wider pane, after a narrow one too,
// all stand in one row, the field where it stood before the editor ever stacked. Each width gives
// one of the two, whichever width came before. In a pane too narrow for even the two rows, the pane
// scrolls to show the field whole.
TEST_F(Containers, AGallerysEditorShowsWholeBesideTheOtherCellsWhateverThePanesWidth) {
  auto* window = make_gallery_window(12);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  InPlaceEditor editor(*signals);
  struct Case {
    std::string name;
    int width;
    // Whether the role box stands above the field, when the width decides it alone.
    std::optional<bool> stacked;
    bool whole;
  };
  std::vector<Case> cases{{"wide", 500, false, true}, {"narrow", 160, true, true}};
  for (int width = 180; width <= 500; width += 20)
    cases.push_back({"widening, " + std::to_string(width), width, std::nullopt, true});
  for (int width = 480; width >= 160; width -= 20)
    cases.push_back({"narrowing, " + std::to_string(width), width, std::nullopt, true});
  cases.push_back({"too narrow for two rows", 70, true, false});
  // The field's place beside the role box in one row, as the editor first stood; whether each
  // width stacked it.
  std::optional<wxPoint> one_row_field;
  std::map<int, bool> stacked_at;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame lays the pane out again as the editor changes its size.
    window->SetMinSize(wxSize(c.width, window->GetSize().y));
    frame->SetSize(wxSize(std::max(400, c.width + 100), frame->GetSize().y));
    frame->Layout();
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(window->GetSize().x, c.width);
    window->Scroll(0, 0);
    BlockWx* cell = control->bring_place_into_view(3);
    ASSERT_NE(cell, nullptr);
    const std::vector<const wxWindow*> parts = editor.type(*cell, "zzz");
    ASSERT_TRUE(cell->is_editing());
    for (const wxWindow* part : parts)
      ASSERT_NE(part, nullptr);
    const wxRect role = parts[0]->GetScreenRect();
    const wxRect field = parts[1]->GetScreenRect();
    const bool stacked = role.GetBottom() < field.GetTop();
    if (c.stacked) {
      EXPECT_EQ(stacked, *c.stacked);
    }
    if (const auto [before, first] = stacked_at.emplace(c.width, stacked); !first) {
      EXPECT_EQ(stacked, before->second) << "as at this width before";
    }
    if (stacked) {
      // The field's row: the field, and the buttons, which may stand taller.
      int row_top = field.GetTop();
      for (std::size_t part = 2; part < parts.size(); ++part)
        row_top = std::min(row_top, parts[part]->GetScreenRect().GetTop());
      EXPECT_GT(row_top, role.GetBottom() + 1) << "no gap under the role box";
    } else {
      EXPECT_LT(role.GetRight(), field.GetLeft());
      EXPECT_TRUE(role.GetTop() < field.GetBottom() && field.GetTop() < role.GetBottom());
      EXPECT_GE(field.GetWidth(), 12 * parts[1]->GetCharWidth());
      const wxPoint beside_role = field.GetPosition() - role.GetPosition();
      if (!one_row_field)
        one_row_field = beside_role;
      EXPECT_EQ(beside_role.y, one_row_field->y);
    }
    if (c.whole) {
      for (const wxWindow* part : parts)
        EXPECT_EQ(cut_by(*part, *window), "") << part->GetName();
      EXPECT_EQ(cut_by(*cell, *window), "");
      EXPECT_EQ(window->GetViewStart().x, 0);
      std::vector<const wxWindow*> others;
      for (const wxWindow* other : shown_children(cells_panel_of(*window)))
        if (other != cell && cut_by(*other, *window).empty())
          others.push_back(other);
      ASSERT_GE(others.size(), 2u);
      EXPECT_LT(others.front()->GetPosition().y, cell->GetPosition().y);
      EXPECT_GT(others.back()->GetPosition().y, cell->GetPosition().y);
    } else {
      EXPECT_EQ(cut_by(*parts[1], *window), "");
    }
    InPlaceEditor::escape(*cell);
    ASSERT_FALSE(cell->is_editing());
  }
}

// A cell's measure is its own label's, whatever was measured before it: short labels, labels alike
// in their first sixteen bytes and ending within or beyond them, more than the measure's table
// first holds.
TEST_F(Containers, AMeasureOfACellIsThatOfItsOwnLabelWhateverCameBefore) {
  auto* window = new wxPanel(frame);
  std::vector<std::shared_ptr<LVUserLogic::Block>> cells;
  for (std::size_t number = 0; number < 300; ++number)
    for (const std::string& head :
         {std::string(), std::string("abcdefghijklmno"), std::string("abcdefghijklmnop")})
      cells.push_back(
          container->make_cell(LVUserLogic::simple_term_policy(),
                               LVCore::quick_term_as_written(head + letters(number * 3) + ":B")));
  LVUserWx::CellMeasure measure(*window);
  std::vector<wxSize> sizes;
  measure.sizes_of(*window, cells, sizes);
  ASSERT_EQ(sizes.size(), cells.size());
  // Again, from a place within a batch, now that every label is known.
  std::vector<wxSize> again;
  measure.sizes_of(*window, std::span(cells).subspan(5), again);
  ASSERT_EQ(again.size(), cells.size() - 5);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    LVUserWx::CellMeasure fresh(*window);
    std::vector<wxSize> alone;
    fresh.sizes_of(*window, std::span(cells).subspan(k, 1), alone);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(sizes[k], alone[0]) << k;
    if (k >= 5) {
      EXPECT_EQ(again[k - 5], alone[0]) << k;
    }
  }
}

// Containers in one font share its measure, so that a label the gallery measured is not measured
// again for the word matrix; a container in another font measures in its own.
TEST_F(Containers, ContainersShareTheMeasureOfTheirFontOnly) {
  auto* gallery = new wxPanel(frame);
  auto* matrix = new wxPanel(frame);
  auto* large = new wxPanel(frame);
  large->SetFont(gallery->GetFont().Scaled(2.5f));
  EXPECT_EQ(&LVUserWx::shared_cell_measure(*gallery), &LVUserWx::shared_cell_measure(*matrix));
  EXPECT_NE(&LVUserWx::shared_cell_measure(*gallery), &LVUserWx::shared_cell_measure(*large));

  const auto cell = container->make_cell(LVUserLogic::simple_term_policy(),
                                         LVCore::quick_term_as_written("reactivation:B"));
  // Measured in the small font first, then in the large one, then in the small one again.
  wxSize sizes[3];
  wxWindow* const windows[3] = {gallery, large, matrix};
  for (int k = 0; k < 3; ++k) {
    LVUserWx::CellRows rows;
    rows.add(cell);
    rows.measure(*windows[k], 0);
    sizes[k] = rows.size_of(0, 1);
  }
  EXPECT_EQ(sizes[0], sizes[2]);
  EXPECT_GT(sizes[1].x, 2 * sizes[0].x);
  EXPECT_GT(2 * sizes[1].y, 3 * sizes[0].y);
}

// A place that needs a window takes the free window that shows one of its models (a model must
// not be bound to two windows), one only however many show them, then the kept window when it is
// the kept place, then the next free window, then a parked one, then a new one; the free windows
// left over are parked up to the most, the rest destroyed; and the windows then take the places'
// order among the children.
TEST_F(Containers, ARecyclerGivesWindowsTheirModelsThenTheKeptOneThenFreeThenParkedOnes) {
  constexpr int no_model = -1;
  constexpr std::size_t none = LVUserWx::WindowRecycler<BlockWx>::none;
  const struct {
    const char* name;
    // The model each free window shows, in their order (models 0 to 9).
    std::vector<int> free;
    std::size_t parked;
    // The model of each place.
    std::vector<int> places;
    // Among the free windows, and its place.
    std::size_t kept;
    std::size_t kept_place;
    std::size_t most_parked;
    // For each place: "f<k>" the free window k, "p<k>" the parked window k, "n" a new one.
    const char* given;
    std::size_t parked_after;
    // A place shows this many models from its own on (a box of the word matrix shows several).
    std::size_t models_per_place = 1;
  } cases[] = {
      {"each model's window back to it", {0, 1, 2}, 0, {2, 0, 1}, none, none, 8, "f2 f0 f1", 0},
      {"free in order, then parked, then new",
       {7, 8},
       1,
       {0, 1, 2, 3},
       none,
       none,
       8,
       "f0 f1 p0 n",
       0},
      {"a free window that shows nothing", {no_model, 1}, 0, {0, 1}, none, none, 8, "f0 f1", 0},
      {"the kept window to its place", {7, 8, 9}, 0, {0, 1}, 2, 0, 8, "f2 f0", 1},
      {"a model's window before the kept place", {7, 1}, 0, {0, 1}, 1, 0, 8, "f0 f1", 0},
      {"a kept place beyond the places", {7, 8}, 0, {0}, 1, 4, 8, "f0", 1},
      {"the free windows left parked up to the most", {7, 8, 9}, 1, {0}, none, none, 2, "f0", 2},
      {"none wanted", {7, 8, 9}, 2, {}, none, none, 3, "", 3},
      {"one window for a place whose models two show", {0, 1}, 0, {0}, none, none, 8, "f0", 1, 2},
  };
  std::vector<std::shared_ptr<LVUserLogic::Block>> models;
  for (int k = 0; k < 10; ++k)
    models.push_back(container->make_cell(LVUserLogic::simple_term_policy(),
                                          quick_term(letters(std::size_t(k)) + ":B")));
  for (const auto& c : cases) {
    auto* parent = new wxPanel(frame);
    const auto make = [parent] {
      auto* window = new BlockWx;
      window->Create(parent);
      return window;
    };
    std::vector<BlockWx*> parked;
    for (std::size_t k = 0; k < c.parked; ++k) {
      parked.push_back(make());
      parked.back()->park();
    }
    std::vector<BlockWx*> free;
    std::vector<wxWeakRef<BlockWx>> free_refs;
    for (const int model : c.free) {
      free.push_back(make());
      free_refs.emplace_back(free.back());
      if (model != no_model)
        LVUserWx::BlockControlWx::create(models[std::size_t(model)], free.back());
    }
    LVUserWx::WindowRecycler<BlockWx> recycler(*parent, c.most_parked, make);
    const std::vector<BlockWx*> given = recycler.give(
        free, c.places.size(),
        [&](std::size_t place_A) {
          return std::span(models).subspan(std::size_t(c.places[place_A]), c.models_per_place);
        },
        c.kept == none ? nullptr : free[c.kept], c.kept_place);

    std::string names;
    for (BlockWx* window : given) {
      const auto in_free = std::find(free.begin(), free.end(), window);
      const auto in_parked = std::find(parked.begin(), parked.end(), window);
      names += names.empty() ? "" : " ";
      names += in_free != free.end()       ? "f" + std::to_string(in_free - free.begin())
               : in_parked != parked.end() ? "p" + std::to_string(in_parked - parked.begin())
                                           : std::string("n");
      EXPECT_TRUE(window->IsShown()) << c.name;
    }
    EXPECT_EQ(names, c.given) << c.name;
    std::size_t parked_after = 0;
    for (const wxWindow* child : parent->GetChildren())
      if (!child->IsShown()) {
        ++parked_after;
        EXPECT_EQ(dynamic_cast<const BlockWx*>(child)->controller(), nullptr) << c.name;
      }
    EXPECT_EQ(parked_after, c.parked_after) << c.name;
    EXPECT_EQ(parent->GetChildren().size(), given.size() + c.parked_after) << c.name;

    // Taken from the free, parked and new windows, they stand in the places' order.
    const std::vector<wxWindow*> order(given.rbegin(), given.rend());
    LVUserWx::keep_tab_order(*parent, order);
    EXPECT_EQ(shown_children(*parent), order) << c.name;
    // Its windows let their models go.
    parent->Destroy();
  }
}

// What a container no longer needs waits hidden, showing no cell, and serves
// its next cells: an undo that brings thousands of cells back after a change took them away makes
// no window anew. A cell whose window went hidden while it stayed in the container (the keyboard
// left it far from the view) takes another window when it comes back into view.
TEST_F(Containers, WindowsNoLongerNeededWaitHiddenShowingNothingAndServeTheNextCells) {
  // Every hidden child of window_A is a cell's window that shows nothing; every child of a hidden
  // window.
  const auto expect_hidden_show_nothing = [](const wxWindow& window_A, const std::string& where_A) {
    for (const wxWindow* child : window_A.GetChildren())
      if (!window_A.IsShown() || !child->IsShown()) {
        const auto* cell = dynamic_cast<const BlockWx*>(child);
        ASSERT_NE(cell, nullptr) << where_A;
        EXPECT_EQ(cell->controller(), nullptr) << where_A;
      }
  };

  // The gallery: 600 elements, then 1, then 600 again.
  auto* window = make_gallery_window(600);
  const LVCore::WordFamily long_family = *state->word_family();
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  const wxWindow& panel = cells_panel_of(*window);
  const auto idle = [&] {
    wxIdleEvent event;
    window->ProcessWindowEvent(event);
  };
  // Each shown window serves a cell of the gallery, each its own, in the order of the cells.
  const auto expect_cells_served = [&](const std::string& where_A) {
    const std::vector<std::size_t> places = places_shown(*window, *gallery);
    EXPECT_TRUE(std::adjacent_find(places.begin(), places.end(), std::greater_equal<>()) ==
                places.end())
        << where_A;
    EXPECT_TRUE(places.empty() || places.back() < gallery->blocks().size()) << where_A;
  };
  gallery->refresh(state);
  const std::vector<wxWindow*> made = shown_children(panel);
  ASSERT_GT(made.size(), 100u);

  *state->word_family() = LVCore::WordFamily({long_family.at(0)});
  gallery->refresh(state);
  EXPECT_EQ(shown_children(panel).size(), gallery->blocks().size());
  EXPECT_EQ(panel.GetChildren().size(), made.size());
  expect_hidden_show_nothing(panel, "gallery, few cells");

  *state->word_family() = long_family;
  gallery->refresh(state);
  EXPECT_EQ(std::set<wxWindow*>(panel.GetChildren().begin(), panel.GetChildren().end()),
            std::set<wxWindow*>(made.begin(), made.end()));
  expect_cells_served("gallery, all cells again");

  // The keyboard on the first cell keeps its window at the bottom; when it leaves, that window
  // and its neighbours' go hidden, and their cells take windows again back at the top.
  dynamic_cast<BlockWx*>(shown_children(panel).at(0))->body()->SetFocus();
  window->Scroll(0, window->GetVirtualSize().y / 10);
  idle();
  ASSERT_EQ(places_shown(*window, *gallery).front(), 0u);
  auto* elsewhere = new wxTextCtrl(frame, wxID_ANY);
  elsewhere->SetFocus();
  idle();
  ASSERT_NE(places_shown(*window, *gallery).front(), 0u);
  expect_hidden_show_nothing(panel, "gallery, the keyboard gone");
  window->Scroll(0, 0);
  idle();
  ASSERT_EQ(places_shown(*window, *gallery).front(), 0u);
  expect_cells_served("gallery, back at the top");

  // The word matrix: 3000 boxes, then 1, then 3000 again.
  wxPanel* holder = make_holder(wxHORIZONTAL);
  std::string left;
  for (std::size_t number = 0; number < 3000; ++number)
    left += "[k" + letters(number) + "] ";
  LVUserLogicTest::MatrixCells cells(left, "[c]");
  const LVCore::WordMatrix many_boxes = *cells.word_matrix;
  const auto matrix_control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
  cells.matrix->update_control();
  frame->SetSize(400, 300);
  frame->Layout();
  const std::vector<wxWindow*> boxes = shown_children(*holder);
  ASSERT_GT(boxes.size(), 10u);

  LVCore::WordMatrix::Body body = many_boxes.body();
  body.left_sub_matrix = matrix_test::side_of("[ka]", cells.elements);
  *cells.word_matrix = LVCore::WordMatrix(body);
  cells.matrix->refresh(cells.pivot, cells.word_matrix);
  EXPECT_EQ(shown_children(*holder).size(), 3u) << "the pivot's box and two";
  EXPECT_EQ(holder->GetChildren().size(), boxes.size());
  for (const wxWindow* box : holder->GetChildren())
    if (!box->IsShown())
      expect_hidden_show_nothing(*box, "matrix, one box");

  *cells.word_matrix = many_boxes;
  cells.matrix->refresh(cells.pivot, cells.word_matrix);
  const std::vector<wxWindow*> shown_boxes = shown_children(*holder);
  EXPECT_EQ(std::set<wxWindow*>(shown_boxes.begin(), shown_boxes.end()),
            std::set<wxWindow*>(boxes.begin(), boxes.end()));
  std::set<const LVUserLogic::Block*> matrix_cells{cells.matrix->blocks().pivot.get()};
  for (const auto* side :
       {&cells.matrix->blocks().left_sub_matrix, &cells.matrix->blocks().right_sub_matrix})
    for (const auto& tree : *side)
      for (const auto& cell : tree.value)
        matrix_cells.insert(cell.get());
  for (const wxWindow* box : shown_boxes)
    for (const wxWindow* child : shown_children(*box)) {
      const auto* cell = dynamic_cast<const BlockWx*>(child);
      ASSERT_TRUE(cell && cell->controller());
      EXPECT_EQ(matrix_cells.count(cell->controller()->model().get()), 1u);
    }
}

// A refresh that takes away the window with the keyboard gives the keyboard to the cell now in that
// place, or to the last cell when no cell is; a keyboard that went to another control meanwhile
// stays there. The window of the box with the keyboard goes to the box now in its place, and its
// cell's window, when the box still has a cell there, keeps the keyboard.
// The thick frame belongs to the one cell under the pointer. The toolkit tells no leaving while a
// box or a drag holds the pointer, and a gallery's windows serve other cells once it sorts them
// anew: the frame never stays behind on a cell that the pointer left, and where the cells sort
// anew it goes with its cell, until the pointer moves on over its window or leaves it.
TEST_F(Containers, TheThickFrameIsOnOneCellTheOneUnderThePointer) {
  auto* window = make_gallery_window(20);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  const auto cells = [&] {
    std::vector<BlockWx*> shown;
    for (wxWindow* child : shown_children(cells_panel_of(*window)))
      if (auto* cell = dynamic_cast<BlockWx*>(child))
        shown.push_back(cell);
    return shown;
  };
  const auto labelled = [&](const std::string& label_A) -> BlockWx* {
    for (BlockWx* cell : cells())
      if (cell->body()->GetLabel() == label_A)
        return cell;
    return nullptr;
  };
  // The labels of the cells drawn with the thick frame, hidden windows too.
  const auto thick = [&] {
    std::vector<std::string> hovered;
    for (const wxWindow* child : cells_panel_of(*window).GetChildren())
      if (const auto* cell = dynamic_cast<const BlockWx*>(child);
          cell && cell->body()->is_hovered())
        hovered.push_back(cell->body()->GetLabel().utf8_string());
    return hovered;
  };
  const auto send = [](BlockWx* cell_A, wxEventType type_A) {
    ASSERT_NE(cell_A, nullptr);
    wxMouseEvent event(type_A);
    event.SetEventObject(cell_A->body());
    cell_A->body()->GetEventHandler()->ProcessEvent(event);
  };
  using Labels = std::vector<std::string>;

  send(labelled("b-"), wxEVT_ENTER_WINDOW);
  EXPECT_EQ(thick(), Labels{"b-"});
  // A box held the pointer while it went to another cell, which it entered unannounced; a press
  // there, a move over a third.
  send(labelled("d-"), wxEVT_ENTER_WINDOW);
  EXPECT_EQ(thick(), Labels{"d-"});
  send(labelled("f-"), wxEVT_LEFT_DOWN);
  EXPECT_EQ(thick(), Labels{"f-"});
  send(labelled("h-"), wxEVT_MOTION);
  EXPECT_EQ(thick(), Labels{"h-"});
  // The leaving of a cell that no longer has the frame takes nothing from the one that has it.
  send(labelled("f-"), wxEVT_LEAVE_WINDOW);
  EXPECT_EQ(thick(), Labels{"h-"});

  // New cells sort before the one under the pointer: its window shows another cell now, and the
  // frame stays on its cell alone, until the pointer moves on over the window, which gives it to
  // the cell the window shows, or leaves the window, which takes it from the cell it stayed on.
  BlockWx* const under_pointer = labelled("h-");
  const auto sort_before = [&](std::vector<std::string> prefixes_A) {
    const std::string shown = under_pointer->body()->GetLabel().utf8_string();
    for (const std::string& prefix : prefixes_A)
      state->word_family()->insert_sorted(
          LVCore::WordSum({quick_term(prefix + ":P"), LVCore::WordSumTerm(state->pivot_element())},
                          LVCore::quick_lexical_piece(prefix + "act:B")));
    gallery->refresh(state);
    ASSERT_NE(under_pointer->body()->GetLabel(), shown);
    EXPECT_EQ(thick(), Labels{shown});
  };
  sort_before({"aa", "ab", "ac"});
  send(under_pointer, wxEVT_MOTION);
  EXPECT_EQ(thick(), Labels{under_pointer->body()->GetLabel().utf8_string()});
  sort_before({"ad", "ae", "af"});
  send(under_pointer, wxEVT_LEAVE_WINDOW);
  EXPECT_EQ(thick(), Labels{});
}

// The real pointer rests on a gallery's cell when new cells sort in before it: the window under
// the pointer shows another cell now, and the thick frame goes with its cell to the window that
// shows it (or, where the toolkit tells the window under the pointer of the pointer again, stays
// there), and is drawn there alone: no window keeps a frame it no longer has.
TEST_F(Containers, ACellSortedAwayFromUnderThePointerLeavesNoFrameBehind) {
  auto* window = make_gallery_window(6);
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, window);
  gallery->refresh(state);
  frame->Layout();
  const auto labelled = [&](const std::string& label_A) -> BlockWx* {
    for (wxWindow* child : shown_children(cells_panel_of(*window)))
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->body()->GetLabel() == label_A)
        return cell;
    return nullptr;
  };
  using Labels = std::vector<std::string>;
  Labels seen;
  // The screen shows the thick frame on the cell that has it, and on no other.
  const auto drawn_where_held = [&] {
    seen.clear();
    for (wxWindow* child : shown_children(cells_panel_of(*window)))
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && lvtest::drawn_thick(*cell))
        seen.push_back(cell->body()->GetLabel().utf8_string());
    const LVUserWx::Detail::BlockBodyWx* held = LVUserWx::Detail::BlockBodyWx::drawn_thick();
    return held && seen == Labels{held->GetLabel().utf8_string()};
  };
  BlockWx* const under_pointer = labelled("b-");
  ASSERT_NE(under_pointer, nullptr);
  wxUIActionSimulator pointer;
  const wxRect face = under_pointer->body()->GetScreenRect();
  const wxPoint middle = face.GetPosition() + face.GetSize() / 2;
  pointer.MouseMove(middle);
  EXPECT_TRUE(lvtest::run_until(drawn_where_held))
      << "drawn thick: " << testing::PrintToString(seen);
  EXPECT_EQ(seen, Labels{"b-"});

  state->word_family()->insert_sorted(
      LVCore::WordSum({quick_term("aa:P"), LVCore::WordSumTerm(state->pivot_element())},
                      LVCore::quick_lexical_piece("aaact:B")));
  gallery->refresh(state);
  ASSERT_NE(under_pointer->body()->GetLabel(), "b-");
  EXPECT_TRUE(lvtest::run_until(drawn_where_held))
      << "drawn thick: " << testing::PrintToString(seen);

  pointer.MouseMove(middle + wxPoint(1, 0));
  const Labels now_under = {under_pointer->body()->GetLabel().utf8_string()};
  EXPECT_TRUE(lvtest::run_until([&] { return drawn_where_held() && seen == now_under; }))
      << "drawn thick: " << testing::PrintToString(seen);
  // Away from the cells, for the tests after this one.
  pointer.MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
}

// A matrix keeps the keyboard on the place of its cell, the gallery on the cell's element, which
// may stand elsewhere after the refill; in both, a control that took the keyboard meanwhile keeps
// it.
TEST_F(Containers, ARefreshKeepsTheKeyboardOnTheCellsUnlessItWentElsewhere) {
  const struct {
    const char* name;
    // The matrix's sides before and after; for the gallery, none: it shows the elements of four
    // word sums, then of the last three.
    const char* left;
    const char* right;
    const char* focused;
    const char* left_after;
    const char* right_after;
    bool goes_elsewhere;
    // Whether the window of the focused cell goes.
    bool window_goes;
    // The label of the cell with the keyboard afterwards; empty: the other control.
    const char* focused_after;
  } cases[] = {
      {"the focused cell goes", "[a,b] [c,d]", "[e,f]", "-d", "[a,b] [c]", "[e,f]", false, true,
       "-e"},
      {"the focused last cell goes", "[a] [c,d]", "[e,f]", "-f", "[a] [c,d]", "[e]", false, true,
       "-e"},
      {"the keyboard goes elsewhere", "[a,b] [c,d]", "[e,f]", "-d", "[a,b] [c]", "[e,f]", true,
       true, ""},
      {"a box comes before the focused one", "[a]", "[e] [f,g]", "-f", "[a] [b]", "[h,i] [j]",
       false, false, "-j"},
      // The gallery's last window goes, and its cell moves up into the window before.
      {"the gallery's focused cell moves up", nullptr, nullptr, "d-", nullptr, nullptr, false, true,
       "d-"},
      {"the keyboard goes elsewhere from the gallery", nullptr, nullptr, "d-", nullptr, nullptr,
       true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool gallery = c.left == nullptr;
    auto* elsewhere = new wxTextCtrl(frame, wxID_ANY);
    frame->GetSizer()->Add(elsewhere);
    std::unique_ptr<LVUserLogicTest::MatrixCells> cells;
    std::shared_ptr<LVUserWx::BlockMatrixControlWx> matrix_control;
    std::shared_ptr<LVUserLogic::BlockGallery> gallery_cells;
    std::shared_ptr<LVUserWx::BlockGalleryControlWx> gallery_control;
    std::vector<wxWindow*> shown;
    if (gallery) {
      LVCore::WordFamily none;
      state->word_family()->swap(none);
      wxScrolledWindow* window = make_gallery_window(4);
      gallery_cells = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
      gallery_control = LVUserWx::BlockGalleryControlWx::create(gallery_cells, window);
      gallery_cells->refresh(state);
      shown = shown_children(cells_panel_of(*window));
    } else {
      wxPanel* holder = make_holder(wxHORIZONTAL);
      cells = std::make_unique<LVUserLogicTest::MatrixCells>(c.left, c.right);
      matrix_control = LVUserWx::BlockMatrixControlWx::create(cells->matrix, holder);
      cells->matrix->update_control();
      frame->Layout();
      for (wxWindow* box : shown_children(*holder))
        for (wxWindow* child : shown_children(*box))
          shown.push_back(child);
    }
    BlockWx* focused = nullptr;
    for (wxWindow* child : shown)
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->body()->GetLabel() == c.focused)
        focused = cell;
    ASSERT_NE(focused, nullptr);
    // The keyboard is on the cell's face, as a click or Tab puts it.
    focused->body()->SetFocus();
    const auto gone = watch_going(*focused, [goes_elsewhere = c.goes_elsewhere, elsewhere] {
      if (goes_elsewhere)
        elsewhere->SetFocus();
    });

    if (gallery) {
      state->word_family()->erase(0);
      gallery_cells->refresh(state);
    } else {
      LVCore::WordMatrix::Body body = cells->word_matrix->body();
      body.left_sub_matrix = matrix_test::side_of(c.left_after, cells->elements);
      body.right_sub_matrix = matrix_test::side_of(c.right_after, cells->elements);
      *cells->word_matrix = LVCore::WordMatrix(body);
      cells->matrix->refresh(cells->pivot, cells->word_matrix);
    }

    ASSERT_EQ(*gone, c.window_goes);
    const wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    if (*c.focused_after == '\0') {
      EXPECT_EQ(focus, elsewhere);
    } else {
      const auto* body_focused = dynamic_cast<const LVUserWx::Detail::BlockBodyWx*>(focus);
      ASSERT_NE(body_focused, nullptr);
      EXPECT_EQ(body_focused->GetLabel(), c.focused_after);
    }
    frame->GetSizer()->Clear(true);
  }
}

// A bare column of cells alike, in a panel of the frame, with windows for the view at its top.
class BareColumn {
public:
  BareColumn(lvtest::CellBench& bench_A, std::size_t count_A)
      : panel_M(new wxPanel(bench_A.frame)), sizer_M(new wxBoxSizer(wxVERTICAL)),
        column_M(*panel_M) {
    panel_M->SetSizer(sizer_M);
    const auto rows = std::make_shared<LVUserWx::CellRows>();
    for (std::size_t k = 0; k < count_A; ++k)
      rows->add(bench_A.container->make_cell(LVUserLogic::simple_term_policy(),
                                             LVCore::quick_term_as_written("act:B")));
    rows->measure(*panel_M, 2);
    column_M.begin_fill(wxALL);
    column_M.end_fill(LVUserWx::CellRun(rows), *sizer_M, 0, 0);
    pitch_M = sizer_M->CalcMin().y / static_cast<int>(count_A);
  }

  bool follow_view(int top_A, int bottom_A) {
    return column_M.follow_view(*sizer_M, top_A, bottom_A);
  }
  std::vector<std::size_t> places() const { return column_M.places_shown(); }
  std::vector<wxWindow*> windows() const { return shown_children(*panel_M); }
  // The height of each row.
  int pitch() const noexcept { return pitch_M; }

private:
  wxPanel* panel_M;
  wxBoxSizer* sizer_M;
  LVUserWx::CellColumnWindows column_M;
  int pitch_M = 0;
};

TEST_F(Containers, AColumnHasWindowsAWholeMarginBeyondItsViewWhereverItsEdgesFall) {
  constexpr std::size_t count = 1000;
  constexpr std::size_t margin = LVUserWx::CellColumnWindows::margin_rows;
  BareColumn column(*this, count);
  const int pitch = column.pitch();
  ASSERT_GT(pitch, 0);
  const int view = 10 * pitch;
  const struct {
    const char* name;
    int top;
  } cases[] = {
      {"the top inside a row", 300 * pitch + pitch / 2},
      {"the top on a block's last row", int(2 * margin - 1) * pitch},
      {"the top on a block's first row", int(2 * margin) * pitch},
      {"the top on the next block's first row", int(3 * margin) * pitch},
      {"at the bottom", int(count) * pitch - view},
  };
  for (const auto& c : cases) {
    column.follow_view(c.top, c.top + view);
    const std::vector<std::size_t> places = column.places();
    const std::size_t first = std::max<int>(0, c.top / pitch - int(margin));
    const std::size_t last = std::min(count - 1, (c.top + view - 1) / pitch + margin);
    std::size_t missing = 0;
    for (std::size_t place = first; place <= last; ++place)
      missing += !std::binary_search(places.begin(), places.end(), place);
    EXPECT_EQ(missing, 0u) << c.name;
    EXPECT_LT(places.size(), count / 2) << c.name;
  }
}

// Inside a drag or a pop-up menu the cell that runs it must stay, so nothing follows the view
// there; an open editor keeps its cell's window however far the view goes, also while the
// keyboard is in another program.
TEST_F(Containers, AColumnKeepsItsWindowsInANestedLoopAndForAnOpenEditor) {
  const lvtest::ProgramLayouts layouts;
  ASSERT_TRUE(layouts.loaded());
  BareColumn column(*this, 1000);
  const int far = 600 * column.pitch();
  const std::vector<wxWindow*> windows = column.windows();
  {
    const LVUserWx::NestedLoopScope loop;
    EXPECT_FALSE(column.follow_view(far, far + 100));
    EXPECT_EQ(column.windows(), windows);
  }

  auto* edited = dynamic_cast<BlockWx*>(windows[3]);
  ASSERT_NE(edited, nullptr);
  edited->show_editor();
  ASSERT_EQ(wxWindow::FindFocus(), nullptr);
  EXPECT_TRUE(column.follow_view(far, far + 100));
  const std::vector<std::size_t> places = column.places();
  const auto at = std::find(places.begin(), places.end(), 3u);
  ASSERT_NE(at, places.end());
  EXPECT_EQ(column.windows()[at - places.begin()], edited);
  EXPECT_TRUE(edited->is_editing());
}

// The boxes of the word matrix, as the user sees them from left to right (boxes in one column by
// their labels): each box's labels.
std::vector<std::string> boxes_left_to_right(const wxPanel& matrix_A) {
  std::vector<std::pair<int, std::string>> boxes;
  for (const wxWindow* child : shown_children(matrix_A)) {
    std::string labels;
    for (const std::string& label : shown_in(*child))
      labels += (labels.empty() ? "" : ",") + label;
    boxes.emplace_back(child->GetScreenPosition().x, labels);
  }
  std::sort(boxes.begin(), boxes.end());
  std::vector<std::string> names;
  for (const auto& box : boxes)
    names.push_back(box.second);
  return names;
}

// However long the spelling typed, the in-place editor stays within the part of the scrolled window
// its cell stands in that shows, though the page around that window is wider: in the word sum's
// row, the gallery and the word matrix.
TEST_F(Containers, AnEditorStaysInTheViewOfTheScrolledWindowOfItsCell) {
  const std::string long_text(120, 'm');
  // A scrolled window in a page twice as wide, beside something else.
  const auto make_scroller = [&] {
    auto* page = new wxPanel(frame);
    page->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    auto* scroller = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxSize(450, 250));
    scroller->SetSizer(new wxBoxSizer(wxVERTICAL));
    page->GetSizer()->Add(scroller, 0, wxFIXED_MINSIZE);
    page->GetSizer()->Add(new wxPanel(page, wxID_ANY, wxDefaultPosition, wxSize(450, 250)), 1);
    frame->GetSizer()->Add(page, 1, wxEXPAND);
    return scroller;
  };
  // A panel with a row sizer in the scrolled window, as the main frame's layout has them.
  const auto make_holder_in = [](wxScrolledWindow& scroller_A) {
    auto* holder = new wxPanel(&scroller_A);
    holder->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    scroller_A.GetSizer()->Add(holder, 1, wxEXPAND);
    return holder;
  };
  const auto settle = [&](wxScrolledWindow& scroller_A) {
    frame->SetSize(950, 300);
    frame->Layout();
    scroller_A.SetScrollRate(10, 10);
  };
  const auto expect_in_view = [&](BlockWx& cell_A, InPlaceEditor& editor_A,
                                  wxScrolledWindow& scroller_A, const std::string& where_A) {
    for (const wxWindow* part : editor_A.type(cell_A, long_text)) {
      ASSERT_NE(part, nullptr) << where_A;
      EXPECT_EQ(cut_by(*part, scroller_A), "") << where_A << ", " << part->GetName();
    }
  };

  {
    wxScrolledWindow* scroller = make_scroller();
    wxPanel* holder = make_holder_in(*scroller);
    *state->current_word_sum() = LVCore::WordSum({quick_term("re:P"), quick_term("act:B")},
                                                 LVCore::quick_lexical_piece("react:B"));
    const auto row = LVUserLogic::make_block_sum(state->pivot_element(), state->current_word_sum(),
                                                 block_context);
    const auto control = LVUserWx::BlockSumControlWx::create(row, holder);
    row->refresh(state->pivot_element(), state->current_word_sum());
    settle(*scroller);
    InPlaceEditor editor(*signals);
    expect_in_view(*dynamic_cast<BlockWx*>(holder->GetChildren()[0]), editor, *scroller,
                   "word sum");
    frame->GetSizer()->Clear(true);
  }
  {
    wxScrolledWindow* scroller = make_scroller();
    state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    state->word_family()->insert_sorted(
        LVCore::WordSum({quick_term("re:P"), LVCore::WordSumTerm(state->pivot_element())},
                        LVCore::quick_lexical_piece("react:B")));
    const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
    const auto control = LVUserWx::BlockGalleryControlWx::create(gallery, scroller);
    gallery->refresh(state);
    settle(*scroller);
    InPlaceEditor editor(*signals);
    expect_in_view(*dynamic_cast<BlockWx*>(cells_panel_of(*scroller).GetChildren()[0]), editor,
                   *scroller, "gallery");
    frame->GetSizer()->Clear(true);
  }
  {
    wxScrolledWindow* scroller = make_scroller();
    wxPanel* holder = make_holder_in(*scroller);
    LVUserLogicTest::MatrixCells cells("[a]", "[c]");
    cells.set_automatic(false);
    const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
    cells.matrix->update_control();
    settle(*scroller);
    InPlaceEditor editor(*cells.signals);
    expect_in_view(*shown_cell_of(*holder, *cells.cell(LVCore::WordMatrixIndex(0, {0}, 0))), editor,
                   *scroller, "word matrix");
    frame->GetSizer()->Clear(true);
  }
}

// A box whose cell is edited in place stands over its neighbours as large as its cell now needs,
// growing toward the pivot from its edge away from it, and around its row, but never out of the
// matrix's panel: on either side, in the middle of a column of boxes and at the panel's top,
// bottom, left and right edges. Closing the editor puts it back in its place.
TEST_F(Containers, AnEditedBoxGrowsTowardThePivotAndAroundItsRowInsideThePanel) {
  // Columns of boxes too short for the editor.
  const ShownMatrix matrix = show_rows_with_children(10);
  const wxPanel* holder = matrix.holder;
  InPlaceEditor editor(*matrix.cells->signals);
  const EditedBox cases[] = {
      {"left, in the middle", 0, {4}},
      {"right, in the middle", 1, {5}},
      {"left, at the top", 0, {0}},
      {"right, at the bottom", 1, {9}},
      {"left, at the left edge and the bottom", 0, {9, 0}},
      {"right, at the right edge and the top", 1, {0, 0}},
  };
  for (const auto& c : cases) {
    BlockWx* cell = first_cell_of(matrix, c);
    ASSERT_NE(cell, nullptr) << c.name;
    wxWindow* box = cell->GetParent();
    const wxRect slot = box->GetRect();
    editor.type(*cell, std::string(30, 'm'));
    const wxRect rect = box->GetRect();
    const wxSize room = holder->GetClientSize();
    EXPECT_GE(rect.width, box->GetBestSize().x) << c.name;
    EXPECT_GE(rect.height, box->GetBestSize().y) << c.name;
    ASSERT_GT(rect.width, slot.width) << c.name;
    ASSERT_GT(rect.height, slot.height) << c.name;
    EXPECT_TRUE(wxRect(room).Contains(rect)) << c.name;
    // Its edge away from the pivot stays.
    if (c.side == 0) {
      EXPECT_EQ(rect.GetLeft(), slot.GetLeft()) << c.name;
    } else {
      EXPECT_EQ(rect.GetRight(), slot.GetRight()) << c.name;
    }
    // Its middle stays on its row's, but where a panel's edge stops it.
    const int middle = slot.y + slot.height / 2 - rect.height / 2;
    EXPECT_NEAR(rect.y, std::clamp(middle, 0, room.y - rect.height), 1) << c.name;
    InPlaceEditor::escape(*cell);
    EXPECT_FALSE(cell->is_editing()) << c.name;
    EXPECT_EQ(box->GetRect(), slot) << c.name;
  }
}

TEST_F(Containers, AnEditedBoxIsDrawnOverItsParentAndEveryOtherBox) {
  // The toolkit draws the windows of a panel in the order they were put into it, the last over the
  // others: boxes made after each edited box here would cover it.
  const ShownMatrix matrix = show_rows_with_children(6);
  wxPanel* holder = matrix.holder;
  InPlaceEditor editor(*matrix.cells->signals);
  const EditedBox cases[] = {
      {"a child box, over its parent", 0, {2, 0}},
      {"a box of the side's rows", 0, {3}},
      {"a box of the right side", 1, {1}},
  };
  for (const auto& c : cases) {
    BlockWx* cell = first_cell_of(matrix, c);
    ASSERT_NE(cell, nullptr) << c.name;
    wxWindow* box = cell->GetParent();
    const wxRect slot = box->GetRect();
    const auto children = [&] {
      return std::vector<wxWindow*>(holder->GetChildren().begin(), holder->GetChildren().end());
    };
    const std::vector<wxWindow*> turns = children();
    const std::vector<const wxWindow*> parts = editor.type(*cell, std::string(30, 'm'));
    cell->get_overlay()->spelling_field()->SetFocus();
    wxTheApp->ProcessPendingEvents();
    ASSERT_NE(box->GetRect(), slot) << c.name << ": the box does not stand over its neighbours";
    const std::vector<wxWindow*> order = LVUserWx::children_in_drawing_order(*holder);
    ASSERT_FALSE(order.empty()) << c.name;
    EXPECT_EQ(order.back(), box) << c.name;
    // Tab still goes to it in its turn.
    EXPECT_EQ(children(), turns) << c.name;
    // Going on top left the editor as it was: open, with its text and the keyboard.
    EXPECT_TRUE(cell->is_editing()) << c.name;
    EXPECT_EQ(cell->get_overlay()->spelling_field()->GetValue(), std::string(30, 'm')) << c.name;
    EXPECT_EQ(wxWindow::FindFocus(), parts[1]) << c.name;
    EXPECT_EQ(box->GetRect(), box->GetRect().Intersect(wxRect(holder->GetClientSize()))) << c.name;
    InPlaceEditor::escape(*cell);
  }
  // No box has a border that the panel draws: the toolkit draws those over every box, the edited
  // one too.
  for (const wxWindow* child : holder->GetChildren())
    EXPECT_EQ(child->GetWindowBorderSize(), wxSize(0, 0));

  // Boxes that take new windows as the view grows, while an edited box keeps its own, are drawn
  // under it too.
  const ShownMatrix long_matrix = show_long_side();
  InPlaceEditor long_editor(*long_matrix.cells->signals);
  BlockWx* cell = shown_cell_of(*long_matrix.holder,
                                *long_matrix.cells->cell(LVCore::WordMatrixIndex(0, {1}, 0)));
  ASSERT_NE(cell, nullptr);
  long_editor.type(*cell, std::string(30, 'm'));
  wxTheApp->ProcessPendingEvents();
  ASSERT_TRUE(grow_view(long_matrix)) << "no new box windows";
  EXPECT_EQ(LVUserWx::children_in_drawing_order(*long_matrix.holder).back(), cell->GetParent());
  EXPECT_TRUE(cell->is_editing());
}

// An edited box that goes over boxes newly made as the view grows keeps what the user typed as
// it was: the keyboard, the caret and the selection, both ways round, so the next key goes where
// it would have gone.
TEST_F(Containers, AnEditedBoxDrawnOverNewBoxesKeepsTheKeyboardCaretAndSelection) {
  const struct {
    const char* name;
    long anchor;
    long caret;
    const char* after_key;
  } cases[] = {
      {"caret at the end", 5, 5, "quillx"},
      {"caret inside", 2, 2, "quxill"},
      {"selection toward the end", 1, 4, "qxl"},
      {"selection toward the start", 4, 1, "qxl"},
  };
  for (const auto& c : cases) {
    frame->GetSizer()->Clear(true);
    const ShownMatrix matrix = show_long_side();
    lvtest::give_keyboard(*frame);
    InPlaceEditor editor(*matrix.cells->signals);
    BlockWx* cell =
        shown_cell_of(*matrix.holder, *matrix.cells->cell(LVCore::WordMatrixIndex(0, {1}, 0)));
    ASSERT_NE(cell, nullptr) << c.name;
    wxWindow* box = cell->GetParent();
    editor.type(*cell, "quill");
    wxTextCtrl* field = cell->get_overlay()->spelling_field();
    field->SetFocus();
    ASSERT_TRUE(lvtest::run_until([&] { return field->HasFocus(); })) << c.name;
    // The caret goes last, where SetSelection leaves it.
    field->SetSelection(c.caret, c.anchor);
    wxTheApp->ProcessPendingEvents();

    ASSERT_TRUE(grow_view(matrix)) << c.name << ": no new box windows";
    ASSERT_EQ(LVUserWx::children_in_drawing_order(*matrix.holder).back(), box) << c.name;
    // The caret at its own end of the selection: Shift and an arrow move that end.
    EXPECT_EQ(field->GetInsertionPoint(), c.caret) << c.name;

    lvtest::type_key('x');
    EXPECT_TRUE(lvtest::run_until([&] { return field->GetValue() == c.after_key; }))
        << c.name << ": \"" << field->GetValue() << "\"";
    InPlaceEditor::escape(*cell);
  }
}

// A box whose cell is edited in place keeps its other cells where they stood, under the editor,
// and its neighbours, the pivot's box among them, stay where they stood: on either side, with the
// edited cell above, below or between the others of its box.
TEST_F(Containers, AnEditedBoxKeepsItsOtherCellsAndItsNeighboursWhereTheyStood) {
  const ShownMatrix matrix = show_matrix("[a,b,c,d] [e]", "[f,g,h,i]", wxSize(900, 300), true);
  wxPanel* holder = matrix.holder;
  InPlaceEditor editor(*matrix.cells->signals);
  const struct {
    const char* name;
    std::uint32_t side;
    std::size_t cell;
  } cases[] = {{"left, the first cell", 0, 0},
               {"left, between others", 0, 2},
               {"right, the last cell", 1, 3},
               {"right, between others", 1, 1}};
  for (const auto& c : cases) {
    BlockWx* cell =
        shown_cell_of(*holder, *matrix.cells->cell(LVCore::WordMatrixIndex(c.side, {0}, c.cell)));
    ASSERT_NE(cell, nullptr) << c.name;
    wxWindow* box = cell->GetParent();
    const wxRect slot = box->GetRect();
    const auto places = [&] {
      std::vector<std::pair<const wxWindow*, wxRect>> found;
      for (const wxWindow* other : shown_children(*holder))
        if (other != box)
          found.emplace_back(other, other->GetRect());
      for (const wxWindow* other : shown_children(*box))
        if (other != cell)
          found.emplace_back(other, wxRect(other->GetScreenPosition() - holder->GetScreenPosition(),
                                           other->GetSize()));
      return found;
    };
    const auto before = places();
    editor.type(*cell, std::string(30, 'm'));
    wxTheApp->ProcessPendingEvents();
    ASSERT_NE(box->GetRect(), slot) << c.name << ": the box does not stand over its neighbours";
    EXPECT_EQ(places(), before) << c.name;
    // Drawn over its neighbours, it is laid out again as the view moves.
    box->Layout();
    EXPECT_EQ(places(), before) << c.name << ", laid out again";
    EXPECT_EQ(LVUserWx::children_in_drawing_order(*box).back(), cell) << c.name;
    InPlaceEditor::escape(*cell);
    EXPECT_EQ(box->GetRect(), slot) << c.name;
    EXPECT_EQ(places(), before) << c.name;
  }
}

using lvtest::pixel;
using lvtest::screen_picture_of;

// The pixels of a line one pixel wide just inside the edges of rect_A.
std::vector<wxPoint> outline_of(const wxRect& rect_A) {
  std::vector<wxPoint> points;
  for (int x = rect_A.GetLeft(); x <= rect_A.GetRight(); ++x)
    points.insert(points.end(), {wxPoint(x, rect_A.GetTop()), wxPoint(x, rect_A.GetBottom())});
  for (int y = rect_A.GetTop() + 1; y < rect_A.GetBottom(); ++y)
    points.insert(points.end(), {wxPoint(rect_A.GetLeft(), y), wxPoint(rect_A.GetRight(), y)});
  return points;
}

// Each box of the matrix draws a frame, a line round the place that the matrix gives it. A box that
// stands over its neighbours for an edited cell keeps its frame round that place, which its other
// cells still fill: a frame round all the room it takes would cut across the neighbours under it.
// On either side, and for a box drawn over boxes made after it.
TEST_F(Containers, AMatrixBoxIsFramedRoundItsPlaceAlsoWhileItStandsOverItsNeighbours) {
  const ShownMatrix matrix = show_matrix("[a,b,c,d] [e]", "[f,g,h,i] [j]", wxSize(900, 400), true);
  wxPanel* holder = matrix.holder;
  InPlaceEditor editor(*matrix.cells->signals);
  const wxColour line = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const auto in_holder = [&](const wxWindow& window_A) {
    return wxRect(holder->ScreenToClient(window_A.GetScreenPosition()), window_A.GetSize());
  };
  // The part of the matrix in the view, which alone the screen shows.
  const wxRect view = wxRect(holder->ScreenToClient(matrix.scroller().GetScreenPosition()),
                             matrix.scroller().GetClientSize())
                          .Intersect(wxRect(holder->GetClientSize()));
  // How many points of the outline of outline_A, but those that cover_A holds, the picture does
  // not show as the frame's line.
  const auto unframed = [&](const wxImage& picture_A, const wxRect& outline_A,
                            const wxRect& cover_A = wxRect()) {
    const std::vector<wxPoint> points = outline_of(outline_A);
    return std::count_if(points.begin(), points.end(), [&](const wxPoint& point_A) {
      return !cover_A.Contains(point_A) && pixel(picture_A, point_A) != line;
    });
  };
  const struct {
    const char* name;
    std::uint32_t side;
    std::size_t cell;
  } cases[] = {{"left", 0, 2}, {"right", 1, 1}};
  for (const auto& c : cases) {
    BlockWx* cell =
        shown_cell_of(*holder, *matrix.cells->cell(LVCore::WordMatrixIndex(c.side, {0}, c.cell)));
    ASSERT_NE(cell, nullptr) << c.name;
    wxWindow* box = cell->GetParent();
    const wxRect slot = box->GetRect();
    ASSERT_TRUE(view.Contains(slot)) << c.name;
    wxImage picture;
    EXPECT_TRUE(lvtest::run_until([&] {
      picture = screen_picture_of(*holder);
      return unframed(picture, slot) == 0;
    })) << c.name
        << ": at rest, no frame at " << unframed(picture, slot) << " points";
    const wxImage at_rest = picture;

    editor.type(*cell, std::string(30, 'm'));
    wxTheApp->ProcessPendingEvents();
    const wxRect room = box->GetRect();
    ASSERT_NE(room, slot) << c.name << ": the box does not stand over its neighbours";
    ASSERT_TRUE(view.Contains(room)) << c.name;
    ASSERT_EQ(LVUserWx::children_in_drawing_order(*holder).back(), box) << c.name;
    const wxRect edited = in_holder(*cell).Union(in_holder(*cell->get_overlay()));
    // Once the editor shows where the neighbours showed.
    const wxPoint field =
        in_holder(*cell->get_overlay()->spelling_field()).GetPosition() + wxPoint(2, 2);
    ASSERT_FALSE(slot.Contains(field)) << c.name;
    ASSERT_TRUE(lvtest::run_until([&] {
      picture = screen_picture_of(*holder);
      return pixel(picture, field) != pixel(at_rest, field);
    })) << c.name
        << ": the editor is not drawn";
    EXPECT_EQ(unframed(picture, slot, edited), 0) << c.name << ": while editing";
    // Along the edges of the room that lie over the neighbours, away from their cells and frames.
    std::size_t over_neighbours = 0;
    std::size_t across = 0;
    std::vector<wxRect> frames;
    std::vector<wxRect> cells;
    for (const wxWindow* other : shown_children(*holder))
      if (other != box) {
        frames.push_back(other->GetRect());
        for (const wxWindow* other_cell : shown_children(*other))
          cells.push_back(in_holder(*other_cell));
      }
    for (const wxPoint& point : outline_of(room)) {
      const auto on_frame = [&](wxRect frame_A) {
        return frame_A.Contains(point) && !frame_A.Deflate(1).Contains(point);
      };
      const auto on_cell = [&](const wxRect& cell_A) { return cell_A.Contains(point); };
      if (slot.Contains(point) || edited.Contains(point) ||
          std::any_of(frames.begin(), frames.end(), on_frame) ||
          std::any_of(cells.begin(), cells.end(), on_cell))
        continue;
      ++over_neighbours;
      across += pixel(picture, point) == line;
    }
    EXPECT_GT(over_neighbours, 0u) << c.name;
    EXPECT_EQ(across, 0u) << c.name << ": a frame across the neighbours";
    InPlaceEditor::escape(*cell);
    EXPECT_EQ(box->GetRect(), slot) << c.name;
  }
}

TEST_F(Containers, TheWordMatrixPutsEachBoxFurtherFromThePivotThanItsParent) {
  const struct {
    const char* name;
    const char* left;
    const char* right;
    std::vector<std::string> boxes;
  } cases[] = {
      {"empty", "", "", {"-p"}},
      {"a left box with a child box", "[a,b]([c])", "", {"-c", "-a,-b", "-p"}},
      {"a right box with a child box", "", "[d]([e])", {"-p", "-d", "-e"}},
      // Trees of one side, and children of one box, share a column.
      {"both sides, two trees", "[a] [b]", "[d]([e] [f])", {"-a", "-b", "-p", "-d", "-e", "-f"}},
      {"a left box with three child boxes", "[a]([b] [c] [d])", "", {"-b", "-c", "-d", "-a", "-p"}},
      {"child boxes of several cells, one with children of its own",
       "",
       "[d]([e,f] [g,h]([i] [j] [k]) [l])",
       {"-p", "-d", "-e,-f", "-g,-h", "-l", "-i", "-j", "-k"}},
  };
  for (const auto& c : cases) {
    wxPanel* holder = make_holder(wxHORIZONTAL);
    LVUserLogicTest::MatrixCells cells(c.left, c.right);
    const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
    cells.matrix->update_control();
    frame->Layout();
    EXPECT_EQ(boxes_left_to_right(*holder), c.boxes) << c.name;
    // Each box as tall as its cells need at least, and none over another.
    const std::vector<wxWindow*> boxes = shown_children(*holder);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      EXPECT_GE(boxes[k]->GetSize().y, boxes[k]->GetBestSize().y) << c.name << " " << k;
      for (std::size_t other = k + 1; other < boxes.size(); ++other)
        EXPECT_FALSE(boxes[k]->GetRect().Intersects(boxes[other]->GetRect()))
            << c.name << " " << k << " " << other;
    }
    frame->GetSizer()->Clear(true);
  }
}

// A column of cells is as wide as its widest cell, which shows whole inside it, wherever that cell
// stands in the column, and whether or not it has a window while the column is measured: in the
// gallery, in boxes of the matrix on either side, and in a box too long for all its cells to have
// windows.
TEST_F(Containers, AColumnIsAsWideAsItsWidestCellWhereverThatCellStands) {
  const std::string longest(24, 'm');
  std::string long_box = "[";
  for (std::size_t number = 0; number < 600; ++number)
    long_box.append(letters(number)).append(",");
  const struct {
    const char* name;
    const char* left;
    const char* right;
  } boxes[] = {
      {"second of a left box", "[a,{},b]", "[c]"},
      {"last of a right box", "[a]", "[c,d,{}]"},
      {"last of a long box", "{}", "[c]"},
  };
  // The shown cell window within window_A, at any depth, with the longest label.
  const std::function<BlockWx*(wxWindow&)> widest = [&](wxWindow& window_A) -> BlockWx* {
    BlockWx* found = nullptr;
    for (wxWindow* child : shown_children(window_A)) {
      auto* cell = dynamic_cast<BlockWx*>(child);
      if (!cell)
        cell = widest(*child);
      if (cell &&
          (!found || cell->body()->GetLabel().length() > found->body()->GetLabel().length()))
        found = cell;
    }
    return found;
  };
  // With the view as far down the column as the widest cell stands, at_A of the column's height.
  const auto expect_whole_inside = [&](wxScrolledWindow& scroller_A, double at_A,
                                       const std::string& where_A) {
    scroller_A.Scroll(0, static_cast<int>(at_A * scroller_A.GetVirtualSize().y / 10));
    wxIdleEvent idle;
    for (wxWindow* window : {static_cast<wxWindow*>(&scroller_A), scroller_A.GetChildren()[0]})
      window->ProcessWindowEvent(idle);
    const BlockWx* cell = widest(scroller_A);
    ASSERT_NE(cell, nullptr) << where_A;
    EXPECT_NE(cell->body()->GetLabel().Find(longest), wxNOT_FOUND) << where_A;
    EXPECT_GE(cell->GetSize().x, cell->GetBestSize().x) << where_A;
    EXPECT_GE(cell->GetPosition().x, 0) << where_A;
    EXPECT_LE(cell->GetRect().GetRight(), cell->GetParent()->GetClientSize().x - 1) << where_A;
  };

  // The longest prefix stands among the others by its spelling.
  auto* gallery_window = make_gallery_window(600);
  state->word_family()->insert_sorted(
      LVCore::WordSum({quick_term(longest + ":P"), LVCore::WordSumTerm(state->pivot_element())},
                      LVCore::quick_lexical_piece(longest + "act:B")));
  const auto gallery = LVUserLogic::make_block_gallery(state->pivot_element(), block_context);
  const auto gallery_control = LVUserWx::BlockGalleryControlWx::create(gallery, gallery_window);
  gallery->refresh(state);
  const auto& gallery_cells = gallery->blocks();
  const auto place =
      std::find_if(gallery_cells.begin(), gallery_cells.end(), [&](const auto& cell_A) {
        return LVUserLogic::shown_label(cell_A->current_state()).size() > longest.size();
      });
  ASSERT_GT(place - gallery_cells.begin(), 100);
  expect_whole_inside(*gallery_window,
                      double(place - gallery_cells.begin()) / double(gallery_cells.size()),
                      "gallery");

  for (const auto& c : boxes) {
    const auto with_longest = [&](std::string text_A) {
      const std::string cell = text_A == "{}" ? long_box + longest + "]" : longest;
      if (const std::size_t at = text_A.find("{}"); at != std::string::npos)
        text_A.replace(at, 2, cell);
      return text_A;
    };
    const ShownMatrix matrix =
        show_matrix(with_longest(c.left), with_longest(c.right), wxSize(400, 300));
    expect_whole_inside(matrix.scroller(), 1, c.name);
    frame->GetSizer()->Clear(true);
  }
}

TEST_F(Containers, CellsOfABoxStandTowardThePivot) {
  const ShownMatrix matrix =
      show_matrix("[a,bbbbbbbbbbbbbbbb]", "[c,dddddddddddddddd]", wxSize(900, 300));
  // Short and long cells of a box line up on the side nearer the pivot, 4 pixels in from the box's
  // frame, a line 1 pixel wide.
  const wxWindow* a = cell_labelled(*matrix.holder, "-a");
  const wxWindow* long_left = cell_labelled(*matrix.holder, "-bbbbbbbbbbbbbbbb");
  const wxWindow* c = cell_labelled(*matrix.holder, "-c");
  const wxWindow* long_right = cell_labelled(*matrix.holder, "-dddddddddddddddd");
  ASSERT_TRUE(a && long_left && c && long_right);
  EXPECT_EQ(a->GetRect().GetRight(), long_left->GetRect().GetRight());
  EXPECT_EQ(c->GetPosition().x, long_right->GetPosition().x);
  EXPECT_EQ(c->GetPosition().x, 1 + 4);
}

TEST_F(Containers, ALongBoxOfTheMatrixHasWindowsForTheCellsInViewWhereverItScrolls) {
  wxPanel* holder = make_holder(wxHORIZONTAL);
  constexpr std::size_t count = 600;
  std::string long_box = "[";
  for (std::size_t number = 0; number < count; ++number)
    long_box.append(number == 0 ? "" : ",").append(letters(number));
  LVUserLogicTest::MatrixCells cells(long_box + "]", "[c]");
  const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
  cells.matrix->update_control();
  frame->SetSize(400, 300);
  frame->Layout();
  auto* scroller = static_cast<wxScrolledWindow*>(holder->GetParent());
  const wxWindow* box = nullptr;
  for (const wxWindow* child : holder->GetChildren())
    if (!box || child->GetChildren().size() > box->GetChildren().size())
      box = child;
  ASSERT_NE(box, nullptr);

  for (const int top : {0, 4000, 100000, 0}) {
    scroller->Scroll(0, top / 10);
    wxIdleEvent idle;
    holder->ProcessWindowEvent(idle);
    // Every row in the view has its cell's window, in the order of the box, one under another.
    const int view_top = 0;
    const int view_bottom = scroller->GetClientSize().y;
    std::vector<std::pair<int, std::size_t>> in_view;
    std::size_t windows = 0;
    for (const wxWindow* child : shown_children(*box)) {
      const auto* cell = dynamic_cast<const BlockWx*>(child);
      ASSERT_NE(cell, nullptr);
      ++windows;
      const int cell_top = scroller->ScreenToClient(cell->GetScreenPosition()).y;
      if (cell_top + cell->GetSize().y <= view_top || cell_top >= view_bottom)
        continue;
      std::string label = cell->body()->GetLabel().utf8_string();
      label.erase(std::remove(label.begin(), label.end(), '-'), label.end());
      std::size_t number = 0;
      while (number < count && letters(number) != label)
        ++number;
      in_view.emplace_back(cell_top, number);
    }
    EXPECT_LT(windows, count / 2) << top;
    ASSERT_GE(in_view.size(), 3u) << top;
    std::sort(in_view.begin(), in_view.end());
    for (std::size_t k = 1; k < in_view.size(); ++k)
      EXPECT_EQ(in_view[k].second, in_view[k - 1].second + 1) << top;
    const int row = in_view[1].first - in_view[0].first;
    EXPECT_LE(in_view.front().first, view_top + row) << top;
    EXPECT_GE(in_view.back().first, view_bottom - 2 * row) << top;
  }

  // A cell holding the keyboard deep in the box keeps it through a refresh.
  scroller->Scroll(0, 1000);
  wxIdleEvent idle;
  holder->ProcessWindowEvent(idle);
  const BlockWx* focused = nullptr;
  for (wxWindow* child : shown_children(*box))
    if (scroller->ScreenToClient(child->GetScreenPosition()).y > 40) {
      focused = dynamic_cast<const BlockWx*>(child);
      break;
    }
  ASSERT_NE(focused, nullptr);
  focused->body()->SetFocus();
  const wxString label = focused->body()->GetLabel();
  cells.matrix->update_control();
  holder->ProcessWindowEvent(idle);
  const auto* body = dynamic_cast<const LVUserWx::Detail::BlockBodyWx*>(wxWindow::FindFocus());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetLabel(), label);
}

TEST_F(Containers, AMatrixOfManyBoxesHasWindowsOnlyForTheBoxesNearItsView) {
  wxPanel* holder = make_holder(wxHORIZONTAL);
  constexpr std::size_t count = 3000;
  std::string left;
  std::map<std::string, std::size_t> numbers;
  for (std::size_t number = 0; number < count; ++number) {
    left += "[k" + letters(number) + "] ";
    numbers["-k" + letters(number)] = number;
  }
  LVUserLogicTest::MatrixCells cells(left, "[c]");
  const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
  cells.matrix->update_control();
  frame->SetSize(400, 300);
  frame->Layout();
  auto* scroller = static_cast<wxScrolledWindow*>(holder->GetParent());
  const auto idle = [&] {
    wxIdleEvent event;
    holder->ProcessWindowEvent(event);
  };
  // The box of each cell label that has a window.
  const auto box_windows = [&] {
    std::map<std::size_t, wxWindow*> found;
    for (wxWindow* box : shown_children(*holder))
      for (const wxWindow* child : shown_children(*box))
        if (const auto* cell = dynamic_cast<const BlockWx*>(child))
          if (const auto number = numbers.find(cell->body()->GetLabel().utf8_string());
              number != numbers.end())
            found[number->second] = box;
    return found;
  };

  const auto expect_boxes_in_view = [&](int top_A) {
    // The boxes in view have their windows, in the order of the side, one right under another,
    // each as tall as its cell needs; far fewer boxes have windows than there are.
    const int view_bottom = scroller->GetClientSize().y;
    std::vector<std::pair<std::size_t, wxRect>> in_view;
    const auto windows = box_windows();
    for (const auto& [number, box] : windows) {
      const wxRect rect(holder->GetPosition() + box->GetPosition(), box->GetSize());
      EXPECT_EQ(rect.height, box->GetBestSize().y) << number;
      EXPECT_GE(rect.width, box->GetBestSize().x) << number;
      if (rect.GetBottom() >= 0 && rect.GetTop() < view_bottom)
        in_view.emplace_back(number, rect);
    }
    EXPECT_LT(windows.size(), count / 4) << top_A;
    ASSERT_GE(in_view.size(), 3u) << top_A;
    for (std::size_t k = 1; k < in_view.size(); ++k) {
      EXPECT_EQ(in_view[k].first, in_view[k - 1].first + 1) << top_A;
      EXPECT_EQ(in_view[k].second.GetTop(), in_view[k - 1].second.GetBottom() + 1) << top_A;
    }
    EXPECT_LE(in_view.front().second.GetTop(), 0) << top_A;
    if (in_view.back().first + 1 < count) {
      EXPECT_GE(in_view.back().second.GetBottom(), view_bottom - 1) << top_A;
    }
    // The window tree keeps the boxes in the order of the side, whichever windows they took: Tab
    // goes from box to box in it.
    std::vector<std::size_t> tree_order;
    for (const wxWindow* box : shown_children(*holder))
      for (const auto& [number, window] : windows)
        if (window == box)
          tree_order.push_back(number);
    EXPECT_EQ(tree_order.size(), windows.size()) << top_A;
    EXPECT_TRUE(std::is_sorted(tree_order.begin(), tree_order.end())) << top_A;
  };
  for (const int top : {0, 30000, 10000000, 0}) {
    scroller->Scroll(0, top / 10);
    idle();
    expect_boxes_in_view(top);
  }
  // An update of the same cells after the view moved, before the boxes followed it: the windows
  // go back to the boxes they showed, then follow the view.
  scroller->Scroll(0, 205);
  cells.matrix->update_control();
  idle();
  expect_boxes_in_view(2050);

  // The box holding the keyboard keeps its window far from the view, and so do the boxes beside
  // it; it keeps the keyboard through a refresh.
  scroller->Scroll(0, 0);
  idle();
  const auto* focused = dynamic_cast<BlockWx*>(shown_children(*box_windows().at(2)).at(0));
  ASSERT_NE(focused, nullptr);
  focused->body()->SetFocus();
  scroller->Scroll(0, 1000000);
  idle();
  auto windows = box_windows();
  for (const std::size_t kept : {1, 2, 3})
    EXPECT_EQ(windows.count(kept), 1u) << kept;
  EXPECT_EQ(windows.count(40), 0u);
  EXPECT_EQ(wxWindow::FindFocus(), focused->body());
  cells.matrix->update_control();
  idle();
  const auto* body = dynamic_cast<const LVUserWx::Detail::BlockBodyWx*>(wxWindow::FindFocus());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetLabel(), "-kc");

  // The keyboard goes to a box in view, and the same cells are shown again before the boxes
  // follow: each window goes back to the box whose cells it shows, so that no cell is bound to a
  // second window while another still shows it, and every cell shows once. A cell bound twice
  // would raise again at every idle time: the test ends at once.
  dynamic_cast<BlockWx*>(shown_children(*box_windows().rbegin()->second).at(0))->body()->SetFocus();
  ASSERT_EQ(error_of([&] { cells.matrix->update_control(); }), "nothing thrown");
  idle();
  std::map<const LVUserLogic::Block*, int> shown;
  for (const wxWindow* box : shown_children(*holder))
    for (const wxWindow* child : shown_children(*box))
      if (const auto* cell = dynamic_cast<const BlockWx*>(child); cell && cell->controller())
        ++shown[cell->controller()->model().get()];
  for (const auto& [cell, times] : shown)
    EXPECT_EQ(times, 1) << LVUserLogic::shown_label(cell->current_state());
  expect_boxes_in_view(1000000);
}

// The boxes within a block of the view each way have their windows, so that scrolling less than
// that far up, down, left or right shows every box at once, before the windows follow the view:
// in a side of many rows, and in a chain of boxes, each the child of the one before.
TEST_F(Containers, BoxesNearTheViewHaveWindowsBeforeTheViewComesToThem) {
  constexpr int block = LVUserWx::BlockMatrixControlWx::view_block;
  std::string rows;
  std::string chain;
  for (std::size_t number = 0; number < 3000; ++number)
    rows += "[k" + letters(number) + "] ";
  for (std::size_t number = 0; number < 300; ++number)
    chain += "[k" + letters(number) + "](";
  chain += std::string(300, ')');
  const struct {
    const char* name;
    const char* left;
    // The distance scrolled, across and down.
    wxSize step;
  } cases[] = {
      {"up", rows.c_str(), wxSize(0, -(block - 100))},
      {"down", rows.c_str(), wxSize(0, block - 100)},
      {"left", chain.c_str(), wxSize(-(block - 100), 0)},
      {"right", chain.c_str(), wxSize(block - 100, 0)},
  };
  for (const auto& c : cases) {
    wxPanel* holder = make_holder(wxHORIZONTAL);
    LVUserLogicTest::MatrixCells cells(c.left, "[c]");
    const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
    cells.matrix->update_control();
    frame->SetSize(400, 300);
    frame->Layout();
    auto* scroller = static_cast<wxScrolledWindow*>(holder->GetParent());
    // Two blocks and a little into the matrix each way the side reaches, the view's edges just
    // past a block's: the scroll crosses a block's edge.
    const wxSize side = holder->GetSizer()->GetItem(std::size_t(0))->GetSize();
    const wxPoint start(side.x > 4 * block ? 2 * block + 100 : 0,
                        side.y > 4 * block ? 2 * block + 100 : 0);
    scroller->Scroll(start.x / 10, start.y / 10);
    wxIdleEvent idle;
    holder->ProcessWindowEvent(idle);
    scroller->Scroll((start.x + c.step.x) / 10, (start.y + c.step.y) / 10);

    // Every point of the view on a line across the side (a row's middle, a column's middle) lies
    // in a box that has its window.
    const wxRect view(-holder->GetPosition(), scroller->GetClientSize());
    std::vector<wxRect> boxes;
    for (const wxWindow* box : shown_children(*holder))
      boxes.push_back(box->GetRect());
    ASSERT_FALSE(boxes.empty()) << c.name;
    const wxRect first = boxes.size() > 1 ? boxes[1] : boxes[0];
    int uncovered = 0;
    for (int along = 0; along < (c.step.x != 0 ? view.width : view.height); along += 4) {
      const wxPoint point = c.step.x != 0 ? wxPoint(view.x + along, first.y + first.height / 2)
                                          : wxPoint(side.x / 2, view.y + along);
      if (point.x >= side.x)
        continue;
      uncovered += std::none_of(boxes.begin(), boxes.end(),
                                [&](const wxRect& box_A) { return box_A.Contains(point); });
    }
    EXPECT_EQ(uncovered, 0) << c.name;
    EXPECT_LT(boxes.size(), 300u) << c.name;
    frame->GetSizer()->Clear(true);
  }
}

TEST_F(Containers, RebuildingTheMatrixLeavesNothingOfTheLastFillBehind) {
  for (const char* left : {"", "[a]([b])"}) {
    wxPanel* holder = make_holder(wxHORIZONTAL);
    LVUserLogicTest::MatrixCells cells(left, "[c]");
    const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
    cells.matrix->update_control();
    const std::size_t windows = shown_children(*holder).size();
    const std::size_t items = holder->GetSizer()->GetItemCount();
    for (int rebuild = 0; rebuild < 10; ++rebuild)
      cells.matrix->update_control();
    EXPECT_EQ(shown_children(*holder).size(), windows) << left;
    EXPECT_EQ(holder->GetSizer()->GetItemCount(), items) << left;
    EXPECT_EQ(items, 3u) << left << ": the two sides and the pivot's box";
  }
}

// A refresh keeps the windows of the last fill: a cell that stayed keeps its window untouched, a
// window at a place whose cell changed shows the new cell, and what went is hidden or destroyed.
// Every window then serves the cell of the new fill, not the one it was made for.
TEST_F(Containers, ARefreshKeepsTheWindowsOfCellsThatStayed) {
  wxPanel* holder = make_holder(wxHORIZONTAL);
  LVUserLogicTest::MatrixCells cells("[a,b]([c])", "[d]");
  const auto control = LVUserWx::BlockMatrixControlWx::create(cells.matrix, holder);
  cells.matrix->update_control();
  // Each cell window by its label.
  const auto windows = [&] {
    std::map<std::string, BlockWx*> found;
    for (wxWindow* box : shown_children(*holder))
      for (wxWindow* child : shown_children(*box))
        if (auto* cell = dynamic_cast<BlockWx*>(child))
          found[cell->body()->GetLabel().utf8_string()] = cell;
    return found;
  };
  const auto before = windows();
  const auto gone = watch_going(*before.at("-d"));

  // b changes to e, the box of d goes.
  LVCore::WordMatrix::Body body = cells.word_matrix->body();
  body.left_sub_matrix = matrix_test::side_of("[a,e]([c])", cells.elements);
  body.right_sub_matrix = {};
  *cells.word_matrix = LVCore::WordMatrix(body);
  cells.matrix->refresh(cells.pivot, cells.word_matrix);

  const auto after = windows();
  std::vector<std::string> labels;
  for (const auto& [label, cell] : after)
    labels.push_back(label);
  EXPECT_EQ(labels, (std::vector<std::string>{"-a", "-c", "-e", "-p"}));
  for (const char* stayed : {"-p", "-a", "-c"})
    EXPECT_EQ(after.at(stayed), before.at(stayed)) << stayed;
  EXPECT_TRUE(*gone);
  EXPECT_EQ(shown_children(*holder).size(), 3u) << "three boxes";

  // Every window serves a cell of the new fill.
  std::set<const LVUserLogic::Block*> served;
  for (const auto& [label, cell] : after)
    served.insert(cell->controller()->model().get());
  std::set<const LVUserLogic::Block*> cells_shown{cells.matrix->blocks().pivot.get()};
  const std::function<void(const LVUserLogic::BlockMatrix::Cells::Side&)> add =
      [&](const auto& trees_A) {
        for (const auto& tree : trees_A) {
          for (const auto& cell : tree.value)
            cells_shown.insert(cell.get());
          add(tree.children);
        }
      };
  add(cells.matrix->blocks().left_sub_matrix);
  EXPECT_EQ(served, cells_shown);
}

TEST_F(Containers, ARowRebuiltDuringADragFromOneOfItsCellsWaitsForTheDragToEnd) {
  wxPanel* holder = make_holder(wxHORIZONTAL);
  *state->current_word_sum() = LVCore::WordSum({quick_term("re:P"), quick_term("act:B")},
                                               LVCore::quick_lexical_piece("react:B"));
  const auto row =
      LVUserLogic::make_block_sum(state->pivot_element(), state->current_word_sum(), block_context);
  const auto control = LVUserWx::BlockSumControlWx::create(row, holder);
  row->refresh(state->pivot_element(), state->current_word_sum());
  auto* source = static_cast<BlockWx*>(holder->GetChildren()[0]);
  const wxWindowID source_id = source->GetId();

  std::vector<std::string> shown_during_drag;
  const LVUserWx::ScopedDragLoop drops([&](wxWindow&, wxDataObject&) {
    // The drop's command changed the word sum; the main window posts its refresh, which the
    // platform's loop handles before the drag ends.
    *state->current_word_sum() = LVCore::WordSum({quick_term("act:B"), quick_term("ion:S")},
                                                 LVCore::quick_lexical_piece("action:B"));
    wxTheApp->CallAfter([&] { row->refresh(state->pivot_element(), state->current_word_sum()); });
    wxTheApp->ProcessPendingEvents();
    shown_during_drag = shown_in(*holder);
    EXPECT_EQ(wxWindow::FindWindowById(source_id, holder), source);
    return wxDragCopy;
  });
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_leftDown = true;
  source->body()->GetEventHandler()->ProcessEvent(press);
  wxMouseEvent move(wxEVT_MOTION);
  move.m_x = move.m_y = 10;
  move.m_leftDown = true;
  source->body()->GetEventHandler()->ProcessEvent(move);

  EXPECT_EQ(shown_during_drag,
            (std::vector<std::string>{"re-", "\" + \"", "act", "\" --> \"", "react"}));
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(shown_in(*holder),
            (std::vector<std::string>{"act", "\" + \"", "-ion", "\" --> \"", "action"}));
}

TEST_F(Containers, TheReferenceTreeShowsItsHeadingsOpenAndItsSelectionBesideIt) {
  auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200),
                              wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT);
  auto* selection = new BlockWx;
  selection->Create(frame);
  const auto reference = LVUserLogic::make_reference_tree(
      block_context, LVUserLogic::reference_tree_file(LV_RUN_DIR "/data"));
  const auto control = LVUserWx::ReferenceTreeControlWx::create(reference, selection, tree);
  EXPECT_EQ(selection->controller(), control->selection_control());

  // Before the file is read there is only the root.
  reference->update_control();
  ASSERT_TRUE(tree->GetRootItem().IsOk());
  EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Reference");
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem()), 0u);

  control->load_tree();
  const unsigned int once = tree->GetCount();
  control->load_tree();
  EXPECT_EQ(tree->GetCount(), once) << "a second load replaces the first";
  const wxTreeItemId root = tree->GetRootItem();
  wxTreeItemIdValue cookie;
  const wxTreeItemId heading = tree->GetFirstChild(root, cookie);
  ASSERT_TRUE(heading.IsOk());
  EXPECT_TRUE(tree->IsBold(heading));
  EXPECT_TRUE(tree->IsExpanded(heading));
  wxTreeItemIdValue inner_cookie;
  wxTreeItemId deeper = tree->GetFirstChild(heading, inner_cookie);
  while (deeper.IsOk() && !tree->ItemHasChildren(deeper))
    deeper = tree->GetNextChild(heading, inner_cookie);
  ASSERT_TRUE(deeper.IsOk()) << "the shipped tree has a second level with children";
  EXPECT_FALSE(tree->IsBold(deeper));
  EXPECT_FALSE(tree->IsExpanded(deeper));

  // Selecting an element line puts it into the selection cell; a heading blanks it.
  wxTreeItemIdValue element_cookie;
  wxTreeItemId element = tree->GetFirstChild(deeper, element_cookie);
  while (element.IsOk()) {
    const auto* data = dynamic_cast<LVUserWx::ReferenceTreeItemWx*>(tree->GetItemData(element));
    if (data && data->item().piece())
      break;
    element = tree->GetNextChild(deeper, element_cookie);
  }
  ASSERT_TRUE(element.IsOk());
  const auto* data = dynamic_cast<LVUserWx::ReferenceTreeItemWx*>(tree->GetItemData(element));
  control->select_item(data->item());
  EXPECT_EQ(selection->body()->GetLabel().utf8_string(), data->item().text());
  control->select_item(
      static_cast<LVUserWx::ReferenceTreeItemWx*>(tree->GetItemData(heading))->item());
  EXPECT_NE(selection->body()->GetLabel().utf8_string(), data->item().text());
  EXPECT_EQ(tree->GetItemData(root), nullptr);
}

// Home, End, Page Up and Page Down (Home and End also with Ctrl) move the reference tree's
// selection among the lines shown, a page at a time, and keep the selected line in view.
TEST_F(Containers, TheReferenceTreesKeysMoveItsSelectionAndKeepItInView) {
  auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 150),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  frame->GetSizer()->Add(tree, 0, wxFIXED_MINSIZE);
  frame->Layout();
  auto* selection = new BlockWx;
  selection->Create(frame);
  const auto reference = LVUserLogic::make_reference_tree(
      block_context, LVUserLogic::reference_tree_file(LV_RUN_DIR "/data"));
  const auto control = LVUserWx::ReferenceTreeControlWx::create(reference, selection, tree);
  control->load_tree();
  // The lines shown, in order: those of the open items.
  std::vector<wxTreeItemId> lines;
  const std::function<void(const wxTreeItemId&, bool)> walk = [&](const wxTreeItemId& parent_A,
                                                                  bool open_A) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent_A, cookie); child.IsOk();
         child = tree->GetNextChild(parent_A, cookie)) {
      lines.push_back(child);
      if (open_A && tree->ItemHasChildren(child))
        tree->Expand(child);
      if (tree->IsExpanded(child))
        walk(child, open_A);
    }
  };
  const int page = tree->GetClientSize().y;
  const auto place_of_selection = [&] {
    return std::find(lines.begin(), lines.end(), tree->GetSelection()) - lines.begin();
  };
  const auto bounds_of_selection = [&] {
    wxRect rect;
    EXPECT_TRUE(tree->GetBoundingRect(tree->GetSelection(), rect));
    return rect;
  };
  const auto press = [&](int key_A, bool control_A) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = key_A;
    key.m_controlDown = control_A;
    key.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(key);
  };
  // The selected line's top in the whole tree, wherever the view is.
  const auto top_of_selection = [&] {
    return tree->CalcUnscrolledPosition(bounds_of_selection().GetPosition()).y;
  };

  // As the tree opens, with its headings open and the lines below them closed; then with every
  // line open. Each state is pages long.
  for (const bool all_open : {false, true}) {
    lines.clear();
    walk(tree->GetRootItem(), all_open);
    wxRect last;
    ASSERT_TRUE(tree->GetBoundingRect(lines.back(), last));
    ASSERT_GT(tree->CalcUnscrolledPosition(last.GetBottomLeft()).y, 2 * page) << all_open;
    const struct {
      const char* name;
      int key;
      bool control;
      // The selected line's place afterwards: -1 for a page below the last, -2 a page above it.
      std::ptrdiff_t place;
    } steps[] = {
        {"End", WXK_END, false, std::ptrdiff_t(lines.size()) - 1},
        {"Page Up", WXK_PAGEUP, false, -2},
        {"Home", WXK_HOME, false, 0},
        {"Page Down", WXK_PAGEDOWN, false, -1},
        {"Page Up back", WXK_PAGEUP, false, 0},
        {"Ctrl+End", WXK_END, true, std::ptrdiff_t(lines.size()) - 1},
        {"Ctrl+Home", WXK_HOME, true, 0},
    };
    for (const auto& step : steps) {
      const std::string where = std::string(step.name) + (all_open ? ", all open" : "");
      // The view away from the selection, as the wheel leaves it.
      tree->Scroll(0, step.key == WXK_HOME ? 1000 : 0);
      const std::ptrdiff_t place_before = place_of_selection();
      const int top_before = top_of_selection();
      press(step.key, step.control);
      const std::ptrdiff_t place = place_of_selection();
      // Never a line inside a closed one.
      ASSERT_LT(place, std::ptrdiff_t(lines.size())) << where;
      if (step.place >= 0) {
        EXPECT_EQ(place, step.place) << where;
      } else {
        // About a page away, and at least a line.
        const int moved =
            step.place == -1 ? top_of_selection() - top_before : top_before - top_of_selection();
        EXPECT_NE(place, place_before) << where;
        EXPECT_LE(moved, page) << where;
        EXPECT_GT(moved, page / 2) << where;
      }
      const wxRect rect = bounds_of_selection();
      EXPECT_GE(rect.y, 0) << where;
      EXPECT_LE(rect.GetBottom(), page) << where;
    }
  }
}

TEST_F(Containers, TheFamilyListShowsOneHtmlLinePerFamilySum) {
  auto* list = new wxSimpleHtmlListBox(frame, wxID_ANY);
  const auto family = LVUserLogic::make_word_family_list(
      state->pivot_element(), state->current_word_sum(), state->word_family(), block_context);
  const auto control = LVUserWx::WordFamilyListControlWx::create(family, list);
  for (const char* result : {"reaction:B", "react:B"})
    state->word_family()->insert_sorted(LVCore::WordSum({quick_term("re:P"), quick_term("act:B")},
                                                        LVCore::quick_lexical_piece(result)));
  const auto refresh = [&] {
    family->refresh(state->pivot_element(), state->current_word_sum(), state->word_family());
  };
  refresh();
  const std::vector<std::string> lines = family->lines();
  ASSERT_EQ(list->GetCount(), lines.size());
  ASSERT_EQ(lines.size(), 2u);
  for (unsigned int line = 0; line < list->GetCount(); ++line)
    EXPECT_EQ(list->GetString(line).utf8_string(), lines[line]);

  LVCore::WordFamily().swap(*state->word_family());
  refresh();
  EXPECT_EQ(list->GetCount(), 0u);

  control->release_graphic();
  EXPECT_EQ(error_of([&] { family->update_control(); }),
            "src/UserWx/ControlWxOf: graphic_M is null!");
}

} // namespace

} // namespace lvtest_file::container_view_test
