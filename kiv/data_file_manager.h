#pragma once

#include <string>

namespace kiv {

// What a document window knows of the file behind its document: the file's full pathname ("" while
// the document has none) and whether the document may hold changes that are in no file. The
// holder reads and writes both fields directly.
struct data_file_manager {
  bool modified = false;
  std::string pathname;
};

} // namespace kiv
