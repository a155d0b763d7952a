#include "src/UserWx/CommandRoutingWx.h"

#include "src/UserLogic/Block.h"
#include "src/UserLogic/OpenEditGate.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <wx/control.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace LVUserWx {

namespace {

using Detail::BlockBodyWx;

// The rows of the frame that give the user no command, each named by its kind and id, so that a
// row added of any kind is a command until it is named here: the program's own refresh, posted
// after every change, which must leave open an edit opened since.
bool gives_no_command(wxEventType type_A, int id_A) {
  static const std::pair<wxEventType, int> rows[] = {{wxEVT_MENU, wxID_REFRESH}};
  return std::any_of(std::begin(rows), std::end(rows), [&](const auto& named_A) {
    return named_A.first == type_A && named_A.second == id_A;
  });
}

// Whether event_A came from window_A or from inside it, and so rose through window_A.
bool rose_through(const wxEvent& event_A, const wxWindow& window_A) {
  auto* source = dynamic_cast<wxWindow*>(event_A.GetEventObject());
  return source && (source == &window_A || window_A.IsDescendant(source));
}

} // namespace

// A cell whose element an edit changes itself (the working element, a gallery cell) is the cell
// that shows that element now, wherever the change took it; any other is the cell now in its
// place, which the edit gave its new element.
class CommandRouting::CellTarget {
public:
  explicit CellTarget(BlockWx& cell_A)
      : cell_M(&cell_A), container_M(cell_A.GetParent()), element_M(element_shown(cell_A)),
        by_element_M(cell_A.controller() && cell_A.controller()->shares_edits()) {}

  // Null when the cell is shown no more.
  BlockWx* find_again() const {
    if (!by_element_M) {
      BlockWx* cell = cell_M.get();
      return cell && is_in_service(*cell) && cell->controller() ? cell : nullptr;
    }
    if (!container_M || !element_M)
      return nullptr;
    if (BlockWx* cell = cell_showing(*container_M.get(), element_M))
      return cell;
    // A container of many cells has windows only for those near its view, and the change may
    // have taken the element far from there: the container gives its cell a window.
    return give_keyboard_to_element(*container_M.get(), element_M)
               ? cell_showing(*container_M.get(), element_M)
               : nullptr;
  }

private:
  wxWeakRef<BlockWx> cell_M;
  wxWeakRef<wxWindow> container_M;
  std::shared_ptr<LVCore::LexicalPiece> element_M;
  bool by_element_M;
};

CommandRouting::CommandRouting(MainWindowWx& frame_A) : frame_M(frame_A) {}

CommandRouting::~CommandRouting() {
  leave_the_chain();
}

bool CommandRouting::leads_the_chain() const {
  for (const wxEvtHandler* handler = frame_M.GetEventHandler(); handler && handler != &frame_M;
       handler = handler->GetNextHandler())
    if (handler == &head_M)
      return true;
  return false;
}

void CommandRouting::lead_the_chain() {
  leave_the_chain();
  frame_M.PushEventHandler(&head_M);
}

void CommandRouting::leave_the_chain() {
  if (leads_the_chain())
    frame_M.RemoveEventHandler(&head_M);
}

void CommandRouting::push_handler(wxEvtHandler& handler_A) {
  const bool led = leads_the_chain();
  leave_the_chain();
  frame_M.PushEventHandler(&handler_A);
  if (led)
    lead_the_chain();
}

bool CommandRouting::Head::ProcessEvent(wxEvent& event_A) {
  return routing_M.process(event_A);
}

bool CommandRouting::process(wxEvent& event_A) {
  // Handed back up by the control it was offered to (Forwarding).
  if (&event_A == forwarded_M)
    return false;
  if (event_A.GetEventType() == wxEVT_CHILD_FOCUS) {
    if (wxControl* focused = focused_control())
      last_focused_control_M = focused;
  }
  if (!event_A.IsCommandEvent() || dynamic_cast<wxChildFocusEvent*>(&event_A) ||
      dynamic_cast<wxContextMenuEvent*>(&event_A))
    return rest_of_chain(event_A);
  const bool ends_edit = ends_open_edit(event_A);
  // A command on a cell acts on the cell as the end of an open edit leaves it: the cell is noted
  // now, while it shows what it showed, and found again once the views show the edit's end.
  std::optional<CellTarget> cell;
  if (ends_edit && event_A.GetEventType() == wxEVT_MENU && BlockBodyWx::command(event_A.GetId()))
    if (BlockWx* concerned = cell_of_command(static_cast<wxCommandEvent&>(event_A)))
      cell.emplace(*concerned);
  // The one gate of the frame's commands: what the user typed in a cell is taken before the
  // command runs, and a command whose typed text is refused does not run at all.
  if (ends_edit && !pass_edit_gate())
    return true;

  const Forwarding forwarding(*this, event_A);
  if (cell) {
    send_to_cell(*cell, event_A);
    return true;
  }
  return send_to_focused_control(event_A);
}

bool CommandRouting::rest_of_chain(wxEvent& event_A) {
  return head_M.wxEvtHandler::ProcessEvent(event_A);
}

void CommandRouting::send_to_cell(const CellTarget& cell_A, wxEvent& event_A) {
  catch_and_report([&] {
    // The end of the edit changed the investigation; the cell's window and model show it only
    // after the refresh that the change posted, which comes now.
    if (const auto controller = frame_M.controller())
      controller->refresh_views_if_due();
    BlockWx* target = cell_A.find_again();
    if (!target || !target->body()) {
      log_information("The cell that the command was given for is no longer shown.");
      return;
    }
    // The cell that a command acts on has the keyboard, as it has after a command of its own.
    if (wxWindow::FindFocus() != target->body())
      target->body()->SetFocus();
    target->body()->GetEventHandler()->ProcessEvent(event_A);
  });
}

