#include "kiv/read_file.h"

#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lvtest_file::read_file_test {

namespace {

namespace fs = std::filesystem;

// What reading the name gives: its bytes, or the kind of failure and its message.
std::string outcome(const fs::path& path_A, std::size_t limit_A,
                    std::string (*read_A)(const fs::path&, std::size_t) = kiv::read_regular_file) {
  try {
    return "bytes " + read_A(path_A, limit_A);
  } catch (const kiv::not_a_file_error& error) {
    return std::string(error.is_folder() ? "folder " : "not a file ") + error.message();
  } catch (const kiv::file_access_error& error) {
    return "access " + std::to_string(error.cause() == ENOENT) + " " + error.message();
  } catch (const kiv::file_error& error) {
    return "failed " + error.message();
  }
}

// A listening socket bound to path_A; closed with the test, its name stays.
class BoundSocket {
public:
  explicit BoundSocket(const fs::path& path_A) : descriptor_M(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path_A.string();
    EXPECT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(descriptor_M, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~BoundSocket() { ::close(descriptor_M); }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

private:
  int descriptor_M;
};

// Nothing but a regular file is read, and asking never waits: a named pipe without a writer
// would hold opening for good.
TEST(ReadRegularFile, ReadsOnlyRegularFiles) {
  lvtest::TemporaryFolder folder;
  std::ofstream(folder / "a.xlv") << "session";
  fs::create_directory(folder / "folder.xlv");
  ASSERT_EQ(::mkfifo((folder / "pipe.xlv").c_str(), 0600), 0);
  fs::create_symlink(folder / "pipe.xlv", folder / "link.xlv");
  fs::create_symlink(folder / "a.xlv", folder / "good_link.xlv");
  const BoundSocket socket(folder / "socket.xlv");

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
      {"socket.xlv", 100, "not a file " + start + "socket.xlv\": it is not a file"},
      {"missing.xlv", 100, "access 1 " + start + "missing.xlv\": no such file or directory"},
  };
  for (const Case& c : cases) {
    const lvtest::TimeLimit no_hang(20, c.name);
    EXPECT_EQ(outcome(folder / c.name, c.limit), c.expected) << c.name;
  }
  const lvtest::TimeLimit no_hang(20, "/dev/null");
  EXPECT_EQ(outcome("/dev/null", 100),
            "not a file couldn't open file \"/dev/null\": it is not a file");
  // A file that opens but cannot be read: the memory of this process from address 0, where
  // nothing is mapped.
  EXPECT_EQ(outcome("/proc/self/mem", 100),
            "failed couldn't read file \"/proc/self/mem\": input/output error");
}

// A file longer than the reader takes is told apart from one that fits exactly, also where the
// limit ends a whole number of the blocks the file is read in.
TEST(ReadRegularFile, AFileOverItsLimitIsRefused) {
  lvtest::TemporaryFolder folder;
  struct Case {
    std::size_t limit;
    std::size_t size;
    bool refused;
  };
  constexpr std::size_t block = 64 * 1024;
  const Case cases[] = {
      {2 * block, 2 * block - 1, false},
      {2 * block, 2 * block, false},
      {2 * block, 2 * block + 1, true},
      {2 * block, 5 * block, true},
      {100, 100, false},
      {100, 101, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.size));
    const fs::path path = folder / "file";
    std::ofstream(path, std::ios::binary) << std::string(c.size, 'x');
    EXPECT_EQ(kiv::read_regular_file(path, c.limit).size(), std::min(c.size, c.limit + 1));
    try {
      EXPECT_EQ(kiv::read_bounded_file(path, c.limit).size(), c.size);
      EXPECT_FALSE(c.refused);
    } catch (const LVException::RuntimeError& error) {
      EXPECT_TRUE(c.refused);
      EXPECT_EQ(error.message(), "couldn't read file \"" + path.string() +
                                     "\": it is larger than " +
                                     (c.limit == 100 ? "100 bytes" : "128 KiB"));
    }
  }
}

// The bounded reader names a file given by a relative name as the user would find it.
TEST(ReadRegularFile, TheBoundedReaderNamesTheFileFromTheRoot) {
  lvtest::TemporaryFolder folder;
  fs::create_directory(folder / "data");
  ASSERT_EQ(::mkfifo((folder / "data" / "pool.txt").c_str(), 0600), 0);
  lvtest::WorkingFolder in_bin(folder.path());
  const lvtest::TimeLimit no_hang(20, "a named pipe given by a relative name");
  EXPECT_EQ(outcome("./bin/../data/pool.txt", 10, kiv::read_bounded_file),
            "not a file couldn't open file \"" + (folder / "data" / "pool.txt").string() +
                "\": it is not a file");
}

} // namespace

} // namespace lvtest_file::read_file_test
