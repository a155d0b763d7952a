#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

// How a child process that answered ended: its exit status, or -1 when it did not end by
// exiting, and what it wrote as its answer.
struct ChildEnd {
  int status = -1;
  std::string answer;
};

// Runs work_A in a child process and answers how the child ended. The child writes what work_A
// answers and exits with 0; work_A may end the child first with ::_exit and a status of its own
// (a preparation that failed). What work_A throws is answered as "thrown: " and its text. None
// when no child could be started. Nothing leaves the child but its answer: the test program's
// own run is the parent's.
inline std::optional<ChildEnd> run_in_child(const std::function<std::string()>& work_A) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0)
    return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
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
  ChildEnd end;
  char buffer[4096];
  for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    end.answer.append(buffer, static_cast<std::size_t>(count));
  ::close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child)
    return std::nullopt;
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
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
