#include "kiv/shell_folders.h"

#include "kiv/read_file.h"

#include <boost/format.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace kiv::shell_folders {
namespace {

constexpr std::array<const char*, 3> folder_names{"common app data", "local app data",
                                                  "roaming app data"};

std::string environment(const char* name_A) {
  const char* value = std::getenv(name_A);
  return value ? value : "";
}

// The base directory rules ignore a relative path as invalid.
bool is_absolute(std::string_view path_A) {
  return !path_A.empty() && path_A.front() == '/';
}

// A relative home would name a folder under whatever folder the program was started in.
std::string absolute_home() {
  std::string home = environment("HOME");
  return is_absolute(home) ? home : std::string();
}

bool is_folder(const std::string& path_A) {
  std::error_code ignored;
  return !path_A.empty() && std::filesystem::is_directory(path_A, ignored);
}

// One line of user-dirs.dirs read as xdg-user-dirs reads it: NAME="$HOME/below" or
// NAME="/absolute", a backslash taking the next character as it stands. Anything else names no
// folder.
std::string user_dir_entry(std::string_view line_A, std::string_view name_A,
                           const std::string& home_A) {
  const auto skip_blanks = [&line_A] {
    while (!line_A.empty() && (line_A.front() == ' ' || line_A.front() == '\t'))
      line_A.remove_prefix(1);
  };
  const auto take = [&line_A](std::string_view text_A) {
    if (!line_A.starts_with(text_A))
      return false;
    line_A.remove_prefix(text_A.size());
    return true;
  };
  skip_blanks();
  if (!take(name_A))
    return {};
  skip_blanks();
  if (!take("="))
    return {};
  skip_blanks();
  if (!take("\""))
    return {};
  std::string folder;
  if (take("$HOME")) {
    if (home_A.empty())
      return {};
    folder = home_A;
  } else if (!line_A.starts_with('/')) {
    return {};
  }
  for (std::size_t at = 0; at < line_A.size() && line_A[at] != '"'; ++at) {
    if (line_A[at] == '\\' && at + 1 < line_A.size())
      ++at;
    folder += line_A[at];
  }
  return folder;
}

} // namespace

failed_shell_folder::failed_shell_folder(int index_A)
    : std::runtime_error(
          (boost::format("error finding %1% shell folder") % folder_names.at(index_A)).str()) {}

std::string common_app_data() {
  const std::string list = environment("XDG_CONFIG_DIRS");
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos)
      end = list.size();
    const std::string_view entry(list.data() + start, end - start);
    if (is_absolute(entry))
      return std::string(entry);
    start = end + 1;
  }
  return "/etc/xdg";
}

std::string roaming_app_data() {
  if (std::string folder = environment("XDG_CONFIG_HOME"); is_absolute(folder))
    return folder;
  std::string home = absolute_home();
  if (home.empty())
    throw failed_shell_folder(roaming_app_data_index);
  if (home.back() != '/')
    home += '/';
  return home + ".config";
}

std::string documents() {
  std::string settings;
  try {
    settings = roaming_app_data();
  } catch (const failed_shell_folder&) {
    return {};
  }
  // Anything that is no such file, a named pipe among them, names no folder.
  std::istringstream in;
  try {
    in.str(read_bounded_file(settings + "/user-dirs.dirs", largest_user_dirs));
  } catch (const LVException::RuntimeError&) {
    return {};
  }
  const std::string home = absolute_home();
  std::string folder;
  // As with shell assignments, the last line that names the folder wins.
  for (std::string line; std::getline(in, line);) {
    if (std::string entry = user_dir_entry(line, "XDG_DOCUMENTS_DIR", home); !entry.empty())
      folder = std::move(entry);
  }
  return is_folder(folder) ? folder : std::string();
}

std::string user_files_folder(const std::string& current_file_A) {
  if (is_absolute(current_file_A)) {
    const std::string folder = std::filesystem::path(current_file_A).parent_path().string();
    if (is_folder(folder))
      return folder;
  }
  if (std::string folder = documents(); !folder.empty())
    return folder;
  const std::string home = absolute_home();
  return is_folder(home) ? home : std::string();
}

} // namespace kiv::shell_folders
