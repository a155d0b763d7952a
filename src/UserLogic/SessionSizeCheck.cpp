#include "src/UserLogic/SessionSizeCheck.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"

#include <string>

namespace LVUserLogic {

namespace {
constexpr const char* session_size_check_unit = "src/UserLogic/SessionSizeCheck";
} // namespace

SessionSizeCheck::SessionSizeCheck(const std::shared_ptr<const LVSession::SessionState>& state_A)
    : state_M(state_A) {
  LV_REQUIRE_NOT_NULL(session_size_check_unit, state_M);
}

void SessionSizeCheck::check_done(const LVSession::Command& command_A) {
  weighed_M = false;
  if (!command_A.is_large() && most_M &&
      *most_M + changed_bytes_margin <= LVSession::max_session_file_size) {
    *most_M += changed_bytes_margin;
    return;
  }
  weighed_M = true;
  const std::optional<std::size_t> size = LVSession::session_file_size(*state_M);
  // Refused, the command is undone and leaves the session that most_M describes.
  if (!size)
    throw LVException::RuntimeError(
        "Can't make that change: the investigation would be larger than " +
        std::to_string(LVSession::max_session_file_size / (1024 * 1024)) +
        " MiB, and a session file can't keep that much.\n\nRemove some word sums from the word "
        "family or cells from the word matrix, then try again.");
  most_M = *size;
}

} // namespace LVUserLogic
