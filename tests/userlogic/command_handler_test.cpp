/*
 * Runs commands through handlers and compares three records of what happened: the log the commands
 * write, the number of notifications, and the undo description the session manager reports. The
 * fixture owns one manager, its observer and the log, and each handler is built on that manager. A
 * command is handed over by unique pointer, so after execute a test sees it only through these
 * records.
 */
#include "src/UserLogic/CommandHandler.h"

#include "src/Exception/BaseException.h"
#include "src/Session/SessionManager.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::command_handler_test {

namespace {

using LVUserLogic::CommandHandler;
using LVUserLogicTest::error_of;
using Log = std::vector<std::string>;

class CountingCommandObserver : public LVSession::SessionObserver {
public:
  void notify() override { ++count; }
  int count = 0;
};

// Writes "do <name>" and "undo <name>" to a shared log; its do fails when told.
class NamedCommand : public LVSession::Command {
public:
  NamedCommand(const std::string& name_A, Log& log_A, bool fails_A = false)
      : Command(name_A), name_M(name_A), log_M(log_A), fails_M(fails_A) {}

private:
  bool do_impl() override {
    // Logged before the result is returned, so that a command told to fail still leaves its "do"
    // line.
    log_M.push_back("do " + name_M);
    return !fails_M;
  }
  bool undo_impl() override {
    log_M.push_back("undo " + name_M);
    return true;
  }
  std::string name_M;
  // A reference, not a copy: the log must outlive the commands, which an undo can still call after
  // the test has given them away.
  Log& log_M;
  bool fails_M;
};

struct CommandHandlerFixture {
  std::unique_ptr<LVSession::Command> command(const std::string& name_A, bool fails_A = false) {
    return std::make_unique<NamedCommand>(name_A, log, fails_A);
  }
  // Declared before the manager and so destroyed after it, because commands kept in the history
  // refer to this log.
  Log log;
  std::shared_ptr<CountingCommandObserver> observer = std::make_shared<CountingCommandObserver>();
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(observer);
};

TEST(CommandHandler, NeedsASessionManager) {
  EXPECT_EQ(error_of([] { CommandHandler handler(nullptr); }),
            "src/UserLogic/CommandHandler: session_manager_M is null!");
}

TEST(CommandHandler, NoCommandRunsNothingAndAsksForNoRefresh) {
  CommandHandlerFixture f;
  CommandHandler(f.manager).execute(f.command("first"));
  // The null command adds neither a notification nor a history entry: the count stays at 1 from
  // "first", which is still next to undo.
  CommandHandler(f.manager).execute(nullptr);
  EXPECT_EQ(f.observer->count, 1);
  EXPECT_EQ(f.manager->next_undo_description(), "first");
  EXPECT_EQ(f.log, (Log{"do first"}));
}

TEST(CommandHandler, AFailedCommandReachesTheCallerAndLeavesTheHistory) {
  struct Case {
    std::string description;
    std::string message;
  };
  // The second case has an empty description, for which the message falls back to "unrecognised
  // command".
  for (const Case& c : {Case{"change to word sum", "Command failed, while doing change to word "
                                                   "sum."},
                        Case{"", "Command failed, while doing unrecognised command."}}) {
    CommandHandlerFixture f;
    const CommandHandler handler(f.manager);
    handler.execute(f.command("before"));
    try {
      handler.execute(f.command(c.description, true));
      ADD_FAILURE() << "nothing thrown";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
    // The single notification comes from "before"; the failed command adds none.
    EXPECT_EQ(f.observer->count, 1);
    // This undo reaches "before", which shows that the failed command is not in the history
    // although its do ran.
    f.manager->undo();
    EXPECT_EQ(f.log, (Log{"do before", "do " + c.description, "undo before"}));
  }
}

TEST(CommandHandler, HandlersOnOneSessionManagerShareOneHistory) {
  CommandHandlerFixture f;
  const CommandHandler cells(f.manager);
  const CommandHandler family(f.manager);
  cells.execute(f.command("cell edit"));
  family.execute(f.command("word family edit"));
  // Undone on the manager itself: it takes back the latest command whichever handler ran it, so
  // "cell edit" comes next.
  f.manager->undo();
  EXPECT_EQ(f.manager->next_undo_description(), "cell edit");
  EXPECT_EQ(f.log, (Log{"do cell edit", "do word family edit", "undo word family edit"}));
}

} // namespace

} // namespace lvtest_file::command_handler_test
