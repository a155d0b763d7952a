#pragma once

// The user's own data folder as kiv::replace_file (kiv/replace_file.h) uses it: the folder that
// keeps the copies of a file's old text where the file's own folder takes no new file, and the
// record of each copy that a save made, which marks it as the save's, so that only such copies are
// named (kiv::kept_copies) and cleared away.

#include "kiv/unique_descriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace kiv::replace_detail {

// A folder of the user's data folder, held open.
struct OwnFolder {
  unique_descriptor folder;
  std::filesystem::path name;
};

// Why a folder of the user's data folder cannot be used: the folder, and the reason as it reads
// within a sentence ("it is a symbolic link", "no space left on device").
struct OwnFolderRefusal {
  std::filesystem::path folder;
  std::string reason;
};

// "<data>/lorvane/kept copies" ($XDG_DATA_HOME, else $HOME/.local/share, for <data>), made where
// missing when make_A, and then reachable by the user alone. Each of "lorvane" and "kept copies"
// must be the user's own folder, not a link to one, and nothing is changed through a link in their
// place. None where it is missing (and not to be made), or refused: refusal_A says why then.
std::optional<OwnFolder> kept_copies_folder(bool make_A, OwnFolderRefusal& refusal_A);

// The folder within kept_copies_folder that keeps the copies of the file path_A (the folder's
// name that the walk found and the file's), whose own folder takes no new file: one for each such
// file, reachable by the user alone.
std::optional<OwnFolder> own_copy_folder(const std::filesystem::path& path_A, bool make_A,
                                         OwnFolderRefusal& refusal_A);

// "couldn't write file "<path>": its folder takes no new file, and the folder "<folder>" can't
// keep a copy of its old text instead: <reason>"; where the user has no data folder at all (the
// refusal names no folder), "...: its folder takes no new file, and no data folder could be found
// to keep a copy of its old text instead: <reason>".
[[noreturn]] void fail_for_own_folder(const std::filesystem::path& path_A,
                                      const OwnFolderRefusal& refusal_A);

// A file as a record of a copy of its old text knows it: where the walk found it (its folder's
// real name and its own), its status, and when it was made where the file system tells it (0, 0
// where it does not). Device and inode alone would take a later file that was given a deleted
// one's inode for it.
struct RecordedFile {
  std::filesystem::path path;
  struct stat status {};
  std::int64_t born_seconds = 0;
  std::int64_t born_nanoseconds = 0;
};

// The file name_A in the folder folder_A (or, for an empty name, the file open as folder_A), whose
// status is status_A, found by the walk as path_A.
RecordedFile recorded_file(int folder_A, const std::string& name_A, const struct stat& status_A,
                           const std::filesystem::path& path_A);

// What the user's data folder keeps of a copy of a file's old text that a save made, from before
// the copy takes its name as a copy until it goes: the copy (its place, the very file on disk and
// its owner), the file it is a copy of (as RecordedFile), the old text and the new (a digest and a
// length each), and when the copy was made.
//
// Each file's records lie in a folder of their own, "<data>/lorvane/copy records/<device>-<inode>"
// of the file, so that a save or a reader reads the records of its own file alone. A record is
// "<copy's inode>-<twelve random letters and digits>.record", written under a hidden name
// (".<random>.record", locked while it is written) and renamed to its own once whole and synced;
// it holds its text twice, each time with a digest, so that one spoilt byte leaves it whole.
struct CopyRecord {
  std::filesystem::path copy;
  std::uint64_t copy_device = 0;
  std::uint64_t copy_inode = 0;
  std::uint32_t copy_owner = 0;
  std::filesystem::path file;
  std::uint64_t file_device = 0;
  std::uint64_t file_inode = 0;
  std::int64_t file_born_seconds = 0;
  std::int64_t file_born_nanoseconds = 0;
  std::uint64_t old_digest = 0;
  std::uint64_t old_size = 0;
  std::uint64_t new_digest = 0;
  std::uint64_t new_size = 0;
  std::int64_t made_seconds = 0;
  std::int64_t made_nanoseconds = 0;
  // The record's own name among its file's records; keep_record chooses it the first time.
  std::string name;
};

// Keeps record_A among its file's records, synced with its folder, in place of what it held
// before: false where it cannot.
bool keep_record(CopyRecord& record_A);

// Drops the record record_A, whose copy has gone (or never took its name).
void forget_record(const CopyRecord& record_A);

// The records of the copies of the file file_A whose copies still stand as they were made (the
// same file on disk, a regular file, the same owner) and hold the old text that their save put
// there.
std::vector<CopyRecord> standing_copies_of(const RecordedFile& file_A);

// Clears away what the records of the file file_A (in the folder folder_A) no longer need: the
// copies that no save is writing and that hold exactly the old text their save put there, while
// the file, open for reading as readable_A (-1 where it cannot be read), holds that text or the new
// one whole, with their records; the records whose copies have gone for good; the half-written
// records of saves that were cut short; and the records that cannot be read, each copy of the file
// that such a record may have named going too where it holds exactly what the file holds. A copy of
// a torn file stays, as does one that has been written since, and one whose folder is out of reach
// keeps its record.
void clear_recorded_copies(const RecordedFile& file_A, int folder_A, int readable_A);

// The digest (content_digest) and the length of the whole text of the file open as file_A; none
// where it cannot be read.
std::optional<std::pair<std::uint64_t, std::uint64_t>> text_digest(int file_A);

} // namespace kiv::replace_detail
