#pragma once

#include "src/Session/SessionManager.h"
#include "tests/support/logic_message.h"

#include <functional>
#include <string>

namespace LVUserLogicTest {

// The logic error that the action raises, in a form a table of cases can hold: a located error
// as "<unit>: <message>" (its line left out), any other logic error by its bare message, and
// "nothing thrown".
inline std::string error_of(const std::function<void()>& action_A) {
  const std::string message = lvtest::logic_message_of(action_A);
  if (!message.starts_with("src/"))
    return message;
  const auto line_start = message.find(" [");
  const auto line_end = message.find("] ", line_start);
  if (line_start == std::string::npos || line_end == std::string::npos)
    return message;
  return message.substr(0, line_start) + ": " + message.substr(line_end + 2);
}

// For a session manager whose refreshes the test does not watch.
class NoObserver : public LVSession::SessionObserver {
  void notify() override {}
};

} // namespace LVUserLogicTest
