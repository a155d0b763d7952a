#include "src/UserWx/BlockBodyWx.h"

#include "src/Core/PieceCharacter.h"
#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/app.h>
#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace LVUserWx::Detail {

wxIMPLEMENT_DYNAMIC_CLASS(BlockBodyWx, wxControl);

namespace {

constexpr const char* block_body_wx_unit = "src/UserWx/BlockBodyWx";

// Moves of up to this many pixels (across plus down) after a press are a shaky click, not a drag.
constexpr int drag_threshold = 3;

// The keys with which the toolkit moves the keyboard from window to window.
bool moves_keyboard(int key_code_A) {
  switch (key_code_A) {
  case WXK_TAB:
  case WXK_LEFT:
  case WXK_RIGHT:
  case WXK_UP:
  case WXK_DOWN:
  case WXK_NUMPAD_LEFT:
  case WXK_NUMPAD_RIGHT:
  case WXK_NUMPAD_UP:
  case WXK_NUMPAD_DOWN: return true;
  default: return false;
  }
}

// The cell whose face has the keyboard is scrolled into view.
void show_focused_cell() {
  catch_and_report([] {
    wxWindow* focus = wxWindow::FindFocus();
    auto* cell = focus && dynamic_cast<BlockBodyWx*>(focus)
                     ? dynamic_cast<BlockWx*>(focus->GetParent())
                     : nullptr;
    if (cell && cell->IsShownOnScreen())
      scroll_into_view(*cell);
  });
}

// The face under the pointer; none outside every face.
const BlockBodyWx* face_under_pointer = nullptr;
// The face whose cell's frame is drawn thick: the one under the pointer, or the one that shows
// that face's cell since its container sorted it elsewhere.
const BlockBodyWx* thick_face = nullptr;

// Repaints the cell panel around face_A, which draws the frame.
void repaint_frame(const BlockBodyWx& face_A) {
  if (wxWindow* panel = face_A.GetParent())
    panel->Refresh();
}

wxColour face_colour(int colour_style_A) {
  return wxColour(colour_style_A == 0 ? "#FFFFE0" : "#F0F0C0");
}

// The group of the set-role items, which stand in the order of the element kinds, and that of the
// clipboard's.
constexpr int role_group = 3;
constexpr int clipboard_group = 6;

// The menus of the main frame that hold the cell's commands.
const char* const cell_menu = "ID_CELL_MENU";
const char* const type_menu = "ID_ELEMENT_TYPE_MENU";
const char* const edit_menu = "ID_EDIT_MENU";

} // namespace

