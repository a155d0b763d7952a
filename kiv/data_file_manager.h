#pragma once

#include "kiv/file_identity.h"
#include "kiv/read_file.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kiv {

// What a document window knows of the file behind its document: the file's full pathname ("" while
// the document has none) and whether the document may hold changes that are in no file. The holder
// reads and writes the fields directly.
struct data_file_manager {
  bool modified = false;
  std::string pathname;
};

// The identity each file had when this program last read or wrote it, by the pathname it was
// read or written under, so that a change made on disk by someone else can be told. It describes
// the disk, not a document: an undo that brings back a document's earlier file finds here what
// that file was like when the program last saw it.
class file_identities {
public:
  // Takes the identity read from the file's descriptor, with the file that the name then leads
  // to; an empty identity forgets the file.
  void note(const std::string& pathname_A, const std::optional<file_identity>& identity_A) {
    if (identity_A)
      seen_M[pathname_A] = {*identity_A, place_of(pathname_A)};
    else
      seen_M.erase(pathname_A);
  }

  std::optional<file_identity> last_seen(const std::string& pathname_A) const {
    const auto found = seen_M.find(pathname_A);
    return found == seen_M.end() ? std::nullopt
                                 : std::optional<file_identity>(found->second.identity);
  }

  // The file has been replaced, rewritten or changed on disk since this program last saw it. A
  // file never seen, and one that has gone, count as unchanged: there is nothing on disk that
  // writing could lose. When only its change time moved (its permissions or owner changed, or a
  // rewrite in place put its modification time back), its bytes decide: it has changed unless
  // they are still those this program last read or wrote.
  bool changed_on_disk(const std::string& pathname_A) const {
    const std::optional<file_identity> seen = last_seen(pathname_A);
    if (pathname_A.empty() || !seen)
      return false;
    std::optional<file_identity> now = identify_file(pathname_A);
    if (!now)
      return false;
    // The status alone first: it is all that identify_file asks.
    now->digest = seen->digest;
    if (*now == *seen)
      return false;
    return now->status_but_change_time() != seen->status_but_change_time() ||
           !holds_bytes_of(pathname_A, *seen);
  }

  // The file that the name leads to now, when a symbolic link put in the file's place, or turned
  // to another file, has made it lead elsewhere than to the file this program last saw under it,
  // and that file has changed on disk since; empty otherwise. Writing under the name would
  // replace that other file.
  std::optional<std::filesystem::path> leads_elsewhere(const std::string& pathname_A) const {
    if (!changed_on_disk(pathname_A))
      return std::nullopt;
    const std::filesystem::path then = seen_M.at(pathname_A).place;
    const std::filesystem::path now = place_of(pathname_A);
    if (then.empty() || now.empty() || now == then)
      return std::nullopt;
    return now;
  }

private:
  struct seen_file {
    file_identity identity;
    // The file the name led to, every symbolic link followed; empty when that was unknown.
    std::filesystem::path place;
  };

  static std::filesystem::path place_of(const std::string& pathname_A) {
    std::error_code error;
    std::filesystem::path place = std::filesystem::canonical(pathname_A, error);
    return error ? std::filesystem::path() : place;
  }

  std::map<std::string, seen_file> seen_M;
};

} // namespace kiv
