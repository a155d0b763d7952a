/*
 * Carries each command through doing, an optional check, recording and notification, then moves
 * recorded steps between two stacks as they are undone and redone. Each step travels with its
 * place and file bound. The stacks change only after the command has succeeded, and the observer
 * is told last, when the queries already answer for the new position.
 */
#include "src/Session/SessionManager.h"

#include "src/Exception/BaseException.h"

#include <boost/format.hpp>

namespace LVSession {

namespace {

constexpr const char* session_manager_unit = "src/Session/SessionManager";

[[noreturn]] void raise_command_failure(const char* pattern_A, const Command& command_A) {
  std::string description = command_A.description();
  if (description.empty())
    description = "unrecognised command";
  throw LVException::RuntimeError((boost::format(pattern_A) % description).str());
}

constexpr const char* doing_failure = "Command failed, while doing %1%.";
constexpr const char* undoing_failure = "Command failed, while undoing %1%.";

} // namespace

SessionManager::SessionManager(const std::shared_ptr<SessionObserver>& observer_A)
    : observer_M(observer_A) {}

void SessionManager::set_observer(const std::shared_ptr<SessionObserver>& observer_A) {
  observer_M = observer_A;
}

void SessionManager::set_check(const std::shared_ptr<CommandCheck>& check_A) {
  check_M = check_A;
}

void SessionManager::execute(std::unique_ptr<Command> command_A) {
  LV_REQUIRE_NOT_NULL(session_manager_unit, observer_M);
  LV_REQUIRE_NOT_NULL(session_manager_unit, command_A.get());
  std::shared_ptr<Command> command(std::move(command_A));
  if (!command->do_command())
    raise_command_failure(doing_failure, *command);
  CommandCheck::FileBound file_bound;
  if (check_M) {
    try {
      // The bound passed in belongs to the place the command started from; it is empty at the
      // start of the history, or when no check was installed as that step ran.
      file_bound =
          check_M->check_done(*command, done_M.empty() ? std::nullopt : done_M.back().file_bound);
    } catch (...) {
      // The command has taken effect but is on no stack yet, so it must be taken back here before
      // the check's own error passes on.
      if (!command->undo_command())
        raise_command_failure(undoing_failure, *command);
      throw;
    }
  }
  // Numbers are not reused: after places 1 and 2, an undo returns to 1 and the next execute leads
  // to 3.
  done_M.push_back({command, last_place_M + 1, file_bound});
  ++last_place_M;
  redo_M.clear();
  observer_M->notify();
}

void SessionManager::undo() {
  LV_REQUIRE_NOT_NULL(session_manager_unit, observer_M);
  if (!can_undo())
    return;
  const Step step = done_M.back();
  if (!step.command->undo_command())
    raise_command_failure(undoing_failure, *step.command);
  redo_M.push_back(step);
  done_M.pop_back();
  observer_M->notify();
}

void SessionManager::redo() {
  LV_REQUIRE_NOT_NULL(session_manager_unit, observer_M);
  if (!can_redo())
    return;
  // The check is not asked again; the step brings back the bound found when it was executed.
  const Step step = redo_M.back();
  if (!step.command->do_command())
    raise_command_failure(doing_failure, *step.command);
  done_M.push_back(step);
  redo_M.pop_back();
  observer_M->notify();
}

// An invalid command on top blocks the stack, since the steps beneath it are not tried.
bool SessionManager::can_undo() const noexcept {
  return !done_M.empty() && done_M.back().command->is_valid() && done_M.back().command->is_done();
}

bool SessionManager::can_redo() const noexcept {
  return !redo_M.empty() && redo_M.back().command->is_valid() && !redo_M.back().command->is_done();
}

std::string SessionManager::next_undo_description() const {
  return done_M.empty() ? std::string() : done_M.back().command->description();
}

std::string SessionManager::next_redo_description() const {
  return redo_M.empty() ? std::string() : redo_M.back().command->description();
}

SessionManager::Place SessionManager::place() const noexcept {
  return done_M.empty() ? 0 : done_M.back().place;
}

} // namespace LVSession