std::span<const BlockBodyWx::Command> BlockBodyWx::commands() {
  using Body = BlockBodyWx;
  using Run = void (Body::*)(wxCommandEvent&);
  using Answer = void (Body::*)(wxUpdateUIEvent&);
  // An item of the Cell menu, which the context menu offers too.
  const auto cell_item = [](const char* name_A, const char* label_A, int group_A, Run run_A,
                            Answer answer_A) {
    return Command{.id = XRCID(name_A),
                   .name = name_A,
                   .menu = cell_menu,
                   .label = label_A,
                   .group = group_A,
                   .in_context_menu = true,
                   .editor_serves = false,
                   .run = run_A,
                   .answer = answer_A};
  };
  // The Element Type items, in the order of the kinds they set, and the clipboard's items of the
  // Edit menu: the in-place editor's own controls serve them while they have the keyboard.
  const auto type_item = [](const char* name_A, const char* label_A) {
    return Command{.id = XRCID(name_A),
                   .name = name_A,
                   .menu = type_menu,
                   .label = label_A,
                   .group = role_group,
                   .in_context_menu = false,
                   .editor_serves = true,
                   .run = &Body::on_set_role,
                   .answer = &Body::on_update_set_role};
  };
  const auto clipboard_item = [](const char* name_A, const char* label_A, Run run_A,
                                 Answer answer_A) {
    return Command{.id = XRCID(name_A),
                   .name = name_A,
                   .menu = edit_menu,
                   .label = label_A,
                   .group = clipboard_group,
                   .in_context_menu = false,
                   .editor_serves = true,
                   .run = run_A,
                   .answer = answer_A};
  };
  static const Command list[] = {
      cell_item("ID_EDIT_CELL", "Edit Cell", 0, &Body::on_edit_cell, &Body::on_update_edit_cell),
      cell_item("ID_ADD_BEFORE_CELL_ITEM", "Add Cell Before", 1, &Body::on_add_before,
                &Body::on_update_add_beside),
      cell_item("ID_ADD_AFTER_CELL_ITEM", "Add Cell After", 1, &Body::on_add_after,
                &Body::on_update_add_beside),
      cell_item("ID_ADD_ABOVE_CELL_ITEM", "Add Cell Above", 1, &Body::on_add_cell_above,
                &Body::on_update_add_vertical),
      cell_item("ID_ADD_BELOW_CELL_ITEM", "Add Cell Below", 1, &Body::on_add_cell_below,
                &Body::on_update_add_vertical),
      cell_item("ID_ADD_ABOVE_BOX_ITEM", "Add Box Above", 2, &Body::on_add_box_above,
                &Body::on_update_add_vertical),
      cell_item("ID_ADD_BELOW_BOX_ITEM", "Add Box Below", 2, &Body::on_add_box_below,
                &Body::on_update_add_vertical),
      type_item("ID_SET_UNKNOWN", "Unknown Type"),
      type_item("ID_SET_PREFIX", "Prefix"),
      type_item("ID_SET_BASE", "Base"),
      type_item("ID_SET_VOWEL", "Connecting Vowel"),
      type_item("ID_SET_SUFFIX", "Suffix"),
      cell_item("ID_CHECK_CELL", "Inspect Cell", 4, &Body::on_check_cell,
                &Body::on_update_check_cell),
      cell_item("ID_MERGE_DUPLICATES_ITEM", "Merge Duplicate Elements", 5,
                &Body::on_merge_duplicates, &Body::on_update_merge_duplicates),
      cell_item("ID_CLEAR_CELL_ITEM", "Clear Cell", 5, &Body::on_clear_cell,
                &Body::on_update_clear_cell),
      cell_item("ID_DELETE_CELL_ITEM", "Remove Cell", 5, &Body::on_remove_cell,
                &Body::on_update_remove_cell),
      clipboard_item("wxID_CUT", "Cut", &Body::on_cut, &Body::on_update_cut),
      clipboard_item("wxID_COPY", "Copy", &Body::on_copy, &Body::on_update_copy),
      clipboard_item("wxID_PASTE", "Paste", &Body::on_paste, &Body::on_update_paste),
  };
  return list;
}

const BlockBodyWx::Command* BlockBodyWx::command(int id_A) {
  for (const Command& found : commands())
    if (found.id == id_A)
      return &found;
  return nullptr;
}

namespace {

// The element kind that a set-role item sets: its items stand in the order of the kinds.
LVCore::ElementKind kind_of_role_item(int id_A) {
  int kind = 0;
  for (const BlockBodyWx::Command& command : BlockBodyWx::commands()) {
    if (command.group != role_group)
      continue;
    if (command.id == id_A)
      break;
    ++kind;
  }
  return static_cast<LVCore::ElementKind>(kind);
}

} // namespace

BlockBodyWx::~BlockBodyWx() {
  if (face_under_pointer == this)
    face_under_pointer = nullptr;
  if (thick_face == this)
    thick_face = nullptr;
}

bool BlockBodyWx::Create(wxWindow* parent_A, wxWindowID id_A, const wxPoint& position_A,
                         const wxSize& size_A) {
  if (!wxControl::Create(parent_A, id_A, position_A, size_A, wxBORDER_NONE, wxDefaultValidator,
                         "control"))
    return false;
  SetInitialSize(size_A);
  SetLabel("--blank--");
  return true;
}

