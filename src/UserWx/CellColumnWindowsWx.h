#pragma once

#include "src/UserWx/BlockWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class wxSizer;

namespace LVCore {
class LexicalPiece;
} // namespace LVCore

namespace LVUserLogic {
class Block;
} // namespace LVUserLogic

namespace LVUserWx {

// The size of the window that would show a cell, measured without one, in one font: a character,
// and each label once.
class CellMeasure {
public:
  // Measures in the font of window_A.
  explicit CellMeasure(const wxWindow& window_A);

  const wxFont& font() const noexcept { return font_M; }
  // The sizes of the windows of cells_A, added to sizes_A; window_A has the measure's font. A
  // lookup of a label waits for memory far more than it computes, so cells are taken a batch at a
  // time, the table's places of a batch's labels fetched together.
  void sizes_of(const wxWindow& window_A,
                std::span<const std::shared_ptr<LVUserLogic::Block>> cells_A,
                std::vector<wxSize>& sizes_A);

private:
  // A label measured: the hash of its text, its first bytes and where the whole text lies among
  // labels_M, its size. Most labels are short, and a lookup that finds them whole in the table
  // touches no other memory.
  struct Measured {
    static constexpr std::size_t head_length = 16;
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    wxSize size;
    char head[head_length] = {};
  };

  // More than the largest session holds.
  static constexpr std::size_t most_labels = std::size_t(1) << 18;

  void forget_labels();
  static std::uint64_t hash_of(std::string_view label_A);
  // The label's size, measured now when it is new; hash_A is its hash_of.
  const wxSize& label_size(const wxWindow& window_A, std::string_view label_A,
                           std::uint64_t hash_A);

  wxFont font_M;
  wxSize char_size_M;
  // The labels measured in the font, each once, in an open-addressed table whose length is a
  // power of two, at most half full, each with its text in one string: a fill looks up every
  // cell's label, tens of thousands, and the scattered nodes of a map made most of its time.
  std::vector<Measured> measured_M;
  std::size_t measured_count_M = 0;
  std::string labels_M;
};

// The measure of cells in the font of window_A, one for each font and shared by every container:
// the gallery and the word matrix show the same elements, and each label is measured once. A
// window without a font of its own makes one anew for each query, compared by its description:
// ask once a fill, not once a cell.
CellMeasure& shared_cell_measure(const wxWindow& window_A);

// Cells one under another, each measured once with the top of its row: the column of a container,
// or a side of the word matrix, each of whose boxes shows a run of its rows.
class CellRows {
public:
  void add(const std::shared_ptr<LVUserLogic::Block>& cell_A);
  // Measures the cells added since the last measure, in the font of window_A, each row as tall as
  // its cell with border_A around it (one border for all the rows).
  void measure(const wxWindow& window_A, int border_A);

  std::size_t size() const noexcept { return cells_M.size(); }
  // The cells of count_A rows from first_A on.
  std::span<const std::shared_ptr<LVUserLogic::Block>> cells(std::size_t first_A,
                                                             std::size_t count_A) const {
    return std::span(cells_M).subspan(first_A, count_A);
  }
  // The top of row row_A, from the top of the first; top(size()) is the height of all rows.
  int top(std::size_t row_A) const { return tops_M[row_A]; }
  // The width and the height of count_A rows from first_A on, their borders included.
  wxSize size_of(std::size_t first_A, std::size_t count_A) const;
  // Above, below and beside each cell in its row.
  int border() const noexcept { return border_M; }

private:
  std::vector<std::shared_ptr<LVUserLogic::Block>> cells_M;
  // One more than the cells measured.
  std::vector<int> tops_M{0};
  // Of each cell measured, with its borders.
  std::vector<int> widths_M;
  int border_M = 0;
};

// The rows that a column of cells shows: all of its rows, or those of one box of a side of the
// word matrix. Places count from the run's first row.
class CellRun {
public:
  CellRun() = default;
  explicit CellRun(std::shared_ptr<const CellRows> rows_A)
      : CellRun(rows_A, 0, rows_A ? rows_A->size() : 0) {}
  CellRun(std::shared_ptr<const CellRows> rows_A, std::size_t first_A, std::size_t count_A);