bool CommandRouting::send_to_focused_control(wxEvent& event_A) {
  wxControl* focused = focused_control();
  // Undo and Redo in a cell's in-place editor are the investigation's, which end the edit first:
  // its field keeps no history of its own (GTK's entries keep none), and would take them only to
  // do nothing.
  const int id = event_A.GetId();
  if (focused && (id == wxID_UNDO || id == wxID_REDO) && cell_editor_around(focused))
    focused = nullptr;
  // An event that the focused control, or a part of it, gave has been through its handlers and
  // its parents' on its way up here: offered again, each would run twice.
  if (focused && rose_through(event_A, *focused))
    focused = nullptr;
  if (focused && focused->GetEventHandler()->ProcessEvent(event_A))
    return true;
  return rest_of_chain(event_A);
}

bool CommandRouting::ends_open_edit(const wxEvent& event_A) const {
  const wxEventType type = event_A.GetEventType();
  // An update query only asks, and a description says what the pointer is over.
  if (type == wxEVT_UPDATE_UI || type == description_event_type)
    return false;
  // Every command of a cell, but those that the editor's own controls serve (its kinds, and the
  // clipboard in its field) while the keyboard is in the editor: they must not end the edit they
  // serve. With the keyboard on another cell, they change that cell.
  if (type == wxEVT_MENU)
    if (const BlockBodyWx::Command* command = BlockBodyWx::command(event_A.GetId()))
      return !(command->editor_serves && keyboard_in_cell_editor());
  return frame_serves(type, event_A.GetId()) && !gives_no_command(type, event_A.GetId());
}

bool CommandRouting::frame_serves(wxEventType type_A, int id_A) const {
  for (const wxEvtHandler* handler = frame_M.GetEventHandler(); handler;
       handler = handler->GetNextHandler()) {
    if (handler == &head_M)
      continue;
    const wxEventTable* table = own_event_table(*handler);
    if ((table && event_table_row(*table, type_A, id_A)) || bound_row(*handler, type_A, id_A))
      return true;
    if (handler == &frame_M)
      break;
  }
  return false;
}

bool CommandRouting::pass_edit_gate() {
  bool passed = false;
  catch_and_report([&] {
    end_open_edit_around(frame_M);
    passed = true;
  });
  return passed;
}

void CommandRouting::end_open_edit_around(wxWindow& window_A) {
  auto* frame = dynamic_cast<MainWindowWx*>(wxGetTopLevelParent(&window_A));
  if (!frame)
    return;
  if (const auto controller = frame->controller())
    controller->edit_gate()->pass();
}

bool CommandRouting::serves_menu_command(int id_A) const {
  return frame_serves(wxEVT_MENU, id_A);
}

wxControl* CommandRouting::focused_control() const {
  // Only a control of this frame: a command must not land in another window that has the focus,
  // such as a dialog, while a posted command is delivered.
  auto* focused = dynamic_cast<wxControl*>(wxWindow::FindFocus());
  return focused && wxGetTopLevelParent(focused) == &frame_M ? focused : nullptr;
}

wxWindow* CommandRouting::link_command_target() const {
  wxControl* last = last_focused_control_M.get();
  if (focused_control() || !last || !last->IsShownOnScreen())
    return &frame_M;
  return last;
}

BlockWx* CommandRouting::edited_cell() const {
  EditBlockOverlayWx* editor = cell_editor_around(focused_control());
  return editor ? dynamic_cast<BlockWx*>(editor->GetParent()) : nullptr;
}

bool CommandRouting::keyboard_in_cell_editor() const {
  return cell_editor_around(focused_control()) != nullptr;
}

BlockWx* CommandRouting::cell_of_command(const wxCommandEvent& event_A) const {
  auto* face = dynamic_cast<BlockBodyWx*>(event_A.GetEventObject());
  if (!face || wxGetTopLevelParent(face) != &frame_M) {
    if (BlockWx* edited = edited_cell())
      return edited;
    face = dynamic_cast<BlockBodyWx*>(focused_control());
  }
  auto* cell = face ? dynamic_cast<BlockWx*>(face->GetParent()) : nullptr;
  return cell && cell->controller() ? cell : nullptr;
}

void CommandRouting::bind_cell_commands() {
  for (const BlockBodyWx::Command& command : BlockBodyWx::commands()) {
    frame_M.Bind(wxEVT_MENU, &CommandRouting::on_cell_command, this, command.id);
    frame_M.Bind(wxEVT_UPDATE_UI, &CommandRouting::on_update_cell_command, this, command.id);
  }
}

void CommandRouting::on_cell_command(wxCommandEvent& event_A) {
  event_A.Skip();
}

// The focused cell, or the editor's controls, answer first; here only what they did not. A
// command ends an open edit first and then goes to the edited cell, which has the keyboard again:
// the cell answers, as it does when it has the keyboard. What the editor's own controls serve is
// theirs to answer while they have the keyboard, and stays off otherwise.
void CommandRouting::on_update_cell_command(wxUpdateUIEvent& event_A) {
  catch_and_report_once([&] {
    const BlockBodyWx::Command* command = BlockBodyWx::command(event_A.GetId());
    BlockWx* cell = edited_cell();
    if (!command || command->editor_serves || !cell || !cell->body()) {
      event_A.Enable(false);
      return;
    }
    wxUpdateUIEvent asked(event_A.GetId());
    asked.SetEventObject(event_A.GetEventObject());
    cell->body()->GetEventHandler()->ProcessEventLocally(asked);
    event_A.Enable(asked.GetSetEnabled() && asked.GetEnabled());
  });
}

} // namespace LVUserWx
