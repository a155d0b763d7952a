#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

// What action_A answers when run by an ordinary user, whom the system holds to the permissions
// of files: in a child process that is "nobody" when the test runs as the superuser. A failure
// thrown in the child answers "thrown: " and its text.
inline std::string as_ordinary_user(const std::function<std::string()>& action_A) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0)
    return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    // Nothing may leave the child but its answer: the test program's own run is the parent's.
    std::string answer;
    try {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        answer = "no ordinary user";
      else
        answer = action_A();
    } catch (const std::exception& error) {
      answer = std::string("thrown: ") + error.what();
    } catch (...) {
      answer = "thrown";
    }
    for (std::string_view left = answer; !left.empty();) {
      const ssize_t written = ::write(pipe_ends[1], left.data(), left.size());
      if (written <= 0)
        break;
      left.remove_prefix(static_cast<std::size_t>(written));
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(count));
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  return answer;
}

} // namespace lvtest
