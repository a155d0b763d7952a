#pragma once

#include "src/Core/Piece.h"
#include "src/Core/WordSumTerm.h"

#include <boost/signals2/signal.hpp>

#include <memory>

namespace LVUserLogic {

class Block;

namespace Detail {

// The answer of the last slot called; false when no slot is connected, so that a cell whose set
// has no handler never offers what the handler would have to allow.
struct AnswerOfLastSlot {
  using result_type = bool;

  template <class InputIterator>
  bool operator()(InputIterator first_A, InputIterator last_A) const {
    bool answer = false;
    for (; first_A != last_A; ++first_A)
      answer = *first_A;
    return answer;
  }
};

} // namespace Detail

// What the user asks of a cell. One set serves every cell of the program: the cells take it from
// the block context, their controls raise it, and the handlers connected once at start-up do the
// work. The cell travels as a weak pointer, so a request for a cell that has meanwhile been
// replaced reaches a handler that can see it is gone.
//
// Slots run in the order they were connected; an exception from a slot ends the raise, reaches
// the raiser and leaves the set usable.
class BlockSignals {
public:
  using CellRef = const std::weak_ptr<Block>&;

  BlockSignals();
  ~BlockSignals();
  BlockSignals(const BlockSignals&) = delete;
  BlockSignals& operator=(const BlockSignals&) = delete;

  // A new cell before (true) or after (false) the cell.
  boost::signals2::signal<void(CellRef, bool before)> add_beside;
  // A new cell, or a new box of cells, above (true) or below (false) the cell.
  boost::signals2::signal<void(CellRef, bool above, bool box)> add_vertical;
  // Whether the cell's duplicate elements may be merged, asked to enable a menu item.
  boost::signals2::signal<bool(CellRef), Detail::AnswerOfLastSlot> may_merge_duplicates;
  // Open the Ideas Probe on the cell.
  boost::signals2::signal<void(CellRef)> check_cell;
  // Give the cell its default term back.
  boost::signals2::signal<void(CellRef)> clear_cell;
  // Give the cell this piece; with share, every place that holds the cell's element changes.
  boost::signals2::signal<void(CellRef, const LVCore::Piece&, bool share)> change_element;
  // Put the cell's element in place of its duplicates.
  boost::signals2::signal<void(CellRef)> merge_duplicates;
  boost::signals2::signal<void(CellRef)> remove_cell;
  // A term was pasted or dropped on the cell.
  boost::signals2::signal<void(CellRef, const LVCore::WordSumTerm&)> drop_term;
  // Handled as drop_term.
  boost::signals2::signal<void(CellRef, const LVCore::WordSumTerm&)> place_term;
  // The cell's in-place editor closes; the flag goes to the editor's model.
  boost::signals2::signal<void(CellRef, bool)> finish_edit_in_place;
  boost::signals2::signal<void(CellRef)> edit_in_place;
  boost::signals2::signal<void(CellRef)> edit_cell;
};

} // namespace LVUserLogic
