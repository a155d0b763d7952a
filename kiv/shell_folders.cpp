#include "kiv/shell_folders.h"

#include "src/Exception/LocatedError.h"

#include <boost/format.hpp>

#include <array>
#include <cstdlib>
#include <string_view>

namespace kiv::shell_folders {
namespace {

constexpr const char* unit = "kiv/shell_folders";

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

std::string under_home(int index_A, std::string_view below_A) {
  std::string home = environment("HOME");
  if (home.empty())
    throw failed_shell_folder(index_A);
  if (home.back() != '/')
    home += '/';
  return home.append(below_A);
}

std::string from_variable_or_home(int index_A, const char* variable_A, std::string_view below_A) {
  std::string folder = environment(variable_A);
  return is_absolute(folder) ? folder : under_home(index_A, below_A);
}

} // namespace

failed_shell_folder::failed_shell_folder(int index_A)
    : std::runtime_error(
          (boost::format("error finding %1% shell folder") % folder_names.at(index_A)).str()) {}

std::string get_shell_folder(int index_A) {
  LV_CHECK_INDEX(unit, static_cast<std::size_t>(index_A), folder_names.size(), true);
  switch (index_A) {
  case common_app_data_index: {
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
  case local_app_data_index: return from_variable_or_home(index_A, "XDG_DATA_HOME", ".local/share");
  default: return from_variable_or_home(index_A, "XDG_CONFIG_HOME", ".config");
  }
}

std::string common_app_data() {
  return get_shell_folder(common_app_data_index);
}
std::string local_app_data() {
  return get_shell_folder(local_app_data_index);
}
std::string roaming_app_data() {
  return get_shell_folder(roaming_app_data_index);
}

} // namespace kiv::shell_folders
