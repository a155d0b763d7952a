#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lvtest {

// A new empty folder for one test, named after the test and the process, removed afterwards.
// Files that the program writes in a test go here, never to the user's own folders.
class TemporaryFolder {
public:
  TemporaryFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "lv_" + std::to_string(::getpid());
    if (test)
      name += std::string("_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name) {
      if (c == '/')
        c = '_';
    }
    path_M = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_M);
    std::filesystem::create_directories(path_M);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_M, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_M; }
  std::filesystem::path operator/(const std::string& name_A) const { return path_M / name_A; }

private:
  std::filesystem::path path_M;
};

// The whole content of a file, byte for byte; "" when it cannot be read.
inline std::string file_text(const std::filesystem::path& path_A) {
  std::ifstream in(path_A, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder; none where it cannot be read.
inline std::set<std::string> entries(const std::filesystem::path& folder_A) {
  std::set<std::string> names;
  std::error_code unread;
  for (const auto& entry : std::filesystem::directory_iterator(folder_A, unread))
    names.insert(entry.path().filename().string());
  return names;
}

} // namespace lvtest
