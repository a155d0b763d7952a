#pragma once

#include "tests/support/working_folder.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lvtest {

// The data that ships with the program: the source tree's data/ folder.
inline std::filesystem::path shipped_data() {
  return std::filesystem::path(LV_SOURCE_DIR) / "data";
}

// The program's layout around the shipped data, made for a test's scope: a bin/ folder beside a
// link to data/, in a temporary folder that is removed afterwards. The test runs in bin/ and
// finds "../data/" as the program does.
class InShippedBin {
public:
  InShippedBin() : in_bin_M(layout_M.bin()) {}

private:
  class Layout {
  public:
    Layout()
        : root_M(std::filesystem::temp_directory_path() /
                 ("lv_shipped_data_" + std::to_string(::getpid()))) {
      std::filesystem::remove_all(root_M);
      std::filesystem::create_directories(bin());
      std::filesystem::create_directory_symlink(shipped_data(), root_M / "data");
    }
    ~Layout() {
      std::error_code ignored;
      std::filesystem::remove_all(root_M, ignored);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    std::filesystem::path bin() const { return root_M / "bin"; }

  private:
    std::filesystem::path root_M;
  };

  // Declared in this order, so that the working folder is restored before the layout goes.
  Layout layout_M;
  WorkingFolder in_bin_M;
};

} // namespace lvtest
