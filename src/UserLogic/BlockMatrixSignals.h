#pragma once

#include <boost/signals2/signal.hpp>

#include <memory>

namespace LVCore {
class WordFamily;
class WordSum;
} // namespace LVCore

namespace LVUserLogic {

class BlockMatrix;

// What the user asks of the word matrix as a whole. The word matrix's control raises them when
// the main window passes on a word matrix command; the word matrix handling, connected once at
// start-up, runs the matching command. The matrix travels as a weak pointer, so a handler can
// see that it has gone.
//
// Slots run in the order they were connected; an exception from a slot ends the raise, reaches
// the raiser and leaves the set usable.
class BlockMatrixSignals {
public:
  using MatrixRef = const std::weak_ptr<BlockMatrix>&;

  BlockMatrixSignals();
  ~BlockMatrixSignals();
  BlockMatrixSignals(const BlockMatrixSignals&) = delete;
  BlockMatrixSignals& operator=(const BlockMatrixSignals&) = delete;

  boost::signals2::signal<void(MatrixRef, const LVCore::WordSum&)> add_word_sum;
  boost::signals2::signal<void(MatrixRef)> clear_matrix;
  boost::signals2::signal<void(MatrixRef)> isolate_cells;
  boost::signals2::signal<void(MatrixRef)> simplify_matrix;
  boost::signals2::signal<void(MatrixRef, const LVCore::WordFamily&)> update_from_family;
};

} // namespace LVUserLogic
