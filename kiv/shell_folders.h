#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// The folders where the desktop keeps application data, after the XDG base directory rules:
// an XDG variable holding an absolute path wins, else the folder under the home folder.
namespace kiv::shell_folders {

// The folders' numbers, which failed_shell_folder names; 1, the local folder, is not looked for.
enum folder_index { common_app_data_index = 0, roaming_app_data_index = 2 };

// "error finding %1% shell folder", with the folder's name ("common app data", "local app data"
// or "roaming app data").
class failed_shell_folder : public std::runtime_error {
public:
  explicit failed_shell_folder(int index_A);
};

// The first absolute entry of XDG_CONFIG_DIRS, else /etc/xdg.
std::string common_app_data();
// XDG_CONFIG_HOME, else $HOME/.config; throws failed_shell_folder (roaming_app_data_index) when
// the environment names neither as an absolute path.
std::string roaming_app_data();

// The most of user-dirs.dirs that is read: a few lines are all it holds.
inline constexpr std::size_t largest_user_dirs = 64 * 1024;

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs in the roaming folder, where
// "$HOME" stands for the home folder (when $HOME is absolute). "" when it names none, or none that
// exists, or when the file is no regular file or is larger than largest_user_dirs.
std::string documents();

// Where the user's files are looked for and saved: the folder of current_file_A (an absolute
// path; "" when the work has no file yet), else the documents folder, else $HOME when absolute,
// whichever comes first and exists; "" when none does.
std::string user_files_folder(const std::string& current_file_A);

} // namespace kiv::shell_folders
