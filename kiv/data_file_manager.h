#pragma once

#include "kiv/file_identity.h"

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
  // Takes the identity read from the file's descriptor; an empty one forgets the file.
  void note(const std::string& pathname_A, const std::optional<file_identity>& identity_A) {
    if (identity_A)
      seen_M[pathname_A] = *identity_A;
    else
      seen_M.erase(pathname_A);
  }

  std::optional<file_identity> last_seen(const std::string& pathname_A) const {
    const auto found = seen_M.find(pathname_A);
    return found == seen_M.end() ? std::nullopt : std::optional<file_identity>(found->second);
  }

  // The file has been replaced, rewritten or changed on disk since this program last saw it. A
  // file never seen, and one that has gone, count as unchanged: there is nothing on disk that
  // writing could lose.
  bool changed_on_disk(const std::string& pathname_A) const {
    const std::optional<file_identity> seen = last_seen(pathname_A);
    if (pathname_A.empty() || !seen)
      return false;
    const std::optional<file_identity> now = identify_file(pathname_A);
    return now && *now != *seen;
  }

private:
  std::map<std::string, file_identity> seen_M;
};

} // namespace kiv
