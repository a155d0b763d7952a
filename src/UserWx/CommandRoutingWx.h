#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include <utility>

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
// What counts as a command is decided here alone, by row: every row of the event table of each
// handler in the frame's chain (the frame's own, its layout's, its Next Steps hints', the docking
// manager's) and every handler bound to one of them (Bind), whatever its kind, and every command
// of a cell, is a command until it is named as none.
//
// The routing sees an event given to the frame before any other handler of the frame's chain:
// it heads the chain, and a handler pushed on the frame goes beneath it (push_handler).
class CommandRouting {
public:
  explicit CommandRouting(MainWindowWx& frame_A);
  ~CommandRouting();
  CommandRouting(const CommandRouting&) = delete;
  CommandRouting& operator=(const CommandRouting&) = delete;

  // Puts the routing at the head of the frame's chain of handlers, above those pushed so far.
  void lead_the_chain();
  // Takes it off the chain; before the frame goes, which must have no pushed handler left.
  void leave_the_chain();
  // Pushes handler_A on the frame beneath the routing, so that no event given to the frame
  // reaches handler_A before the routing has seen it.
  void push_handler(wxEvtHandler& handler_A);

  // Binds the frame's rows of the cell's commands, made from the cell's one list of them
  // (LVUserWx::Detail::BlockBodyWx::commands). Once, when the frame's window exists.
  void bind_cell_commands();

  // The one gate of the toolkit's roads: ends the open in-place edit of the main frame that
  // window_A is in as Enter would, raising the refusal when its text is refused (the edit stays
  // open); nothing outside the main frame or without an open edit. The routing passes it before
  // every command given to the frame; a road that handles its own events before they reach the
  // frame (a page's check box, a press on the reference tree, a drop on a cell) passes it itself
  // before it asks a question or changes the view.
  static void end_open_edit_around(wxWindow& window_A);

  // Whether a handler of the frame's chain serves the menu command id_A.
  bool serves_menu_command(int id_A) const;
  // The cell whose in-place editor has the keyboard, if any.
  BlockWx* edited_cell() const;
  // Where a link's command goes: a click on a link takes the focus into the page, yet the
  // command must reach the control that had it, as a menu item chosen then would.
  wxWindow* link_command_target() const;

private:
  // Heads the frame's chain of handlers: every event given to the frame comes here first.
  class Head : public wxEvtHandler {
  public:
    explicit Head(CommandRouting& routing_A) : routing_M(routing_A) {}
    bool ProcessEvent(wxEvent& event_A) override;

  private:
    CommandRouting& routing_M;
  };

  // The cell that a command on a cell acts on, noted before an open edit ends and found again
  // once the views show what its end changed.
  class CellTarget;

  // Marks the event now offered to the focused control, or to a cell, while it is: when that
  // control hands it back up to the frame it has been handled as far as the control and its
  // parents go, and nothing of the frame's chain may take it before the frame's own turn comes.
  class Forwarding {
  public:
    Forwarding(CommandRouting& routing_A, wxEvent& event_A)
        : routing_M(routing_A), previous_M(std::exchange(routing_A.forwarded_M, &event_A)) {}
    ~Forwarding() { routing_M.forwarded_M = previous_M; }
    Forwarding(const Forwarding&) = delete;
    Forwarding& operator=(const Forwarding&) = delete;

  private:
    CommandRouting& routing_M;
    wxEvent* previous_M;
  };

  // Routes event_A, or hands it to the rest of the frame's chain (its layout, its hints, the
  // docking manager, the frame's own handlers, then its parents). Answers whether it was handled.
  bool process(wxEvent& event_A);
  // The rest of the frame's chain, as the toolkit walks it from the routing's head.
  bool rest_of_chain(wxEvent& event_A);
  // Has the cell that cell_A finds again take the keyboard and event_A, once the views show the
  // end of the edit; a note in the log when the cell is shown no more.
  void send_to_cell(const CellTarget& cell_A, wxEvent& event_A);
  // Offers event_A to the focused control of the frame, then to the rest of the frame's chain.
  bool send_to_focused_control(wxEvent& event_A);
  // Ends the open in-place edit as end_open_edit_around does; false, after the usual error box,
  // when its text is refused.
  bool pass_edit_gate();
  bool leads_the_chain() const;

  // Whether event_A is a command that must find the typed text taken: a command event of any kind
  // (a menu item, tool or accelerator, a button, a check box, a list's double click, a link, a
  // control's choice) that a row of the frame serves, and every command of a cell. The exceptions
  // are decided by row, never by kind: the rows named in gives_no_command (the program's own
  // refresh), and the cell's commands that the in-place editor's own controls serve, while the
  // keyboard is in the editor. Update queries and descriptions only ask; an event that no row
  // serves is none of the frame's.
  bool ends_open_edit(const wxEvent& event_A) const;
  // Whether a row of the table of a handler in the frame's chain, or a handler bound to one,
  // serves an event of type_A and id_A.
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
  Head head_M{*this};
  wxWeakRef<wxControl> last_focused_control_M;
  wxEvent* forwarded_M = nullptr;
};

} // namespace LVUserWx
