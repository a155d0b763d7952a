/*
 * Keeps a copy of the dragged term, replacing any earlier one.
 */
#include "src/UserLogic/DragManager.h"

namespace LVUserLogic {

void DragManager::start_drag(const LVCore::WordSumTerm& term_A) {
  term_M = term_A;
}

void DragManager::end_drag() noexcept {
  term_M.reset();
}

} // namespace LVUserLogic
