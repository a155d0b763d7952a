#pragma once

#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeDialogControl.h"
#include "src/UserWx/ControlWxOf.h"

#include <cstdint>
#include <memory>
#include <string>

class ProbeDialogWx;

namespace LVUserWx {

// The Ideas Probe dialog's side of the probe model. The model pushes its whole state through the
// slots: the two lists and the page go straight to the dialog, the five button states are kept
// here for the dialog's update rules. The dialog's handlers call the user's operations, each of
// which writes its line to the log before it asks the model.
class ProbeDialogControlWx
    : public LVUserLogic::ProbeDialogControl,
      public ControlWxOf<ProbeDialogControlWx, LVUserLogic::ProbeDialog, ProbeDialogWx> {
public:
  // An empty factory raises "page_factory_A is null!".
  ProbeDialogControlWx(const std::shared_ptr<LVUserLogic::ProbeDialog>& model_A,
                       const std::shared_ptr<LVUserLogic::ProbePageControlFactory>& factory_A,
                       ProbeDialogWx* dialog_A);

  // The control of the model on the dialog, attached to the model and made the dialog's
  // controller. An empty model or dialog raises; a model that already has a live control raises
  // "Tried to attach more than one control to mirror." and the dialog keeps its controller.
  static std::shared_ptr<ProbeDialogControlWx>
  create(const std::shared_ptr<LVUserLogic::ProbeDialog>& model_A,
         const std::shared_ptr<LVUserLogic::ProbePageControlFactory>& factory_A,
         ProbeDialogWx* dialog_A);

  // What the model pushes. The slots that reach the dialog raise "graphic_M is null!" once it
  // has been released.
  bool show() override;
  void add_index_item(const std::string& text_A) override;
  void add_path_item(const std::string& text_A) override;
  void update_finished() override {}
  void refresh() override;
  void set_show_all_enabled(bool on_A) override { show_all_enabled_M = on_A; }
  void set_back_enabled(bool on_A) override { back_enabled_M = on_A; }
  void set_forward_enabled(bool on_A) override { forward_enabled_M = on_A; }
  void select_index_item(std::uint32_t position_A) override;
  void select_path_item(std::uint32_t position_A) override;
  void set_clear_history_enabled(bool on_A) override { clear_history_enabled_M = on_A; }
  void set_show_all_checked(bool on_A) override { show_all_checked_M = on_A; }
  void clear_lists() override;

  // What the user does in the dialog.
  void go_forward();
  void go_back();
  void clear_history();
  void show_all(bool on_A);
  void go_to_index_page(std::uint32_t position_A);
  void go_to_path_page(std::uint32_t position_A);
  // Records the option of the current page's radio item as the page's choice, for the next
  // Forward; nothing is redrawn. An item the page did not write raises "Looking for unrecognised
  // item on probe page.".
  void select_option(int widget_id_A);

  // False until the model's first update.
  bool show_all_enabled() const noexcept { return show_all_enabled_M; }
  bool back_enabled() const noexcept { return back_enabled_M; }
  bool forward_enabled() const noexcept { return forward_enabled_M; }
  bool clear_history_enabled() const noexcept { return clear_history_enabled_M; }
  bool show_all_checked() const noexcept { return show_all_checked_M; }

private:
  LVUserLogic::ProbeDialog& probe() const;

  bool show_all_enabled_M = false;
  bool back_enabled_M = false;
  bool forward_enabled_M = false;
  bool clear_history_enabled_M = false;
  bool show_all_checked_M = false;
};

} // namespace LVUserWx
