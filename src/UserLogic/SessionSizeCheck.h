#pragma once

#include "src/Exception/BaseException.h"
#include "src/Session/SessionManager.h"

#include <memory>
#include <string>

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

// The refusal of a command that would leave an investigation too large for a session file, so
// that a caller may say it in the command's own words.
class SessionTooLargeError : public LVException::RuntimeError {
public:
  explicit SessionTooLargeError(const std::string& message_A)
      : LVException::RuntimeError(message_A) {}
};

// Refuses any command that leaves the investigation larger than a session file may be, so that
// every command accepted leaves one that saves.
//
// Weighing a session (LVSession::session_file_size) writes its whole text, about 20 ms a
// megabyte, so the check finds the most the file can take in the cheapest way that settles it,
// and the session manager keeps that bound with the place in the history, where an undo or a
// redo brings it back:
//   - from the bound before the command, where both are known, and the most bytes that the
//     command says it adds (an edit of the active word sum, an element, the user's name, a new
//     investigation), with what numbering the file's objects again may add
//     (LVSession::most_file_size_after), at no cost;
//   - else, or where that could pass the limit, reckoned from the whole investigation
//     (LVSession::reckoned_session_file_size), a walk of it that costs a few hundredths of a
//     weighing and says at most a few percent more than the file takes;
//   - weighed only where the reckoning passes the limit, or taken from the command where its
//     maker weighed or reckoned what it leaves (Command::leaves_file_bytes).
class SessionSizeCheck : public LVSession::CommandCheck {
public:
  // How the last check found its bound; for tests of the cost.
  enum class Found { from_bound, reckoned, weighed, from_command };

  // An empty state raises "state_M is null!".
  explicit SessionSizeCheck(const std::shared_ptr<const LVSession::SessionState>& state_A);

  // Raises SessionTooLargeError "Can't make that change: the investigation would be larger than
  // 16 MiB, ..." for a session that would not fit, and what saving would raise for one that could
  // not be saved for another reason.
  FileBound check_done(const LVSession::Command& command_A, const FileBound& before_A) override;

  Found last_found() const noexcept { return last_found_M; }

private:
  std::shared_ptr<const LVSession::SessionState> state_M;
  Found last_found_M = Found::from_bound;
};

} // namespace LVUserLogic
