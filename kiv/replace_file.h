#pragma once

#include <filesystem>
#include <string_view>

namespace kiv {

// Writes contents_A as the file path_A without ever leaving a partial file there: the text goes
// to a new file in the same folder, is flushed to disk and checked, and only then is renamed over
// path_A. An existing file keeps its permissions; a symbolic link is written through.
//
// A failure throws LVException::RuntimeError, "couldn't write file "<path>": <reason>", leaves
// the old file as it was and removes the temporary file.
void replace_file(const std::filesystem::path& path_A, std::string_view contents_A);

} // namespace kiv
