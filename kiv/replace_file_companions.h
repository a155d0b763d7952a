#pragma once

// The files that kiv::replace_file (kiv/replace_file.h) makes beside its target: their names, their
// making and the clearing away of those that a killed save left.

#include "kiv/replace_file_walk.h"

#include <string>
#include <string_view>

#include <sys/types.h>

namespace kiv::replace_detail {

// What a test has the system answer instead of its own (scoped_write_refusal); 0 for the system's.
extern int write_refusal;

inline constexpr std::string_view temporary_end = ".tmp";
// The old text's copy while a file is written in place: as long as temporary_end, so that the
// same room serves.
inline constexpr std::string_view copy_end = ".old";

// The part of a temporary's name that stands for its target. A name that would make the
// temporary's name too long for the folder is cut, on a character's start, and the hash of the
// whole name keeps it apart from other targets that begin alike.
std::string temporary_stem(const Target& target_A);

// A save that was killed leaves its temporary behind; once its process is gone nobody will
// rename or remove it. A process that lives, or that belongs to someone else, keeps its file.
void remove_stale_temporaries(const Target& target_A, const std::string& stem_A);

// Creates a file that did not exist before, beside target_A, named for it with the end end_A,
// and opens it for reading and writing. mode_A is given to the system, which takes the user's
// mask from it.
int create_beside(const Target& target_A, const std::string& stem_A, std::string_view end_A,
                  mode_t mode_A, std::string& name_A);

// The file beside the target could not be made: said of the folder where it is the folder that
// refused.
[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 int error_A);

} // namespace kiv::replace_detail
