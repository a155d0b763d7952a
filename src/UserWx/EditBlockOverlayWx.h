#pragma once

#include <wx/event.h>
#include <wx/panel.h>

#include <memory>
#include <string>

class wxComboBox;
class wxTextCtrl;
class wxUpdateUIEvent;
class EditBlockOverlayWx;

namespace LVUserWx {
class EditBlockOverlayControlWx;

// The in-place editor that window_A is a part of (the editor's panel or one of its controls); null
// for any other window, and for none.
EditBlockOverlayWx* cell_editor_around(wxWindow* window_A);

// Sent by the in-place editor's panel, through its own handler, when its size changed: the window
// it stands in lays itself out around it and brings itself into view. Unhandled, the editor brings
// itself into view.
wxDECLARE_EVENT(editor_resized_event_type, wxCommandEvent);
} // namespace LVUserWx

// The in-place editor's panel, shown in a cell's place while the cell is edited there: the element
// type (role box), the spelling, and buttons to keep or drop the change. Its layout comes from the
// layout archive ("ID_EDIT_BLOCK_OVERLAY"). Each cell panel makes its own one, the first time it
// is edited; the controller is the program's one in-place editor controller while it edits here.
class EditBlockOverlayWx : public wxPanel {
public:
  EditBlockOverlayWx() = default;
  // Only the parent is used: the layout gives the rest.
  EditBlockOverlayWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                     const wxPoint& position_A, const wxSize& size_A, long style_A);
  ~EditBlockOverlayWx() override;

  bool create(wxWindow* parent_A);

  void set_controller(const std::shared_ptr<LVUserWx::EditBlockOverlayControlWx>& controller_A);
  const std::shared_ptr<LVUserWx::EditBlockOverlayControlWx>& controller() const noexcept {
    return m_controller;
  }
  // Lets the controller forget its cell, then lets it go.
  void release_controller();

  // Null without the layout.
  wxComboBox* role_box() const noexcept { return role_box_M; }
  wxTextCtrl* spelling_field() const noexcept { return spelling_field_M; }
  void enable_role_box(bool enabled_A);
  std::string typed_spelling() const;

  // The element kind the user chose: the role box's entry while it is enabled, else the
  // controller's role. The box is read-only, so its text is always one of its entries.
  int chosen_role() const;
  // Whether the role or the spelling (to the letter's case) differs from the controller's. Asked
  // by update queries at every idle time as well as by commands: a fault passes to the handler,
  // which reports it as its kind reports.
  bool has_changes() const;
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  void select_role(int kind_A);
  void select_next_role();
  void select_previous_role();
  // Fills the role box with the cell's role names and shows the controller's role and spelling.
  void refresh_from_controller();
  // Tells the main frame what the part of the editor under the pointer does (0: nothing; 1 the
  // spelling field, 2 the role box, 3 Cancel, 4 Okay).
  void send_description(int part_A);
  // Ends the edit, committing or not; failures are reported here. Nothing happens once the editor
  // has closed.
  void finish(bool commit_A);
  // Gives the keyboard back to the spelling field, with the caret and selection it had when it
  // lost the keyboard, once the event under way has been handled (and a box that it shows has
  // closed); nothing when the editor has closed meanwhile or the field has the keyboard.
  void take_keyboard_back();

private:
  void create_controls(wxWindow* parent_A);
  LVUserWx::EditBlockOverlayControlWx& checked_controller() const;
  // Widens the spelling field to show its whole text, with room for a dozen average letters at
  // least, but never so far that the editor with the frames around it would not fit in the pane
  // that shows the cell; then tells the window it stands in that its size changed when its width
  // changed (or always, with relayout_A) and scrolls the pane to show the whole editor. In a pane
  // too narrow for the editor in one row at that least width, the role box stands above the field
  // and the buttons, no wider than the pane, so that the editor shows whole without the pane
  // scrolling sideways away from the cells around it.
  void fit_spelling_field(bool relayout_A);
  // Puts the role box above the row of the field and the buttons (stacked_A) or beside it, as
  // the layout has it; false when it stands so already, or when the layout has no row of its own
  // for the field.
  bool stack_role_box(bool stacked_A);
  void on_spelling_changed(wxCommandEvent& event_A);
  // Gives the keyboard to the editor's part after from_A (or before it, backward), going round
  // the role box, the spelling field, Cancel and Okay; false when from_A is none of them.
  bool focus_next_part(wxWindow* from_A, bool forward_A);
  bool commits() const;

  void on_char(wxKeyEvent& event_A);
  void on_role_selected(wxCommandEvent& event_A);
  void on_enter(wxCommandEvent& event_A);
  void on_cancel(wxCommandEvent& event_A);
  void on_okay(wxCommandEvent& event_A);
  void on_set_role(wxCommandEvent& event_A);
  void on_set_role_update(wxUpdateUIEvent& event_A);
  void on_enter_window(wxMouseEvent& event_A);
  void on_leave_window(wxMouseEvent& event_A);
  void on_kill_focus(wxFocusEvent& event_A);
  void finish_when_focus_went_elsewhere();
  void give_keyboard_to_field();

  wxComboBox* role_box_M = nullptr;
  wxTextCtrl* spelling_field_M = nullptr;
  // The role box's least width with room for the longest type name, which a narrow pane cuts.
  int role_box_width_M = 0;
  // How the layout places the role box and the row of the field beside each other, restored
  // when the editor leaves a narrow pane for a wider one.
  struct ItemPlace {
    int proportion = 0;
    int flag = 0;
    int border = 0;
  };
  ItemPlace role_box_place_M;
  ItemPlace field_row_place_M;
  bool stacked_M = false;
  // The spelling field's width for a dozen average letters.
  int least_field_width_M = 0;
  std::shared_ptr<LVUserWx::EditBlockOverlayControlWx> m_controller;
  // The spelling field's caret, and the ends of its selection, when it last lost the keyboard:
  // GTK selects the whole of a field given the keyboard, and the next key would replace it all.
  long caret_M = -1;
  long selection_start_M = 0;
  long selection_end_M = 0;
  // A refusal has been shown and the keyboard is on its way back to the field. A click elsewhere
  // ends the edit twice on a busy machine, by the loss of the keyboard and by the command that
  // the click gives, both before the keyboard is back: the refusal answered the loss already.
  bool keyboard_on_its_way_back_M = false;

  wxDECLARE_DYNAMIC_CLASS(EditBlockOverlayWx);
  wxDECLARE_EVENT_TABLE();
};
