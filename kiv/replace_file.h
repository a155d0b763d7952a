#pragma once

#include "kiv/file_identity.h"
#include "src/Exception/BaseException.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kiv {

// A file could not be read or written. The message names the file (in the shown form,
// kiv::shown_text) and says why; the file and the reason are kept apart as well, so that a caller
// can say them in a sentence of its own.
class file_error : public LVException::RuntimeError {
public:
  file_error(const std::string& message_A, const std::filesystem::path& path_A,
             const std::string& reason_A)
      : LVException::RuntimeError(message_A), path_M(path_A), reason_M(reason_A) {}

  const std::filesystem::path& path() const noexcept { return path_M; }
  // The system's words as they stand within a sentence ("no space left on device"), or the
  // reader's own ("it is a folder").
  const std::string& reason() const noexcept { return reason_M; }

private:
  std::filesystem::path path_M;
  std::string reason_M;
};

// The file could not be created beside its target or could not take the target's name (a missing
// or read-only folder, no permission, a folder of that name, a name too long), as opposed to a
// failure while the text was being written. Callers tell the user to check the name or the
// location.
class file_access_error : public file_error {
public:
  file_access_error(const std::string& message_A, const std::filesystem::path& path_A,
                    const std::string& reason_A, int cause_A,
                    const std::filesystem::path& folder_A = {})
      : file_error(message_A, path_A, reason_A), cause_M(cause_A), folder_M(folder_A) {}
  // A failure told again in other words: neither the file nor the reason is kept apart.
  explicit file_access_error(const std::string& message_A, int cause_A = 0)
      : file_error(message_A, {}, {}), cause_M(cause_A) {}

  // The system's error number: ENAMETOOLONG, for one, is no matter of permission. EISDIR for a
  // folder in the file's place, ELOOP for symbolic links that lead round in a circle or more of
  // them than the system follows, 0 for a named pipe, a device or a socket there.
  int cause() const noexcept { return cause_M; }
  // The folder that would not take a new file (its permissions, a read-only file system), when it
  // was the folder, not the file, that refused; empty otherwise.
  const std::filesystem::path& folder() const noexcept { return folder_M; }

private:
  int cause_M;
  std::filesystem::path folder_M;
};

// Writes contents_A as the file path_A and keeps what the file is: its owner, group and mode, its
// access list and its user's extended attributes (user.*), and every name it has. This is the one
// account of what a save does and guarantees; docs/architecture.md points here.
//
// The rename road. The text goes to a new file in the same folder, private to the user until it
// has the old file's owner, group, mode, access list and user.* attributes, is flushed to disk,
// and only then is renamed over path_A; the folder is synced after. A kill, a crash, a signal or a
// full disk at any moment leaves the old file whole under its name, or the new one. The file
// afterwards is another file on disk (another inode). A file new to the folder is made as any
// other: its mode follows the user's mask.
//
// The in-place road, where a new file cannot be what the old one was: the file has other names
// (hard links); the system will not give a new file its owner, group, access list or attributes
// (another user's file, a group that the user is not in, a file system that refuses them); or the
// folder takes no new file although the user may write the file. The text is written into the
// file itself, which keeps all of that. Its old text is first copied to "<name> (old text
// <n>)<ending>" beside it ("a.xlv" gives "a (old text 1).xlv"), a name that a file chooser shows
// and that opens as the file did, or, where the folder takes no new file, to such a file in a
// folder of the user's own data folder (kept_copies names it). The copy has the file's group and
// mode (and access list), or, where the user may not give it the owner or the group, an access
// list that lets the file's owner, its group and the users and groups its list names read it as
// they may read the file, its mask applied: whoever could read the file can read the copy, and
// nobody else (but the user who saves, whose copy it is; the user's own group is given nothing). It
// is synced with its folder; then room for the new text is taken on the disk, without changing the
// file's length, so that a full disk is found while the old text still stands; only then is the old
// text overwritten and the file synced, and the copy goes. A write that fails after all puts the
// old text back from the copy; should that fail as well, the copy stays and the reason names it
// ("...: no space left on device; the text it held before is kept in "<copy>""). A kill or a crash
// while the file is written leaves the copy beside a torn file; kept_copies finds it for the
// message that the file is damaged.
//
// On both roads: SIGTERM, SIGHUP and SIGINT that arrive during a save take effect once it is
// whole (a signal the program ignores stays ignored). A save holds a lock (flock) on the file for
// its whole write, and on each file it makes beside it; a second save of the file waits for the
// first, for ten seconds at most, and is refused then: "...: another save of the same file that has
// not ended". Another save that put a new file in the old one's place meanwhile is met as such: the
// lock is taken on the file that the name names. A hidden temporary ".<name>.<process id>.<n>.tmp"
// (the name cut and followed by "~" and a hash of the whole name where it leaves no room within the
// folder's longest name) whose lock nobody holds is removed by the next save of that file, as is a
// copy of the old text whose lock nobody holds and whose file is whole: it holds the copy's text,
// or the new text that the save noted on the copy (its digest and length, in the attribute
// user.lorvane.new_text) before it wrote into the file; where the file system keeps no such
// attribute, only the former. A copy of a torn file stays, and no save overwrites one.
//
// A symbolic link stays a link: it is written through, and one whose file is gone makes that file
// again, where its folder lets it; links that lead round in a circle are refused ("...: it is a
// symbolic link that leads round in a circle"), as are more of them in one name than the system
// would follow ("...: it leads through too many symbolic links (more than 40)"). In a folder that
// everyone may write but only owners may empty (as /tmp), another user's link is not followed,
// whether it names the file or a folder on the way, and whatever the system's own setting:
// "...: it leads through another user's symbolic link "<link>" in a folder that everyone may
// write". A file that the user may not write (or that nobody may, the superuser included) is not
// replaced, nor is a folder, a named pipe, a device or a socket (by name or through a link):
// "...: it is a folder", "...: it is not a file". The reason is the system's own, as it reads
// within a sentence ("read-only file system"); where it is a folder that will not take the new
// file (nor a copy of a file that is to be written in place) or let a name in it be looked up,
// the message names that folder: "couldn't write file "<path>" in the folder "<folder>":
// permission denied".
//
// Answers the identity of the file written as it stands once the save is done, asked of the very
// file written (after the rename, which changes its status-change time, or after the last write
// into the file itself), never of whatever the name stands for by then, with the digest of
// contents_A; empty in the unheard-of case that the system cannot tell it.
//
// A failure throws file_error, "couldn't write file "<path>": <reason>", leaves the old file as it
// was and removes the files made beside it; when the file could not be made or named at all, the
// error is a file_access_error.
// What a caller of replace_file has a save do at two of its moments.
struct save_hooks {
  // Called about every tenth of a second while the save waits for another program that holds the
  // file's lock, so that the caller can show that it waits; an exception from it ends the save,
  // nothing written, and passes through.
  std::function<void()> waiting;
  // Called once, when the save holds the lock on the file that the name names (or knows that no
  // file stands there), before anything is written: what the caller checks here no other save of
  // the file can change until this one ends. An exception from it ends the save, nothing written,
  // and passes through.
  std::function<void()> locked;
};

