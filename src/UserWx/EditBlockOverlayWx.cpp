#include "src/UserWx/EditBlockOverlayWx.h"

#include "src/Core/PieceCharacter.h"
#include "src/Exception/LocatedError.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(EditBlockOverlayWx, wxPanel);

namespace LVUserWx {
wxDEFINE_EVENT(editor_resized_event_type, wxCommandEvent);

EditBlockOverlayWx* cell_editor_around(wxWindow* window_A) {
  for (wxWindow* part = window_A; part && !part->IsTopLevel(); part = part->GetParent())
    if (auto* editor = dynamic_cast<EditBlockOverlayWx*>(part))
      return editor;
  return nullptr;
}
} // namespace LVUserWx

namespace {

constexpr const char* edit_block_overlay_wx_unit = "src/UserWx/EditBlockOverlayWx";
// Element kinds 0 (unknown) to 4 (suffix): a final silent e is never made in place.
constexpr int last_role = 4;
// The spelling field has room for a typical spelling, in average letters, however short the one
// being edited.
constexpr int least_letters = 12;

// The window whose visible area bounds the editor: the nearest scrolled window around it, else the
// outermost window below the top-level one (a page of the frame).
wxWindow* pane_of(wxWindow& window_A) {
  if (wxWindow* parent = window_A.GetParent())
    if (wxWindow* scrolled = LVUserWx::nearest_scrolled(*parent))
      return scrolled;
  wxWindow* pane = &window_A;
  while (pane->GetParent() && !pane->GetParent()->IsTopLevel())
    pane = pane->GetParent();
  return pane;
}

// The borders left and right of window_A in sizer_A, of its own item and of every item of a nested
// sizer around it; -1 when window_A is not in sizer_A.
int side_borders_around(const wxSizer& sizer_A, const wxWindow& window_A) {
  for (const wxSizerItem* item : sizer_A.GetChildren()) {
    int inside = -1;
    if (item->GetWindow() == &window_A)
      inside = 0;
    else if (const wxSizer* nested = item->GetSizer())
      inside = side_borders_around(*nested, window_A);
    if (inside >= 0)
      return inside + (item->GetFlag() & wxLEFT ? item->GetBorder() : 0) +
             (item->GetFlag() & wxRIGHT ? item->GetBorder() : 0);
  }
  return -1;
}

// How far window_A's left edge lies past the step of pane_A's view at or before it, when window_A
// lies directly in the pane's content (a cell of the word sum's row), where its left edge stays
// whatever its width: the view moves in whole steps, so it shows window_A whole only from that
// step on. 0 where the view does not move sideways in steps.
int past_view_step(const wxWindow& pane_A, const wxWindow& window_A) {
  const wxWindow* content = window_A.GetParent();
  const auto* scroller = dynamic_cast<const wxScrollHelperBase*>(&pane_A);
  if (!scroller || !content || content->GetParent() != &pane_A)
    return 0;
  int step = 0;
  scroller->GetScrollPixelsPerUnit(&step, nullptr);
  if (step <= 0)
    return 0;
  return scroller->CalcUnscrolledPosition(content->GetPosition() + window_A.GetPosition()).x % step;
}

// The pixels of one step of pane_A's view sideways; 0 where the view does not move in steps.
int view_step(const wxWindow& pane_A) {
  int step = 0;
  if (const auto* scroller = dynamic_cast<const wxScrollHelperBase*>(&pane_A))
    scroller->GetScrollPixelsPerUnit(&step, nullptr);
  return std::max(0, step);
}

// The sizer of field_A's own row, which stands beside role_box_A in editor_A's box sizer; null
// where the layout has none.
wxSizer* field_row_of(const wxWindow& editor_A, const wxWindow* role_box_A,
                      const wxWindow* field_A) {
  auto* outer = dynamic_cast<wxBoxSizer*>(editor_A.GetSizer());
  if (!outer || !role_box_A || !field_A)
    return nullptr;
  wxSizer* row = field_A->GetContainingSizer();
  if (!row || row == outer || !outer->GetItem(row) ||
      !outer->GetItem(const_cast<wxWindow*>(role_box_A)))
    return nullptr;
  return row;
}

// The borders left and right of an item of flag_A and border_A.
int side_borders(int flag_A, int border_A) {
  return (flag_A & wxLEFT ? border_A : 0) + (flag_A & wxRIGHT ? border_A : 0);
}

} // namespace

