#pragma once

#include "src/UserLogic/MainWindowListener.h"

#include <memory>
#include <string>

struct ProgramFolders;

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class MainWindow;
class ProbeDialog;
class UserConfiguration;

// The whole of what the main window sees of its view, and what the toolkit's main window control
// derives from: the listener that takes the view's requests and the renderer that the window
// updates. Made on the heap and held by the toolkit, which binds it to the window once it has made
// all of it; the control does not bind itself.
class MainWindowControl : public Detail::MainWindowListener {
public:
  // Installs its observer on the window's session manager. An empty window raises
  // "main_window_A is null!".
  explicit MainWindowControl(const std::shared_ptr<MainWindow>& main_window_A);
  ~MainWindowControl() override;

  // For the About box.
  static std::string version_text();
};

// What the main window is made from: the run's Ideas Probe dialog and user configuration, and the
// folders of the program's own files.
std::shared_ptr<kiv::dynamic_context>
make_main_window_context(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                         const std::shared_ptr<UserConfiguration>& user_configuration_A,
                         const std::shared_ptr<const ProgramFolders>& program_folders_A);

} // namespace LVUserLogic
