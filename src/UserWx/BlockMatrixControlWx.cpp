#include "src/UserWx/BlockMatrixControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/InheritedFontWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace LVUserWx {

namespace Detail {

// A framed box of the matrix, its cells in the inner column of its horizontal sizer.
//
// The matrix gives each box of a side the room its cells were measured to need. A cell edited in
// place needs more, and growing the box within its side would move every box of the side, or make
// every row of a side of tens of thousands as tall; so the box of an edited cell stands over its
// neighbours instead, as large as its column needs, inside the matrix panel. It grows toward the
// pivot, over its parent's box and the pivot's, and its column stays in the middle of its height.
// The pivot's own box widens within the matrix, whose sizer lays it out by its best size.
//
// Whatever the order the boxes' windows were made or handed out in, a box that stands over its
// neighbours is drawn over them all, so no neighbour, parent or the pivot covers the editor. For
// that each box draws its frame itself: the toolkit draws a native border from the parent, over
// every child. Its other cells, and its frame, stay where they stood in its place, and the edited
// cell is drawn over them: the neighbours show through the rest of its room.
class MatrixBoxWx : public InheritedFontWx<wxPanel> {
public:
  // The width of the frame drawn round the box.
  static constexpr int frame_line = 1;

  MatrixBoxWx() : cells_M(*this) { Bind(wxEVT_PAINT, &MatrixBoxWx::on_paint, this); }

  CellColumnWindows& cells() noexcept { return cells_M; }
  wxSizer& column() const { return *GetSizer()->GetItem(std::size_t(0))->GetSizer(); }
  // Kept for a later box: hidden, with its cells' windows parked.
  void park() {
    cells_M.park_all();
    Hide();
  }
  // For a box of the left side, which grows to the right; a box of the right side grows to the
  // left.
  void set_left_side(bool left_A) noexcept { left_side_M = left_A; }

  bool Layout() override {
    const bool laid_out = InheritedFontWx<wxPanel>::Layout();
    keep_cells_in_slot();
    return laid_out;
  }

protected:
  void DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) override {
    // Only the matrix's layout gives the box its slot, always with a size. A move alone keeps the
    // slot: drawing the box over its neighbours puts it back where it stood with one, and the box
    // would otherwise take all the room it stands over for its slot, and frame that.
    if (slot_M && width_A == wxDefaultCoord && height_A == wxDefaultCoord &&
        (flags_A & wxSIZE_AUTO) == 0) {
      InheritedFontWx<wxPanel>::DoSetSize(x_A, y_A, width_A, height_A, flags_A);
      return;
    }
    const wxRect slot(x_A, y_A, width_A, height_A);
    const wxRect rect = stands_over(slot);
    // Kept before the size changes: the new size lays the box out.
    slot_M = rect != slot ? std::optional(slot) : std::nullopt;
    InheritedFontWx<wxPanel>::DoSetSize(rect.x, rect.y, rect.width, rect.height, flags_A);
    if (slot_M)
      keep_over_neighbours();
  }

private:
  // Once the events of the moment are handled, the box, standing over its neighbours, is drawn
  // over them. Not at once: it is taken out of the panel and put back, which must not happen
  // within a layout or a handler of the editor's.
  void keep_over_neighbours() {
    if (over_neighbours_pending_M)
      return;
    over_neighbours_pending_M = true;
    CallAfter([this] {
      over_neighbours_pending_M = false;
      if (holds_open_editor(*this))
        catch_and_report([this] {
          draw_over_siblings(*this);
          if (BlockWx* edited = edited_cell())
            draw_over_siblings(*edited);
        });
    });
  }