EditBlockOverlayWx::EditBlockOverlayWx(wxWindow* parent_A, wxWindowID, const wxString&,
                                       const wxPoint&, const wxSize&, long) {
  create(parent_A);
}

EditBlockOverlayWx::~EditBlockOverlayWx() {
  release_controller();
}

bool EditBlockOverlayWx::create(wxWindow* parent_A) {
  create_controls(parent_A);
  if (GetSizer())
    GetSizer()->SetSizeHints(this);
  if (role_box_M) {
    // The longest type name, with room for the box's own frame and drop-down arrow, which the
    // theme decides.
    int width = 0;
    role_box_M->GetTextExtent(wxString::FromUTF8(LVCore::element_kind_name(LVCore::connector_kind)),
                              &width, nullptr);
    role_box_width_M = role_box_M->GetSizeFromTextSize(width + 25).x;
    role_box_M->SetMinSize(wxSize(role_box_width_M, -1));
  }
  // Measured while the field is empty: GTK measures a field's frame against the text it holds,
  // and with more text than the field shows, the frame comes out too small, even below nothing.
  if (spelling_field_M)
    least_field_width_M =
        spelling_field_M->GetSizeFromTextSize(least_letters * spelling_field_M->GetCharWidth()).x;
  if (wxSizer* row = field_row_of(*this, role_box_M, spelling_field_M)) {
    const auto place_of = [](const wxSizerItem& item_A) {
      return ItemPlace{item_A.GetProportion(), item_A.GetFlag(), item_A.GetBorder()};
    };
    role_box_place_M = place_of(*GetSizer()->GetItem(role_box_M));
    field_row_place_M = place_of(*GetSizer()->GetItem(row));
  }
  return true;
}

void EditBlockOverlayWx::create_controls(wxWindow* parent_A) {
  if (!wxXmlResource::Get()->LoadPanel(this, parent_A, LVUserWx::cell_editor_layout.name)) {
    LVUserWx::log_missing_layout();
    // An empty panel still stands in the cell's place, so the cell can show and hide it.
    wxPanel::Create(parent_A, wxID_ANY);
    return;
  }
  role_box_M = LVUserWx::find_named(*this, LVUserWx::cell_editor_names::role_box);
  spelling_field_M = LVUserWx::find_named(*this, LVUserWx::cell_editor_names::spelling_text);
  // Keys, the pointer and the focus concern the editor as a whole, whichever part has them.
  std::vector<wxWindow*> parts = {role_box_M, spelling_field_M, FindWindow(wxID_CANCEL),
                                  FindWindow(wxID_OK)};
  for (wxWindow* part : parts) {
    if (!part)
      continue;
    part->Bind(wxEVT_CHAR, &EditBlockOverlayWx::on_char, this);
    if (part == spelling_field_M)
      part->Bind(wxEVT_TEXT, &EditBlockOverlayWx::on_spelling_changed, this);
    part->Bind(wxEVT_ENTER_WINDOW, &EditBlockOverlayWx::on_enter_window, this);
    part->Bind(wxEVT_LEAVE_WINDOW, &EditBlockOverlayWx::on_leave_window, this);
    part->Bind(wxEVT_KILL_FOCUS, &EditBlockOverlayWx::on_kill_focus, this);
  }
  const wxColour background("#FFFFE0");
  if (role_box_M)
    role_box_M->SetBackgroundColour(background);
  if (spelling_field_M)
    spelling_field_M->SetBackgroundColour(background);
}

void EditBlockOverlayWx::set_controller(
    const std::shared_ptr<LVUserWx::EditBlockOverlayControlWx>& controller_A) {
  m_controller = controller_A;
}

void EditBlockOverlayWx::release_controller() {
  if (m_controller)
    m_controller->forget_cell();
  m_controller.reset();
}

LVUserWx::EditBlockOverlayControlWx& EditBlockOverlayWx::checked_controller() const {
  LV_REQUIRE_NOT_NULL(edit_block_overlay_wx_unit, m_controller);
  return *m_controller;
}

void EditBlockOverlayWx::enable_role_box(bool enabled_A) {
  if (role_box_M)
    role_box_M->Enable(enabled_A);
}

std::string EditBlockOverlayWx::typed_spelling() const {
  return spelling_field_M ? spelling_field_M->GetValue().utf8_string() : std::string();
}

