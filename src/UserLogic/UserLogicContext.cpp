#include "src/UserLogic/UserLogicContext.h"

#include "kiv/configuration.h"
#include "kiv/replace_file.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/General/ProgramFolders.h"
#include "src/General/SettingsLocations.h"
#include "src/UserLogic/CommandLine.h"
#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace LVUserLogic {

namespace {

// A reader's message less the words that name the configuration file, which the refusal of the
// command line names once itself.
std::string without_file_words(const std::string& message_A) {
  static constexpr std::pair<std::string_view, std::string_view> openings[] = {
      {"Error reading configuration file: ", ""},
      {"Bad key in configuration file: ", "it holds the unknown key "},
  };
  for (const auto& [opening, plain] : openings)
    if (message_A.starts_with(opening))
      return std::string(plain) + message_A.substr(opening.size());
  return message_A;
}

namespace fs = std::filesystem;

// Makes the folder and any missing folder above it; a root is never made.
void create_folder_path(const fs::path& folder_A) {
  if (fs::exists(folder_A))
    return;
  const fs::path parent = folder_A.parent_path();
  if (parent.empty() || parent == folder_A)
    return;
  create_folder_path(parent);
  fs::create_directory(folder_A);
}

// Makes the folder that is to hold the user's settings file pathname_A; answers why the settings
// cannot be kept there, or nothing when they can. A guest's home that nobody may write, a home
// that does not exist, a file where the folder should be or no file at all are no reason not to
// start. The user's settings folder is found from HOME, so without a folder HOME is what is
// missing, or is relative, which would put the settings wherever the program was started.
std::optional<std::string> prepare_settings_folder(const std::string& pathname_A,
                                                   const std::string& user_settings_folder_A) {
  if (pathname_A.empty())
    return user_settings_folder_A.empty()
               ? "Your settings cannot be kept: the HOME variable is not set to a full path, so "
                 "there is no folder for them."
               : "Your settings cannot be kept: the option \"--config\" names no file.";
  std::error_code error;
  const fs::path folder = fs::absolute(pathname_A, error).parent_path();
  const auto reason = [&folder](const char* what_A, const std::string& cause_A) {
    return "Your settings cannot be kept: the folder \"" + kiv::shown_text(folder.string()) +
           "\" " + what_A + " (" + kiv::within_sentence(cause_A) + ").";
  };
  try {
    create_folder_path(folder);
  } catch (const fs::filesystem_error& failure) {
    return reason("cannot be made", failure.code().message());
  }
  if (!fs::is_directory(folder, error))
    return reason("cannot be made", std::make_error_code(std::errc::not_a_directory).message());
  if (const std::error_code denied = kiv::folder_write_access(folder))
    return reason("cannot be written", denied.message());
  return std::nullopt;
}

class UserLogicContextImp : public UserLogicContext {
public:
  explicit UserLogicContextImp(const ProgramFolders& folders_A)
      : program_folders_M(std::make_shared<const ProgramFolders>(folders_A)),
        edit_block_dialog_M(std::make_shared<EditBlockDialog>()),
        edit_block_overlay_M(std::make_shared<EditBlockOverlay>()),
        probe_dialog_M(std::make_shared<ProbeDialog>()),
        program_configuration_M(std::make_shared<kiv::configuration>()),
        user_configuration_M(std::make_shared<UserConfiguration>()) {}

  void start() override { main_window()->apply_saved_layouts(user_configuration_M); }

  std::shared_ptr<EditBlockDialog> edit_block_dialog() override { return edit_block_dialog_M; }
  std::shared_ptr<EditBlockOverlay> edit_block_overlay() override { return edit_block_overlay_M; }

  void initialise(const std::vector<std::string>& arguments_A,
                  const std::string& user_settings_folder_A) override {
    const auto [pathname, named] = configuration_file(arguments_A, user_settings_folder_A);
    option_declarations_M = make_user_option_declarations();
    configuration_failures_M.clear();
    read_program_configuration(program_folders_M->program.string());
    const std::optional<std::string> not_kept =
        prepare_settings_folder(pathname, user_settings_folder_A);
    user_configuration_M->reset(pathname, "Lorvane User Configuration", option_declarations_M,
                                program_configuration_M);
    // Settings that cannot be kept are still read where there are some, in a folder that is
    // read-only.
    if (named)
      read_named_user_configuration(pathname);
    else if (auto failure = user_configuration_M->read_file_at_start(*user_log()))
      configuration_failures_M.push_back(std::move(*failure));
    if (not_kept) {
      user_configuration_M->keep_nothing(*not_kept);
      const std::string line = settings_not_kept_line(*not_kept);
      user_log()->write_failure(line);
      configuration_failures_M.push_back(line);
    }
  }

