#pragma once

#include "src/Core/WordSum.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <memory>

namespace LVUserLogic {

class MainWindow;

// The main window's requests that change the word family while the automatic word matrix is on,
// each of which also brings the matrix up to date in the same undoable step, and the request to
// switch the automatic word matrix. The main window travels as a weak pointer: neither the set nor
// its connections keep it alive, and a handler whose window is gone does nothing.
//
// Slots run in the order they were connected; an exception from a slot reaches the raiser.
class MainWindowSignals {
public:
  using WindowRef = const std::weak_ptr<MainWindow>&;

  MainWindowSignals();
  ~MainWindowSignals();
  MainWindowSignals(const MainWindowSignals&) = delete;
  MainWindowSignals& operator=(const MainWindowSignals&) = delete;

  boost::signals2::signal<void(WindowRef, const LVCore::WordSum&)> add_family_sum;
  // copy: the sum stays in the family (true) or moves out of it (false).
  boost::signals2::signal<void(WindowRef, std::size_t index, bool copy)> change_to_family_sum;
  boost::signals2::signal<void(WindowRef, std::size_t index, const LVCore::WordSum&)>
      replace_family_sum;
  boost::signals2::signal<void(WindowRef, std::size_t index)> remove_family_sum;
  boost::signals2::signal<void(WindowRef)> remove_all_family_sums;
  // The word matrix's own flag object, and the state asked for.
  boost::signals2::signal<void(WindowRef, const std::shared_ptr<bool>& flag, bool on)>
      set_automatic_matrix;
};

} // namespace LVUserLogic
