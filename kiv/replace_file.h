#pragma once

#include "kiv/file_identity.h"
#include "src/Exception/BaseException.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

// Writes contents_A as the file path_A without ever leaving a partial file there, and keeps what
// the file is: its owner, group and mode, and every name it has. The text goes to a new file in
// the same folder, private to the user until it has the old file's owner, group and mode, is
// flushed to disk and checked, and only then is renamed over path_A. Where the new file cannot
// have them (another user's file, a group that the user is not in) or the file has other names
// (hard links), the text is written into the file itself instead, which keeps its identity: its
// old text is first copied to a private file beside it (named as the new file would be, with
// ".old" in place of ".tmp"), the room for the new text is taken on the disk, and the copy is
// removed once the new text is whole on disk. A failure there puts the old text back; should that
// fail as well, the copy stays and the reason names it ("...: no space left on device; the text it
// held before is kept in "<copy>""). A save killed half-way leaves the copy, which no later save
// removes or overwrites.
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
// file or let a name in it be looked up, the message names that folder: "couldn't write file
// "<path>" in the folder "<folder>": permission denied".
//
// The new file is named "." + the target's name + "." + the process id + "." + a number + ".tmp";
// a target whose name leaves no room for the rest within the folder's longest name has its name
// cut and followed by "~" and a hash of the whole name instead. Such files of the same target
// whose process has gone, left by a save that was killed, are removed first.
//
// Answers the identity of the file written as it stands once the save is done, asked of the very
// file written (after the rename, which changes its status-change time, or after the last write
// into the file itself), never of whatever the name stands for by then, with the digest of
// contents_A; empty in the unheard-of case that the system cannot tell it.
//
// A failure throws file_error, "couldn't write file "<path>": <reason>", leaves the old file as it
// was and removes the files made beside it; when the file could not be made or named at all, the
// error is a file_access_error.
std::optional<file_identity> replace_file(const std::filesystem::path& path_A,
                                          std::string_view contents_A);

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

// Whether replace_file may make files in the folder folder_A: the system is asked for write and
// search permission as the user the process runs as (groups, access lists and a read-only file
// system included). No error when it may; else the system's reason.
std::error_code folder_write_access(const std::filesystem::path& folder_A);

} // namespace kiv