int EditBlockOverlayWx::chosen_role() const {
  LVUserWx::EditBlockOverlayControlWx& controller = checked_controller();
  if (!role_box_M || !role_box_M->IsEnabled())
    return controller.role_index();
  const wxString text = role_box_M->GetValue();
  for (unsigned int entry = 0; entry < role_box_M->GetCount(); ++entry)
    if (role_box_M->GetString(entry).IsSameAs(text, false))
      return static_cast<int>(entry);
  // Nothing chosen yet: the role stays as it was.
  return controller.role_index();
}

bool EditBlockOverlayWx::has_changes() const {
  LVUserWx::EditBlockOverlayControlWx& controller = checked_controller();
  return chosen_role() != controller.role_index() || typed_spelling() != controller.spelling();
}

bool EditBlockOverlayWx::TransferDataToWindow() {
  LVUserWx::catch_and_report([this] {
    auto& controller = checked_controller();
    select_role(controller.role_index());
    if (spelling_field_M)
      spelling_field_M->ChangeValue(wxString::FromUTF8(controller.spelling()));
  });
  return true;
}

bool EditBlockOverlayWx::TransferDataFromWindow() {
  LVUserWx::catch_and_report([this] {
    auto& controller = checked_controller();
    controller.set_role_value(chosen_role());
    controller.set_spelling_value(typed_spelling());
  });
  return true;
}

void EditBlockOverlayWx::select_role(int kind_A) {
  if (role_box_M && kind_A >= 0 && static_cast<unsigned int>(kind_A) < role_box_M->GetCount())
    role_box_M->SetSelection(kind_A);
}

void EditBlockOverlayWx::select_next_role() {
  select_role(std::min(chosen_role() + 1, last_role));
}

void EditBlockOverlayWx::select_previous_role() {
  select_role(std::max(chosen_role() - 1, 0));
}

void EditBlockOverlayWx::refresh_from_controller() {
  LVUserWx::catch_and_report([this] {
    auto& controller = checked_controller();
    if (role_box_M) {
      role_box_M->Clear();
      for (int kind = 0; kind <= last_role; ++kind)
        role_box_M->Append(wxString::FromUTF8(controller.role_name(kind)));
    }
    TransferDataToWindow();
    fit_spelling_field(true);
    if (spelling_field_M)
      spelling_field_M->SetFocus();
    send_description(1);
  });
}

bool EditBlockOverlayWx::stack_role_box(bool stacked_A) {
  wxSizer* row = field_row_of(*this, role_box_M, spelling_field_M);
  if (!row || stacked_A == stacked_M)
    return false;
  auto& outer = static_cast<wxBoxSizer&>(*GetSizer());
  wxSizerItem& role_item = *outer.GetItem(role_box_M);
  wxSizerItem& row_item = *outer.GetItem(row);
  const auto place = [](wxSizerItem& item_A, const ItemPlace& place_A) {
    item_A.SetProportion(place_A.proportion);
    item_A.SetFlag(place_A.flag);
    item_A.SetBorder(place_A.border);
  };
  if (stacked_A) {
    outer.SetOrientation(wxVERTICAL);
    // The role box as wide as the row under it, a small gap between them.
    place(role_item, {0, wxBOTTOM | wxEXPAND, role_box_place_M.border});
    place(row_item, {0, wxEXPAND, 0});
  } else {
    outer.SetOrientation(wxHORIZONTAL);
    place(role_item, role_box_place_M);
    place(row_item, field_row_place_M);
  }
  stacked_M = stacked_A;
  return true;
}

