#include "kiv/read_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// What reading the name gives: its bytes, or the kind of failure and its message.
std::string outcome(const fs::path& path_A, std::size_t limit_A) {
  try {
    return "bytes " + kiv::read_regular_file(path_A, limit_A);
  } catch (const kiv::not_a_file_error& error) {
    return std::string(error.is_folder() ? "folder " : "not a file ") + error.message();
  } catch (const kiv::file_access_error& error) {
    return "access " + std::to_string(error.cause() == ENOENT) + " " + error.message();
  }
}

// Nothing but a regular file is read, and asking never waits: a named pipe without a writer
// would hold opening for good.
TEST(ReadRegularFile, ReadsOnlyRegularFiles) {
  lvtest::TemporaryFolder folder;
  std::ofstream(folder / "a.xlv") << "session";
  fs::create_directory(folder / "folder.xlv");
  ASSERT_EQ(::mkfifo((folder / "pipe.xlv").c_str(), 0600), 0);
  fs::create_symlink(folder / "pipe.xlv", folder / "link.xlv");
  fs::create_symlink(folder / "a.xlv", folder / "good_link.xlv");

  struct Case {
    std::string name;
    std::size_t limit;
    std::string expected;
  };
  const std::string start = "couldn't open file \"" + folder.path().string() + "/";
  const std::vector<Case> cases = {
      {"a.xlv", 100, "bytes session"},
      {"good_link.xlv", 100, "bytes session"},
      // One byte past the limit tells the caller that the file is longer.
      {"a.xlv", 3, "bytes sess"},
      {"folder.xlv", 100, "folder " + start + "folder.xlv\": it is a folder"},
      {"pipe.xlv", 100, "not a file " + start + "pipe.xlv\": it is not a file"},
      {"link.xlv", 100, "not a file " + start + "link.xlv\": it is not a file"},
      {"missing.xlv", 100, "access 1 " + start + "missing.xlv\": No such file or directory"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outcome(folder / c.name, c.limit), c.expected) << c.name;
  EXPECT_EQ(outcome("/dev/null", 100),
            "not a file couldn't open file \"/dev/null\": it is not a file");
}

} // namespace
