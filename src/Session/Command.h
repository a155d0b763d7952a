#pragma once

#include "src/Exception/LocatedError.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace LVSession {

// One undoable change of an investigation. The public do and undo guard the two flags and are
// the only callers of the steps a command class supplies; the description is what the Undo and
// Re-do menu entries and failure messages show.
//
// A step that returns false makes the command invalid for good. An exception from a step passes
// through and leaves both flags as they were.
class Command {
public:
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // True when the command was done now: false at once, calling nothing, when it is invalid or
  // already done.
  bool do_command();
  // True when the command was undone now: false at once, calling nothing, when it is invalid or
  // not done.
  bool undo_command();

  std::string description() const { return description_M; }
  bool is_done() const noexcept { return done_M; }
  bool is_valid() const noexcept { return valid_M; }

  // What the session's size check may take from the command rather than reckon the whole
  // investigation again (LVUserLogic::SessionSizeCheck).
  //
  // The most bytes that doing the command adds to the session file's text, beyond what the file's
  // objects being numbered again adds, which the check allows for from the file's size. Only a
  // command whose maker can tell says so; one that may rebuild or replace a whole part of the
  // investigation (a load, the word matrix rebuilt or spread out, the family edited) leaves it
  // unknown.
  void set_most_added_bytes(std::size_t bytes_A) noexcept { most_added_bytes_M = bytes_A; }
  virtual std::optional<std::size_t> most_added_bytes() const noexcept {
    return most_added_bytes_M;
  }
  // The most bytes of the session file of the investigation that doing the command leaves, as
  // its maker weighed or reckoned them: only for a command made to be done at once, on the
  // investigation it was made from.
  void set_leaves_file_bytes(std::size_t bytes_A) noexcept { leaves_file_bytes_M = bytes_A; }
  std::optional<std::size_t> leaves_file_bytes() const noexcept { return leaves_file_bytes_M; }

protected:
  explicit Command(const std::string& description_A);

private:
  virtual bool do_impl() = 0;
  virtual bool undo_impl() = 0;

  bool done_M = false;
  bool valid_M = true;
  std::optional<std::size_t> most_added_bytes_M;
  std::optional<std::size_t> leaves_file_bytes_M;
  std::string description_M;
};

// Several commands done and undone as one step: done first to last, undone last to first.
//
// A composite never leaves half of its step in effect: when a child fails (answers false or
// throws), the children that this run has already changed are taken back, in reverse, before the
// failure is reported.
class CompositeCommand : public Command {
public:
  static std::unique_ptr<CompositeCommand> make(const std::string& description_A);
  // first_A, then then_A, as one step under first_A's description, which the Undo and Re-do hints
  // name. An empty pointer raises "first_A is null!" or "copied_command is null!".
  static std::unique_ptr<CompositeCommand> make_step(std::unique_ptr<Command> first_A,
                                                     std::unique_ptr<Command> then_A);

  // Appends the command as the last child. An empty pointer raises "copied_command is null!" and
  // leaves the children as they were.
  void add(std::unique_ptr<Command> copied_command);

  // What the children add together; unknown where a child's is. What a composite leaves is never
  // known beforehand: its other children change the investigation too.
  std::optional<std::size_t> most_added_bytes() const noexcept override;

  // The children in the order they run; for inspection only.
  const std::vector<std::shared_ptr<Command>>& children() const noexcept { return children_M; }

private:
  explicit CompositeCommand(const std::string& description_A) : Command(description_A) {}

  bool do_impl() override;
  bool undo_impl() override;

  std::vector<std::shared_ptr<Command>> children_M;
};

namespace Detail {

inline constexpr const char* command_unit = "src/Session/Command";

// Gives one shared object a new value on do and the old one back on undo. The value is assigned
// into the object, never re-pointed, so every holder of the object sees the change.
template <class Value>
class GenericEditCommand : public Command {
public:
  using Holder = std::shared_ptr<Value>;

  GenericEditCommand(const std::string& description_A, const Holder& current_value_holder_A,
                     const Value& old_value_A, const Value& new_value_A)
      : Command(description_A), current_value_holder_M(current_value_holder_A),
        old_value_M(old_value_A), new_value_M(new_value_A) {}

private:
  bool do_impl() override {
    *current_value_holder_M = new_value_M;
    return true;
  }
  bool undo_impl() override {
    *current_value_holder_M = old_value_M;
    return true;
  }

  Holder current_value_holder_M;
  Value old_value_M;
  Value new_value_M;
};

// Turns a pair of calls into a command: do calls one, undo the other.
template <class UndoFunction, class DoFunction>
class GenericFunctionCommand : public Command {
public:
  GenericFunctionCommand(const std::string& description_A, const UndoFunction& undo_function_A,
                         const DoFunction& do_function_A)
      : Command(description_A), undo_function_M(undo_function_A), do_function_M(do_function_A) {}

private:
  bool do_impl() override {
    do_function_M();
    return true;
  }
  bool undo_impl() override {
    undo_function_M();
    return true;
  }

  UndoFunction undo_function_M;
  DoFunction do_function_M;
};

} // namespace Detail

// The edit of the object behind the holder from old_value_A to new_value_A. The caller supplies
// the old value (normally a copy of the object's value now): undo restores exactly that. An empty
// holder raises "current_value_holder_A is null!".
template <class Value>
std::unique_ptr<Command> make_edit_command(const std::string& description_A,
                                           const std::shared_ptr<Value>& current_value_holder_A,
                                           const std::type_identity_t<Value>& old_value_A,
                                           const std::type_identity_t<Value>& new_value_A) {
  LV_REQUIRE_NOT_NULL(Detail::command_unit, current_value_holder_A);
  return std::make_unique<Detail::GenericEditCommand<Value>>(description_A, current_value_holder_A,
                                                             old_value_A, new_value_A);
}

// A command whose do calls do_function_A and whose undo calls undo_function_A; both take no
// arguments. The command keeps copies of both.
template <class UndoFunction, class DoFunction>
std::unique_ptr<Command> make_function_command(const std::string& description_A,
                                               const UndoFunction& undo_function_A,
                                               const DoFunction& do_function_A) {
  return std::make_unique<Detail::GenericFunctionCommand<UndoFunction, DoFunction>>(
      description_A, undo_function_A, do_function_A);
}

} // namespace LVSession
