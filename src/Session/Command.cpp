#include "src/Session/Command.h"

#include <cstddef>

namespace LVSession {

namespace {

constexpr const char* command_unit = "src/Session/Command";

// Both run while a failure is already on its way out, so a step that fails in turn cannot be
// reported: the remaining steps still run, and a child left as it was is refused by a later run
// of the composite rather than applied twice.

// Undoes children [0, count_A) last first: what a failed do had already done.
void undo_first(const std::vector<std::shared_ptr<Command>>& children_A,
                std::size_t count_A) noexcept {
  while (count_A > 0) {
    try {
      children_A[--count_A]->undo_command();
    } catch (...) {
    }
  }
}

// Does children [from_A, end) again, first to last: what a failed undo had already undone.
void redo_from(const std::vector<std::shared_ptr<Command>>& children_A,
               std::size_t from_A) noexcept {
  for (; from_A < children_A.size(); ++from_A) {
    try {
      children_A[from_A]->do_command();
    } catch (...) {
    }
  }
}

} // namespace

Command::Command(const std::string& description_A) : description_M(description_A) {}

bool Command::do_command() {
  if (!valid_M || done_M)
    return false;
  if (do_impl()) {
    done_M = true;
    return true;
  }
  valid_M = false;
  return false;
}

bool Command::undo_command() {
  if (!valid_M || !done_M)
    return false;
  if (undo_impl()) {
    done_M = false;
    return true;
  }
  valid_M = false;
  return false;
}

std::unique_ptr<CompositeCommand> CompositeCommand::make(const std::string& description_A) {
  return std::unique_ptr<CompositeCommand>(new CompositeCommand(description_A));
}

std::unique_ptr<CompositeCommand> CompositeCommand::make_step(std::unique_ptr<Command> first_A,
                                                              std::unique_ptr<Command> then_A) {
  LV_REQUIRE_NOT_NULL(command_unit, first_A);
  auto step = make(first_A->description());
  step->add(std::move(first_A));
  step->add(std::move(then_A));
  return step;
}

void CompositeCommand::add(std::unique_ptr<Command> copied_command) {
  LV_REQUIRE_NOT_NULL(command_unit, copied_command);
  children_M.push_back(std::shared_ptr<Command>(std::move(copied_command)));
}

std::optional<std::size_t> CompositeCommand::most_added_bytes() const noexcept {
  std::size_t added = 0;
  for (const std::shared_ptr<Command>& child : children_M) {
    const std::optional<std::size_t> child_added = child->most_added_bytes();
    if (!child_added)
      return std::nullopt;
    added += *child_added;
  }
  return added;
}

// A failed composite takes back what it had changed before it reports the failure, so that a
// failed command leaves the investigation exactly as it was.
bool CompositeCommand::do_impl() {
  std::size_t done = 0;
  try {
    for (; done < children_M.size(); ++done) {
      if (!children_M[done]->do_command()) {
        undo_first(children_M, done);
        return false;
      }
    }
  } catch (...) {
    undo_first(children_M, done);
    throw;
  }
  return true;
}

bool CompositeCommand::undo_impl() {
  std::size_t next = children_M.size(); // children [next, end) are undone
  try {
    for (; next > 0; --next) {
      if (!children_M[next - 1]->undo_command()) {
        redo_from(children_M, next);
        return false;
      }
    }
  } catch (...) {
    redo_from(children_M, next);
    throw;
  }
  return true;
}

} // namespace LVSession
