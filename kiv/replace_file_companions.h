#pragma once

// The files that kiv::replace_file (kiv/replace_file.h) makes beside its target, their names and
// locks, and the clearing away of the temporaries that an interrupted save left.

#include "kiv/replace_file_walk.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kiv::replace_detail {

// What a test has the system answer instead of its own (scoped_write_refusal, scoped_refusal); 0
// for the system's.
extern int write_refusal;
extern int lock_refusal;
extern int rename_refusal;

inline constexpr std::string_view temporary_end = ".tmp";

// How the system answered a save's lock.
enum class lock_answer {
  taken,        // this descriptor holds it now
  writer_holds, // another writer holds a write lock: another save, or a program that writes
  readers_hold, // only readers hold locks (read locks of fcntl), which hold a save off as well
  no_locks,     // the file system takes none (EINVAL, ENOLCK: a network file system without its
                // lock service)
  failed,       // the system refused it for another reason, errno says which
};

// Takes the save's lock on the open file descriptor_A without waiting: a write lock of the
// system's on the whole file, held by the open file itself, which only a descriptor open for
// writing can take and which a network file system keeps as well. Every save holds it on the file
// it writes and on each file it makes beside it, for as long as it writes; a file whose lock
// nobody holds is no save's work in progress. Any lock of fcntl that another holds on the file, a
// reader's read lock too, keeps it from being taken: only a file system without locks lets a save
// go on without it.
lock_answer take_lock(int descriptor_A);

// Whether name_A in the folder folder_A still names the file open as descriptor_A.
bool still_named(int folder_A, const std::string& name_A, int descriptor_A);

// The part of a temporary's name that stands for its target. A name that would make the
// temporary's name too long for the folder is cut, on a character's start, and the hash of the
// whole name keeps it apart from other targets that begin alike.
std::string temporary_stem(const Target& target_A);

// Creates the hidden temporary ".<stem>.<twelve random letters and digits>.tmp" in the folder
// folder_A (the target's, or the user's own for a copy of the old text), opened for reading and
// writing and locked; mode_A is given to the system, which takes the user's mask from it. Nobody
// can foresee the name, and another is chosen while one is taken. -1 with errno set when it
// cannot be made, name_A the last name tried.
int create_temporary(int folder_A, const std::string& stem_A, mode_t mode_A, std::string& name_A);

// Every name tried for a file beside the target was taken, the last taken_A: "couldn't write file
// "<path>": "<taken>" is in the way, as is every other name that it tried for a file beside it".
[[noreturn]] void fail_in_the_way(const std::filesystem::path& path_A,
                                  const std::filesystem::path& taken_A);

// The file name_A beside the target could not be made: said of the folder where it is the folder
// that refused, and of what is in the way where every name tried was taken.
[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 const std::string& name_A, int error_A);

// Gives the temporary temporary_A in the folder folder_A, a whole copy of the old text of the file
// named name_A, its name as a copy: "<name> (old text <n>)<ending>", a name that a file chooser
// shows and that opens as the file did, with the lowest number free up to 100, then numbers that
// nobody can foresee, so that names planted beforehand cannot stop a save. Never over another
// file: where the system will not rename without replacing (EINVAL, ENOSYS: a network file
// system), the copy takes a second name and loses the first. before_each_A, where given, is called
// with each name before the copy is given it, so that the copy is recorded under that name before
// anyone can see it. False with errno set when it cannot, copy_A the last name tried.
bool name_copy(int folder_A, const std::string& name_A, const std::string& temporary_A,
               std::string& copy_A,
               const std::function<void(const std::string&)>& before_each_A = {});

// Removes from the folder folder_A the temporaries of stem_A that no save is writing, and the
// hidden copies of the old text that earlier versions of the program left, where the file open as
// file_A holds the same bytes. Nothing of another target, nothing that the user may not open for
// writing, nothing of another user but the file's owner, file_owner_A (a superuser's save gives
// its files the owner's), and nothing at all where the file system takes no locks: no save's work
// is told from a stale file then.
void clear_temporaries(int folder_A, const std::string& stem_A, uid_t file_owner_A, int file_A);

// The names of the entries of the folder folder_A; none where it cannot be read.
std::vector<std::string> entry_names(int folder_A);

// Twelve letters and digits that nobody can foresee.
std::string random_name_part();

} // namespace kiv::replace_detail
