#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

// How a child process that answered ended: its exit status, or -1 when it did not end by
// exiting; the signal that ended it, or 0; and what it wrote as its answer.
struct ChildEnd {
  int status = -1;
  int signal = 0;
  std::string answer;
};

// A child process that runs work_A alongside the test. The child writes what work_A answers and
// exits with 0; work_A may end the child first with ::_exit and a status of its own (a preparation
// that failed). What work_A throws is answered as "thrown: " and its text. Whatever happens, the
// child ends with ::_exit: nothing leaves it but its answer, and it never returns into the test
// program, whose own run (its other tests, its report) is the parent's. Every test that forks does
// so through this. (A child that returns into GoogleTest all the same is ended there, and fails the
// run: tests/support/stray_child_guard.cpp.)
class ChildAlongside {
public:
  explicit ChildAlongside(const std::function<std::string()>& work_A) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
      return;
    child_M = ::fork();
    if (child_M == 0) {
      ::close(pipe_ends[0]);
      std::string answer;
      try {
        answer = work_A();
      } catch (const std::exception& error) {
        answer = std::string("thrown: ") + error.what();
      } catch (...) {
        answer = "thrown";
      }
      for (std::string_view left = answer; !left.empty();) {
        const ssize_t written = ::write(pipe_ends[1], left.data(), left.size());
        if (written <= 0)
          ::_exit(1);
        left.remove_prefix(static_cast<std::size_t>(written));
      }
      ::_exit(0);
    }
    ::close(pipe_ends[1]);
    if (child_M < 0)
      ::close(pipe_ends[0]);
    else
      answer_M = pipe_ends[0];
  }
  // A child still running is ended.
  ~ChildAlongside() {
    if (child_M > 0 && answer_M >= 0)
      ::kill(child_M, SIGKILL);
    (void)wait();
  }
  ChildAlongside(const ChildAlongside&) = delete;
  ChildAlongside& operator=(const ChildAlongside&) = delete;

  // The child's process id; -1 when none could be started.
  pid_t pid() const noexcept { return child_M; }

  // Waits until the child has stopped (SIGSTOP); false when it ended, or none was started.
  bool wait_until_stopped() {
    int status = 0;
    if (child_M <= 0 || answer_M < 0 || ::waitpid(child_M, &status, WUNTRACED) != child_M)
      return false;
    if (WIFSTOPPED(status))
      return true;
    ended_M = status;
    return false;
  }

  // How the child ended, once it has; none when no child could be started.
  std::optional<ChildEnd> wait() {
    if (child_M <= 0)
      return std::nullopt;
    if (answer_M >= 0) {
      char buffer[4096];
      for (ssize_t count; (count = ::read(answer_M, buffer, sizeof buffer)) > 0;)
        end_M.answer.append(buffer, static_cast<std::size_t>(count));
      ::close(answer_M);
      answer_M = -1;
      int status = 0;
      if (ended_M)
        status = *ended_M;
      else if (::waitpid(child_M, &status, 0) != child_M)
        return std::nullopt;
      end_M.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      end_M.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return end_M;
  }

private:
  pid_t child_M = -1;
  int answer_M = -1;
  std::optional<int> ended_M;
  ChildEnd end_M;
};

// Runs work_A in a child process (ChildAlongside) and answers how the child ended, once it has.
// None when no child could be started.
inline std::optional<ChildEnd> run_in_child(const std::function<std::string()>& work_A) {
  return ChildAlongside(work_A).wait();
}

// What work_A answers when an account whose permissions bind runs it: in a child process, which
// is the unprivileged account nobody (65534) when the tests run as root (as CI runs them), whose
// write permission binds nothing. What work_A throws is answered as "thrown: " and its text.
// None when the account could not be taken or the child did not end normally.
inline std::optional<std::string> as_ordinary_user(const std::function<std::string()>& work_A) {
  const std::optional<ChildEnd> end = run_in_child([&] {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0))
      ::_exit(1);
    return work_A();
  });
  if (!end || end->status != 0)
    return std::nullopt;
  return end->answer;
}

} // namespace lvtest