bool BlockBodyWx::SetFont(const wxFont& font_A) {
  return set_font_without_style(*this, font_A);
}

void BlockBodyWx::UpdateWindowUI(long flags_A) {
  if (flags_A & wxUPDATE_UI_RECURSE)
    wxControl::UpdateWindowUI(flags_A);
}

void BlockBodyWx::OnInternalIdle() {
  wxControl::OnInternalIdle();
  // A box, a menu or another window that took the pointer in a loop of its own tells no leaving,
  // and the pointer may be far away once the loop ends: only the face it was over looks again.
  if (face_under_pointer == this && !GetScreenRect().Contains(wxGetMousePosition()))
    catch_and_report([this] { pointer_left(); });
}

wxVisualAttributes BlockBodyWx::GetDefaultAttributes() const {
  static const wxVisualAttributes attributes = wxControl::GetDefaultAttributes();
  return attributes;
}

wxSize BlockBodyWx::DoGetBestSize() const {
  // The character's size is the font's; measuring it is dear, and a panel taken again for another
  // cell asks again with the same font.
  if (!measured_font_M.IsOk() || measured_font_M != GetFont()) {
    measured_font_M = GetFont();
    char_size_M = wxSize(GetCharWidth(), GetCharHeight());
  }
  wxSize label_size;
  GetTextExtent(GetLabel(), &label_size.x, &label_size.y);
  return face_size(char_size_M, label_size, wide_M);
}

wxSize BlockBodyWx::face_size(const wxSize& char_size_A, const wxSize& label_size_A, bool wide_A) {
  const int width = std::max((wide_A ? 14 : 7) * char_size_A.x, label_size_A.x);
  const int height = std::max(char_size_A.y, label_size_A.y);
  // A fifth more than the text and a pixel each side, so the label never touches the frame.
  return wxSize(((3 * width + 6) * 4) / 10, ((3 * height + 6) * 4) / 10);
}

void BlockBodyWx::draw(wxDC& dc_A) const {
  const wxSize size = GetClientSize();
  const wxPoint origin = GetClientAreaOrigin();
  const wxColour background = face_colour(colour_style_M);
  dc_A.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
  dc_A.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
  dc_A.DrawRectangle(origin.x, origin.y, size.x, size.y);

  wxFont font = GetFont();
  wxColour text_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  if (text_style_M == 2 || text_style_M == 3) {
    font.SetPointSize(font.GetPointSize() * 12 / 10);
  } else if (text_style_M != 1) {
    // An empty cell shows its hint small and faint, so it never passes for an element.
    font.SetStyle(wxFONTSTYLE_SLANT);
    font.SetPointSize(font.GetPointSize() * 8 / 10);
    text_colour = wxColour(143, 143, 188);
  }
  dc_A.SetFont(font);
  dc_A.SetTextForeground(text_colour);
  dc_A.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Measuring the label lays it out anew; a face drawn again mostly shows the label it showed.
  if (!label_font_M.IsOk() || label_font_M != font || measured_label_M != GetLabel()) {
    dc_A.GetTextExtent(GetLabel(), &label_size_M.x, &label_size_M.y);
    label_font_M = font;
    measured_label_M = GetLabel();
  }
  // A label wider than the face starts at its left edge rather than being cut off there.
  const int x = std::max(0, origin.x + (size.x - label_size_M.x) / 2);
  const int y = std::max(0, origin.y + (size.y - label_size_M.y) / 2);
  dc_A.DrawText(GetLabel(), x, y);
}

BlockControlWx& BlockBodyWx::checked_controller() const {
  LV_REQUIRE_NOT_NULL(block_body_wx_unit, controller_M);
  return *controller_M;
}

void BlockBodyWx::edit_in_place() {
  if (controller_M && controller_M->is_editable())
    controller_M->edit_in_place();
}

bool BlockBodyWx::is_hovered() const noexcept {
  return thick_face == this;
}

const BlockBodyWx* BlockBodyWx::drawn_thick() noexcept {
  return thick_face;
}