std::optional<file_identity> replace_file(const std::filesystem::path& path_A,
                                          std::string_view contents_A,
                                          const save_hooks& hooks_A = {});

// Throws the file_access_error that replace_file would throw for what stands at path_A, without
// writing anything: a folder, a named pipe, a device or a socket there, links that lead round in a
// circle or too many of them, or another user's link on the way. Nothing for a file, for no file at
// all, or for a name that cannot be followed to its end (the writing says why).
void require_replaceable(const std::filesystem::path& path_A);

// While one lives, every question that replace_file puts to the system about writing (whether the
// file may be replaced, the making of the new file) is answered with the error error_A, as a
// read-only file system answers EROFS, or a full one ENOSPC to the making of a file: how tests meet
// refusals that they cannot set up.
class scoped_write_refusal {
public:
  explicit scoped_write_refusal(int error_A);
  ~scoped_write_refusal();
  scoped_write_refusal(const scoped_write_refusal&) = delete;
  scoped_write_refusal& operator=(const scoped_write_refusal&) = delete;

private:
  int previous_M;
};

// While one lives, a save that writes into the file itself (hard links, another user's file) ends
// the process with SIGKILL once the first half of the new text stands over the old, as a kill at
// that moment would: how tests see what such a kill leaves, which they cannot time.
class scoped_kill_mid_write {
public:
  scoped_kill_mid_write();
  ~scoped_kill_mid_write();
  scoped_kill_mid_write(const scoped_kill_mid_write&) = delete;
  scoped_kill_mid_write& operator=(const scoped_kill_mid_write&) = delete;

private:
  bool previous_M;
};

// What scoped_save_fault has a save meet.
enum class save_fault {
  kill,               // SIGKILL, before the chosen write
  terminate,          // SIGTERM, before the chosen write
  failing_write,      // the chosen write fails with the error given, as a failing disk's does
  refused_attributes, // the new file of the rename road takes no access list or attribute
};

// While one lives, the writes of a save into the file itself (the copy of the old text and the new
// text, counted together from 1, a piece of at most 1 MiB each, and after them the removal of the
// copy, the file whole) meet fault_A at the write at_write_A; refused_attributes is met by the
// rename road instead. How tests meet kills, signals
// and failing disks that they cannot time or set up.
class scoped_save_fault {
public:
  explicit scoped_save_fault(save_fault fault_A, int at_write_A = 1, int error_A = EIO);
  ~scoped_save_fault();
  scoped_save_fault(const scoped_save_fault&) = delete;
  scoped_save_fault& operator=(const scoped_save_fault&) = delete;
};

// While one lives, a save waits no longer than patience_A for another save of its file.
class scoped_lock_patience {
public:
  explicit scoped_lock_patience(std::chrono::milliseconds patience_A);
  ~scoped_lock_patience();
  scoped_lock_patience(const scoped_lock_patience&) = delete;
  scoped_lock_patience& operator=(const scoped_lock_patience&) = delete;

private:
  std::chrono::milliseconds previous_M;
};

// A copy of a file's old text that an interrupted save left, and when it was written.
struct kept_copy {
  std::filesystem::path path;
  std::filesystem::file_time_type written;
};

// The copies of the old text of the file path_A that interrupted saves left (replace_file), beside
// it or in the user's own folder for them, the newest first; none when it has none.
std::vector<kept_copy> kept_copies(const std::filesystem::path& path_A);

// Whether replace_file may make files in the folder folder_A: the system is asked for write and
// search permission as the user the process runs as (groups, access lists and a read-only file
// system included). No error when it may; else the system's reason.
std::error_code folder_write_access(const std::filesystem::path& folder_A);

} // namespace kiv
