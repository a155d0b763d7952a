#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include <functional>

class BlockWx;
class MainWindowWx;
class wxControl;
class wxUpdateUIEvent;
class wxWindow;

namespace LVUserWx {

// Where a command given to the main frame goes. A command of the frame's own first passes the
// main window's edit gate, which ends an open in-place edit as Enter would, so that no command
// reads, replaces or hides the investigation past what the user typed; a command whose typed
// text is refused does not run at all. Then a command of a cell goes to the cell it concerns, as
// the end of the edit left it; any other goes first to the control of the frame that has the
// keyboard, and what that control does not take to the frame's own handlers.
//
// What counts as a command is decided here alone, by row: every row of the frame's event table
// and every handler bound to the frame (Bind), whatever its kind, and every command of a cell, is
// a command until it is named as none.
class CommandRouting {
public:
  // table_A is the frame's own event table, its base classes' aside.
  CommandRouting(MainWindowWx& frame_A, const wxEventTable& table_A);

  // Binds the frame's rows of the cell's commands, made from the cell's one list of them
  // (LVUserWx::Detail::BlockBodyWx::commands). Once, when the frame's window exists.
  void bind_cell_commands();

  // The frame's ProcessEvent: routes event_A, or hands it to frame_processing_A, the frame's own
  // processing (its bound handlers, its table, then its parents). Answers whether it was
  // handled.
  bool process(wxEvent& event_A, const std::function<bool(wxEvent&)>& frame_processing_A);

  // Ends the open in-place edit as Enter would; false, after the usual error box, when its text
  // is refused. Without a controller nothing is open, and the gate passes.
  bool pass_edit_gate();
  // The same for the main frame that window_A is in, raising the refusal instead; nothing outside
  // the main frame.
  static void end_open_edit_around(wxWindow& window_A);

  // Whether one of the frame's own handlers, those of its table, those bound to it and its
  // layout's, serves the menu command id_A.
  bool serves_menu_command(int id_A) const;
  // The cell whose in-place editor has the keyboard, if any.
  BlockWx* edited_cell() const;
  // Where a link's command goes: a click on a link takes the focus into the page, yet the
  // command must reach the control that had it, as a menu item chosen then would.
  wxWindow* link_command_target() const;

private:
  // Whether event_A is a command that must find the typed text taken: a command event of any kind
  // (a menu item, tool or accelerator, a button, a check box, a list's double click, a link, a
  // control's choice) that a row of the frame serves, and every command of a cell. The exceptions
  // are decided by row, never by kind: the rows named in gives_no_command (the program's own
  // refresh), and the cell's commands that the in-place editor's own controls serve, while the
  // keyboard is in the editor. Update queries and descriptions only ask; an event that no row
  // serves is none of the frame's.
  bool ends_open_edit(const wxEvent& event_A) const;
  // Whether a row of the frame's table, or a handler bound to the frame, serves an event of type_A
  // and id_A.
  bool frame_serves(wxEventType type_A, int id_A) const;
  // The control of the frame that has the keyboard focus, if any.
  wxControl* focused_control() const;
  // Whether a cell's in-place editor of the frame has the keyboard.
  bool keyboard_in_cell_editor() const;
  // The cell that the command event_A of a cell concerns: the one whose context menu gave it, else
  // the edited cell, else the cell with the keyboard; null when there is none.
  BlockWx* cell_of_command(const wxCommandEvent& event_A) const;

  // No cell took the command: the focused control (a text, say) had none of its own.
  void on_cell_command(wxCommandEvent& event_A);
  void on_update_cell_command(wxUpdateUIEvent& event_A);

  MainWindowWx& frame_M;
  const wxEventTable& table_M;
  wxWeakRef<wxControl> last_focused_control_M;
};

} // namespace LVUserWx
