#pragma once

#include "src/Common/Matrix.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordMatrixIndex.h"
#include "src/Core/WordSumTerm.h"
#include "src/Session/Command.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/ControlOf.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace LVCore {
class WordFamily;
class WordMatrix;
class WordSum;
} // namespace LVCore

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class BlockSignals;

// The session's word matrix as a grid of cells: one cell for the pivot and one for every element
// of both sides, in the same boxes, order and nesting. As the cells' container it decides which
// cells may be added, removed and cleared, and turns each cell edit into a "change to word
// matrix" of the session's own matrix object; it also makes the commands of the matrix as a
// whole. Cell edits work on copies of the matrix, so a failing edit changes nothing.
//
// It owns the automatic-update flag: while the flag is on the matrix follows the word family, so
// its cells take no edits but a clear of the pivot cell. Every run of the program starts with
// the flag on; the flag is no part of the session, but opening one whose matrix its family does
// not make switches it off (MainWindow::load_session).
class BlockMatrix : public BlockContainerDefault, public HasBasicControlOf<BasicControl> {
public:
  using Cell = std::shared_ptr<Block>;
  using Cells = LVCommon::Matrix<Cell>;
  using Element = std::shared_ptr<LVCore::LexicalPiece>;

  // Use make_block_matrix, which hands the cells their container. session_state_A is the
  // investigation that the matrix belongs to, which a session file keeps whole: the commands that
  // spread the matrix out weigh all of it. Raises "block_context_M is null!", "pivot_element_M is
  // null!", "word_matrix_M is null!" or "session_state_M is null!", in that order. There are no
  // cells until the first refresh.
  BlockMatrix(const Element& pivot_element_A,
              const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
              const std::shared_ptr<kiv::dynamic_context>& block_context_A,
              const std::shared_ptr<const LVSession::SessionState>& session_state_A);
  ~BlockMatrix() override;

  // Replaces every cell by a new one made from the matrix and updates the control, if one lives.
  // The cells that hold the pivot element get the working element's policy; the others are fixed
  // while the automatic update is on and plain terms while it is off. Raises "pivot_element_A is
  // null!" or "word_matrix_A is null!" and then changes nothing.
  void refresh(const Element& pivot_element_A,
               const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A);

  // The flag object itself, so that every holder sees each change at once.
  std::shared_ptr<bool> automatic_update_flag() const { return automatic_matrix_state_M; }
  const Cells& blocks() const noexcept { return blocks_M; }

  // While the automatic update is off, and only as long as the boxes that the new one would lie
  // among number fewer than LVSession::max_word_matrix_depth on their way out from the pivot: a
  // deeper matrix would not save. Beside the pivot cell, both sides count, as one answer serves
  // Before and After.
  bool can_add_beside(const Block& cell_A) const override;
  bool can_add_vertical(const Block& cell_A) const override;
  bool can_clear(const Block& cell_A) const override;
  bool can_remove(const Block& cell_A) const override;

  // Cell edits. Each answers no command when the edit is refused. A cell list that no longer has
  // the matrix's shape (an undo, redo or other change not yet shown) raises the logic error
  // "Screen doesn't match current word matrix."; a cell that is not one of the current cells
  // raises "find_index() failed!!!".
  //
  // Beside the pivot cell: a new box next to the pivot, the side's boxes one column farther out.
  // Beside any other cell: a new column between the cell's box and the pivot, or between the box
  // and what lies beyond it; the whole box moves, whichever of its cells was asked.
  std::unique_ptr<LVSession::Command> make_add_beside_command(const Block& cell_A,
                                                              bool before_A) const override;
  // A blank cell in the cell's box, or a new one-cell box among the box's siblings.
  std::unique_ptr<LVSession::Command> make_add_vertical_command(const Block& cell_A, bool above_A,
                                                                bool box_A) const override;
  // The last cell of a box takes the box with it; the box's children take its place.
  std::unique_ptr<LVSession::Command> make_remove_command(const Block& cell_A) const override;
  // The term's element object takes the cell's place; the matrix keeps elements only, so the
  // term's letter modifiers go. No command for the pivot cell, whose element the matrix cannot
  // change this way, nor when the cell already holds that very element: a step that changes
  // nothing would still empty the Redo list.
  std::unique_ptr<LVSession::Command>
  make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const override;

