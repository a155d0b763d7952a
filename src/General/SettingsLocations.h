#pragma once

#include <string>

// Where the program's settings live and what its configuration files are called. Nothing here
// makes a folder or a file; these functions only compute names.

// folder_A and name_A with one '/' between them; name_A alone when folder_A is empty.
std::string join_path(const std::string& folder_A, const std::string& name_A);

// The folder "Lorvane" in the user's roaming application data (the XDG configuration folder).
// Throws the runtime flavour "Unable to find folder user settings." when there is none.
std::string user_settings_folder();

// The folder "Lorvane" in the common application data. Throws the runtime flavour
// "Unable to find folder program settings." when there is none.
std::string program_settings_folder();

// "lv_user_configuration.xml" in folder_A.
std::string user_configuration_pathname(const std::string& folder_A);

// "lv_program_configuration.xml" in folder_A.
std::string program_configuration_pathname(const std::string& folder_A);
