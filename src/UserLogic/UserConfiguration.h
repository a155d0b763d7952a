#pragma once

#include "kiv/configuration.h"

#include <memory>
#include <optional>
#include <string>

namespace LVUserLogic {

class UserLog;

// The key of the Findings log's section choices, a whole subtree.
inline constexpr const char* findings_log_option_key = "findings_log";

// The declarations of the user's options: for each key of the fixed option table its
// "<key>.is_key", "<key>.type" and "<key>.description".
std::shared_ptr<const kiv::configuration::tree> make_user_option_declarations();

// Throws the runtime flavour prefix_A + detail_A, ended by a full stop unless the detail ends in
// one already (trailing blanks dropped). Configuration code catches only to put its own prefix in
// front of a cause, so that a nested failure reads as a chain of prefixes.
[[noreturn]] void raise_configuration_error(const std::string& prefix_A,
                                            const std::string& detail_A);

// Replaces the values of configuration_A by those of the file at pathname_A. Failures: "Bad key
// in configuration file: ..." for a file whose root is not "configuration", else "Error reading
// configuration file: " and the cause (a malformed file: its name, the line and the reader's
// words; a file that cannot be opened, a kiv::file_access_error: "couldn't open file
// "<pathname>"."; a named pipe, a device, a folder or a file longer than
// kiv::configuration::largest_file, which is never waited for or read: the reason, naming the
// file). On failure the values stay as they were.
void read_configuration_file(kiv::configuration& configuration_A, const std::string& pathname_A);

// The one failure line that tells the user at start that the settings cannot be kept, and why
// (reason_A, a sentence): "Configuration error! " + reason_A + " Lorvane goes on, and changes of
// the settings last until it closes."
std::string settings_not_kept_line(const std::string& reason_A);

// The user's own option file: what the program remembers between runs (the saved layouts and
// the Findings log's section choices). The whole file is read at start-up and written in whole,
// through a temporary file renamed over it, after every change of an option; never at exit.
//
// Every failure is the runtime flavour with the texts below. An option operation whose write
// fails keeps the new value in memory (the store stays modified) and leaves the old file as it
// was; the next successful write stores everything.
class UserConfiguration {
public:
  using tree = kiv::configuration::tree;

  UserConfiguration() = default;
  UserConfiguration(const std::string& pathname_A, const std::string& title_A,
                    std::shared_ptr<const tree> declarations_A,
                    std::shared_ptr<const kiv::configuration> defaults_A);
  UserConfiguration(const UserConfiguration&) = delete;
  UserConfiguration& operator=(const UserConfiguration&) = delete;

  // Takes the file's pathname, drops all values and attaches the declarations (without them no
  // key is tested) and the configuration whose values stand in for missing ones.
  void reset(const std::string& pathname_A, const std::string& title_A,
             std::shared_ptr<const tree> declarations_A,
             std::shared_ptr<const kiv::configuration> defaults_A);

  // Replaces all values by the file's, undeclared elements included (read_configuration_file).
  void read_file();
  // Writes all values ("Error writing configuration file: ..."); the old file stays whole on
  // failure.
  void write_file();
  // The settings cannot be kept, for reason_A (a sentence naming the folder and the cause): from
  // now on write_file writes nothing and fails with reason_A and " The change lasts until Lorvane
  // closes.", so that every change of an option tells the user why it will not last. Until the
  // next reset.
  void keep_nothing(const std::string& reason_A);

  // Start-up's read. Reads the file when there is one. A file that cannot be read is kept beside
  // the next one as "<pathname>.bad" (or, when an earlier start kept one already, the first free
  // "<pathname>.bad.2", ".bad.3", ...), rather than being replaced by the next write, and one
  // failure line says so ("Configuration error! " + the cause); the program goes on with the
  // defaults. A file that may not be opened (no permission to read it) is no damaged one: it stays
  // where it is, the settings are not kept (keep_nothing, with "Your settings cannot be kept: the
  // file "<pathname>" cannot be read (<the system's reason>) and is left as it is."), and the
  // line is settings_not_kept_line's. Answers that line, for the user to be told at start, or
  // nothing when all was read. Throws nothing of the runtime flavour.
  std::optional<std::string> read_file_at_start(UserLog& user_log_A);

  // The value of a declared key: the user's own, else the defaults' ("Error reading user
  // option: ...").
  std::optional<std::string> read_user_option(const std::string& key_A) const;
  // The user's own subtree at key_A, or an empty tree; the defaults are never asked.
  const tree& read_user_options(const std::string& key_A) const;
  // Each tests the key (options: a declared path), changes the values and writes the file. A key
  // that is not declared fails with "Error writing user option: ", "Error writing user options: "
  // or "Error writing default user option: " followed by the cause; a failed write with
  // write_file's own message, which says all there is to say, the changed value kept.
  void set_user_option(const std::string& key_A, const std::string& value_A);
  void write_user_options(const std::string& key_A, const tree& options_A);
  // Drops the user's value so that the default applies again.
  void write_default_user_option(const std::string& key_A);

  const std::string& pathname() const noexcept { return pathname_M; }
  const std::string& title() const noexcept { return title_M; }

private:
  std::string pathname_M;
  // Names the file for its readers; the file format has no place for it.
  std::string title_M;
  std::optional<std::string> not_kept_M;
  kiv::configuration configuration_M;
};

} // namespace LVUserLogic
