#pragma once

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

// Runs work_A as an account whose permissions bind: the tests' own, or, when the tests run as root
// (as CI runs them), whose write permission binds nothing, the unprivileged account nobody
// (65534), taken in a child process. Answers what work_A answered; none when the account could not
// be taken or the child did not end normally. The child must not use the test framework: it
// leaves by _exit, and only its answer comes back.
inline std::optional<std::string> as_ordinary_user(const std::function<std::string()>& work_A) {
  if (::geteuid() != 0)
    return work_A();
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0)
    return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(1);
    const std::string answer = work_A();
    for (std::size_t written = 0; written < answer.size();) {
      const ssize_t part = ::write(pipe_ends[1], answer.data() + written, answer.size() - written);
      if (part <= 0)
        ::_exit(1);
      written += static_cast<std::size_t>(part);
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t part; (part = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(part));
  ::close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return std::nullopt;
  return answer;
}

} // namespace lvtest
