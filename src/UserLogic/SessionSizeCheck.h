#pragma once

#include "src/Session/SessionManager.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

// Refuses any command that leaves the investigation larger than a session file may be, so that
// every command accepted leaves one that saves. Weighing a session costs as much as writing it,
// so it is weighed only near the limit: the check keeps the most the session may take, from its
// last weighing plus changed_bytes_margin for every ordinary command since, and weighs when that
// could pass the limit, after a large command (Command::is_large), and after an undo or a redo.
class SessionSizeCheck : public LVSession::CommandCheck {
public:
  // More than any ordinary command adds: an edit of a cell, a sum, a name or a note.
  static constexpr std::size_t changed_bytes_margin = 1024 * 1024;

  // An empty state raises "state_M is null!".
  explicit SessionSizeCheck(const std::shared_ptr<const LVSession::SessionState>& state_A);

  // Raises LVException::RuntimeError "Can't make that change: the investigation would be larger
  // than 16 MiB, ..." for a session that would not fit, and what saving would raise for one that
  // could not be saved for another reason.
  void check_done(const LVSession::Command& command_A) override;
  void moved() noexcept override { most_M.reset(); }

  // Whether the last check weighed the session; for tests of the cost.
  bool weighed() const noexcept { return weighed_M; }

private:
  std::shared_ptr<const LVSession::SessionState> state_M;
  // The most the session's file may hold; unknown until the first weighing.
  std::optional<std::size_t> most_M;
  bool weighed_M = false;
};

} // namespace LVUserLogic
