#pragma once

// The parts of kiv::replace_file (kiv/replace_file.h) that find where a name leads and say why a
// file cannot be written there; shared by its roads and their companions alone.

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "kiv/unique_descriptor.h"

namespace kiv::replace_detail {

std::string reason_of(int error_A);
// "couldn't write file "<path>": <reason>"
std::string failure(const std::filesystem::path& path_A, const std::string& reason_A);
[[noreturn]] void fail(const std::filesystem::path& path_A, int error_A);
[[noreturn]] void fail_access(const std::filesystem::path& path_A, const std::string& reason_A,
                              int cause_A);
[[noreturn]] void fail_access(const std::filesystem::path& path_A, int error_A);
// The folder, not the file, would not take the new file: the user is to look at the folder.
[[noreturn]] void fail_in_folder(const std::filesystem::path& path_A,
                                 const std::filesystem::path& folder_A, int error_A);

// Where a name leads for writing. The folder is held open from the moment it was reached, so that
// a folder or a link put on the way afterwards cannot send the file elsewhere.
struct Target {
  unique_descriptor folder;
  // The folder's real name, for messages.
  std::filesystem::path folder_name;
  // The file's name in the folder; empty when the name leads to a folder itself ("/", "a/..").
  std::string name;
  bool exists = false;
  struct stat status {};
  // The system's answer where the name could not be followed to its end (a missing or closed
  // folder on the way, a name too long); 0 when it was.
  int refusal = 0;
};

// Follows path_A a part at a time, as the system would open it, to the folder that holds the file
// and the file's name in it. Every symbolic link is followed here, the file's and a folder's on
// the way alike, so that each meets the rule of may_follow; a link whose file has gone leads to
// that file's name in its folder, where the file is made again, and a ".." after a link leads out
// of the folder the link led to. Links that lead round in a circle, and more of them than the
// system follows, are refused.
Target resolve_target(const std::filesystem::path& path_A);

} // namespace kiv::replace_detail
