#pragma once

#include "src/UserLogic/ControlOf.h"

#include <list>
#include <memory>

namespace LVCore {
class WordFamily;
class WordSum;
} // namespace LVCore

namespace LVUserLogic {

class Block;
class BlockMatrix;
class BlockMatrixSignals;

// The view of the word matrix of cells. update lays the grid out through the operations the
// toolkit implements: the pivot cell in the middle, the left boxes growing to the left and the
// right ones to the right, each box a bordered panel of its cells with its children's boxes
// beyond it. The raisers turn the main window's word matrix commands into signals of the
// control's own set, which the word matrix handling connects. The cells have controls of their
// own; this one only places them.
class BlockMatrixControl : public BasicControlOf<BlockMatrix> {
public:
  using Cell = std::shared_ptr<Block>;
  using CellList = std::list<Cell>;

  // The model may be empty; the raisers then send an empty matrix pointer.
  explicit BlockMatrixControl(const std::shared_ptr<BlockMatrix>& model_A);
  ~BlockMatrixControl() override;

  // clear, begin_matrix, the left side then the right side, end_matrix, update_finished,
  // relayout. Each box of a side, in list order: open_sub_matrix, its children's boxes the same
  // way, close_sub_matrix, then add_block for each of its cells; so a box's cells are added right
  // after its row is closed. Rebuilds the whole view every time. Without a model raises
  // "model_M is null!".
  void update() override;

  // The set the raisers raise into, for the handler wiring.
  std::shared_ptr<BlockMatrixSignals> signals() const { return signals_M; }

  // The main window's word matrix commands; each raises its signal with the matrix. With nothing
  // connected nothing happens.
  void add_word_sum(const LVCore::WordSum& sum_A);
  void clear_matrix();
  void isolate_cells();
  void simplify_matrix();
  void update_from_family(const LVCore::WordFamily& family_A);

protected:
  // What the toolkit's matrix view implements. Side 0 is the left side, 1 the right.
  //
  // Starts a new grid: the left area, the pivot cell's view, the right area.
  virtual void begin_matrix(const Cell& pivot_A) = 0;
  // Starts the row of one box; rows opened until the matching close go into this box's column
  // of children, which lies farther from the pivot than its cells.
  virtual void open_sub_matrix(const CellList& cells_A, unsigned side_A) = 0;
  // Ends the row opened last, puts it into the enclosing box's column of children (or the side's
  // area) and makes its cell panel the one that add_block fills.
  virtual void close_sub_matrix(const CellList& cells_A, unsigned side_A) = 0;
  // Adds the cell's view to the cell panel of the box closed last, aligned toward the pivot.
  virtual void add_block(const Cell& cell_A, unsigned side_A) = 0;
  virtual void end_matrix(const Cell& pivot_A) = 0;
  // Lays the whole grid out again and sets its scrolling.
  virtual void relayout() = 0;
  // Removes every view of the previous grid.
  virtual void clear() = 0;
  // After the last cell, before relayout; a view that has nothing to finish leaves it.
  virtual void update_finished() {}

private:
  std::weak_ptr<BlockMatrix> matrix() const { return model(); }

  std::shared_ptr<BlockMatrixSignals> signals_M;
};

} // namespace LVUserLogic