  BlockWx* edited_cell() const {
    for (wxWindow* child : GetChildren())
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->IsShown() && cell->is_editing())
        return cell;
    return nullptr;
  }

  // The slot of a box that stands over its neighbours, in the box's own coordinates.
  wxRect slot_inside() const {
    return wxRect(slot_M->GetPosition() - GetPosition(), slot_M->GetSize());
  }

  // Standing over its neighbours, the box keeps its other cells where they stood in its slot: only
  // the editor is drawn over the neighbours, which show through the rest of the box's room.
  void keep_cells_in_slot() {
    BlockWx* edited = slot_M ? edited_cell() : nullptr;
    if (!edited)
      return;
    const wxRect slot = slot_inside();
    const wxSizer& column = this->column();
    // Where the column stands in the slot, as tall as its rows were measured, and where it stands
    // now, taller by the editor.
    const int measured = cells_M.height();
    const wxPoint now = column.GetPosition();
    const wxSize now_size = column.GetSize();
    const wxPoint was(slot.x + frame_line,
                      slot.y + frame_line + (slot.height - 2 * frame_line - measured) / 2);
    const int was_width = slot.width - 2 * frame_line;
    const int taller = now_size.y - measured;
    for (wxWindow* child : GetChildren()) {
      auto* cell = dynamic_cast<BlockWx*>(child);
      if (!cell || cell == edited || !cell->IsShown())
        continue;
      const wxPoint at = cell->GetPosition();
      const int x =
          left_side_M ? at.x + (was.x + was_width) - (now.x + now_size.x) : at.x + was.x - now.x;
      const int y = was.y + at.y - now.y - (at.y > edited->GetPosition().y ? taller : 0);
      cell->Move(x, y);
    }
  }

  void on_paint(wxPaintEvent&) {
    paint_reporting_once(*this, [this](wxDC& dc_A) {
      dc_A.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), frame_line));
      dc_A.SetBrush(*wxTRANSPARENT_BRUSH);
      dc_A.DrawRectangle(slot_M ? slot_inside() : wxRect(GetClientSize()));
    });
  }

  // The place of the box given the slot slot_A: the slot itself, unless a cell is edited in it.
  wxRect stands_over(const wxRect& slot_A) const {
    if (slot_A.x == wxDefaultCoord || slot_A.y == wxDefaultCoord || slot_A.width < 0 ||
        slot_A.height < 0 || !GetSizer() || !GetParent() || !holds_open_editor(*this))
      return slot_A;
    const wxSize needed = ClientToWindowSize(GetSizer()->GetMinSize());
    wxRect rect = slot_A;
    if (const int wider = needed.x - rect.width; wider > 0) {
      rect.width = needed.x;
      if (!left_side_M)
        rect.x -= wider;
    }
    if (const int taller = needed.y - rect.height; taller > 0) {
      rect.height = needed.y;
      rect.y -= taller / 2;
    }
    const wxSize room = GetParent()->GetClientSize();
    rect.x = std::max(0, std::min(rect.x, room.x - rect.width));
    rect.y = std::max(0, std::min(rect.y, room.y - rect.height));
    return rect;
  }

  CellColumnWindows cells_M;
  bool left_side_M = false;
  bool over_neighbours_pending_M = false;
  // While the box stands over its neighbours: the place the matrix gives it.
  std::optional<wxRect> slot_M;
};

// A box of one side as the fill leaves it, with or without a window.
struct MatrixBox {
  static constexpr std::size_t none = std::size_t(-1);

  // The box in whose column of children this box's row stands; none for the side's own rows.
  std::size_t parent = none;
  // Its cells among the side's.
  std::size_t first_cell = 0;
  std::size_t cell_count = 0;
  // Its column of cells, measured: as wide as the widest cell, as tall as all of them.
  wxSize cells_size;
  // Least sizes of its column of children's rows and of its own row (the box beside that
  // column); the number of children.
  wxSize children_least;
  wxSize row_least;
  std::size_t children = 0;
  // Where it lies in the matrix panel.
  wxRect rect;
  // While the rows of its children are laid out: the top of the next one, and the height left
  // for it and those after it.
  int next_top = 0;
  int height_left = 0;
  std::size_t rows_left = 0;
  MatrixBoxWx* window = nullptr;
};