  // Commands of the whole matrix, each a "change to word matrix", even when the new matrix
  // equals the old one.
  //
  // Isolating and every simplification spread the matrix out to one box per cell, a cell for
  // every way through boxes of several cells one beyond another. Where that would pass
  // LVSession::max_isolated_word_matrix_cells, the most a session file could keep, or where the
  // whole session with the new matrix would be larger than a session file may be
  // (LVSession::session_file_size), the maker raises LVException::RuntimeError "Can't expand the
  // word matrix: it would be spread out to more than <most> cells, ..." ("simplify the word
  // matrix", "add the word sum to the word matrix", "update the word matrix from the word
  // family") and nothing changes, so that every session the commands leave saves. <most> is what
  // the rest of the session leaves room for, each box at the least a box takes, and always fewer
  // than the cells that the matrix would be spread out to. The command made carries what the
  // session file takes with the new matrix (Command::leaves_file_bytes), so that the size check
  // does not find it again: it is to be done at once.
  //
  // The sum's elements around the pivot object, then the whole matrix simplified.
  std::unique_ptr<LVSession::Command> make_add_word_sum_command(const LVCore::WordSum& sum_A) const;
  // The pivot alone.
  std::unique_ptr<LVSession::Command> make_clear_matrix_command() const;
  // One box per cell.
  std::unique_ptr<LVSession::Command> make_isolate_cells_command() const;
  std::unique_ptr<LVSession::Command> make_simplify_command() const;
  // Adds every sum of the family and simplifies; with rebuild, to the pivot alone instead of the
  // matrix as it stands, which holds a cell for each term of the family's sums and so is never
  // refused here, as the automatic update is not: the session's size check weighs what they leave.
  std::unique_ptr<LVSession::Command>
  make_update_from_family_command(const LVCore::WordFamily& family_A, bool rebuild_A) const;
  // "automatic word matrix update": rebuilds the matrix from the family as the family stands each
  // time the command is done.
  std::unique_ptr<LVSession::Command>
  make_automatic_update_command(const std::shared_ptr<LVCore::WordFamily>& family_A) const;

  // Every command maker of the class by name, the private one too, each once. What must reach
  // each command of the matrix (the walk that undoes and redoes them all) takes the makers from
  // here: a maker added to the class belongs here too.
  static constexpr auto command_makers = std::to_array<std::string_view>(
      {"make_add_beside_command", "make_add_vertical_command", "make_remove_command",
       "make_change_term_command", "make_add_word_sum_command", "make_clear_matrix_command",
       "make_isolate_cells_command", "make_simplify_command", "make_update_from_family_command",
       "make_automatic_update_command", "make_matrix_edit"});

private:
  // A cell of a refresh; signals_A as Block::stored_signals gives them.
  Cell make_block(const Element& element_A, const std::shared_ptr<BlockSignals>& signals_A);
  LVCore::WordMatrixIndex find_index(const Block& cell_A) const;
  // The most boxes on a way outward from the pivot that a cell added beside cell_A lengthens:
  // the ways through the cell's box, or for the pivot cell, the ways of either side; 0 for a cell
  // that is not one of the cells.
  std::size_t boxes_through(const Block& cell_A) const;
  void check_screen() const;
  bool automatic_matrix_on() const { return *automatic_matrix_state_M; }
  bool is_pivot_cell(const Block& cell_A) const { return blocks_M.pivot.get() == &cell_A; }
  std::string blocks_text() const;
  // What make_A makes of spread_A, which it spreads out to one box per cell on the way, and in
  // file_bytes_A the most bytes that the session file takes with it. Raises the refusal of the
  // command that doing_A names ("expand the word matrix") when the spread-out form would pass the
  // bound, or the session with the new matrix would not fit in a session file.
  LVCore::WordMatrix spread_within_bound(const LVCore::WordMatrix& spread_A,
                                         LVCore::WordMatrix (LVCore::WordMatrix::*make_A)() const,
                                         const char* doing_A, std::size_t& file_bytes_A) const;
  [[noreturn]] void refuse_spread(const char* doing_A, std::size_t cells_A) const;
  // The most cells that a matrix spread out to one box per cell could have beside the rest of
  // the session, each box at the least a box takes (LVSession::Detail::smallest_matrix_box).
  std::size_t room_for_spread_cells() const;
  // A "change to word matrix" from the matrix as it stands to new_value_A.
  std::unique_ptr<LVSession::Command> make_matrix_edit(const LVCore::WordMatrix& new_value_A) const;

  Element pivot_element_M;
  std::shared_ptr<LVCore::WordMatrix> word_matrix_M;
  std::shared_ptr<const LVSession::SessionState> session_state_M;
  std::shared_ptr<bool> automatic_matrix_state_M;
  Cells blocks_M;
};

// The one maker of the word matrix of cells.
std::shared_ptr<BlockMatrix>
make_block_matrix(const BlockMatrix::Element& pivot_element_A,
                  const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                  const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                  const std::shared_ptr<const LVSession::SessionState>& session_state_A);

} // namespace LVUserLogic
