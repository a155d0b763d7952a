// Linked into every test program. A child process that a test forks must end within the test,
// through ::_exit (ChildAlongside, tests/support/ordinary_user.h). One that returns into GoogleTest
// instead would run the tests after that test, remove the file that marks the run as under way and
// write the program's report, in place of the program's own; one that records a failure has it in
// no report that counts. Either is ended at once, and says so in the file that
// run_test_program.cmake names in LV_STRAY_CHILD_FILE, which fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace lvtest_file::stray_child_guard {

namespace {

// The test program's own process, taken as it starts.
const pid_t program = ::getpid();

// Ends the calling process, unless it is the test program itself, with a line that says what it
// did (what_A): on the standard error and in the file that LV_STRAY_CHILD_FILE names.
void end_a_stray_child(const std::string& what_A) {
  if (::getpid() == program)
    return;
  const std::string line =
      "A child process (" + std::to_string(::getpid()) + ") that " + what_A + "\n";
  [[maybe_unused]] ssize_t written = ::write(2, line.data(), line.size());
  const char* file = std::getenv("LV_STRAY_CHILD_FILE");
  if (file != nullptr && *file != '\0') {
    const int mark = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (mark >= 0) {
      written = ::write(mark, line.data(), line.size());
      ::close(mark);
    }
  }
  ::_exit(1);
}

std::string name_of(const testing::TestInfo& test_A) {
  return std::string(test_A.test_suite_name()) + "." + test_A.name();
}

// Each event that a child meets only once it has left its test, or failed in it.
class Guard : public testing::EmptyTestEventListener {
public:
  void OnTestPartResult(const testing::TestPartResult& result_A) override {
    // GoogleTest holds its lock here: the test is the one that this guard saw start.
    if (result_A.failed())
      end_a_stray_child(test_M + " forked recorded a failure at " +
                        (result_A.file_name() != nullptr ? result_A.file_name() : "?") + ":" +
                        std::to_string(result_A.line_number()) + ": " + result_A.message());
  }
  void OnTestStart(const testing::TestInfo& test_A) override {
    end_a_stray_child("was forked outside any test went on into " + name_of(test_A));
    test_M = name_of(test_A);
  }
  void OnTestEnd(const testing::TestInfo& test_A) override {
    end_a_stray_child(name_of(test_A) + " forked returned into GoogleTest");
  }
  void OnTestSuiteEnd(const testing::TestSuite& suite_A) override {
    end_a_stray_child("the suite " + std::string(suite_A.name()) +
                      " forked returned into GoogleTest");
  }
  void OnTestProgramEnd(const testing::UnitTest&) override {
    end_a_stray_child("a test forked reached the end of the run");
  }

private:
  std::string test_M = "a test";
};

// Before GoogleTest reads its flags, which only adds its own listeners; the list owns the guard.
struct Registration {
  Registration() { testing::UnitTest::GetInstance()->listeners().Append(new Guard); }
} registration;

} // namespace

} // namespace lvtest_file::stray_child_guard
