// A GoogleTest program whose suites end in each way that a test run can end, for
// suite_tests_test.sh: the suite is the outcome, its tests the way there.
#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

TEST(Passes, Passes) {}

TEST(SkipsOne, Passes) {}
TEST(SkipsOne, Skips) {
  GTEST_SKIP() << "as a test that needs what is not here";
}

// As a test that leaves through the program's exit: GoogleTest's own exit code is then the
// program's, and the test after it never runs.
TEST(EndsEarly, EndsTheProgram) {
  std::exit(0);
}
TEST(EndsEarly, NeverRuns) {}

// As a test whose child process, meant to end within the test, returns into GoogleTest instead: the
// child fails, runs the test after it, removes the file that marks the run as under way and
// writes the report; the program that was started then ends early, and with 0.
TEST(ChildReturns, ForksAChildThatReturns) {
  const pid_t child = ::fork();
  if (child == 0) {
    ADD_FAILURE() << "as a child that finds a fault";
    return;
  }
  ::waitpid(child, nullptr, 0);
  std::exit(0);
}
TEST(ChildReturns, RunsInTheChild) {}

// The program's own process, as it starts; a child's differs.
const pid_t program = ::getpid();

// As a test whose child process returns into GoogleTest having found no fault: the tests after it
// would run in the child as well as in the program.
TEST(ChildReturnsQuietly, ForksAChildThatReturns) {
  const pid_t child = ::fork();
  if (child == 0)
    return;
  ::waitpid(child, nullptr, 0);
}
TEST(ChildReturnsQuietly, Passes) {}

// As a test whose child returns into GoogleTest and runs the tests after it to the run's end,
// removing the file that marks the run as under way and writing a report that passes, while the
// program itself ends early, and with 0.
TEST(ChildRunsOn, ForksAChildThatReturns) {
  const pid_t child = ::fork();
  if (child == 0)
    return;
  ::waitpid(child, nullptr, 0);
}
TEST(ChildRunsOn, EndsTheProgramOnly) {
  if (::getpid() == program)
    std::exit(0);
}

TEST(SkipsAndFails, Skips) {
  GTEST_SKIP() << "as a test that needs what is not here";
}
TEST(SkipsAndFails, Fails) {
  ADD_FAILURE() << "as a test that finds a fault";
}

// Listed, as a disabled test is, but never run.
TEST(RunsNothing, DISABLED_Passes) {}
