#pragma once

#include <filesystem>
#include <string>

namespace lvtest {

// The folder a user starts the program in, for the scope of a test: a relative name on the
// command line is the user's from there. The program itself never changes the working folder,
// and needs no particular one to find its own files: tests pass it its folders.
class WorkingFolder {
public:
  explicit WorkingFolder(const std::filesystem::path& folder_A)
      : saved_M(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_A);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_M, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
  std::filesystem::path saved_M;
};

} // namespace lvtest
