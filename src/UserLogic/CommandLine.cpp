#include "src/UserLogic/CommandLine.h"

#include "kiv/text.h"
#include "src/General/SettingsLocations.h"

#include <boost/program_options.hpp>

namespace LVUserLogic {

std::vector<std::size_t> name_positions(const std::vector<std::string>& arguments_A) {
  static const std::string long_option = "--config";
  std::vector<std::size_t> names;
  for (std::size_t at = 0; at < arguments_A.size(); ++at) {
    const std::string& word = arguments_A[at];
    if (word == "--") {
      for (++at; at < arguments_A.size(); ++at)
        names.push_back(at);
      break;
    }
    if (word.size() < 2 || word.front() != '-') {
      names.push_back(at);
      continue;
    }
    // The library also takes "---c" for the option: a long option named as the short one.
    const bool takes_next = word == "-c" || word == "---c" ||
                            (word.size() >= 3 && word.size() <= long_option.size() &&
                             long_option.compare(0, word.size(), word) == 0);
    if (takes_next)
      ++at;
  }
  return names;
}

std::size_t session_file_position(const std::vector<std::string>& arguments_A) {
  const std::vector<std::size_t> names = name_positions(arguments_A);
  return names.empty() ? std::string::npos : names.front();
}

const char* const command_line_usage = "lorvane [-c FILE | --config=FILE] [--] [SESSION FILE]";

namespace {

// The library fills its messages in by replacing each placeholder ("%canonical_option%",
// "%value%", ...) until none is left, the words it quotes included, so a word that holds one
// would never be done with. The parser is given the words with every "%" written another way,
// which it reads alike, and what it returns is turned back.
constexpr char escape = '\x01';

std::string without_percent(const std::string& text_A) {
  std::string written;
  written.reserve(text_A.size());
  for (const char c : text_A) {
    if (c == escape || c == '%')
      written += {escape, c == escape ? escape : '\x02'};
    else
      written += c;
  }
  return written;
}

std::string with_percent(const std::string& written_A) {
  std::string text;
  text.reserve(written_A.size());
  for (std::size_t at = 0; at < written_A.size(); ++at) {
    if (written_A[at] == escape && at + 1 < written_A.size())
      text += written_A[++at] == escape ? escape : '%';
    else
      text += written_A[at];
  }
  return text;
}

} // namespace

std::string configuration_pathname(const std::vector<std::string>& arguments_A,
                                   const std::string& user_settings_folder_A) {
  namespace po = boost::program_options;
  std::vector<std::string> arguments;
  arguments.reserve(arguments_A.size());
  for (const std::string& word : arguments_A)
    arguments.push_back(without_percent(word));

  std::string pathname;
  po::options_description options("Command line options");
  options.add_options()(
      "config,c",
      po::value<std::string>(&pathname)->default_value(without_percent(
          user_settings_folder_A.empty() ? std::string()
                                         : user_configuration_pathname(user_settings_folder_A))),
      "user configuration file pathname");
  // No word without an option is declared: the session file named on the command line is the
  // application's, and any other such word is passed over.
  po::variables_map values;
  try {
    po::store(po::command_line_parser(arguments).options(options).run(), values);
    po::notify(values);
  } catch (const po::error& error) {
    // The library quotes the words as they came, which could turn the message around, break
    // its lines, or be no text at all.
    throw BadCommandLine(kiv::shown_text(with_percent(error.what())));
  }
  return with_percent(pathname);
}

} // namespace LVUserLogic