// One side of the matrix: its rows one under another, each a box and the column of its children's
// rows beyond it (farther from the pivot). Laid out as nested box sizers of proportion 1 lay them
// out: a column is as tall as its tallest row for each of its rows, and shares its height among
// them equally (the remainder going to the last rows), the box of a row takes the width its
// children leave. It does so in one pass over the boxes and without a window for each, so that a
// side of tens of thousands of boxes costs no more than their number; the boxes that have windows
// are put where they lie.
class MatrixSideSizer : public wxSizer {
public:
  MatrixSideSizer(bool left_A, wxSize frame_A) : left_M(left_A), frame_M(frame_A) {}

  // A box for each node of trees_A, its cells measured in the font of window_A with border_A
  // around each.
  void fill(const LVUserLogic::BlockMatrixControl::Cells::Side& trees_A, const wxWindow& window_A,
            int border_A);

  // The boxes in the order of the fill (each before its children), their cells in the same order.
  std::vector<MatrixBox> boxes;
  const std::shared_ptr<CellRows> rows = std::make_shared<CellRows>();

  int cell_flags() const noexcept { return wxALL | (left_M ? wxALIGN_RIGHT : wxALIGN_LEFT); }
  // How many times the side was laid out.
  std::uint64_t layouts() const noexcept { return layouts_M; }

  wxSize CalcMin() override;
  void RepositionChildren(const wxSize& min_size_A) override;
  // It holds no items, yet it takes its room: the toolkit leaves a sizer without shown items
  // out of its parent's layout.
  bool AreAnyItemsShown() const override { return true; }

private:
  bool left_M;
  // The sunken border of a box.
  wxSize frame_M;
  std::size_t rows_M = 0;
  std::uint64_t layouts_M = 0;
};

namespace {

// Far beyond any screen, and within what sizes can hold: a column of many tall rows is not
// allowed to overflow.
constexpr std::int64_t longest = std::int64_t(1) << 29;

int bounded(std::int64_t length_A) {
  return static_cast<int>(std::clamp<std::int64_t>(length_A, 0, longest));
}

} // namespace

void MatrixSideSizer::fill(const LVUserLogic::BlockMatrixControl::Cells::Side& trees_A,
                           const wxWindow& window_A, int border_A) {
  // The boxes that are open, innermost last.
  std::vector<std::size_t> open;
  LVCommon::walk_forest(
      trees_A,
      [&](const auto& tree_A) {
        MatrixBox& box = boxes.emplace_back();
        box.parent = open.empty() ? MatrixBox::none : open.back();
        box.first_cell = rows->size();
        box.cell_count = tree_A.value.size();
        for (const auto& cell : tree_A.value)
          rows->add(cell);
        open.push_back(boxes.size() - 1);
      },
      [&](const auto&) { open.pop_back(); });
  // The cells are measured all at once, which the measure does in batches.
  rows->measure(window_A, border_A);
  for (MatrixBox& box : boxes)
    box.cells_size = rows->size_of(box.first_cell, box.cell_count);
}

wxSize MatrixSideSizer::CalcMin() {
  for (MatrixBox& box : boxes) {
    box.children_least = wxSize(0, 0);
    box.children = 0;
  }
  // Children come after their parent: from the last box back, every box's children are done
  // before it. Until then children_least.y holds the tallest child's row.
  wxSize side(0, 0);
  rows_M = 0;
  for (std::size_t place = boxes.size(); place-- > 0;) {
    MatrixBox& box = boxes[place];
    box.children_least.y = bounded(std::int64_t(box.children) * box.children_least.y);
    const wxSize box_least = box.cells_size + frame_M;
    box.row_least = wxSize(bounded(std::int64_t(box.children_least.x) + box_least.x),
                           std::max(box.children_least.y, box_least.y));
    wxSize& column = box.parent == MatrixBox::none ? side : boxes[box.parent].children_least;
    column.IncTo(box.row_least);
    ++(box.parent == MatrixBox::none ? rows_M : boxes[box.parent].children);
  }
  return wxSize(side.x, bounded(std::int64_t(rows_M) * side.y));
}

