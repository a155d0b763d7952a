#pragma once

#include "kiv/replace_file.h"

#include <filesystem>
#include <vector>

namespace lvtest {

// The paths that kiv::kept_copies names for the file path_A, newest first.
inline std::vector<std::filesystem::path> kept_paths(const std::filesystem::path& path_A) {
  std::vector<std::filesystem::path> paths;
  for (const kiv::kept_copy& copy : kiv::kept_copies(path_A))
    paths.push_back(copy.path);
  return paths;
}

} // namespace lvtest