void EditBlockOverlayWx::fit_spelling_field(bool relayout_A) {
  if (!spelling_field_M || !GetSizer() || !GetParent())
    return;
  wxWindow& pane = *pane_of(*this);
  const int letter = spelling_field_M->GetCharWidth();
  int text_width = 0;
  spelling_field_M->GetTextExtent(spelling_field_M->GetValue(), &text_width, nullptr);
  // A letter more than the text, for the cursor after its last letter.
  int width =
      spelling_field_M->GetSizeFromTextSize(std::max(least_letters * letter, text_width + letter))
          .x;
  // The rest of the editor, and the frames of the windows around it up to the pane (the cell's,
  // and a box's around the cell), stand beside the field in the pane.
  int frame = 0;
  for (wxWindow* inner = this; inner->GetParent() && inner->GetParent() != &pane;
       inner = inner->GetParent()) {
    const wxWindow& outer = *inner->GetParent();
    if (const wxSizer* sizer = outer.GetSizer())
      frame += std::max(0, side_borders_around(*sizer, *inner));
    frame += outer.GetWindowBorderSize().x;
  }
  const int view = pane.GetClientSize().x;
  const int field_now = spelling_field_M->GetEffectiveMinSize().x;
  // What stands beside the field in its own row (the buttons), and in one row, with the role box
  // at its full width, as the layout places them.
  int row_rest = GetSizer()->CalcMin().x - field_now;
  int one_row_rest = row_rest;
  if (wxSizer* row = field_row_of(*this, role_box_M, spelling_field_M)) {
    row_rest = row->CalcMin().x - field_now;
    one_row_rest = row_rest + role_box_width_M +
                   side_borders(role_box_place_M.flag, role_box_place_M.border) +
                   side_borders(field_row_place_M.flag, field_row_place_M.border);
  }
  // One row where the pane shows it whole with a dozen letters' field; a pane not yet laid out
  // bounds nothing.
  const int fitting = view - frame;
  if (stack_role_box(view > 0 && one_row_rest + least_field_width_M > fitting))
    relayout_A = true;
  if (role_box_M && role_box_width_M > 0) {
    // Stacked, the role box is no wider than the pane shows, its longest names cut if need be.
    const int role_width = stacked_M ? std::max(std::min(role_box_width_M, fitting),
                                                role_box_M->GetSizeFromTextSize(letter).x)
                                     : role_box_width_M;
    if (role_width != role_box_M->GetMinSize().x) {
      role_box_M->SetMinSize(wxSize(role_width, -1));
      relayout_A = true;
    }
  }
  // Stacked, the editor stands whole in the view, wherever the view's steps start.
  const int room =
      stacked_M ? fitting - row_rest : fitting - one_row_rest - past_view_step(pane, *GetParent());
  // One too narrow for the whole editor still shows the field whole, which the pane scrolls to,
  // with the rest beside it: the view moves in whole steps, so the field leaves a step of it free.
  if (const int bound = room > 0 ? room : view - view_step(pane); view > 0 && bound > 0)
    width = std::max(std::min(width, bound), spelling_field_M->GetSizeFromTextSize(letter).x);
  if (width != spelling_field_M->GetMinSize().x) {
    spelling_field_M->SetMinSize(wxSize(width, -1));
    relayout_A = true;
  }
  if (relayout_A) {
    SetMinSize(GetSizer()->CalcMin());
    Layout();
    wxCommandEvent resized(LVUserWx::editor_resized_event_type, GetId());
    resized.SetEventObject(this);
    // The cell that holds the editor lays itself out and brings itself into view, its frame
    // around the editor too.
    if (GetEventHandler()->ProcessEvent(resized))
      return;
  }
  LVUserWx::scroll_into_view(*this, *spelling_field_M);
}

void EditBlockOverlayWx::on_spelling_changed(wxCommandEvent& event_A) {
  event_A.Skip();
  LVUserWx::catch_and_report([this] { fit_spelling_field(false); });
}

void EditBlockOverlayWx::send_description(int part_A) {
  const std::string role_text = role_box_M ? role_box_M->GetValue().utf8_string() : std::string();
  std::string detail;
  switch (part_A) {
  case 0: LVUserWx::send_description(*this, std::string(), std::string()); return;
  case 1: detail = "Edit cell here. Press ESC to cancel; ENTER to save changes."; break;
  case 2:
    if (role_box_M && role_box_M->IsEnabled())
      detail = "Choose the element type by selecting a drop-down option with the mouse; or press "
               "the UP and DOWN arrow keys.";
    break;
  case 3: detail = "Press the Cancel cross-button to close without making changes."; break;
  case 4: detail = "Press the Okay tick-button to finish changes."; break;
  default: return;
  }
  LVUserWx::send_description(*this, detail, role_text);
}

bool EditBlockOverlayWx::commits() const {
  return m_controller && has_changes();
}

void EditBlockOverlayWx::finish(bool commit_A) {
  // An editor that has closed (Enter, then the text-enter event or the focus leaving) does nothing
  // more.
  if (!m_controller)
    return;
  LVUserWx::catch_and_report([&] {
    send_description(0);
    // The controller lets go of this panel while it finishes.
    const std::shared_ptr<LVUserWx::EditBlockOverlayControlWx> controller = m_controller;
    controller->finish(commit_A);
  });
}

