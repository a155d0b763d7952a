#include "src/UserLogic/CommandLine.h"

#include "kiv/text.h"
#include "src/General/SettingsLocations.h"

#include <boost/program_options.hpp>

namespace LVUserLogic {

namespace {

// Only the option as written takes the next word: the library's guesses (a shortened long option,
// "---c" for "-c") are refused before they could take one.
bool takes_next_word(const std::string& word_A) {
  return word_A == "-c" || word_A == "--config";
}

} // namespace

std::vector<std::size_t> name_positions(const std::vector<std::string>& arguments_A) {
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
    if (takes_next_word(word))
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

// The library reads a long option whose name begins with a dash as the short option of that name
// ("---c" as "-c"), and one without a name ("--=x") as a word without an option, which would be
// passed over without a word. The user meant neither as written.
void refuse_options_not_as_written(const std::vector<std::string>& arguments_A) {
  for (std::size_t at = 0; at < arguments_A.size(); ++at) {
    const std::string& word = arguments_A[at];
    if (word == "--")
      return;
    if (takes_next_word(word))
      ++at;
    else if (word.starts_with("---") || word.starts_with("--="))
      throw BadCommandLine(kiv::shown_text("unrecognised option '" + word + "'"));
  }
}

} // namespace

std::string configuration_pathname(const std::vector<std::string>& arguments_A,
                                   const std::string& user_settings_folder_A) {
  return configuration_file(arguments_A, user_settings_folder_A).pathname;
}

ConfigurationFile configuration_file(const std::vector<std::string>& arguments_A,
                                     const std::string& user_settings_folder_A) {
  namespace po = boost::program_options;
  refuse_options_not_as_written(arguments_A);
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
    // Options are taken as written: a shortened "--config" is an option of its own, and unknown.
    po::store(
        po::command_line_parser(arguments)
            .options(options)
            .style(po::command_line_style::default_style & ~po::command_line_style::allow_guessing)
            .run(),
        values);
    po::notify(values);
  } catch (const po::error& error) {
    // The library quotes the words as they came, which could turn the message around, break
    // its lines, or be no text at all.
    throw BadCommandLine(kiv::shown_text(with_percent(error.what())));
  }
  return {with_percent(pathname), !values["config"].defaulted()};
}

} // namespace LVUserLogic
