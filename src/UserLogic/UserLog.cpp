/*
 * Marks log lines by kind before passing them to write_line, and supplies a log that discards
 * everything where none is set.
 */
#include "src/UserLogic/UserLog.h"

namespace LVUserLogic {

// Each mark is two characters wide, so texts of all three kinds start in the same column.
void UserLogDefault::write_failure(const std::string& text_A) {
  write_line("! " + text_A);
}

void UserLogDefault::write_action(const std::string& text_A) {
  write_line("  " + text_A);
}

void UserLogDefault::write_query(const std::string& text_A) {
  write_line("? " + text_A);
}

void NullUserLog::write_failure(const std::string&) {}
void NullUserLog::write_action(const std::string&) {}
void NullUserLog::write_query(const std::string&) {}

HasUserLog::HasUserLog() : user_log_M(std::make_shared<NullUserLog>()) {}

void HasUserLog::set_user_log(const std::shared_ptr<UserLog>& user_log_A) {
  user_log_M = user_log_A ? user_log_A : std::make_shared<NullUserLog>();
}

} // namespace LVUserLogic
