#pragma once

#include "src/Session/Command.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace LVSession {

// Told after every change that the session manager makes; the main window refreshes its views.
class SessionObserver {
public:
  virtual ~SessionObserver() = default;
  virtual void notify() = 0;
};

// Asked by the session manager whether the investigation that a command leaves may stand, before
// the command joins the history. What the check finds out about the investigation at a place in
// the history, the most its session file can take there, the manager keeps with that place, so
// that an undo or a redo brings it back with the investigation rather than losing it.
class CommandCheck {
public:
  // The most bytes that the session file of the investigation at one place in the history can
  // take; empty where that is not known.
  using FileBound = std::optional<std::size_t>;

  virtual ~CommandCheck() = default;
  // After a command is done, given the bound of the place before it: throws to refuse what it
  // left, and the command is undone; otherwise answers the bound of the place it leads to.
  virtual FileBound check_done(const Command& command_A, const FileBound& before_A) = 0;
};

// Runs every command of an investigation and keeps the whole history: the done stack, whose top
// undo takes back, and the redo stack, whose top redo does again. Its one observer is told once
// after each successful execute, undo and redo, and never after a failure or a call that found
// nothing to do.
class SessionManager {
public:
  // Names a place in the history: what the investigation is after the commands done so far.
  using Place = std::uint64_t;

  SessionManager() = default;
  explicit SessionManager(const std::shared_ptr<SessionObserver>& observer_A);
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  // Replaces the observer; an empty pointer leaves none.
  void set_observer(const std::shared_ptr<SessionObserver>& observer_A);
  // So that an observer leaving can tell whether it is still the one installed.
  const std::shared_ptr<SessionObserver>& observer() const noexcept { return observer_M; }

  // Every command that execute runs passes the check, if one is installed; an empty pointer
  // leaves none. The places already in the history keep what an earlier check found.
  void set_check(const std::shared_ptr<CommandCheck>& check_A);
  const std::shared_ptr<CommandCheck>& check() const noexcept { return check_M; }

  // Does the command, pushes it on the done stack and empties the redo stack. Without an observer
  // raises "observer_M is null!", for an empty pointer "command_A.get() is null!"; a command that
  // answers false raises the runtime error "Command failed, while doing <description>.". A
  // command the check refuses is undone and the check's error passes on (an undo that fails
  // raises "Command failed, while undoing <description>." instead). On any failure the command
  // is dropped, neither stack changes and nobody is told.
  void execute(std::unique_ptr<Command> command_A);
  // Each does nothing when its can_ query says no. A command that answers false stays where it
  // is, invalid, and raises "Command failed, while undoing <description>." (or "doing").
  void undo();
  void redo();

  bool can_undo() const noexcept;
  bool can_redo() const noexcept;
  // The description of the top command, valid or not; "" when the stack is empty.
  std::string next_undo_description() const;
  std::string next_redo_description() const;

  // Where the history stands: the same place again after undoing or redoing back to it, and a
  // place never named before after every execute, so that a place dropped with the undone
  // commands never comes back. The empty history is place 0.
  Place place() const noexcept;

private:
  // A command with the place that doing it leads to, and the check's bound there.
  struct Step {
    std::shared_ptr<Command> command;
    Place place;
    CommandCheck::FileBound file_bound;
  };
  using CommandStack = std::deque<Step>;

  // Destroyed in reverse: the redo stack, the done stack, then the observer. The commands are
  // dropped, never undone.

  std::shared_ptr<SessionObserver> observer_M;
  std::shared_ptr<CommandCheck> check_M;
  CommandStack done_M;
  CommandStack redo_M;
  Place last_place_M = 0;
};

} // namespace LVSession
