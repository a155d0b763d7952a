#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <string>

#include <unistd.h>

namespace lvtest {

// Ends the whole test program when the scope takes longer than seconds_A, with a line on the
// standard error that names the test and case_A: a read that waits for a writer that never comes
// fails the run and says where, rather than holding it for good. One limit at a time.
class TimeLimit {
public:
  TimeLimit(unsigned seconds_A, const std::string& case_A) {
    std::string text = "\nTime limit of " + std::to_string(seconds_A) + " s passed in ";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
      text += std::string(test->test_suite_name()) + "." + test->name() + ", ";
    text += case_A + ": it waits for something that never comes.\n";
    message_length() = std::min(text.size(), message().size());
    std::copy_n(text.begin(), message_length(), message().begin());
    previous_M = std::signal(SIGALRM, &time_is_up);
    ::alarm(seconds_A);
  }
  ~TimeLimit() {
    ::alarm(0);
    std::signal(SIGALRM, previous_M);
  }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

private:
  static std::array<char, 512>& message() {
    static std::array<char, 512> text{};
    return text;
  }
  static std::size_t& message_length() {
    static std::size_t length = 0;
    return length;
  }
  // Runs in the signal: only what is safe there.
  static void time_is_up(int) {
    [[maybe_unused]] const auto written = ::write(2, message().data(), message_length());
    ::_exit(124);
  }

  void (*previous_M)(int) = SIG_DFL;
};

} // namespace lvtest
