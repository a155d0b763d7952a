#pragma once

#include "src/UserLogic/UserLog.h"

#include <memory>
#include <string>
#include <vector>

struct ProgramFolders;

namespace LVUserLogic {

class EditBlockDialog;
class EditBlockOverlay;
class MainWindow;
class ProbeDialog;
class UserConfiguration;

// The root of the logic that needs no toolkit, made once by the application before anything else
// and kept for the run. It owns what exists once per run (the cell editors, the Ideas Probe
// dialog, the program's and the user's configurations, the folders of the program's own files)
// and the main window, made at the first request. The toolkit installs its user log into it and
// builds its controls around what it hands out; then the application runs initialise and start.
class UserLogicContext : public HasUserLog {
public:
  virtual ~UserLogicContext() = default;

  // The saved layouts and Findings sections of the user configuration go to the main window
  // (made if need be). Catches nothing.
  virtual void start() = 0;
  virtual std::shared_ptr<EditBlockDialog> edit_block_dialog() = 0;
  virtual std::shared_ptr<EditBlockOverlay> edit_block_overlay() = 0;
  // Reads, in this order: the command line (arguments_A without the program's path and without a
  // session file), whose one option "--config"/"-c" names the user configuration file (default
  // "lv_user_configuration.xml" in user_settings_folder_A; a relative name is the user's, from the
  // working folder); the program configuration "lv_program_configuration.xml" in the program
  // folder when there is one; and the user configuration file when there is one, after making its
  // folder. The program's own user file, when damaged, is set aside, a damaged program
  // configuration is read as none, and the program's own user file that the user may not read, a
  // folder for it that cannot be made or written, or no file at all (an empty
  // user_settings_folder_A, as without a HOME, and no option), leaves the settings unkept
  // (UserConfiguration::keep_nothing) and the file as it is; each is reported as one failure line
  // on this context's log, and start-up goes on with the defaults. A bad command line passes on
  // as BadCommandLine (a std::logic_error), and a file named by the option that is there but
  // cannot be read, whatever the reason, as UnreadableConfigurationFile (a BadCommandLine): it is
  // named, and left as it is.
  virtual void initialise(const std::vector<std::string>& arguments_A,
                          const std::string& user_settings_folder_A) = 0;
  // The failure lines of the last initialise that start-up went on from (a configuration file
  // that could not be read, settings that cannot be kept), for the user to be told at start;
  // empty when all was read.
  virtual const std::vector<std::string>& configuration_failures() const = 0;
  // Made at the first call, which reads the lexical data: a failure passes on and the next call
  // tries again.
  virtual std::shared_ptr<MainWindow> main_window() = 0;
  virtual std::shared_ptr<ProbeDialog> probe_dialog() = 0;
  virtual std::shared_ptr<UserConfiguration> user_configuration() = 0;
  // Where the program's own files are; never empty.
  virtual const std::shared_ptr<const ProgramFolders>& program_folders() const = 0;

protected:
  UserLogicContext() = default;
};

// The context of a program whose own files are in folders_A.
std::shared_ptr<UserLogicContext> create_user_logic_context(const ProgramFolders& folders_A);

} // namespace LVUserLogic
