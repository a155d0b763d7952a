// The limit that the tests of reads which could wait for good put around themselves.
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lvtest_file::time_limit_test {

namespace {

// A scope that outlasts its limit ends the test program at once, as a failure, with a line that
// says which test and case hung: neither a pass nor a wait for the outer timeout.
TEST(TimeLimit, EndsAHangingScopeAsAFailureThatNamesTheTestAndCase) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        const lvtest::TimeLimit limit(1, "a sleep of five seconds");
        std::this_thread::sleep_for(std::chrono::seconds(5));
      },
      testing::ExitedWithCode(124),
      "Time limit of 1 s passed in "
      "TimeLimit\\.EndsAHangingScopeAsAFailureThatNamesTheTestAndCase, a sleep of five seconds");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

} // namespace

} // namespace lvtest_file::time_limit_test
