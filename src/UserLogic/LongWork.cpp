/*
 * Limits progress reports by clock time: step drops calls that come too early, step_now skips that
 * test, and both end in show, which keeps the user's answer for later steps.
 */
#include "src/UserLogic/LongWork.h"

#include <algorithm>
#include <utility>

namespace LVUserLogic {

LongWorkControl::~LongWorkControl() = default;

LongWork::LongWork(LongWorkControl& control_A, Clock clock_A)
    : control_M(control_A), clock_M(std::move(clock_A)), started_M(clock_M()) {}

LongWork::~LongWork() {
  if (!shown_M)
    return;
  try {
    control_M.hide_progress();
  } catch (...) {
    // The work has ended; a window that will not go away must not end the program with it.
  }
}

bool LongWork::step(std::size_t done_A, std::size_t total_A, const std::string& text_A) {
  if (called_off_M)
    return false;
  const auto now = clock_M();
  // Until the first showing the wait counts from the start; after it, from the last showing,
  // whether step or step_now caused it.
  if (!shown_M ? now - started_M < show_after : now - shown_at_M < update_every)
    return true;
  return show(done_A, total_A, text_A);
}

bool LongWork::step_now(std::size_t done_A, std::size_t total_A, const std::string& text_A) {
  if (called_off_M)
    return false;
  return show(done_A, total_A, text_A);
}

bool LongWork::show(std::size_t done_A, std::size_t total_A, const std::string& text_A) {
  // The cap holds the result at 1000 when done_A exceeds total_A; 3 of 8 gives 375.
  const int permille =
      total_A == 0 ? 0 : static_cast<int>(std::min(done_A, total_A) * 1000 / total_A);
  shown_M = true;
  shown_at_M = clock_M();
  called_off_M = !control_M.show_progress(permille, text_A);
  return !called_off_M;
}

} // namespace LVUserLogic