void BlockBodyWx::take_thick_frame() {
  send_description(*this, detail_M, status_text_M);
  if (const BlockBodyWx* left = std::exchange(thick_face, this); left && left != this)
    repaint_frame(*left);
  repaint_frame(*this);
}

void BlockBodyWx::on_enter(wxMouseEvent&) {
  catch_and_report([this] { pointer_entered(); });
}

void BlockBodyWx::pointer_entered() {
  face_under_pointer = this;
  take_thick_frame();
}

void BlockBodyWx::on_leave(wxMouseEvent& event_A) {
  catch_and_report([&] {
    if (!event_A.LeftIsDown())
      drag_start_M.armed = false;
    pointer_left();
  });
}

void BlockBodyWx::pointer_left() {
  // The pointer may have reached another face first, which now has the frame and the details.
  if (face_under_pointer != this)
    return;
  face_under_pointer = nullptr;
  // The frame goes, also from the face that its cell went to when its container sorted it anew.
  if (const BlockBodyWx* framed = std::exchange(thick_face, nullptr)) {
    send_description(*this, std::string(), std::string());
    repaint_frame(*framed);
  }
}

void BlockBodyWx::on_set_focus(wxFocusEvent&) {
  catch_and_report([this] {
    if (GetParent())
      GetParent()->Refresh();
  });
}

void BlockBodyWx::on_kill_focus(wxFocusEvent& event_A) {
  catch_and_report([&] {
    if (GetParent())
      GetParent()->Refresh();
    event_A.Skip();
  });
}

void BlockBodyWx::on_left_double_click(wxMouseEvent&) {
  catch_and_report([this] { edit_in_place(); });
}

void BlockBodyWx::on_left_down(wxMouseEvent& event_A) {
  // A press that takes the keyboard from an open in-place editor ends its edit, as a click
  // elsewhere does; the change can rebuild the views under the pointer, putting another element
  // in this window and another cell where the user would let go, or refuse the text in a box. So
  // no drag starts from it: the user drags again over the views as they then stand. The keyboard
  // is still where it was: the toolkit gives it to the face after this handler.
  const EditBlockOverlayWx* editor = cell_editor_around(wxWindow::FindFocus());
  drag_start_M = {!(editor && editor->controller()), event_A.GetX(), event_A.GetY()};
  event_A.Skip();
  // The pointer may have come here while a box or a drag held it, which the toolkit does not tell.
  catch_and_report([this] {
    if (!is_hovered())
      pointer_entered();
  });
}

void BlockBodyWx::on_left_up(wxMouseEvent&) {
  drag_start_M.armed = false;
}

void BlockBodyWx::on_motion(wxMouseEvent& event_A) {
  catch_and_report([&] {
    if (!is_hovered())
      pointer_entered();
    const int moved =
        std::abs(event_A.GetX() - drag_start_M.x) + std::abs(event_A.GetY() - drag_start_M.y);
    if (event_A.LeftIsDown() && drag_start_M.armed && moved > drag_threshold && controller_M)
      controller_M->start_drag();
  });
}

void BlockBodyWx::on_paint(wxPaintEvent&) {
  paint_reporting_once(*this, [this](wxDC& dc_A) {
    if (IsExposed(wxRect(GetClientAreaOrigin(), GetClientSize())))
      draw(dc_A);
  });
}