void EditBlockOverlayWx::on_char(wxKeyEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    if (!m_controller) {
      event_A.Skip();
      return;
    }
    const bool role_enabled = role_box_M && role_box_M->IsEnabled();
    wxWindow* source = dynamic_cast<wxWindow*>(event_A.GetEventObject());
    const bool on_button =
        source && (source == FindWindow(wxID_CANCEL) || source == FindWindow(wxID_OK));
    switch (event_A.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // A focused button takes Enter itself: on Cancel it drops the change.
      if (on_button)
        break;
      finish(commits());
      return;
    case WXK_ESCAPE:
    case WXK_CANCEL: finish(false); return;
    case WXK_UP:
      if (role_enabled)
        select_previous_role();
      return;
    case WXK_DOWN:
      if (role_enabled)
        select_next_role();
      return;
    case WXK_PAGEUP:
      if (role_enabled)
        select_role(0);
      return;
    case WXK_PAGEDOWN:
      if (role_enabled)
        select_role(last_role);
      return;
    case WXK_TAB:
      // The keyboard goes round the editor's parts, both ways: only Enter, Escape or a click
      // elsewhere leaves the editor.
      if (!event_A.ControlDown() && !event_A.AltDown() &&
          focus_next_part(source, !event_A.ShiftDown()))
        return;
      break;
    default: break;
    }
    event_A.Skip();
  });
}

bool EditBlockOverlayWx::focus_next_part(wxWindow* from_A, bool forward_A) {
  std::vector<wxWindow*> parts;
  for (wxWindow* part :
       {static_cast<wxWindow*>(role_box_M), static_cast<wxWindow*>(spelling_field_M),
        FindWindow(wxID_CANCEL), FindWindow(wxID_OK)}) {
    if (part && part->IsShown() && part->IsEnabled())
      parts.push_back(part);
  }
  const auto here = std::find(parts.begin(), parts.end(), from_A);
  if (here == parts.end())
    return false;
  const std::size_t count = parts.size();
  const std::size_t place = static_cast<std::size_t>(here - parts.begin());
  parts[forward_A ? (place + 1) % count : (place + count - 1) % count]->SetFocus();
  return true;
}

void EditBlockOverlayWx::on_role_selected(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    if (spelling_field_M)
      spelling_field_M->SetFocus();
  });
}

void EditBlockOverlayWx::on_enter(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { finish(commits()); });
}

void EditBlockOverlayWx::on_cancel(wxCommandEvent&) {
  finish(false);
}

void EditBlockOverlayWx::on_okay(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { finish(commits()); });
}

void EditBlockOverlayWx::on_set_role(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    const int ids[] = {XRCID("ID_SET_UNKNOWN"), XRCID("ID_SET_PREFIX"), XRCID("ID_SET_BASE"),
                       XRCID("ID_SET_VOWEL"), XRCID("ID_SET_SUFFIX")};
    const auto found = std::find(std::begin(ids), std::end(ids), event_A.GetId());
    if (found != std::end(ids))
      select_role(static_cast<int>(found - std::begin(ids)));
  });
}

void EditBlockOverlayWx::on_set_role_update(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once([&] { event_A.Enable(role_box_M && role_box_M->IsEnabled()); });
}

void EditBlockOverlayWx::on_enter_window(wxMouseEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    const wxObject* part = event_A.GetEventObject();
    if (part == role_box_M)
      send_description(2);
    else if (part == spelling_field_M)
      send_description(1);
    else if (part == FindWindow(wxID_CANCEL))
      send_description(3);
    else if (part == FindWindow(wxID_OK))
      send_description(4);
    event_A.Skip();
  });
}

void EditBlockOverlayWx::on_leave_window(wxMouseEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    send_description(0);
    event_A.Skip();
  });
}

void EditBlockOverlayWx::on_kill_focus(wxFocusEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    event_A.Skip();
    if (spelling_field_M && event_A.GetEventObject() == spelling_field_M) {
      spelling_field_M->GetSelection(&selection_start_M, &selection_end_M);
      caret_M = spelling_field_M->GetInsertionPoint();
    }
    if (!m_controller || LVUserWx::is_window_within(event_A.GetWindow(), this))
      return;
    if (!event_A.GetWindow() && GetScreenRect().Contains(wxGetMousePosition()))
      return;
    // Decided once the focus has settled, and never from inside this handler: a box shown from a
    // focus-loss handler misbehaves, and the toolkit often does not say where the focus went.
    CallAfter(&EditBlockOverlayWx::finish_when_focus_went_elsewhere);
  });
}

