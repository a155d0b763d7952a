#pragma once

// The files that kiv::replace_file (kiv/replace_file.h) makes beside its target, their names and
// locks, and the clearing away of those that an interrupted save left.

#include "kiv/replace_file_walk.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kiv::replace_detail {

// What a test has the system answer instead of its own (scoped_write_refusal); 0 for the system's.
extern int write_refusal;

inline constexpr std::string_view temporary_end = ".tmp";

// Takes the save's lock on the open file descriptor_A without waiting: true when this descriptor
// holds it now. Every save holds it on the file it writes and on each file it makes beside it, for
// as long as it writes; a file whose lock nobody holds is no save's work in progress.
bool try_lock(int descriptor_A);

// Whether name_A in the folder folder_A still names the file open as descriptor_A.
bool names_it(int folder_A, const std::string& name_A, int descriptor_A);

// The part of a temporary's name that stands for its target. A name that would make the
// temporary's name too long for the folder is cut, on a character's start, and the hash of the
// whole name keeps it apart from other targets that begin alike.
std::string temporary_stem(const Target& target_A);

// Creates the hidden temporary ".<stem>.<process id>.<number>.tmp" in the folder folder_A (the
// target's, or the user's own for a copy of the old text), opened for reading and writing and
// locked; mode_A is given to the system, which takes the user's mask from it. -1 with errno set
// when it cannot be made.
int create_temporary(int folder_A, const std::string& stem_A, mode_t mode_A, std::string& name_A);

// The file beside the target could not be made: said of the folder where it is the folder that
// refused.
[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 int error_A);

// Where a copy of a file's old text is kept while the file is written into itself: the folder
// that holds the file, or, where that folder takes no new file, a folder of the user's own.
struct CopyPlace {
  unique_descriptor folder;
  std::filesystem::path folder_name;
};

// The folder of the user's own that keeps the copies of the file path_A (the folder's name that
// the walk found and the file's), whose own folder takes no new file: one folder for each such
// file, within the user's data folder. Empty where the user has no data folder.
std::filesystem::path own_copy_folder(const std::filesystem::path& path_A);

// Gives the temporary temporary_A in the folder folder_A, a whole copy of the old text of the file
// named name_A, its name as a copy: "<name> (old text <n>)<ending>", with the lowest number free,
// a name that a file chooser shows and that opens as the file did. Never over another file. False
// with errno set when it cannot.
bool name_copy(int folder_A, const std::string& name_A, const std::string& temporary_A,
               std::string& copy_A);

// Notes on the copy open as copy_A, before the file is written into, the text that the file is
// to hold: so that the next save knows the file whole, should this one be cut short once the text
// stands and before the copy goes. Nothing where the file system keeps no user attributes: the
// copy then goes only while the file still holds its own text.
void record_new_text(int copy_A, std::string_view contents_A);

// Removes from the target's folder the temporaries of stem_A that no save is writing, and, from
// there and from the target's own_copy_folder, the copies of the file's old text that no save is
// writing and that are no longer needed: those whose file, open as file_A, is whole, holding the
// copy's own text or the one that record_new_text noted. A copy of a file that was torn stays.
// Nothing of another target, or that the user may not open.
void clear_companions(const Target& target_A, const std::string& stem_A, int file_A);

// The copies of the file path_A that stand in its folder or in own_copy_folder(path_A).
std::vector<std::filesystem::path> copies_of(const std::filesystem::path& path_A);

} // namespace kiv::replace_detail
