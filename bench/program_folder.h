#pragma once

// The program's folders around the data that ships with it: a bin/ folder beside a link to the
// source tree's data/, in a temporary folder removed afterwards, handed to the program as its
// folders.

#include "src/General/ProgramFolders.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lvbench {

class ProgramFolder {
public:
  ProgramFolder()
      : root_M(std::filesystem::temp_directory_path() /
               ("lv_bench_program_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_M);
    std::filesystem::create_directories(root_M / "bin");
    std::filesystem::create_directory_symlink(std::filesystem::path(LV_SOURCE_DIR) / "data",
                                              root_M / "data");
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_M, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  ProgramFolders folders() const { return program_folders(root_M / "bin"); }
  const std::filesystem::path& root() const noexcept { return root_M; }

private:
  std::filesystem::path root_M;
};

} // namespace lvbench
