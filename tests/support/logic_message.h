#pragma once

#include "src/Exception/BaseException.h"

#include <functional>
#include <string>

namespace lvtest {

// The message of the logic-flavour error that the action raises, so that a table of cases can
// compare texts; "nothing thrown" when it raises none.
inline std::string logic_message_of(const std::function<void()>& action_A) {
  try {
    action_A();
  } catch (const LVException::LogicError& error) {
    return error.message();
  }
  return "nothing thrown";
}

} // namespace lvtest