  std::size_t size() const noexcept { return count_M; }
  const std::shared_ptr<LVUserLogic::Block>& cell(std::size_t place_A) const {
    return cells(place_A, 1).front();
  }
  std::span<const std::shared_ptr<LVUserLogic::Block>> cells(std::size_t place_A,
                                                             std::size_t count_A) const {
    return rows_M->cells(first_M + place_A, count_A);
  }
  // The top of the row at place_A from the top of the run's first; top(size()) is its height.
  int top(std::size_t place_A) const {
    return rows_M ? rows_M->top(first_M + place_A) - rows_M->top(first_M) : 0;
  }
  int width() const noexcept { return width_M; }
  int border() const noexcept { return rows_M ? rows_M->border() : 0; }

private:
  std::shared_ptr<const CellRows> rows_M;
  std::size_t first_M = 0;
  std::size_t count_M = 0;
  int width_M = 0;
};

// A column of cells one under another in a window, of which only the cells near the view have
// windows: a container can hold tens of thousands of cells, and every native window costs its
// making, a layout and an idle pass. The rest of the column is measured without windows and left
// empty, so the column keeps its whole size. Windows are made for the rows in view and at least
// margin_rows more beyond each edge, in whole blocks of as many rows, so that scrolling a little
// changes nothing. The cell holding the keyboard or its in-place editor keeps its window wherever
// the view goes, and so do its two neighbours, so that Tab and Shift+Tab go from it to the cells
// beside it. The window tree keeps the order of the cells: the keyboard goes from cell to cell in
// it. Windows a fill or the view no longer needs are parked (BlockWx::park), a few hundred at
// most, and taken again before any is made (WindowRecycler).
class CellColumnWindows {
public:
  // The cells' windows are made in window_A, which holds no other windows.
  explicit CellColumnWindows(wxWindow& window_A);

  static constexpr std::size_t margin_rows = 64;
  // Parked windows kept beyond those shown; more are destroyed.
  static constexpr std::size_t most_parked = 4 * margin_rows;

  // A fill: begin_fill, then end_fill with the cells, which makes the windows for the view and
  // puts the column into column_A, a sizer of the window. Each cell stands in the column with
  // flags_A and the border its rows were measured with around it. The windows of the last fill go
  // to the cells that they show, else in their order; those left over are parked.
  void begin_fill(int flags_A);
  // The view runs from view_top_A to view_bottom_A in the column's own coordinates (the top of
  // its first row is 0); a column not on screen takes an empty view.
  void end_fill(CellRun cells_A, wxSizer& column_A, int view_top_A, int view_bottom_A);

  // After the view moved: windows for the cells that came near it, taken from those of the cells
  // that went away from it; the cells that stay keep theirs. Answers whether the windows changed:
  // column_A then holds them, and the window must be laid out. Nothing changes during a fill or
  // inside a nested loop (a cell's handler may be running a drag or a pop-up menu).
  bool follow_view(wxSizer& column_A, int view_top_A, int view_bottom_A);

  // Moves the keyboard from the cell of window cell_A as a list does for key_A: Up and Down to
  // the cell above or below, Home and End to the first and the last cell, Page Up and Page Down
  // to the cell a view's height of page_A pixels above or below (at least the next one). That
  // cell gets a window if it has none and is scrolled into view. Answers false, doing nothing, for
  // Up on the first cell and Down on the last (the keyboard may go on beyond the column), for
  // other keys and for windows of other columns.
  bool move_keyboard(const BlockWx& cell_A, int key_A, int page_A);
  // Gives the keyboard to the cell at place_A, making its window when it has none, and scrolls it
  // into view; false, doing nothing, for a place beyond the column or during a fill.
  bool give_keyboard(std::size_t place_A);
  // The window of the cell at place_A, made now when it has none, scrolled into view as little as
  // it takes (BlockWx::bring_into_view); null, doing nothing, for a place beyond the column or
  // during a fill.
  BlockWx* bring_into_view(std::size_t place_A);
  // The place of the cell of window cell_A, or none when no cell of the column has it.
  static constexpr std::size_t none = std::size_t(-1);
  std::size_t place_of(const BlockWx& cell_A) const;
  std::size_t size() const noexcept { return cells_M.size(); }
  // The height of all the column's rows, as measured.
  int height() const { return cells_M.top(cells_M.size()); }

  // Parks every window and empties the column, for a window that goes hidden itself (a box of
  // the word matrix no longer needed).
  void park_all();

