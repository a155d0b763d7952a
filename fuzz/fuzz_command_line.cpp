// Reads any words as the program's command line (the words after the program's path, separated
// here by zero bytes). The session file taken out must be the word that the command-line library
// itself reads as the first one without an option, so that an option's value is never opened as
// a session; the user configuration file named must be the default or a name the user gave, as
// given; a bad command line fails only as the library's std::logic_error.
#include "fuzz/fuzz_support.h"
#include "src/UserLogic/CommandLine.h"

#include <boost/program_options.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t most_words = 16;

// The words without an option, in order, as the command-line library reads them with the user
// logic's one option, or nothing when the library refuses them.
std::optional<std::vector<std::string>> library_names(const std::vector<std::string>& words_A) {
  namespace po = boost::program_options;
  po::options_description options;
  options.add_options()("config,c", po::value<std::string>());
  std::vector<std::string> names;
  try {
    for (const po::option& option :
         po::command_line_parser(words_A)
             .options(options)
             .style(po::command_line_style::default_style & ~po::command_line_style::allow_guessing)
             .run()
             .options)
      if (option.string_key.empty())
        names.insert(names.end(), option.value.begin(), option.value.end());
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
  return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  std::vector<std::string> words(1);
  for (std::size_t at = 0; at < size_A; ++at) {
    if (data_A[at] != 0) {
      words.back() += static_cast<char>(data_A[at]);
    } else if (words.size() == most_words) {
      break;
    } else {
      words.emplace_back();
    }
  }

  const std::size_t position = LVUserLogic::session_file_position(words);
  // The library reads a long option without a name ("--=x") as a nameless word, and one named as
  // the short option ("---c") as that option; the user logic refuses both before any session is
  // opened.
  const bool not_as_written =
      std::any_of(words.begin(), words.end(), [](const std::string& word_A) {
        return word_A.starts_with("--=") || word_A.starts_with("---");
      });
  if (const auto names = not_as_written ? std::nullopt : library_names(words)) {
    if (names->empty())
      lvfuzz::require(position == std::string::npos);
    else
      lvfuzz::require(position != std::string::npos && words[position] == names->front());
  }

  if (position != std::string::npos)
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(position));
  std::string pathname;
  try {
    pathname = LVUserLogic::configuration_pathname(words, "/settings");
  } catch (const std::logic_error&) {
    return 0;
  }
  lvfuzz::require(pathname == "/settings/lv_user_configuration.xml" ||
                  std::any_of(words.begin(), words.end(), [&](const std::string& word_A) {
                    return word_A.find(pathname) != std::string::npos;
                  }));
  return 0;
}
