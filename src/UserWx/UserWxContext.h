#pragma once

#include "src/UserLogic/UserLogicContext.h"
#include "src/UserLogic/UserLogicContextControl.h"

#include <memory>

class EditBlockDialogWx;
class MainWindowWx;
class ProbeDialogWx;

namespace LVUserWx {

class EditBlockDialogControlWx;
class EditBlockOverlayControlWx;
class MainWindowControlWx;
class ProbeDialogControlWx;

// The toolkit's side of the user-logic context: built once at start-up around the main frame, it
// makes every control that the logic's top-level models need, installs the toolkit's log and
// message, and has every user signal connected to its handler. It keeps the controls for the whole
// run. The dialogs' windows are the main frame's children and go with it; nothing here deletes a
// window, and nothing released here touches one.
class UserWxContext : public LVUserLogic::UserLogicContextControl {
public:
  // Builds everything; any failure leaves the constructor, and whatever was made is released.
  UserWxContext(const std::shared_ptr<LVUserLogic::UserLogicContext>& context_A,
                MainWindowWx* main_window_A);
  ~UserWxContext() override;
  UserWxContext(const UserWxContext&) = delete;
  UserWxContext& operator=(const UserWxContext&) = delete;

  // The main window control, for the logic's handlers; "main_window_M is null!" before it exists.
  std::shared_ptr<LVUserLogic::MainWindowControl> main_window_control() override;

  const std::shared_ptr<EditBlockDialogControlWx>& edit_block_dialog_control() const {
    return edit_block_dialog_M;
  }
  const std::shared_ptr<EditBlockOverlayControlWx>& edit_block_overlay_control() const {
    return edit_block_overlay_M;
  }
  const std::shared_ptr<ProbeDialogControlWx>& probe_dialog_control() const {
    return probe_dialog_M;
  }
  // Each raises "<field> is null!" while its window is missing.
  EditBlockDialogWx* edit_block_dialog_graphic() const;
  MainWindowWx* main_window_graphic() const;
  ProbeDialogWx* probe_dialog_graphic() const;

private:
  void make_controls();
  void make_edit_block_dialog();
  void make_probe_dialog();
  void connect_user_logic();

  std::shared_ptr<LVUserLogic::UserLogicContext> context_M;
  MainWindowWx* main_window_graphic_M;
  std::shared_ptr<EditBlockDialogControlWx> edit_block_dialog_M;
  std::shared_ptr<EditBlockOverlayControlWx> edit_block_overlay_M;
  std::shared_ptr<MainWindowControlWx> main_window_M;
  std::shared_ptr<ProbeDialogControlWx> probe_dialog_M;
  EditBlockDialogWx* edit_block_dialog_graphic_M = nullptr;
  ProbeDialogWx* probe_dialog_graphic_M = nullptr;
};

} // namespace LVUserWx
