/*
 * Connects the cell signals to what carries them out: undoable commands, the two editors and the
 * probe. For a change, the handler locks the weak cell reference, has a command made by the cell's
 * container or by the element edit and replacement makers, and passes it to the command handler; a
 * request for a cell that is gone does nothing. The editors change no model themselves: a kept
 * edit comes back as change_element and becomes a command here. The connections hold shared
 * pointers, so the session state, the dialogs and the flag live at least as long as the
 * connections do.
 */
#include "src/UserLogic/BlockHandling.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/BlockEdit.h"
#include "src/UserLogic/BlockPolicy.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/CommandHandler.h"
#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/ElementProbes.h"
#include "src/UserLogic/ProbeContext.h"

namespace LVUserLogic {

namespace {

constexpr const char* block_handling_unit = "src/UserLogic/BlockHandling";

} // namespace

namespace Detail {

// Copied into each connection; the copies share the session manager, the investigation and the
// automatic word matrix flag. Every operation builds its command from the models as they stand.
class BlockCommandHandler {
public:
  using CellRef = BlockSignals::CellRef;

  BlockCommandHandler(const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                      const std::shared_ptr<LVSession::SessionState>& session_state_A,
                      const std::shared_ptr<bool>& automatic_matrix_state_A)
      : command_handler_M(session_manager_A), session_state_M(session_state_A),
        automatic_matrix_state_M(automatic_matrix_state_A) {
    // The operations use the session state and the flag without testing them again, so a missing
    // one has to fail here, while the handler is built, and not at the user's first request.
    LV_REQUIRE_NOT_NULL(block_handling_unit, session_state_M);
    LV_REQUIRE_NOT_NULL(block_handling_unit, automatic_matrix_state_M);
  }

  // The lock keeps the cell alive until its command has been made and run, even if the command
  // takes the cell out of its container. The other operations rely on the same pattern.
  void add_beside(CellRef cell_A, bool before_A) const {
    if (const auto cell = cell_A.lock())
      command_handler_M.execute(cell->container()->make_add_beside_command(*cell, before_A));
  }
  void add_vertical(CellRef cell_A, bool above_A, bool box_A) const {
    if (const auto cell = cell_A.lock())
      command_handler_M.execute(
          cell->container()->make_add_vertical_command(*cell, above_A, box_A));
  }
  // The cheap tests come first: the session is searched only for a live cell whose policy links
  // its element. The search is the one merge_duplicates makes, so a cell with nothing to merge is
  // answered with false.
  bool may_merge_duplicates(CellRef cell_A) const {
    const auto cell = cell_A.lock();
    return cell && cell->current_state().policy()->links_element() &&
           !find_duplicates(*cell).empty();
  }
  void clear_cell(CellRef cell_A) const {
    if (const auto cell = cell_A.lock())
      command_handler_M.execute(cell->container()->make_clear_command(*cell));
  }
  void change_element(CellRef cell_A, const LVCore::Piece& piece_A, bool share_A) const {
    if (const auto cell = cell_A.lock())
      command_handler_M.execute(
          make_change_element_command(edit_context(), *cell, piece_A, share_A));
  }
  // With nothing to merge there is no step to undo: an empty one would only empty the Redo list.
  void merge_duplicates(CellRef cell_A) const {
    const auto cell = cell_A.lock();
    if (!cell)
      return;
    // Searched afresh and not remembered from may_merge_duplicates, since the session may have
    // changed in between. If the cell holds element A, and B and C are other objects with its
    // spelling and kind, the set is B and C, and one command puts A in the place of both.
    const LVSession::ElementSet duplicates = find_duplicates(*cell);
    if (duplicates.empty())
      return;
    command_handler_M.execute(LVSession::make_element_replacement_for_piece(
        session_state_M, duplicates, cell->current_state().term().element(),
        *automatic_matrix_state_M));
  }
  void remove_cell(CellRef cell_A) const {
    if (const auto cell = cell_A.lock())
      command_handler_M.execute(cell->container()->make_remove_command(*cell));
  }
  // The dropped term's letter modifiers stay behind: the cell takes its spelling and kind. The
  // reference tree's selection cell is no part of the investigation, so a drop there is no step
  // of it to undo.
  void drop_term(CellRef cell_A, const LVCore::WordSumTerm& term_A) const {
    const auto cell = cell_A.lock();
    if (!cell)
      return;
    const BlockPolicyPtr& policy = cell->current_state().policy();
    // Compares the policy itself and not one of its answers, so this relies on
    // reference_term_policy() giving the same policy object each time.
    if (policy == reference_term_policy())
      return;
    // A drop has no share box to ask, so the policy of the cell dropped on decides: a sharing cell
    // changes every place that holds its element, any other cell only itself.
    command_handler_M.execute(
        make_change_element_command(edit_context(), *cell, term_A.piece(), policy->shares_edits()));
  }

private:
  // Passes on the flag itself and not its value, so each command follows the automatic matrix
  // setting in force when the request is made.
  BlockEditContext edit_context() const { return {session_state_M, automatic_matrix_state_M}; }

