#pragma once

#include "src/Exception/BaseException.h"
#include "src/Session/Command.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LVSessionTest {

// Runs the action and checks that it raises the located error of the unit with the message.
inline void expect_located_error(const std::function<void()>& action_A, const std::string& unit_A,
                                 const std::string& message_A) {
  try {
    action_A();
    ADD_FAILURE() << "nothing thrown; expected " << message_A;
  } catch (const LVException::LogicError& error) {
    EXPECT_TRUE(error.message().starts_with(unit_A + " [")) << error.message();
    EXPECT_TRUE(error.message().ends_with("] " + message_A)) << error.message();
  }
}

// A command that writes "do <name>" or "undo <name>" to a shared log on each step, and answers
// or throws as told.
class ScriptedCommand : public LVSession::Command {
public:
  enum class Outcome { succeed, answer_false, raise };

  ScriptedCommand(const std::string& name_A, std::shared_ptr<std::vector<std::string>> log_A)
      : Command(name_A), name_M(name_A), log_M(std::move(log_A)) {}
  ~ScriptedCommand() override {
    if (destroyed_M)
      *destroyed_M = true;
  }

  Outcome do_outcome = Outcome::succeed;
  Outcome undo_outcome = Outcome::succeed;

  void watch_destruction(std::shared_ptr<bool> destroyed_A) {
    destroyed_M = std::move(destroyed_A);
  }

private:
  bool step(const char* verb_A, Outcome outcome_A) {
    log_M->push_back(std::string(verb_A) + " " + name_M);
    if (outcome_A == Outcome::raise)
      throw std::runtime_error(std::string(verb_A) + " " + name_M + " broke");
    return outcome_A == Outcome::succeed;
  }
  bool do_impl() override { return step("do", do_outcome); }
  bool undo_impl() override { return step("undo", undo_outcome); }

  std::string name_M;
  std::shared_ptr<std::vector<std::string>> log_M;
  std::shared_ptr<bool> destroyed_M;
};

using Log = std::shared_ptr<std::vector<std::string>>;

inline Log make_log() {
  return std::make_shared<std::vector<std::string>>();
}

inline std::unique_ptr<ScriptedCommand> scripted(const std::string& name_A, const Log& log_A) {
  return std::make_unique<ScriptedCommand>(name_A, log_A);
}

} // namespace LVSessionTest
