#pragma once

#include <optional>
#include <string>

namespace kiv {

// The value of the environment variable variable_name_A when the name and the value are not
// empty: the folder that the user chose for the program, taken as it stands, whether or not it
// exists; else nothing.
std::optional<std::string> chosen_program_directory(const std::string& variable_name_A);

// The folder that holds the running program, or "" when none can be found:
// 1. chosen_program_directory (variable_name_A);
// 2. the folder of the program's own file, as the system reports it (/proc/self/exe);
// 3. find_program_directory_by_path (program_path_A, working_folder_A).
std::string find_program_directory(const std::string& program_path_A,
                                   const std::string& working_folder_A,
                                   const std::string& variable_name_A);

// The folder of the program as it was started (argv[0]): the folder of an absolute path; else
// the folder of the path under the working folder when that file exists; else the folder of the
// program found along "PATH"; else "".
std::string find_program_directory_by_path(const std::string& program_path_A,
                                           const std::string& working_folder_A);

// The text before the last '/' ("/" for a file in the root folder), or "" when there is none.
std::string folder_part(const std::string& path_A);

} // namespace kiv
