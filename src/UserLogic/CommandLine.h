#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The program's command line, the words after the program's own path: the option "-c" or
// "--config" naming the user configuration file, and the session file to open. Both readers
// below read the options alike, so that the session file is never an option's value.
namespace LVUserLogic {

// Where the session file stands among arguments_A, or npos when there is none: the first word
// that is neither an option nor an option's value. "-c" and the long form "--config", or any
// unambiguous start of it from "--c" on (and "---c", which the library reads as "-c"), take the
// next word as their value unless it is joined to them ("-cname", "--config=name"); other words
// that begin with "-" are options of their own;
// after "--" every word is a name.
std::size_t session_file_position(const std::vector<std::string>& arguments_A);

// The user configuration file that arguments_A (without the session file) name: the value of
// "config,c" as given (a relative name is the user's, from the working folder); else
// "lv_user_configuration.xml" in user_settings_folder_A, or "" when that is "" (the user has no
// settings folder). A bad command line (an unknown option, a missing value, the option twice)
// raises the command-line library's std::logic_error.
std::string configuration_pathname(const std::vector<std::string>& arguments_A,
                                   const std::string& user_settings_folder_A);

} // namespace LVUserLogic
