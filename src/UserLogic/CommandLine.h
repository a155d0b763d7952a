#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// The program's command line, the words after the program's own path: the option "-c" or
// "--config" naming the user configuration file, and the session file to open. Both readers
// below read the options alike, so that the session file is never an option's value.
namespace LVUserLogic {

// The places of the words of arguments_A that are names: neither an option nor an option's value.
// "-c" and "--config", written so, take the next word as their value unless it is joined to them
// ("-cname", "--config=name"); other words that begin with "-" are options of their own, whatever
// bytes they hold (a shortened "--conf" and "---c" among them, which the logic refuses); after
// "--" every word is a name.
std::vector<std::size_t> name_positions(const std::vector<std::string>& arguments_A);

// Where the session file stands among arguments_A, or npos when there is none: the first name
// (name_positions).
std::size_t session_file_position(const std::vector<std::string>& arguments_A);

// A command line that the program does not take: an option it does not know (a word that begins
// with "-" and is not valid UTF-8 among them; options are taken as written, so "--conf", "---c"
// and "--=x" too), an option without its value, the option twice.
// The message is the command-line library's, with the words it quotes in the shown form
// (kiv::shown_text): "unrecognised option '--fo\xFFo'".
class BadCommandLine : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// A command line taken as written whose configuration file is there but cannot be read: the file,
// not the command line, is what the user mends. The message names the file and the reason.
class UnreadableConfigurationFile : public BadCommandLine {
public:
  using BadCommandLine::BadCommandLine;
};

// How the program is started, for the user to start it again: "lorvane [-c FILE] ...".
extern const char* const command_line_usage;

// The user configuration file that arguments_A (without the session file) name: the value of
// "config,c" as given, bytes and all (a relative name is the user's, from the working folder);
// else "lv_user_configuration.xml" in user_settings_folder_A, or "" when that is "" (the user has
// no settings folder). A bad command line raises BadCommandLine.
std::string configuration_pathname(const std::vector<std::string>& arguments_A,
                                   const std::string& user_settings_folder_A);

// configuration_pathname's file, and whether the user named it on the command line: only the
// program's own file in the settings folder is the program's to set aside.
struct ConfigurationFile {
  std::string pathname;
  bool named = false;
};
ConfigurationFile configuration_file(const std::vector<std::string>& arguments_A,
                                     const std::string& user_settings_folder_A);

} // namespace LVUserLogic