void MatrixSideSizer::RepositionChildren(const wxSize&) {
  ++layouts_M;
  int side_top = m_position.y;
  int side_height_left = m_size.y;
  std::size_t side_rows = rows_M;
  for (MatrixBox& box : boxes) {
    int row_x = m_position.x;
    int row_width = m_size.x;
    int* top = &side_top;
    int* height_left = &side_height_left;
    std::size_t* rows_left = &side_rows;
    if (box.parent != MatrixBox::none) {
      MatrixBox& parent = boxes[box.parent];
      row_width = parent.children_least.x;
      row_x = left_M ? parent.rect.x - row_width : parent.rect.GetRight() + 1;
      top = &parent.next_top;
      height_left = &parent.height_left;
      rows_left = &parent.rows_left;
    }
    const int height = *rows_left == 0 ? 0 : *height_left / static_cast<int>(*rows_left);
    *height_left -= height;
    --*rows_left;
    const int children_width = box.children_least.x;
    box.rect = wxRect(left_M ? row_x + children_width : row_x, *top,
                      std::max(0, row_width - children_width), height);
    *top += height;
    box.next_top = box.rect.y;
    box.height_left = height;
    box.rows_left = box.children;
    if (box.window)
      box.window->SetSize(box.rect, wxSIZE_FORCE_EVENT);
  }
}

} // namespace Detail

namespace {

constexpr const char* block_matrix_control_wx_unit = "src/UserWx/BlockMatrixControlWx";
// Around each cell, within its row.
constexpr int matrix_cell_border = 4;
constexpr int view_block = BlockMatrixControlWx::view_block;

int block_below(int length_A) {
  return (length_A >= 0 ? length_A : length_A - view_block + 1) / view_block * view_block;
}

// The view grown to whole blocks, with one more block on each side.
wxRect region_around(const wxRect& view_A) {
  const int left = block_below(view_A.x) - view_block;
  const int top = block_below(view_A.y) - view_block;
  return wxRect(left, top,
                block_below(view_A.x + std::max(0, view_A.width)) + 2 * view_block - left,
                block_below(view_A.y + std::max(0, view_A.height)) + 2 * view_block - top);
}

} // namespace

BlockMatrixControlWx::BlockMatrixControlWx(const std::shared_ptr<LVUserLogic::BlockMatrix>& model_A,
                                           wxPanel* panel_A)
    : BlockMatrixControl(model_A), ControlWxOf(panel_A),
      recycler_M(graphic(), most_parked_boxes, [this] { return make_box(); }) {
  LV_REQUIRE_NOT_NULL(block_matrix_control_wx_unit, graphic().GetSizer());
}

BlockMatrixControlWx::~BlockMatrixControlWx() = default;

void BlockMatrixControlWx::update() {
  if (!watching_view_M) {
    watching_view_M = true;
    follow_view_when_idle(graphic(), weak_from_this());
  }
  rebuild_outside_nested_loops(weak_from_this(), [](BlockMatrixControlWx& control_A) {
    control_A.BlockMatrixControl::update();
  });
}