  const std::vector<std::string>& configuration_failures() const override {
    return configuration_failures_M;
  }

  std::shared_ptr<MainWindow> main_window() override {
    if (!main_window_M)
      main_window_M = std::make_shared<MainWindow>(
          make_main_window_context(probe_dialog_M, user_configuration_M, program_folders_M));
    return main_window_M;
  }
  std::shared_ptr<ProbeDialog> probe_dialog() override { return probe_dialog_M; }
  std::shared_ptr<UserConfiguration> user_configuration() override { return user_configuration_M; }
  const std::shared_ptr<const ProgramFolders>& program_folders() const override {
    return program_folders_M;
  }

private:
  // The program configuration is optional: without its file every option reads as the user's own
  // or none, and a damaged one is reported and read as none.
  void read_program_configuration(const std::string& program_folder_A) {
    const std::string pathname = program_configuration_pathname(program_folder_A);
    try {
      read_configuration_file(*program_configuration_M, pathname);
    } catch (const kiv::file_access_error&) {
      // Missing, or not to be opened: read as none, without a word.
    } catch (const LVException::RuntimeError& failure) {
      program_configuration_M->clear();
      const std::string line = "Configuration error! " + failure.message() +
                               " Lorvane goes on with its built-in settings.";
      user_log()->write_failure(line);
      configuration_failures_M.push_back(line);
    }
  }

  // A file the user named may be anything (a session file given as the option's value, say):
  // one that cannot be read as settings is no damaged settings file of the program's, to be set
  // aside or written over, so the command line is refused, naming it, and the file is left as it
  // is. A file that is not there yet is made by the first change of an option.
  void read_named_user_configuration(const std::string& pathname_A) {
    std::error_code error;
    const fs::file_status status = fs::status(pathname_A, error);
    if (status.type() == fs::file_type::not_found)
      return;
    // Appended rather than "\"" + the name: GCC 12 at -O3 takes the literal's insertion for an
    // overlapping copy (its bug 105651), a warning that fails the Release build.
    std::string named = "\"";
    named.append(kiv::shown_text(pathname_A)).append("\"");
    const auto couldnt_open = [](const std::string& reason_A) {
      return "it can't be opened: " + kiv::within_sentence(reason_A) + ".";
    };
    std::string cause;
    if (error) {
      cause = couldnt_open(error.message());
    } else {
      try {
        user_configuration_M->read_file();
        return;
      } catch (const kiv::file_access_error& failure) {
        // Its message leaves out the system's reason, which is what tells the user why.
        cause = failure.reason().empty() ? without_file_words(failure.message())
                                         : couldnt_open(failure.reason());
      } catch (const LVException::RuntimeError& failure) {
        cause = without_file_words(failure.message());
      }
    }
    throw UnreadableConfigurationFile(
        "Lorvane cannot read the configuration file " + named +
        " that its command line names, and has left it as it is: " + cause);
  }

  // Released in reverse: the user configuration first, the folders last.
  std::shared_ptr<const ProgramFolders> program_folders_M;
  std::shared_ptr<EditBlockDialog> edit_block_dialog_M;
  std::shared_ptr<EditBlockOverlay> edit_block_overlay_M;
  std::shared_ptr<MainWindow> main_window_M;
  std::shared_ptr<ProbeDialog> probe_dialog_M;
  std::shared_ptr<const kiv::configuration::tree> option_declarations_M;
  std::shared_ptr<kiv::configuration> program_configuration_M;
  std::shared_ptr<UserConfiguration> user_configuration_M;
  std::vector<std::string> configuration_failures_M;
};

} // namespace

std::shared_ptr<UserLogicContext> create_user_logic_context(const ProgramFolders& folders_A) {
  return std::make_shared<UserLogicContextImp>(folders_A);
}

} // namespace LVUserLogic
