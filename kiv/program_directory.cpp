/*
 * Finds a program's folder by trying sources in turn: an environment variable, the link
 * /proc/self/exe, then the path the program was started by. An empty result from one source passes
 * control to the next, and the first non-empty one wins. File checks and the link read report
 * through error codes, so a missing file ends one attempt and not the whole search.
 */
#include "kiv/program_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kiv {
namespace {

namespace fs = std::filesystem;

bool is_file(const std::string& path_A) {
  std::error_code error;
  return fs::is_regular_file(path_A, error);
}

// Adds a slash only where one is missing: "/" and "tool" give "/tool", "/usr" and "tool" give
// "/usr/tool".
std::string join(const std::string& folder_A, const std::string& name_A) {
  if (folder_A.empty() || folder_A.back() == '/')
    return folder_A + name_A;
  return folder_A + '/' + name_A;
}

std::string own_executable_folder() {
  std::error_code error;
  const fs::path own = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : folder_part(own.string());
}

std::string search_path(const std::string& program_path_A) {
  const char* value = std::getenv("PATH");
  if (!value || !*value)
    return {};
  const std::string list = value;
  // The bound includes list.size() so that a colon at the end still yields a last, empty entry:
  // for "/bin:" start reaches 5, the size, and the working folder is tried.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos)
      end = list.size();
    // An empty entry stands for the working folder.
    const std::string folder = end == start ? std::string(".") : list.substr(start, end - start);
    const std::string candidate = join(folder, program_path_A);
    if (is_file(candidate)) {
      std::error_code error;
      // A relative entry would give a folder that depends on the working folder; with /home as
      // that folder, "./tool" becomes "/home/tool" and the result "/home".
      const fs::path absolute = fs::absolute(candidate, error).lexically_normal();
      return folder_part(error ? candidate : absolute.string());
    }
    start = end + 1;
  }
  return {};
}

} // namespace

std::string folder_part(const std::string& path_A) {
  const auto last_slash = path_A.rfind('/');
  if (last_slash == std::string::npos)
    return {};
  return last_slash == 0 ? path_A.substr(0, 1) : path_A.substr(0, last_slash);
}

std::optional<std::string> chosen_program_directory(const std::string& variable_name_A) {
  if (variable_name_A.empty())
    return std::nullopt;
  const char* value = std::getenv(variable_name_A.c_str());
  if (!value || !*value)
    return std::nullopt;
  return value;
}

std::string find_program_directory(const std::string& program_path_A,
                                   const std::string& working_folder_A,
                                   const std::string& variable_name_A) {
  if (std::optional<std::string> chosen = chosen_program_directory(variable_name_A))
    return *chosen;
  if (std::string own = own_executable_folder(); !own.empty())
    return own;
  return find_program_directory_by_path(program_path_A, working_folder_A);
}

std::string find_program_directory_by_path(const std::string& program_path_A,
                                           const std::string& working_folder_A) {
  // An absolute path is taken without asking whether the file exists, unlike the candidates below.
  if (!program_path_A.empty() && program_path_A.front() == '/')
    return folder_part(program_path_A);
  if (!working_folder_A.empty()) {
    const std::string candidate = join(working_folder_A, program_path_A);
    if (is_file(candidate))
      return folder_part(candidate);
  }
  return search_path(program_path_A);
}

} // namespace kiv
