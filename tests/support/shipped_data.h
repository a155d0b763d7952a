#pragma once

#include "src/General/ProgramFolders.h"

#include <filesystem>
#include <string>

namespace lvtest {

// The data that ships with the program: the source tree's data/ folder.
inline std::filesystem::path shipped_data() {
  return std::filesystem::path(LV_SOURCE_DIR) / "data";
}

// The data/ folder of a fixture under tests/fixtures/<area>/<name>/.
inline std::filesystem::path fixture_data(const std::string& area_A, const std::string& name_A) {
  return std::filesystem::path(LV_FIXTURES_DIR) / area_A / name_A / "data";
}

// The folders of a program whose data is data_A, the rest in the staged run tree.
inline ProgramFolders folders_with_data(const std::filesystem::path& data_A) {
  ProgramFolders folders = program_folders(std::filesystem::path(LV_RUN_DIR) / "bin");
  folders.data = data_A;
  return folders;
}

// The folders of a program whose data is the fixture's under tests/fixtures/<area>/<name>/.
inline ProgramFolders fixture_folders(const std::string& area_A, const std::string& name_A) {
  return folders_with_data(fixture_data(area_A, name_A));
}

} // namespace lvtest
