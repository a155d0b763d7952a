// Reads any bytes as the choices of a walk through the history of an investigation (see
// undo_walk.h): every byte picks among what the next step may be, and the walk ends with the
// bytes, undoing and redoing everything. A step after which the history does not give back
// exactly what was there is a finding.
#include "fuzz/fuzz_support.h"
#include "fuzz/undo_walk.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One folder of this process for the walk's files, emptied before each input.
const fs::path& walk_folder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("lv_fuzz_undo_walk_" + std::to_string(::getpid()));
  return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  std::error_code ignored;
  fs::remove_all(walk_folder(), ignored);
  fs::create_directories(walk_folder());
  ProgramFolders folders;
  folders.data = LV_WALK_DATA_DIR;
  lvfuzz::UndoWalk walk(folders, walk_folder());
  std::size_t next = 0;
  const auto choose = [&](std::size_t count_A) -> std::size_t {
    return next < size_A ? data_A[next++] % count_A : 0;
  };
  // Each step writes the session file at least once: a bound keeps one input to a second or so.
  for (int step = 0; step < 200 && next < size_A; ++step)
    lvfuzz::require(walk.run(walk.draw(choose)).empty());
  lvfuzz::require(walk.unwind().empty());
  return 0;
}
