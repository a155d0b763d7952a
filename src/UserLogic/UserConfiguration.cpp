#include "src/UserLogic/UserConfiguration.h"

#include "kiv/read_file.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/UserLog.h"

#include <boost/format.hpp>
#include <boost/property_tree/detail/file_parser_error.hpp>

#include <array>
#include <filesystem>
#include <sstream>

namespace LVUserLogic {

namespace {

namespace fs = std::filesystem;

struct UserOption {
  const char* key;
  const char* type;
  const char* description;
};

// The type and the description are declarations for a reader of the file; no value is tested
// against its type.
constexpr std::array<UserOption, 7> user_option_table = {{
    {"font.normal.size", "int", "set default font size"},
    {"layout.own_layout.saved", "string", "perspective for Your Own Layout"},
    {"layout.initial_layout.saved", "string", "perspective for New Investigation"},
    {"layout.building_word_sum.saved", "string", "perspective for Building Word Sum"},
    {"layout.word_matrix.saved", "string", "perspective for Building Word Matrix"},
    {"layout.findings_log.saved", "string", "perspective for Findings Log"},
    {findings_log_option_key, "property_tree", "properties for Findings Log settings"},
}};

// Kept copies of unreadable files beyond this many are not made: the file then stays, and is
// replaced by the next write of an option.
constexpr int largest_kept_copy = 1000;

std::string couldnt_open(const std::string& pathname_A) {
  return (boost::format("couldn't open file \"%1%\". ") % kiv::shown_text(pathname_A)).str();
}

// Renames the unreadable file at pathname_A to the first free name of "<pathname>.bad",
// "<pathname>.bad.2", "<pathname>.bad.3" and so on, so that a file kept from an earlier start is
// never replaced; says where it went, or why it could not be kept.
std::string keep_aside(const std::string& pathname_A) {
  std::error_code error;
  for (int number = 1; number <= largest_kept_copy; ++number) {
    const std::string kept =
        pathname_A + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
    if (fs::symlink_status(kept, error).type() != fs::file_type::not_found)
      continue;
    fs::rename(pathname_A, kept, error);
    if (error)
      return "The file could not be kept as \"" + kiv::shown_text(kept) +
             "\": " + kiv::within_sentence(error.message()) + ".";
    return "The file was kept as \"" + kiv::shown_text(kept) +
           "\" and the default options are used.";
  }
  return "The file could not be kept: there are " + std::to_string(largest_kept_copy) +
         " kept copies already.";
}

// A cause that is a sentence already keeps its own full stop, so that nested causes read as one
// sentence rather than ending in a row of stops.
std::string configuration_sentence(const std::string& prefix_A, const std::string& detail_A) {
  std::string sentence = prefix_A + detail_A;
  while (sentence.ends_with(' '))
    sentence.pop_back();
  if (!sentence.ends_with('.'))
    sentence += '.';
  return sentence;
}

} // namespace

std::shared_ptr<const kiv::configuration::tree> make_user_option_declarations() {
  auto declarations = std::make_shared<kiv::configuration::tree>();
  for (const UserOption& option : user_option_table) {
    const std::string key = option.key;
    declarations->put(key + ".is_key", true);
    declarations->put(key + ".type", option.type);
    declarations->put(key + ".description", option.description);
  }
  return declarations;
}

void raise_configuration_error(const std::string& prefix_A, const std::string& detail_A) {
  throw LVException::RuntimeError(configuration_sentence(prefix_A, detail_A));
}

void read_configuration_file(kiv::configuration& configuration_A, const std::string& pathname_A) {
  if (pathname_A.empty())
    raise_configuration_error("Error reading configuration file: ", couldnt_open(pathname_A));
  std::string text;
  try {
    // A named pipe or a device in the file's place would hold start-up for good, and a huge
    // file would take the memory: neither is read.
    text = kiv::read_bounded_file(pathname_A, kiv::configuration::largest_file);
  } catch (const kiv::file_access_error& error) {
    // Keeps its kind, the file and the system's reason: a file that cannot be opened may be one
    // that is optional, or one that is whole but closed to this user.
    throw kiv::file_access_error(
        configuration_sentence("Error reading configuration file: ", couldnt_open(pathname_A)),
        error.path(), error.reason(), error.cause());
  } catch (const LVException::RuntimeError& error) {
    raise_configuration_error("Error reading configuration file: ", error.message());
  }
  try {
    std::istringstream in(std::move(text));
    configuration_A.read(in);
  } catch (const kiv::configuration::unknown_key& error) {
    raise_configuration_error("Bad key in configuration file: ", "\"" + error.key() + "\"");
  } catch (const boost::property_tree::file_parser_error& error) {
    // The reader was given a stream, so its own text names no file.
    raise_configuration_error("Error reading configuration file: ",
                              (boost::format("\"%1%\", line %2%: %3%") %
                               kiv::shown_text(pathname_A) % error.line() % error.message())
                                  .str());
  } catch (const std::exception& error) {
    raise_configuration_error("Error reading configuration file: ", error.what());
  }
}

UserConfiguration::UserConfiguration(const std::string& pathname_A, const std::string& title_A,
                                     std::shared_ptr<const tree> declarations_A,
                                     std::shared_ptr<const kiv::configuration> defaults_A) {
  reset(pathname_A, title_A, std::move(declarations_A), std::move(defaults_A));
}

void UserConfiguration::reset(const std::string& pathname_A, const std::string& title_A,
                              std::shared_ptr<const tree> declarations_A,
                              std::shared_ptr<const kiv::configuration> defaults_A) {
  pathname_M = pathname_A;
  title_M = title_A;
  not_kept_M.reset();
  configuration_M.clear();
  configuration_M.set_declarations_and_defaults(std::move(declarations_A), std::move(defaults_A));
}

void UserConfiguration::read_file() {
  read_configuration_file(configuration_M, pathname_M);
}

void UserConfiguration::keep_nothing(const std::string& reason_A) {
  not_kept_M = reason_A;
}

void UserConfiguration::write_file() {
  // The reason is a sentence of its own, which names what cannot be kept and why.
  if (not_kept_M)
    throw LVException::RuntimeError(*not_kept_M + " The change lasts until Lorvane closes.");
  if (pathname_M.empty())
    raise_configuration_error("Error writing configuration file: ", couldnt_open(pathname_M));
  try {
    configuration_M.write(fs::path(pathname_M));
  } catch (const LVException::RuntimeError& error) {
    // The file could not be written; the old one is still whole.
    raise_configuration_error("Error writing configuration file: ", error.message());
  } catch (const std::exception& error) {
    raise_configuration_error("Error writing to configuration file: ", error.what());
  }
  if (configuration_M.is_modified())
    raise_configuration_error("Error writing configuration file: ", "the action didn't complete.");
}

std::string settings_not_kept_line(const std::string& reason_A) {
  return "Configuration error! " + reason_A +
         " Lorvane goes on, and changes of the settings last until it closes.";
}

std::optional<std::string> UserConfiguration::read_file_at_start(UserLog& user_log_A) {
  bool regular_file = false;
  try {
    std::error_code error;
    const fs::file_status status = fs::status(pathname_M, error);
    if (error && status.type() != fs::file_type::not_found)
      raise_configuration_error("Error reading configuration file: ",
                                "couldn't open file \"" + kiv::shown_text(pathname_M) +
                                    "\": " + kiv::within_sentence(error.message()));
    if (!fs::exists(status))
      return std::nullopt;
    regular_file = fs::is_regular_file(status);
    read_file();
    return std::nullopt;
  } catch (const kiv::file_access_error& failure) {
    // The file could not be opened (as a rule, the user may not read it): nothing says that it is
    // damaged, so it is neither set aside nor replaced by the next write, which would lose what it
    // holds.
    const std::string reason = "Your settings cannot be kept: the file \"" +
                               kiv::shown_text(pathname_M) + "\" cannot be read (" +
                               (failure.reason().empty() ? failure.message() : failure.reason()) +
                               ") and is left as it is.";
    configuration_M.clear();
    keep_nothing(reason);
    const std::string line = settings_not_kept_line(reason);
    user_log_A.write_failure(line);
    return line;
  } catch (const LVException::RuntimeError& failure) {
    std::string line = "Configuration error! " + failure.message();
    // Left in place, the file would be replaced by the next write of an option and whatever
    // the user could still recover from it would be lost.
    if (regular_file)
      line += " " + keep_aside(pathname_M);
    configuration_M.clear();
    user_log_A.write_failure(line);
    return line;
  }
}

std::optional<std::string> UserConfiguration::read_user_option(const std::string& key_A) const {
  try {
    configuration_M.check_key(key_A);
    return configuration_M.get(key_A);
  } catch (const std::exception& error) {
    raise_configuration_error("Error reading user option: ", error.what());
  }
}

const UserConfiguration::tree&
UserConfiguration::read_user_options(const std::string& key_A) const {
  return configuration_M.get_child(key_A);
}

void UserConfiguration::set_user_option(const std::string& key_A, const std::string& value_A) {
  try {
    configuration_M.check_key(key_A);
    configuration_M.put(key_A, value_A);
  } catch (const std::exception& error) {
    raise_configuration_error("Error writing user option: ", error.what());
  }
  write_file();
}

void UserConfiguration::write_user_options(const std::string& key_A, const tree& options_A) {
  try {
    configuration_M.check_path(key_A);
    configuration_M.put_child(key_A, options_A);
  } catch (const std::exception& error) {
    raise_configuration_error("Error writing user options: ", error.what());
  }
  write_file();
}

void UserConfiguration::write_default_user_option(const std::string& key_A) {
  try {
    configuration_M.check_key(key_A);
    configuration_M.erase(key_A);
  } catch (const std::exception& error) {
    raise_configuration_error("Error writing default user option: ", error.what());
  }
  write_file();
}

} // namespace LVUserLogic
