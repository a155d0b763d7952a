// A GoogleTest program whose suites end in each way that a test run can end, for
// suite_tests_test.sh: the suite is the outcome, its tests the way there.
#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(SkipsAndFails, Skips) {
  GTEST_SKIP() << "as a test that needs what is not here";
}
TEST(SkipsAndFails, Fails) {
  ADD_FAILURE() << "as a test that finds a fault";
}

// Listed, as a disabled test is, but never run.
TEST(RunsNothing, DISABLED_Passes) {}
