#pragma once

#include "src/Exception/BaseException.h"

#include <filesystem>
#include <string_view>

namespace kiv {

// The file could not be created beside its target or could not take the target's name (a missing
// or read-only folder, no permission, a folder of that name), as opposed to a failure while the
// text was being written. Callers tell the user to check the name or the location.
class file_access_error : public LVException::RuntimeError {
public:
  using LVException::RuntimeError::RuntimeError;
};

// Writes contents_A as the file path_A without ever leaving a partial file there: the text goes
// to a new file in the same folder, is flushed to disk and checked, and only then is renamed over
// path_A. An existing file keeps its permissions; a symbolic link is written through.
//
// A failure throws LVException::RuntimeError, "couldn't write file "<path>": <reason>", leaves
// the old file as it was and removes the temporary file; when the file could not be made or
// named at all, the error is a file_access_error.
void replace_file(const std::filesystem::path& path_A, std::string_view contents_A);

} // namespace kiv
