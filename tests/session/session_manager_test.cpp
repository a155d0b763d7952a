/*
 * Drives a SessionManager through scripted commands and checks it from the outside. The evidence
 * comes from three places: the descriptions and enabled flags that menus() collects, the log that
 * commands and the check write to in order, and the number of notifications an observer has
 * counted. Tests usually build a Fixture, run a sequence of execute, undo and redo, then compare
 * these with exact expected values. Failures are scripted through a command's do or undo outcome,
 * or through a check that refuses it, and the tests then show what the history keeps after each
 * kind of failure.
 */
#include "src/Session/SessionManager.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::session_manager_test {

namespace {

using namespace LVSessionTest;
using LVSession::CompositeCommand;
using LVSession::SessionManager;
using Outcome = ScriptedCommand::Outcome;
using Lines = std::vector<std::string>;

class CountingObserver : public LVSession::SessionObserver {
public:
  void notify() override { ++count; }
  int count = 0;
};

// Members are initialised in declaration order, so observer has to stay above manager, whose
// initialiser passes it on. The test keeps its own handle to the observer and can read the count
// while the manager uses it.
struct Fixture {
  Log log = make_log();
  std::shared_ptr<CountingObserver> observer = std::make_shared<CountingObserver>();
  SessionManager manager{observer};
};

// What the menus show: the next undo and redo descriptions and whether each is enabled.
struct Menus {
  std::string undo;
  std::string redo;
  bool can_undo;
  bool can_redo;
  // Compares all four fields at once, so a single EXPECT_EQ covers the descriptions and the flags
  // together.
  bool operator==(const Menus&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a mismatch; it has to
// stay in the namespace of Menus. The flags print as 0 or 1.
std::ostream& operator<<(std::ostream& out_A, const Menus& menus_A) {
  return out_A << "undo \"" << menus_A.undo << "\" " << menus_A.can_undo << ", redo \""
               << menus_A.redo << "\" " << menus_A.can_redo;
}

Menus menus(const SessionManager& manager_A) {
  return {manager_A.next_undo_description(), manager_A.next_redo_description(),
          manager_A.can_undo(), manager_A.can_redo()};
}

// Passes only if action_A throws a RuntimeError whose message() and what() both equal message_A
// exactly. An exception of another type is not caught here and leaves the helper.
void expect_runtime_error(const std::function<void()>& action_A, const std::string& message_A) {
  try {
    action_A();
    ADD_FAILURE() << "nothing thrown";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), message_A);
    EXPECT_STREQ(error.what(), message_A.c_str());
  }
}

TEST(SessionManager, HistoryAsTheMenusShowIt) {
  Fixture f;
  struct Step {
    const char* action;
    Menus expected;
  };
  // The rows share one manager, so each starts from the history the previous row left. Inserting
  // or reordering a row changes what the later ones must expect.
  const std::vector<Step> steps = {
      {"", {"", "", false, false}},
      {"undo", {"", "", false, false}}, // nothing to do: no error, no notification
      {"redo", {"", "", false, false}},
      {"A", {"A", "", true, false}},
      {"B", {"B", "", true, false}},
      {"undo", {"A", "B", true, true}},
      {"undo", {"", "A", false, true}},
      {"redo", {"A", "B", true, true}},
      {"C", {"C", "", true, false}}, // execute empties the redo stack
      {"redo", {"C", "", true, false}},
  };
  int changes = 0;
  for (const Step& step : steps) {
    const std::string action = step.action;
    SCOPED_TRACE(action);
    if (action == "undo") {
      // Has to be read before undo(), which alters the answer. The bool adds 1 when a step is
      // available and 0 otherwise, so an undo on an empty history must leave the observer's count
      // unchanged.
      changes += f.manager.can_undo();
      f.manager.undo();
    } else if (action == "redo") {
      changes += f.manager.can_redo();
      f.manager.redo();
    } else if (!action.empty()) {
      ++changes;
      f.manager.execute(scripted(action, f.log));
    }
    EXPECT_EQ(menus(f.manager), step.expected);
    EXPECT_EQ(f.observer->count, changes);
  }
  // Six lines for the six steps that took effect, the same total that changes reaches. The undo
  // and redo requests that had nothing to do leave no line.
  EXPECT_EQ(*f.log, (Lines{"do A", "do B", "undo B", "undo A", "do A", "do C"}));
}

// A place of the history is named again when undo or redo come back to it, and never once an
// execute has dropped it with the undone commands. "mark" notes the place where the history
// stands; a failed step moves nowhere.
TEST(SessionManager, NamesThePlaceWhereTheHistoryStands) {
  struct Case {
    std::string name;
    std::vector<std::string> steps;
    bool at_mark;
  };
  // A place is more than the depth of the history. In "mark dropped" the mark is taken after A, at
  // depth one; undo and B lead to depth one again, yet the place must differ. In "mark dropped at
  // the start" the mark is the empty history, which no execute can drop, so undoing B returns to
  // it.
  const std::vector<Case> cases = {
      {"new", {"mark"}, true},
      {"changed", {"mark", "A"}, false},
      {"changed and undone", {"mark", "A", "undo"}, true},
      {"undone to before the mark", {"A", "mark", "undo"}, false},
      {"redone to the mark", {"A", "mark", "undo", "redo"}, true},
      {"marked where undone", {"A", "B", "undo", "mark", "redo"}, false},
      {"marked where undone, then back", {"A", "B", "undo", "mark", "redo", "undo"}, true},
      {"changed after the mark", {"A", "mark", "B", "undo"}, true},
      {"mark dropped", {"A", "mark", "undo", "B"}, false},
      {"mark dropped, then undone", {"A", "mark", "undo", "B", "undo"}, false},
      {"mark dropped, then redone", {"A", "mark", "undo", "B", "undo", "redo"}, false},
      {"mark dropped at the start", {"mark", "A", "undo", "B", "undo"}, true},
      {"failed execute", {"A", "mark", "fail"}, true},
      {"failed undo", {"A undone badly", "mark", "undo"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    SessionManager::Place marked = 0;
    for (const std::string& step : c.steps) {
      // Built for each step, even for undo, redo and mark, where it goes unused and dies at the
      // end of the iteration. Only the last branch hands it to the manager.
      auto command = scripted(step, f.log);
      if (step == "fail")
        command->do_outcome = Outcome::answer_false;
      // This command is done normally and fails only when a later "undo" step reaches it.
      if (step.ends_with("badly"))
        command->undo_outcome = Outcome::answer_false;
      // The try surrounds a single step so that a scripted failure does not end the case; the
      // place is still compared afterwards.
      try {
        if (step == "undo")
          f.manager.undo();
        else if (step == "redo")
          f.manager.redo();
        else if (step == "mark")
          marked = f.manager.place();
        else
          f.manager.execute(std::move(command));
      } catch (const LVException::RuntimeError&) {
      }
    }
    EXPECT_EQ(f.manager.place() == marked, c.at_mark);
  }
}

TEST(SessionManager, ACompositeUndoesInReverseAndRedoesInOrder) {
  Fixture f;
  auto composite = CompositeCommand::make("element replacement");
  for (const char* name : {"a", "b", "c"})
    composite->add(scripted(name, f.log));
  f.manager.execute(std::move(composite));
  // Drops the three lines of the first execution, leaving only what undo and redo write.
  f.log->clear();
  f.manager.undo();
  f.manager.redo();
  EXPECT_EQ(*f.log, (Lines{"undo c", "undo b", "undo a", "do a", "do b", "do c"}));
  // One notification each for execute, undo and redo: the three children do not notify separately.
  EXPECT_EQ(f.observer->count, 3);
}

TEST(SessionManager, AFailedExecuteChangesNothing) {
  Fixture f;
  f.manager.execute(scripted("A", f.log));
  f.manager.execute(scripted("B", f.log));
  // Leaves A to undo and B to redo, so the test would notice a failed execute that emptied the
  // redo stack.
  f.manager.undo();
  const Menus before = menus(f.manager);
  const int told = f.observer->count;

  struct Case {
    const char* description;
    Outcome outcome;
    const char* message;
  };
  // The cases run on one manager, which works only because each failure leaves it as it was. An
  // empty description is replaced in the message by "unrecognised command", and an exception
  // raised by the command itself comes through with its own text.
  for (const Case& test_case :
       {Case{"", Outcome::answer_false, "Command failed, while doing unrecognised command."},
        Case{"C", Outcome::answer_false, "Command failed, while doing C."},
        Case{"C", Outcome::raise, "do C broke"}}) {
    SCOPED_TRACE(test_case.message);
    auto command = scripted(test_case.description, f.log);
    command->do_outcome = test_case.outcome;
    // The flag is shared because the command is moved into the manager and gone by the time the
    // test looks.
    auto destroyed = std::make_shared<bool>(false);
    command->watch_destruction(destroyed);
    try {
      f.manager.execute(std::move(command));
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), test_case.message);
      if (test_case.outcome == Outcome::answer_false) {
        EXPECT_NE(dynamic_cast<const LVException::RuntimeError*>(&error), nullptr);
      }
    }
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(menus(f.manager), before);
    EXPECT_EQ(f.observer->count, told);
  }
}

// A failed composite goes through the manager as one failed step: its done children are taken
// back and the history is untouched.
TEST(SessionManager, AFailedCompositeLeavesEverythingAsItWas) {
  Fixture f;
  auto composite = CompositeCommand::make("element replacement");
  composite->add(scripted("a", f.log));
  auto b = scripted("b", f.log);
  b->do_outcome = Outcome::answer_false;
  composite->add(std::move(b));
  expect_runtime_error([&] { f.manager.execute(std::move(composite)); },
                       "Command failed, while doing element replacement.");
  // The failing b is logged as attempted but not undone; only a, which had succeeded, is taken
  // back.
  EXPECT_EQ(*f.log, (Lines{"do a", "do b", "undo a"}));
  EXPECT_EQ(menus(f.manager), (Menus{"", "", false, false}));
  EXPECT_EQ(f.observer->count, 0);
}

// Records what it is asked and refuses the commands named in refuse.
class ScriptedCheck : public LVSession::CommandCheck {
public:
  explicit ScriptedCheck(Log log_A) : log(std::move(log_A)) {}
  void check_done(const LVSession::Command& command_A) override {
    // Logged before the refusal is decided, so a refused command shows up in the log as well.
    log->push_back("check " + command_A.description());
    if (command_A.description() == refuse)
      throw LVException::RuntimeError("too large");
  }
  void moved() noexcept override { log->push_back("moved"); }
  Log log;
  std::string refuse;
};

// The check sees every command done and before it joins the history; a command it refuses is
// undone and leaves the history, and the observer, as they were. Undo and redo are told.
TEST(SessionManager, ACommandTheCheckRefusesIsUndone) {
  Fixture f;
  const auto check = std::make_shared<ScriptedCheck>(f.log);
  f.manager.set_check(check);
  f.manager.execute(scripted("A", f.log));
  check->refuse = "B";
  expect_runtime_error([&] { f.manager.execute(scripted("B", f.log)); }, "too large");
  EXPECT_EQ(menus(f.manager), (Menus{"A", "", true, false}));
  EXPECT_EQ(f.observer->count, 1);
  f.manager.undo();
  f.manager.redo();
  // Taking back the refused B gives no "moved", while the later undo and redo of A each do, after
  // the command has run. The redo does not consult the check a second time.
  EXPECT_EQ(*f.log, (Lines{"do A", "check A", "do B", "check B", "undo B", "undo A", "moved",
                           "do A", "moved"}));

  // An undo that fails after a refusal says so: the command could not be taken back.
  auto broken = scripted("B", f.log);
  // refuse still holds "B", so this command is refused too. Its failing undo then decides the
  // error: the caller sees that message instead of "too large".
  broken->undo_outcome = Outcome::answer_false;
  expect_runtime_error([&] { f.manager.execute(std::move(broken)); },
                       "Command failed, while undoing B.");
  EXPECT_EQ(menus(f.manager), (Menus{"A", "", true, false}));
}

TEST(SessionManager, AFailedUndoBlocksUndoUntilCovered) {
  Fixture f;
  auto command = scripted("A", f.log);
  command->undo_outcome = Outcome::answer_false;
  f.manager.execute(std::move(command));
  expect_runtime_error([&] { f.manager.undo(); }, "Command failed, while undoing A.");
  // A is still named as the next undo but is disabled, and the failed attempt did not notify.
  EXPECT_EQ(menus(f.manager), (Menus{"A", "", false, false}));
  EXPECT_EQ(f.observer->count, 1);
  f.manager.undo(); // blocked: nothing happens
  EXPECT_EQ(f.observer->count, 1);

  f.manager.execute(scripted("B", f.log));
  f.manager.undo();
  // With B undone, A is on top again and still blocked, while B can be redone.
  EXPECT_EQ(menus(f.manager), (Menus{"A", "B", false, true}));
  EXPECT_EQ(*f.log, (Lines{"do A", "undo A", "do B", "undo B"}));
}

TEST(SessionManager, AFailedRedoStaysOnTheRedoStack) {
  Fixture f;
  auto command = scripted("A", f.log);
  // A plain pointer to a command the manager owns, needed to make it fail after it has been handed
  // over. It may be used only while the command is in the history, so not after B is executed
  // below.
  ScriptedCommand* const view = command.get();
  f.manager.execute(std::move(command));
  f.manager.undo();
  view->do_outcome = Outcome::answer_false;
  expect_runtime_error([&] { f.manager.redo(); }, "Command failed, while doing A.");
  EXPECT_EQ(menus(f.manager), (Menus{"", "A", false, false}));
  EXPECT_EQ(f.observer->count, 2);
  f.manager.execute(scripted("B", f.log)); // drops the invalid command
  EXPECT_EQ(menus(f.manager), (Menus{"B", "", true, false}));
}

TEST(SessionManager, RefusesWithoutObserverOrCommand) {
  const Log log = make_log();
  SessionManager manager;
  auto destroyed = std::make_shared<bool>(false);
  auto command = scripted("A", log);
  command->watch_destruction(destroyed);
  expect_located_error([&] { manager.execute(std::move(command)); }, "src/Session/SessionManager",
                       "observer_M is null!");
  // The manager had already taken ownership, so the refused command is destroyed; the empty log
  // below shows that it was never done.
  EXPECT_TRUE(*destroyed);
  expect_located_error([&] { manager.undo(); }, "src/Session/SessionManager",
                       "observer_M is null!");
  expect_located_error([&] { manager.redo(); }, "src/Session/SessionManager",
                       "observer_M is null!");
  EXPECT_TRUE(log->empty());

  auto observer = std::make_shared<CountingObserver>();
  manager.set_observer(observer);
  expect_located_error([&] { manager.execute(nullptr); }, "src/Session/SessionManager",
                       "command_A.get() is null!");
  manager.execute(scripted("A", log));
  EXPECT_EQ(observer->count, 1);

  manager.set_observer(nullptr);
  expect_located_error([&] { manager.undo(); }, "src/Session/SessionManager",
                       "observer_M is null!");
  // Removing the observer blocks the undo but keeps the history: the command is still there to
  // undo.
  EXPECT_TRUE(manager.can_undo());
}

TEST(SessionManager, KeepsAWholeLongHistory) {
  Fixture f;
  constexpr int count = 5000;
  for (int index = 0; index < count; ++index)
    f.manager.execute(scripted(std::to_string(index), f.log));
  f.log->clear();
  while (f.manager.can_undo())
    f.manager.undo();
  // Fatal on a mismatch, since front() and back() must not be called on an empty log. A history
  // that discarded old commands would give fewer than 5000 lines here.
  ASSERT_EQ(f.log->size(), static_cast<std::size_t>(count));
  EXPECT_EQ(f.log->front(), "undo " + std::to_string(count - 1));
  EXPECT_EQ(f.log->back(), "undo 0");
  EXPECT_EQ(f.manager.next_redo_description(), "0");
  // 5000 executes and 5000 undos, one notification each.
  EXPECT_EQ(f.observer->count, 2 * count);
}

} // namespace

} // namespace lvtest_file::session_manager_test