void BlockBodyWx::on_right_down(wxMouseEvent&) {
  catch_and_report([this] {
    // An open in-place editor keeps the keyboard: the command chosen here ends its edit first,
    // and a text that it refuses stays where the user was typing it.
    if (!cell_editor_around(wxWindow::FindFocus()))
      SetFocus();
    wxMenu menu;
    int group = -1;
    for (const Command& item : commands()) {
      if (!item.in_context_menu)
        continue;
      if (group >= 0 && item.group != group)
        menu.AppendSeparator();
      group = item.group;
      menu.Append(item.id, item.label);
    }
    int chosen = wxID_NONE;
    menu.Bind(wxEVT_MENU, [&chosen](wxCommandEvent& event_B) { chosen = event_B.GetId(); });
    {
      // The menu runs a nested loop, in which a posted rebuild must not destroy this cell.
      const NestedLoopScope scope;
      PopupMenu(&menu);
    }
    // The menu had the pointer, and the toolkit tells no leaving while it has it; the cell also
    // seemed to have the keyboard while the menu showed. It is drawn as things now stand, also
    // where its idle time found the pointer gone while the menu showed.
    if (!GetScreenRect().Contains(wxGetMousePosition()))
      pointer_left();
    if (GetParent())
      GetParent()->Refresh();
    // Given once this handler has returned: the command may rebuild the views, this cell's
    // window among them.
    if (chosen != wxID_NONE)
      CallAfter(&BlockBodyWx::give_command, chosen);
  });
}

void BlockBodyWx::give_command(int id_A) {
  catch_and_report([&] {
    wxCommandEvent command(wxEVT_MENU, id_A);
    command.SetEventObject(this);
    // Outside the main frame nothing handles it. The frame may rebuild this window's container:
    // nothing here touches the window after the frame has had the command.
    wxWindow* frame = wxGetTopLevelParent(this);
    if (frame && frame != this && frame->GetEventHandler()->ProcessEvent(command))
      return;
    on_command(command);
  });
}

void BlockBodyWx::on_command(wxCommandEvent& event_A) {
  if (const Command* found = command(event_A.GetId()))
    (this->*found->run)(event_A);
  else
    event_A.Skip();
}

void BlockBodyWx::on_update_command(wxUpdateUIEvent& event_A) {
  if (const Command* found = command(event_A.GetId()))
    (this->*found->answer)(event_A);
  else
    event_A.Skip();
}

void BlockBodyWx::on_key_down(wxKeyEvent& event_A) {
  // Tab and Shift+Tab go from cell to cell in their container's order; past the row's end the
  // toolkit takes the keyboard on to the next control.
  auto* cell = dynamic_cast<BlockWx*>(GetParent());
  if (event_A.GetKeyCode() == WXK_TAB && !event_A.ControlDown() && !event_A.AltDown() && cell &&
      cell->focus_next_cell(!event_A.ShiftDown()))
    return;
  // Up, Down, Home, End, Page Up and Page Down move the keyboard in a long container as in a list,
  // rather than scroll it away from the cell that has the keyboard.
  catch_and_report([&] {
    if (const int key = list_key_of(event_A); cell && key != 0 && send_list_key(*cell, key))
      return;
    event_A.Skip();
    // Where the container does not move the keyboard, the toolkit does, after this handler; the
    // cell that then has it must show.
    if (moves_keyboard(event_A.GetKeyCode()))
      wxTheApp->CallAfter(&show_focused_cell);
  });
}

void BlockBodyWx::on_key_up(wxKeyEvent& event_A) {
  catch_and_report([&] {
    if (event_A.GetKeyCode() == WXK_SPACE)
      edit_in_place();
    else
      event_A.Skip();
  });
}

// Clipboard failures are the user's everyday business (another program holding the clipboard),
// so they go to the message log, never to a box.

void BlockBodyWx::on_cut(wxCommandEvent&) {
  catch_and_report([this] {
    if (controller_M && controller_M->is_editable() && !controller_M->cut_to_clipboard())
      log_failure("Couldn't cut to clipboard.");
  });
}

void BlockBodyWx::on_update_cut(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] {
    event_A.Enable(controller_M && controller_M->is_editable() && controller_M->can_clear());
  });
}

void BlockBodyWx::on_copy(wxCommandEvent&) {
  catch_and_report([this] {
    if (!controller_M || !controller_M->copy_to_clipboard())
      log_failure("Couldn't copy to clipboard.");
  });
}

void BlockBodyWx::on_update_copy(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_clear()); });
}

