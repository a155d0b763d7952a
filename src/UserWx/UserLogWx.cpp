/*
 * Forwards each line to log_information, which shows invalid UTF-8 bytes as octal escapes.
 */
#include "src/UserWx/UserLogWx.h"

#include "src/UserWx/UserWxUtility.h"

namespace LVUserWx {

void UserLogWx::write_line(const std::string& line_A) {
  log_information(line_A);
}

} // namespace LVUserWx
