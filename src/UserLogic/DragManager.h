#pragma once

#include "src/Core/WordSumTerm.h"

#include <optional>

namespace LVUserLogic {

// The term that a drag carries from one cell to another, for as long as the drag lasts.
class DragManager {
public:
  DragManager() = default;
  DragManager(const DragManager&) = delete;
  DragManager& operator=(const DragManager&) = delete;

  void start_drag(const LVCore::WordSumTerm& term_A);
  void end_drag() noexcept;
  // Empty while nothing is being dragged.
  const std::optional<LVCore::WordSumTerm>& dragged_term() const noexcept { return term_M; }

private:
  std::optional<LVCore::WordSumTerm> term_M;
};

} // namespace LVUserLogic
