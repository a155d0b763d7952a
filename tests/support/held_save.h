#pragma once

#include "kiv/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

// Another program's save of a file, held in a child process from the moment it holds the file's
// lock until the test lets it go on: it then writes its text, or ends having written nothing.
class HeldSave {
public:
  HeldSave(const std::filesystem::path& path_A, const std::string& text_A) {
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    child_M = ::fork();
    if (child_M == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      kiv::save_hooks hooks;
      hooks.locked = [&] {
        char word = 'h';
        if (::write(ready[1], &word, 1) != 1 || ::read(go[0], &word, 1) != 1 || word != 'w')
          throw std::runtime_error("let go unwritten");
      };
      try {
        kiv::replace_file(path_A, text_A, hooks);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_M = go[1];
    char word = 0;
    EXPECT_TRUE(child_M > 0 && ::read(ready[0], &word, 1) == 1) << "the save never held the file";
    ::close(ready[0]);
  }
  ~HeldSave() { let_go(false); }
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;

  // Lets the save go on, to write its text or nothing, and waits for it to end.
  void let_go(bool write_A) {
    if (go_M < 0)
      return;
    const char word = write_A ? 'w' : 'n';
    EXPECT_EQ(::write(go_M, &word, 1), 1);
    ::close(go_M);
    go_M = -1;
    int status = 0;
    if (child_M > 0)
      ::waitpid(child_M, &status, 0);
  }

private:
  pid_t child_M = -1;
  int go_M = -1;
};

} // namespace lvtest
