#pragma once

#include "src/UserLogic/UserLog.h"

#include <string>

namespace LVUserWx {

// The user logic's log lines, in the toolkit's log at message level: from the main window on, the
// message log window.
class UserLogWx : public LVUserLogic::UserLogDefault {
public:
  void write_line(const std::string& line_A) override;
};

} // namespace LVUserWx