Detail::MatrixBoxWx* BlockMatrixControlWx::make_box() {
  auto* box = new Detail::MatrixBoxWx;
  box->Create(&graphic(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(new CellColumnSizerWx, 1, wxALIGN_CENTER_VERTICAL | wxALL,
             Detail::MatrixBoxWx::frame_line);
  box->SetSizer(outer);
  return box;
}

Detail::MatrixBoxWx* BlockMatrixControlWx::kept_box() const {
  auto* box = dynamic_cast<Detail::MatrixBoxWx*>(kept_child(graphic()));
  return box == pivot_box_M ? nullptr : box;
}

void BlockMatrixControlWx::follow_view() {
  auto* scroller = graphic().GetParent();
  if (!scroller || is_in_nested_loop())
    return;
  // The scrolled window's view, in the panel's coordinates.
  const wxRect view(-graphic().GetPosition(), scroller->GetClientSize());
  // After a fill, the windows go back to the boxes in the places they had first: a cell that
  // stayed keeps its window, and is not bound to a second one while another still shows it.
  if (!placed_M && !placed_region_M.IsEmpty())
    place_boxes(placed_region_M, view);
  place_boxes(region_around(view), view);
  for (wxWindow* child : children_in_service(graphic()))
    if (auto* box = dynamic_cast<Detail::MatrixBoxWx*>(child)) {
      // From the top of the box's column.
      const int top = view.y - (box->GetPosition().y + box->column().GetPosition().y);
      if (box->cells().follow_view(box->column(), top, top + std::max(0, view.height)))
        box->Layout();
    }
}

bool BlockMatrixControlWx::move_keyboard(const BlockWx& cell_A, int key_A) {
  auto* box = dynamic_cast<Detail::MatrixBoxWx*>(cell_A.GetParent());
  const wxWindow* scroller = graphic().GetParent();
  if (!box || !scroller)
    return false;
  const int page = std::max(0, scroller->GetClientSize().y);
  // A long box is walked as a list, and Up and Down go on beyond its ends.
  const bool vertical = key_A == WXK_UP || key_A == WXK_DOWN;
  if ((vertical || box->cells().size() > 1 || box == pivot_box_M) &&
      box->cells().move_keyboard(cell_A, key_A, page))
    return true;
  // A box of one cell is walked with its column of boxes as a list.
  const std::optional<BoxPlace> place = place_of(*box);
  return place && move_through_column(*place, key_A, page);
}

std::optional<BlockMatrixControlWx::BoxPlace>
BlockMatrixControlWx::place_of(const Detail::MatrixBoxWx& box_A) const {
  for (unsigned side = 0; side < 2; ++side)
    for (std::size_t place = 0; sides_M[side] && place < sides_M[side]->boxes.size(); ++place)
      if (sides_M[side]->boxes[place].window == &box_A)
        return BoxPlace{side, place};
  return std::nullopt;
}

Detail::MatrixBox& BlockMatrixControlWx::box_at(const BoxPlace& place_A) const {
  return sides_M[place_A.side]->boxes[place_A.place];
}

bool BlockMatrixControlWx::move_through_column(const BoxPlace& place_A, int key_A, int page_A) {
  // The boxes of the column the box stands in, one under another: the side's own rows, or the
  // children of one box.
  const std::vector<Detail::MatrixBox>& boxes = sides_M[place_A.side]->boxes;
  const std::size_t parent = boxes[place_A.place].parent;
  std::vector<std::size_t> column;
  std::size_t here = 0;
  for (std::size_t k = 0; k < boxes.size(); ++k)
    if (boxes[k].parent == parent && boxes[k].cell_count > 0) {
      if (k == place_A.place)
        here = column.size();
      column.push_back(k);
    }
  const std::optional<std::size_t> to =
      list_key_place(key_A, here, column.size(), page_A,
                     [&](std::size_t row_A) { return boxes[column[row_A]].rect.y; });
  if (!to)
    return false;
  // The keyboard comes into a box from the side it travels from.
  const bool from_below = key_A == WXK_UP || key_A == WXK_PAGEUP || key_A == WXK_END;
  Detail::MatrixBox& target = box_at({place_A.side, column[*to]});
  if (!target.window) {
    // The view goes to the box first; the boxes near it take their windows.
    scroll_rect_into_view(graphic(), target.rect);
    follow_view();
  }
  return target.window &&
         target.window->cells().give_keyboard(from_below ? target.cell_count - 1 : 0);
}

void BlockMatrixControlWx::place_boxes(const wxRect& region_A, const wxRect& view_A) {
  if (!sides_M[0] || !sides_M[1])
    return;
  const std::uint64_t layouts[2] = {sides_M[0]->layouts(), sides_M[1]->layouts()};
  if (placed_M && region_A == placed_region_M && layouts[0] == placed_layouts_M[0] &&
      layouts[1] == placed_layouts_M[1])
    return;
  // Right after a fill the boxes' windows are taken again for the rows of their last view, which
  // are the cells they showed when the same cells come back.
  const bool after_fill = !placed_M;
  placed_M = true;
  placed_region_M = region_A;
  placed_layouts_M[0] = layouts[0];
  placed_layouts_M[1] = layouts[1];

  // The box that keeps its window: after a fill, the box in the kept window's place; else the one
  // holding the keyboard or an in-place editor now.
  Detail::MatrixBoxWx* kept_window = std::exchange(kept_window_M, nullptr);
  std::optional<BoxPlace> kept;
  if (kept_window) {
    if (const std::size_t count = sides_M[kept_place_M.side]->boxes.size(); count > 0)
      kept = BoxPlace{kept_place_M.side, std::min(kept_place_M.place, count - 1)};
  } else if (const Detail::MatrixBoxWx* box = kept_box()) {
    kept = place_of(*box);
  }
  for (const BoxPlace& place : give_box_windows(wanted_boxes(region_A, kept), kept_window, kept))
    show_box(place, after_fill, view_A);

  // The window tree keeps the order of the fill: the keyboard goes from box to box in it.
  std::vector<wxWindow*> order;
  if (pivot_box_M)
    order.push_back(pivot_box_M);
  for (const Detail::MatrixSideSizer* sizer : sides_M)
    for (const Detail::MatrixBox& box : sizer->boxes)
      if (box.window)
        order.push_back(box.window);
  keep_tab_order(graphic(), order);
}

std::vector<BlockMatrixControlWx::BoxPlace>
BlockMatrixControlWx::wanted_boxes(const wxRect& region_A,
                                   const std::optional<BoxPlace>& kept_A) const {
  const std::size_t count = sides_M[0]->boxes.size() + sides_M[1]->boxes.size();
  std::vector<BoxPlace> wanted;
  for (unsigned side = 0; side < 2; ++side) {
    const std::vector<Detail::MatrixBox>& boxes = sides_M[side]->boxes;
    std::vector<std::size_t> places;
    for (std::size_t place = 0; place < boxes.size(); ++place)
      if (count <= all_boxes_shown || boxes[place].rect.Intersects(region_A))
        places.push_back(place);
    // The boxes beside the kept one keep theirs too, so that the keyboard goes from it to them.
    if (kept_A && kept_A->side == side)
      add_kept_places(places, kept_A->place, boxes.size());
    for (const std::size_t place : places)
      wanted.push_back({side, place});
  }
  return wanted;
}

std::vector<BlockMatrixControlWx::BoxPlace>
BlockMatrixControlWx::give_box_windows(const std::vector<BoxPlace>& wanted_A,
                                       Detail::MatrixBoxWx* kept_window_A,
                                       const std::optional<BoxPlace>& kept_A) {
  // The windows of boxes that went away from the view are taken by those that came near it; after
  // a fill, those of the last fill, in their order.
  std::vector<Detail::MatrixBoxWx*> free = std::exchange(spare_boxes_M, {});
  auto next_wanted = wanted_A.begin();
  for (unsigned side = 0; side < 2; ++side)
    for (std::size_t place = 0; place < sides_M[side]->boxes.size(); ++place) {
      const bool wanted =
          next_wanted != wanted_A.end() && next_wanted->side == side && next_wanted->place == place;
      next_wanted += wanted;
      if (Detail::MatrixBox& box = sides_M[side]->boxes[place]; box.window && !wanted)
        free.push_back(std::exchange(box.window, nullptr));
    }
  std::vector<BoxPlace> taking;
  std::size_t kept_place = WindowRecycler<Detail::MatrixBoxWx>::none;
  for (const BoxPlace& place : wanted_A)
    if (!box_at(place).window) {
      if (kept_A && kept_A->side == place.side && kept_A->place == place.place)
        kept_place = taking.size();
      taking.push_back(place);
    }
  const std::vector<Detail::MatrixBoxWx*> windows = recycler_M.give(
      std::move(free), taking.size(),
      [&](std::size_t k_A) {
        const Detail::MatrixBox& box = box_at(taking[k_A]);
        return sides_M[taking[k_A].side]->rows->cells(box.first_cell, box.cell_count);
      },
      kept_window_A, kept_place);
  for (std::size_t k = 0; k < taking.size(); ++k)
    box_at(taking[k]).window = windows[k];
  return taking;
}

void BlockMatrixControlWx::show_box(const BoxPlace& place_A, bool after_fill_A,
                                    const wxRect& view_A) {
  const Detail::MatrixSideSizer& side = *sides_M[place_A.side];
  const Detail::MatrixBox& box = side.boxes[place_A.place];
  box.window->set_left_side(place_A.side == 0);
  CellColumnWindows& cells = box.window->cells();
  cells.begin_fill(side.cell_flags());
  // The column stands in the middle of the box's height.
  const int column_top = box.rect.y + (box.rect.height - box.cells_size.y) / 2;
  const auto [top, bottom] =
      after_fill_A
          ? cells.last_view()
          : std::pair(view_A.y - column_top, view_A.y + std::max(0, view_A.height) - column_top);
  cells.end_fill(CellRun(side.rows, box.first_cell, box.cell_count), box.window->column(), top,
                 bottom);
  box.window->SetSize(box.rect, wxSIZE_FORCE_EVENT);
}

void BlockMatrixControlWx::show_matrix(const Cells& cells_A) {
  wxSizer* matrix = graphic().GetSizer();
  if (!pivot_box_M)
    pivot_box_M = make_box();
  const wxSize frame(2 * Detail::MatrixBoxWx::frame_line, 2 * Detail::MatrixBoxWx::frame_line);
  sides_M[0] = new Detail::MatrixSideSizer(true, frame);
  sides_M[1] = new Detail::MatrixSideSizer(false, frame);
  matrix->Add(sides_M[0], 0, wxEXPAND, 0);
  matrix->Add(pivot_box_M, 1, wxEXPAND, 0);
  matrix->Add(sides_M[1], 0, wxEXPAND, 0);
  const auto pivot = std::make_shared<CellRows>();
  pivot->add(cells_A.pivot);
  pivot->measure(graphic(), matrix_cell_border);
  CellColumnWindows& cells = pivot_box_M->cells();
  cells.begin_fill(wxALL | wxALIGN_CENTER_HORIZONTAL);
  const auto [top, bottom] = cells.last_view();
  cells.end_fill(CellRun(pivot), pivot_box_M->column(), top, bottom);
  for (unsigned side = 0; side < 2; ++side)
    sides_M[side]->fill(cells_A.side(side), graphic(), matrix_cell_border);
}

void BlockMatrixControlWx::relayout() {
  auto* scroller = dynamic_cast<wxScrolledWindow*>(graphic().GetParent());
  LV_REQUIRE_NOT_NULL(block_matrix_control_wx_unit, scroller);
  // Fitting the scrolled window to the matrix lays the matrix out, and the toolkit's layout sends
  // the pivot's box a size event whether or not its size changed, so the whole matrix is laid out
  // in this one pass. The matrix's sides were made anew: its best size is measured again.
  graphic().InvalidateBestSize();
  scroller->FitInside();
  scroller->SetScrollRate(10, 10);
  if (sides_M[0] && sides_M[0]->layouts() == 0)
    graphic().Layout();
  // The boxes near the view take their windows now, before anything is painted.
  follow_view();
}

void BlockMatrixControlWx::clear() {
  // The box windows wait to be taken again in their order, and the kept window goes to the box
  // that takes its box's place.
  spare_boxes_M.clear();
  for (wxWindow* child : children_in_service(graphic()))
    if (auto* box = dynamic_cast<Detail::MatrixBoxWx*>(child); box && box != pivot_box_M)
      spare_boxes_M.push_back(box);
  kept_window_M = kept_box();
  if (const std::optional<BoxPlace> kept = kept_window_M ? place_of(*kept_window_M) : std::nullopt)
    kept_place_M = *kept;
  else
    kept_window_M = nullptr;
  // The sides of the last fill go, so that fills do not pile sizers up in the matrix.
  graphic().GetSizer()->Clear(false);
  sides_M[0] = sides_M[1] = nullptr;
  placed_M = false;
}

} // namespace LVUserWx
