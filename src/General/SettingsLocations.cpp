/*
 * Computes the settings folders and configuration file names by joining path texts with '/'. The
 * two folder functions ask the system for a base folder and add the product name, so a changed
 * name moves the settings.
 */
#include "src/General/SettingsLocations.h"

#include "src/Exception/BaseException.h"
#include "src/General/ProgramIdentity.h"

#include "kiv/shell_folders.h"

std::string join_path(const std::string& folder_A, const std::string& name_A) {
  // A '/' put after an empty folder would turn a relative name into one at the root.
  if (folder_A.empty())
    return name_A;
  if (folder_A.back() == '/')
    return folder_A + name_A;
  return folder_A + '/' + name_A;
}

std::string user_settings_folder() {
  try {
    return join_path(kiv::shell_folders::roaming_app_data(), product_name());
  } catch (const kiv::shell_folders::failed_shell_folder&) {
    // Rethrown as the program's own type, so that handlers of BaseException can show it.
    throw LVException::RuntimeError("Unable to find folder user settings.");
  }
}

std::string program_settings_folder() {
  try {
    return join_path(kiv::shell_folders::common_app_data(), product_name());
  } catch (const kiv::shell_folders::failed_shell_folder&) {
    throw LVException::RuntimeError("Unable to find folder program settings.");
  }
}

std::string user_configuration_pathname(const std::string& folder_A) {
  return join_path(folder_A, "lv_user_configuration.xml");
}

std::string program_configuration_pathname(const std::string& folder_A) {
  return join_path(folder_A, "lv_program_configuration.xml");
}
