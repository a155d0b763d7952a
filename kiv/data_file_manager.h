#pragma once

#include "kiv/file_identity.h"

#include <optional>
#include <string>

namespace kiv {

// What a document window knows of the file behind its document: the file's full pathname ("" while
// the document has none), whether the document may hold changes that are in no file, and the
// file's identity as it was when the document last read or wrote it (empty while unknown), so that
// a change made on disk by someone else can be told. The holder reads and writes the fields
// directly; the record is a value, so that an undoable step can keep and restore it whole.
struct data_file_manager {
  bool modified = false;
  std::string pathname;
  std::optional<file_identity> identity;

  // The file has been replaced, rewritten or changed on disk since this record last saw it. A
  // record without a file or without a known identity, and a file that has gone, count as
  // unchanged: there is nothing on disk that writing could lose.
  bool changed_on_disk() const {
    if (pathname.empty() || !identity)
      return false;
    const std::optional<file_identity> now = identify_file(pathname);
    return now && *now != *identity;
  }
};

} // namespace kiv
