#pragma once

// The program's folders around the data that ships with it: a bin/ folder beside a link to the
// source tree's data/, in a temporary folder, entered for the benchmark's run as the program
// enters its own folder, and removed afterwards.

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
    std::filesystem::create_directories(bin());
    std::filesystem::create_directory_symlink(std::filesystem::path(LV_SOURCE_DIR) / "data",
                                              root_M / "data");
    std::filesystem::current_path(bin());
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(root_M, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  std::filesystem::path bin() const { return root_M / "bin"; }
  const std::filesystem::path& root() const noexcept { return root_M; }

private:
  std::filesystem::path root_M;
};

} // namespace lvbench