void BlockBodyWx::on_paste(wxCommandEvent&) {
  catch_and_report([this] {
    if (controller_M && controller_M->is_editable() && !controller_M->paste_from_clipboard())
      log_failure("Couldn't paste from clipboard.");
  });
}

void BlockBodyWx::on_update_paste(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_paste()); });
}

void BlockBodyWx::on_edit_cell(wxCommandEvent&) {
  catch_and_report([this] {
    if (controller_M)
      controller_M->edit_cell();
    // The dialog took the focus; the cell gets it back so that the menus still reach it.
    SetFocus();
  });
}

void BlockBodyWx::on_update_edit_cell(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->is_editable()); });
}

void BlockBodyWx::on_add_before(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_cell_before(); });
}

void BlockBodyWx::on_add_after(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_cell_after(); });
}

// The update-UI handlers run at every idle time: without a control they disable their item
// rather than raise, which would show a box at every idle.
void BlockBodyWx::on_update_add_beside(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_add_beside()); });
}

void BlockBodyWx::on_add_cell_above(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_cell_above(); });
}

void BlockBodyWx::on_add_cell_below(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_cell_below(); });
}

void BlockBodyWx::on_add_box_above(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_box_above(); });
}

void BlockBodyWx::on_add_box_below(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().add_box_below(); });
}

void BlockBodyWx::on_update_add_vertical(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_add_vertical()); });
}

void BlockBodyWx::on_check_cell(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().check_cell(); });
}

void BlockBodyWx::on_update_check_cell(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_check()); });
}

void BlockBodyWx::on_merge_duplicates(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().merge_duplicates(); });
}

void BlockBodyWx::on_update_merge_duplicates(wxUpdateUIEvent& event_A) {
  catch_and_report_once(
      [&] { event_A.Enable(controller_M && controller_M->can_merge_duplicates()); });
}

void BlockBodyWx::on_clear_cell(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().clear_cell(); });
}

void BlockBodyWx::on_update_clear_cell(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_clear()); });
}

void BlockBodyWx::on_remove_cell(wxCommandEvent&) {
  catch_and_report([this] { checked_controller().remove_cell(); });
}

void BlockBodyWx::on_update_remove_cell(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] { event_A.Enable(controller_M && controller_M->can_remove()); });
}

void BlockBodyWx::on_set_role(wxCommandEvent& event_A) {
  catch_and_report([&] {
    BlockControlWx& controller = checked_controller();
    controller.set_role(kind_of_role_item(event_A.GetId()), controller.shares_edits());
  });
}

void BlockBodyWx::on_update_set_role(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] {
    event_A.Enable(controller_M && controller_M->can_set_role());
    event_A.Check(controller_M &&
                  controller_M->element_kind() == kind_of_role_item(event_A.GetId()));
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(BlockBodyWx, wxControl)
  EVT_ENTER_WINDOW(BlockBodyWx::on_enter)
  EVT_SET_FOCUS(BlockBodyWx::on_set_focus)
  EVT_KILL_FOCUS(BlockBodyWx::on_kill_focus)
  EVT_LEAVE_WINDOW(BlockBodyWx::on_leave)
  EVT_LEFT_DCLICK(BlockBodyWx::on_left_double_click)
  EVT_LEFT_DOWN(BlockBodyWx::on_left_down)
  EVT_LEFT_UP(BlockBodyWx::on_left_up)
  EVT_MOTION(BlockBodyWx::on_motion)
  EVT_PAINT(BlockBodyWx::on_paint)
  EVT_RIGHT_DOWN(BlockBodyWx::on_right_down)
  EVT_KEY_DOWN(BlockBodyWx::on_key_down)
  EVT_KEY_UP(BlockBodyWx::on_key_up)
  // The cell's commands, one list for the face, its context menu and the main frame's menus.
  EVT_MENU(wxID_ANY, BlockBodyWx::on_command)
  EVT_UPDATE_UI(wxID_ANY, BlockBodyWx::on_update_command)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx::Detail