  // The places, among the column's cells, of the cells that have windows now, in order.
  std::vector<std::size_t> places_shown() const;
  // The view of the last end_fill or follow_view, as (top, bottom): a fill made before its
  // window is laid out ends at it, so that the windows are taken again for the places they had.
  std::pair<int, int> last_view() const noexcept { return last_view_M; }

private:
  // The places that need windows for the view, with kept_A (the place of the cell holding the
  // keyboard or its editor, none for none) and its neighbours.
  std::vector<std::size_t> places_to_show(int view_top_A, int view_bottom_A,
                                          std::size_t kept_A) const;
  // The place of the cell whose window keeps it (kept_child), none when none.
  std::size_t kept_place() const;
  // The row at height y_A in the column; the first or the last beyond its ends.
  std::size_t row_at(int y_A) const;
  // Windows for the places places_A, which have none, in order: those of free_A first.
  void give_windows(const std::vector<std::size_t>& places_A, std::vector<BlockWx*> free_A);
  // The window of the cell at place_A, made now when it has none.
  BlockWx* window_for(std::size_t place_A);
  void lay_out(wxSizer& column_A) const;

  wxWindow& window_M;
  int flags_M = 0;
  // The cells of the last fill.
  CellRun cells_M;
  // The windows shown, each with its cell's place, in the order of the places.
  std::vector<std::pair<std::size_t, BlockWx*>> shown_M;
  std::pair<int, int> last_view_M{0, 0};
  // The sizer of the last end_fill or follow_view, which holds the column.
  wxSizer* column_M = nullptr;
  // From begin_fill to end_fill: the place of the cell that held the keyboard or its editor as the
  // fill began.
  std::size_t kept_M = none;
  WindowRecycler<BlockWx> recycler_M;
};

// The list's key that event_A presses: Up, Down, Home, End, Page Up or Page Down (the keypad's as
// the others) without a modifier, or Home or End with Ctrl, which go where they go without it; 0
// for anything else.
int list_key_of(const wxKeyEvent& event_A);

// Where the list's key key_A moves the keyboard from the row at place_A of count_A rows, whose tops
// top_of_A gives in order, in a view page_A pixels tall: Up and Down to the row above or below,
// Home and End to the first and the last row, Page Up to the first row that begins within a page
// above and Page Down to the last that begins within a page below (at least the next row each
// way). Nothing for Up on the first row, Down on the last and other keys.
std::optional<std::size_t> list_key_place(int key_A, std::size_t place_A, std::size_t count_A,
                                          int page_A,
                                          const std::function<int(std::size_t)>& top_of_A);

// Sent from a cell's window up to its container when the user presses a list's key on it (the int
// is the key, as list_key_of gives it); a container that moves the keyboard for it handles it.
wxDECLARE_EVENT(list_key_event_type, wxCommandEvent);

// Offers the list's key key_A, pressed on cell_A, to cell_A's container; answers whether the
// container moved the keyboard for it.
bool send_list_key(BlockWx& cell_A, int key_A);

// Sent to the window that holds a container's cells, asking the container to give the keyboard to
// its cell that shows an element (the client data, a shared pointer to the element), made a
// window when it has none and scrolled into view; a container that did so handles it.
wxDECLARE_EVENT(element_keyboard_event_type, wxCommandEvent);

// Asks the container whose cells lie in window_A, as element_keyboard_event_type says, for its
// cell that shows element_A: answers whether the container gave that cell the keyboard.
bool give_keyboard_to_element(wxWindow& window_A,
                              const std::shared_ptr<LVCore::LexicalPiece>& element_A);

// Has the control follow the view (its follow_view) whenever window_A has nothing else to do, and
// move the keyboard for a list's keys pressed on its cells (its move_keyboard), for as long as the
// control lives and has its window: the window may outlive it. A fault that following meets at
// every idle time shows its box once, and is only logged after that.
template <class Control>
void follow_view_when_idle(wxWindow& window_A, const std::weak_ptr<Control>& control_A) {
  window_A.Bind(wxEVT_IDLE, [control_A](wxIdleEvent& event_A) {
    event_A.Skip();
    catch_and_report_once([&] {
      if (const auto control = control_A.lock(); control && control->has_graphic())
        control->follow_view();
    });
  });
  window_A.Bind(list_key_event_type, [control_A](wxCommandEvent& event_A) {
    catch_and_report([&] {
      const auto control = control_A.lock();
      const auto* cell = dynamic_cast<const BlockWx*>(event_A.GetEventObject());
      if (!control || !control->has_graphic() || !cell ||
          !control->move_keyboard(*cell, event_A.GetInt()))
        event_A.Skip();
    });
  });
}

} // namespace LVUserWx