  // Other element objects spelt as the cell's element, of the same kind; never the working
  // element, which a merge must not replace.
  LVSession::ElementSet find_duplicates(const Block& cell_A) const {
    // A default cell has no duplicates by definition here, so it can neither offer a merge nor
    // start one.
    if (cell_A.is_default())
      return {};
    const std::shared_ptr<LVCore::LexicalPiece>& element = cell_A.current_state().term().element();
    LVSession::ElementSet duplicates =
        LVSession::SessionQuery(session_state_M).find_matching_elements(element->piece());
    // The search also finds the cell's own element when the session uses it. Left in, a lone
    // element would count as its own duplicate, and a merge would replace it with itself.
    duplicates.erase(element);
    duplicates.erase(session_state_M->pivot_element());
    return duplicates;
  }

  CommandHandler command_handler_M;
  std::shared_ptr<LVSession::SessionState> session_state_M;
  std::shared_ptr<bool> automatic_matrix_state_M;
};

} // namespace Detail

// The groups are connected in turn, and each checks its own arguments: a null editor raises when
// the command handlers are already connected.
void connect_block_handlers(BlockSignals& signals_A,
                            const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                            const std::shared_ptr<LVSession::SessionState>& session_state_A,
                            const std::shared_ptr<bool>& automatic_matrix_A,
                            const std::shared_ptr<LVCore::Analyser>& analyser_A,
                            const std::shared_ptr<EditBlockDialog>& edit_dialog_A,
                            const std::shared_ptr<EditBlockOverlay>& edit_overlay_A,
                            const std::shared_ptr<ProbeDialog>& probe_dialog_A) {
  connect_block_commands(signals_A, session_manager_A, session_state_A, automatic_matrix_A);
  connect_block_editors(signals_A, edit_dialog_A, edit_overlay_A);
  connect_block_probe(signals_A, session_state_A, analyser_A, probe_dialog_A);
}

void connect_block_commands(BlockSignals& signals_A,
                            const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                            const std::shared_ptr<LVSession::SessionState>& session_state_A,
                            const std::shared_ptr<bool>& automatic_matrix_A) {
  using CellRef = BlockSignals::CellRef;
  // Built before the first connect, so a null session state or flag raises with nothing connected.
  // The lambdas below hold const copies of it, which is why every operation of the handler has to
  // be const.
  const Detail::BlockCommandHandler handler(session_manager_A, session_state_A, automatic_matrix_A);
  signals_A.add_beside.connect(
      [handler](CellRef cell_A, bool before_A) { handler.add_beside(cell_A, before_A); });
  signals_A.add_vertical.connect([handler](CellRef cell_A, bool above_A, bool box_A) {
    handler.add_vertical(cell_A, above_A, box_A);
  });
  // The one connection here that returns an answer; the control asks it whether to enable the
  // merge item.
  signals_A.may_merge_duplicates.connect(
      [handler](CellRef cell_A) { return handler.may_merge_duplicates(cell_A); });
  signals_A.clear_cell.connect([handler](CellRef cell_A) { handler.clear_cell(cell_A); });
  signals_A.change_element.connect(
      [handler](CellRef cell_A, const LVCore::Piece& piece_A, bool share_A) {
        handler.change_element(cell_A, piece_A, share_A);
      });
  signals_A.merge_duplicates.connect(
      [handler](CellRef cell_A) { handler.merge_duplicates(cell_A); });
  signals_A.remove_cell.connect([handler](CellRef cell_A) { handler.remove_cell(cell_A); });
  signals_A.drop_term.connect([handler](CellRef cell_A, const LVCore::WordSumTerm& term_A) {
    handler.drop_term(cell_A, term_A);
  });
  // A placed term is treated just as a dropped one: its letter modifiers stay behind, the cell's
  // policy decides on sharing, and the reference tree's selection cell is left alone.
  signals_A.place_term.connect([handler](CellRef cell_A, const LVCore::WordSumTerm& term_A) {
    handler.drop_term(cell_A, term_A);
  });
}

void connect_block_editors(BlockSignals& signals_A,
                           const std::shared_ptr<EditBlockDialog>& edit_dialog_A,
                           const std::shared_ptr<EditBlockOverlay>& edit_overlay_A) {
  using CellRef = BlockSignals::CellRef;
  // Both editors are checked before the first connect, so either all three connections are made or
  // none.
  LV_REQUIRE_NOT_NULL(block_handling_unit, edit_dialog_A);
  LV_REQUIRE_NOT_NULL(block_handling_unit, edit_overlay_A);
  signals_A.edit_cell.connect([edit_dialog_A](CellRef cell_A) { edit_dialog_A->edit(cell_A); });
  signals_A.edit_in_place.connect(
      [edit_overlay_A](CellRef cell_A) { edit_overlay_A->open(cell_A); });
  // keep_A tells the overlay whether to keep the edit. A kept one is raised as change_element on
  // the cell's signals, which connect_block_commands handles.
  signals_A.finish_edit_in_place.connect(
      [edit_overlay_A](CellRef cell_A, bool keep_A) { edit_overlay_A->finish(cell_A, keep_A); });
}

void connect_block_probe(BlockSignals& signals_A,
                         const std::shared_ptr<LVSession::SessionState>& session_state_A,
                         const std::shared_ptr<LVCore::Analyser>& analyser_A,
                         const std::shared_ptr<ProbeDialog>& probe_dialog_A) {
  signals_A.check_cell.connect(
      [session_state_A, analyser_A, probe_dialog_A](BlockSignals::CellRef cell_A) {
        probe_cell(cell_A, session_state_A, analyser_A, probe_dialog_A);
      });
}

void probe_cell(const std::weak_ptr<Block>& cell_A,
                const std::shared_ptr<LVSession::SessionState>& session_state_A,
                const std::shared_ptr<LVCore::Analyser>& analyser_A,
                const std::shared_ptr<ProbeDialog>& probe_dialog_A) {
  const auto cell = cell_A.lock();
  if (!cell)
    return;
  const std::shared_ptr<LVCore::LexicalPiece>& element = cell->current_state().term().element();
  // Made afresh, so that the probe sees the investigation as it is at this request.
  const ProbeContext context = make_probe_context(analyser_A, session_state_A);
  // The cell's policy chooses the probe, not the element: the same element object is explored when
  // asked from a word cell and checked when asked from another.
  if (cell->current_state().policy()->is_word())
    probe_explore_element(probe_dialog_A, context, element);
  else
    probe_check_element(probe_dialog_A, context, element);
}

} // namespace LVUserLogic
