/*
 * Makes the outermost control of the main window, which adds only the version text to its listener
 * base, and packs the three shared objects the window is built from into one context, each under
 * its own tag type.
 */
#include "src/UserLogic/MainWindowControl.h"

#include "kiv/dynamic_context.h"
#include "src/General/ProgramIdentity.h"
#include "src/UserLogic/LVDynamic.h"

namespace LVUserLogic {

MainWindowControl::MainWindowControl(const std::shared_ptr<MainWindow>& main_window_A)
    : MainWindowListener(main_window_A) {}

MainWindowControl::~MainWindowControl() = default;

std::string MainWindowControl::version_text() {
  // The leading :: picks the global function; without it this member would call itself without
  // end.
  return ::version_text();
}

std::shared_ptr<kiv::dynamic_context>
make_main_window_context(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                         const std::shared_ptr<UserConfiguration>& user_configuration_A,
                         const std::shared_ptr<const ProgramFolders>& program_folders_A) {
  auto context = std::make_shared<kiv::dynamic_context>();
  context->set<LVDynamic::probe_dialog_tag>(probe_dialog_A);
  context->set<LVDynamic::user_configuration_tag>(user_configuration_A);
  context->set<LVDynamic::program_folders_tag>(program_folders_A);
  return context;
}

} // namespace LVUserLogic
