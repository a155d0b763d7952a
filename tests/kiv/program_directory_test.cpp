/*
 * Checks how the folder of the running program is found: from an environment variable, from the
 * program's own file, or from the path it was started with and PATH. The fixture builds a small
 * folder tree for each test and afterwards puts back the environment variables the tests change.
 */
#include "kiv/program_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace lvtest_file::program_directory_test {

namespace {

namespace fs = std::filesystem;

class ProgramDirectory : public testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("lv_program_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "work" / "bin");
    fs::create_directories(root / "tools");
    std::ofstream(root / "work" / "bin" / "lorvane") << "program";
    std::ofstream(root / "tools" / "lorvane-tool") << "program";
    // Copied into a string, since setenv may invalidate the pointer that getenv gave; an empty
    // optional records that PATH was not set.
    if (const char* path = std::getenv("PATH"))
      saved_path = path;
  }
  void TearDown() override {
    if (saved_path)
      setenv("PATH", saved_path->c_str(), 1);
    else
      unsetenv("PATH");
    unsetenv("LV_TEST_PROGRAM_DIR");
    fs::remove_all(root);
  }

  fs::path root;
  std::optional<std::string> saved_path;
};

TEST_F(ProgramDirectory, TheVariableWinsWhenSet) {
  setenv("LV_TEST_PROGRAM_DIR", "/no/such/folder", 1);
  // The variable's value comes back as it stands, though no such folder exists.
  EXPECT_EQ(kiv::find_program_directory("/x/lorvane", "/", "LV_TEST_PROGRAM_DIR"),
            "/no/such/folder");

  // Set but empty, or not named: the program's own file decides.
  const std::string own = fs::read_symlink("/proc/self/exe").parent_path().string();
  setenv("LV_TEST_PROGRAM_DIR", "", 1);
  EXPECT_EQ(kiv::find_program_directory("/x/lorvane", "/", "LV_TEST_PROGRAM_DIR"), own);
  EXPECT_EQ(kiv::find_program_directory("lorvane", "", ""), own);
}

TEST_F(ProgramDirectory, TheProgramPathAsStarted) {
  const std::string work = (root / "work").string();
  setenv("PATH", ("/no/such/folder::" + (root / "tools").string()).c_str(), 1);
  // A relative name with a slash is taken from the working folder, a bare one is looked up in
  // PATH. For bin, the empty PATH entry leads to the folder work/bin, which doesn't count as a
  // program.
  const struct {
    std::string program;
    std::string working_folder;
    std::string expected;
  } cases[] = {
      {"/opt/lorvane/bin/lorvane", "", "/opt/lorvane/bin"},
      {"/lorvane", work, "/"},
      {"bin/lorvane", work, work + "/bin"},
      {"bin/lorvane", work + "/", work + "/bin"},
      {"lorvane-tool", work, (root / "tools").string()},
      {"lorvane-tool", "", (root / "tools").string()},
      {"bin", work, ""},
      {"missing", work, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kiv::find_program_directory_by_path(c.program, c.working_folder), c.expected)
        << c.program << " in " << c.working_folder;

  // An empty entry of PATH stands for the working folder.
  const fs::path saved_working = fs::current_path();
  fs::current_path(root / "work" / "bin");
  setenv("PATH", "/no/such/folder:", 1);
  EXPECT_EQ(kiv::find_program_directory_by_path("lorvane", ""), (root / "work" / "bin").string());
  // The working folder belongs to the whole process, so it goes back before TearDown removes the
  // folder it points into.
  fs::current_path(saved_working);

  EXPECT_EQ(kiv::folder_part("lorvane"), "");
  EXPECT_EQ(kiv::folder_part("a/b/c"), "a/b");
}

} // namespace

} // namespace lvtest_file::program_directory_test
