#pragma once

#include <memory>

namespace LVCore {
class Analyser;
} // namespace LVCore

namespace LVSession {
class SessionManager;
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class Block;
class BlockSignals;
class EditBlockDialog;
class EditBlockOverlay;
class ProbeDialog;

// Connects the cells' one signal set, once at start-up: the cell edits become undoable commands
// of the session, Inspect opens the Ideas Probe on the cell, and the editors open and close. A
// request for a cell that has gone does nothing (the merge query answers false); a request that
// changes nothing makes no command, so Undo and Re-do stay as they were. Nothing is caught: a
// failure reaches the raiser.
//
// The handlers read the automatic word matrix flag object itself each time they build a command.
// An empty session manager raises "session_manager_M is null!" before any signal is connected.
void connect_block_handlers(BlockSignals& signals_A,
                            const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                            const std::shared_ptr<LVSession::SessionState>& session_state_A,
                            const std::shared_ptr<bool>& automatic_matrix_A,
                            const std::shared_ptr<LVCore::Analyser>& analyser_A,
                            const std::shared_ptr<EditBlockDialog>& edit_dialog_A,
                            const std::shared_ptr<EditBlockOverlay>& edit_overlay_A,
                            const std::shared_ptr<ProbeDialog>& probe_dialog_A);

void connect_block_commands(BlockSignals& signals_A,
                            const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                            const std::shared_ptr<LVSession::SessionState>& session_state_A,
                            const std::shared_ptr<bool>& automatic_matrix_A);
void connect_block_editors(BlockSignals& signals_A,
                           const std::shared_ptr<EditBlockDialog>& edit_dialog_A,
                           const std::shared_ptr<EditBlockOverlay>& edit_overlay_A);
void connect_block_probe(BlockSignals& signals_A,
                         const std::shared_ptr<LVSession::SessionState>& session_state_A,
                         const std::shared_ptr<LVCore::Analyser>& analyser_A,
                         const std::shared_ptr<ProbeDialog>& probe_dialog_A);

// The Ideas Probe on the cell's element as the investigation now stands: the Explore page of a
// word (the specimen word, a result), the Inspect page of any other element's kind.
void probe_cell(const std::weak_ptr<Block>& cell_A,
                const std::shared_ptr<LVSession::SessionState>& session_state_A,
                const std::shared_ptr<LVCore::Analyser>& analyser_A,
                const std::shared_ptr<ProbeDialog>& probe_dialog_A);

} // namespace LVUserLogic