void EditBlockOverlayWx::finish_when_focus_went_elsewhere() {
  LVUserWx::catch_and_report([this] {
    if (!m_controller || m_controller->is_finishing() || !m_controller->is_open() ||
        keyboard_on_its_way_back_M)
      return;
    // A cell's context menu takes the keyboard while it shows, and the toolkit has the cell seem
    // to have it: the command chosen there ends the edit itself, through the main frame's gate,
    // and without one the keyboard comes back. Whether it went elsewhere is known once the menu
    // (or a drag) has ended.
    if (LVUserWx::is_in_nested_loop()) {
      const wxWeakRef<EditBlockOverlayWx> editor(this);
      LVUserWx::run_outside_nested_loops(this, [editor] {
        if (editor)
          editor->finish_when_focus_went_elsewhere();
      });
      return;
    }
    const wxWindow* focus = wxWindow::FindFocus();
    // Only a click elsewhere in the same window ends the edit: a box (a window of its own) that
    // takes the focus, or another program, leaves the editor open.
    if (!focus || LVUserWx::is_window_within(focus, this) ||
        wxGetTopLevelParent(const_cast<wxWindow*>(focus)) != wxGetTopLevelParent(this))
      return;
    finish(commits());
  });
}

void EditBlockOverlayWx::take_keyboard_back() {
  keyboard_on_its_way_back_M = true;
  CallAfter(&EditBlockOverlayWx::give_keyboard_to_field);
}

void EditBlockOverlayWx::give_keyboard_to_field() {
  keyboard_on_its_way_back_M = false;
  LVUserWx::catch_and_report([this] {
    if (!m_controller || !spelling_field_M || !IsShown() ||
        wxWindow::FindFocus() == spelling_field_M)
      return;
    spelling_field_M->SetFocus();
    if (caret_M < 0)
      return;
    const long last = spelling_field_M->GetLastPosition();
    const long caret = std::min(caret_M, last);
    const long other_end =
        std::min(caret_M == selection_start_M ? selection_end_M : selection_start_M, last);
    // The toolkit's SetSelection leaves the caret at its first end.
    spelling_field_M->SetSelection(caret, other_end);
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(EditBlockOverlayWx, wxPanel)
  EVT_CHAR(EditBlockOverlayWx::on_char)
  EVT_COMBOBOX(XRCID("ID_ROLE_BOX"), EditBlockOverlayWx::on_role_selected)
  EVT_TEXT_ENTER(XRCID("ID_ROLE_BOX"), EditBlockOverlayWx::on_enter)
  EVT_TEXT_ENTER(XRCID("ID_SPELLING_TEXT"), EditBlockOverlayWx::on_enter)
  EVT_BUTTON(wxID_CANCEL, EditBlockOverlayWx::on_cancel)
  EVT_BUTTON(wxID_OK, EditBlockOverlayWx::on_okay)
  EVT_MENU(XRCID("ID_SET_UNKNOWN"), EditBlockOverlayWx::on_set_role)
  EVT_MENU(XRCID("ID_SET_PREFIX"), EditBlockOverlayWx::on_set_role)
  EVT_MENU(XRCID("ID_SET_BASE"), EditBlockOverlayWx::on_set_role)
  EVT_MENU(XRCID("ID_SET_VOWEL"), EditBlockOverlayWx::on_set_role)
  EVT_MENU(XRCID("ID_SET_SUFFIX"), EditBlockOverlayWx::on_set_role)
  EVT_UPDATE_UI(XRCID("ID_SET_UNKNOWN"), EditBlockOverlayWx::on_set_role_update)
  EVT_UPDATE_UI(XRCID("ID_SET_PREFIX"), EditBlockOverlayWx::on_set_role_update)
  EVT_UPDATE_UI(XRCID("ID_SET_BASE"), EditBlockOverlayWx::on_set_role_update)
  EVT_UPDATE_UI(XRCID("ID_SET_VOWEL"), EditBlockOverlayWx::on_set_role_update)
  EVT_UPDATE_UI(XRCID("ID_SET_SUFFIX"), EditBlockOverlayWx::on_set_role_update)
wxEND_EVENT_TABLE()
    // clang-format on
