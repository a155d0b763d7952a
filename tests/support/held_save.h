#pragma once

#include "kiv/replace_file.h"
#include "tests/support/ordinary_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace lvtest {

// Another program's save of a file, held in a child process (ChildAlongside) from the moment it
// holds the file's lock until the test lets it go on: it then writes its text, or ends having
// written nothing. A save that ends otherwise than the test let it fails the test.
class HeldSave {
public:
  HeldSave(const std::filesystem::path& path_A, const std::string& text_A) {
    int ready[2];
    if (::pipe(ready) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    int go[2];
    if (::pipe(go) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      ADD_FAILURE() << "no pipes";
      return;
    }
    child_M.emplace([&]() -> std::string {
      ::close(ready[0]);
      ::close(go[1]);
      kiv::save_hooks hooks;
      hooks.locked = [&] {
        char word = 'h';
        if (::write(ready[1], &word, 1) != 1 || ::read(go[0], &word, 1) != 1 || word != 'w')
          throw std::runtime_error("let go unwritten");
      };
      kiv::replace_file(path_A, text_A, hooks);
      return "saved";
    });
    ::close(ready[1]);
    ::close(go[0]);
    go_M = go[1];
    char word = 0;
    EXPECT_TRUE(child_M->pid() > 0 && ::read(ready[0], &word, 1) == 1)
        << "the save never held the file";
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
    const std::optional<ChildEnd> end = child_M->wait();
    if (!end)
      return;
    EXPECT_EQ(end->status, 0) << "the save's process ended by signal " << end->signal;
    EXPECT_EQ(end->answer, write_A ? "saved" : "thrown: let go unwritten");
  }

private:
  std::optional<ChildAlongside> child_M;
  int go_M = -1;
};

} // namespace lvtest
