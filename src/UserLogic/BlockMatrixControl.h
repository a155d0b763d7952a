#pragma once

#include "src/Common/Matrix.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace LVCore {
class WordFamily;
class WordSum;
} // namespace LVCore

namespace LVUserLogic {

class Block;
class BlockMatrix;
class BlockMatrixSignals;

// The view of the word matrix of cells. update hands the toolkit the matrix's cells as they stand,
// which it lays out as a grid: the pivot cell in the middle, the left boxes growing to the left and
// the right ones to the right, each box a bordered panel of its cells with its children's boxes
// beyond it. The raisers turn the main window's word matrix commands into signals of the
// control's own set, which the word matrix handling connects. The cells have controls of their
// own; this one only places them.
class BlockMatrixControl : public BasicControlOf<BlockMatrix> {
public:
  using Cells = LVCommon::Matrix<std::shared_ptr<Block>>;

  // The model may be empty; the raisers then send an empty matrix pointer.
  explicit BlockMatrixControl(const std::shared_ptr<BlockMatrix>& model_A);
  ~BlockMatrixControl() override;

  // clear, show_matrix with the model's cells, relayout: the whole view anew
  // every time. Without a model raises "model_M is null!".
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
  // What the toolkit's matrix view implements.
  //
  // Shows cells_A: the pivot's cell, and each node of a side a box of its cells, aligned toward
  // the pivot, with its children's boxes in a column beyond it (farther from the pivot). The
  // cells are the model's own, shared with it: the view keeps them as long as it shows them.
  virtual void show_matrix(const Cells& cells_A) = 0;
  // Lays the whole grid out again and sets its scrolling.
  virtual void relayout() = 0;
  // Removes every view of the previous grid.
  virtual void clear() = 0;

private:
  std::weak_ptr<BlockMatrix> matrix() const { return model(); }

  std::shared_ptr<BlockMatrixSignals> signals_M;
};

} // namespace LVUserLogic
