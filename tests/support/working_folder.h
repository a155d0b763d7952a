#pragma once

#include <filesystem>
#include <string>

namespace lvtest {

// The program reads its data relative to the working folder, as it does from its bin/ folder.
// A test that needs that changes into a folder for its scope and restores the old one after.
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

namespace lvtest {

// The bin/ folder of a fixture under tests/fixtures/<area>/<name>/, beside its data/ folder.
class InFixtureBin : public WorkingFolder {
public:
  InFixtureBin(const char* area_A, const std::string& name_A)
      : WorkingFolder(std::filesystem::path(LV_FIXTURES_DIR) / area_A / name_A / "bin") {}
};

} // namespace lvtest
