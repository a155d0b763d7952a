/*
 * Bounds the size of the session file after a command, going on to a costlier way only when a
 * cheaper one cannot settle it, and throws when even the weighing yields no size. Each stage
 * records itself in last_found_M before its result is tested, so the field names the last way
 * tried, even after a refusal.
 */
#include "src/UserLogic/SessionSizeCheck.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionFileReckoning.h"
#include "src/Session/SessionState.h"

#include <cstddef>
#include <optional>
#include <string>

namespace LVUserLogic {

namespace {
constexpr const char* session_size_check_unit = "src/UserLogic/SessionSizeCheck";
} // namespace

SessionSizeCheck::SessionSizeCheck(const std::shared_ptr<const LVSession::SessionState>& state_A)
    : state_M(state_A) {
  LV_REQUIRE_NOT_NULL(session_size_check_unit, state_M);
}

SessionSizeCheck::FileBound SessionSizeCheck::check_done(const LVSession::Command& command_A,
                                                         const FileBound& before_A) {
  constexpr std::size_t limit = LVSession::max_session_file_size;
  if (const std::optional<std::size_t> left = command_A.leaves_file_bytes()) {
    last_found_M = Found::from_command;
    if (*left <= limit)
      return left;
  } else {
    const std::optional<std::size_t> added = command_A.most_added_bytes();
    // Without both figures there is no sum to test, so the whole state is reckoned instead.
    if (before_A && added) {
      last_found_M = Found::from_bound;
      const std::size_t most = LVSession::most_file_size_after(*before_A, *added);
      if (most <= limit)
        return most;
    }
    last_found_M = Found::reckoned;
    const std::size_t reckoned = LVSession::reckoned_session_file_size(*state_M);
    if (reckoned <= limit)
      return reckoned;
  }
  // An estimate above the limit may overstate the file, so it refuses nothing by itself. A
  // command's own figure above the limit comes straight here, with no reckoning between.
  last_found_M = Found::weighed;
  const std::optional<std::size_t> size = LVSession::session_file_size(*state_M);
  // Refused, the command is undone and leaves the session that before_A describes.
  if (!size)
    throw SessionTooLargeError(
        "Can't make that change: the investigation would be larger than " +
        std::to_string(limit / (1024 * 1024)) +
        " MiB, and a session file can't keep that much.\n\nRemove some word sums from the word "
        "family or cells from the word matrix, then try again.");
  return size;
}

} // namespace LVUserLogic
