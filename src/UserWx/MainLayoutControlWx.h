#pragma once

#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutControl.h"
#include "src/UserWx/ControlWxOf.h"

#include <memory>
#include <string>

namespace LVUserWx {

class MainLayoutWx;

// The view of the layout model on the main window's docking layout: the model arranges the panes
// through it and asks what they show, and the layout's menu items send the user's requests to the
// model through it. The layout handler owns it; the model knows it only weakly.
class MainLayoutControlWx
    : public LVUserLogic::MainLayoutControlDefault,
      public ControlWxOf<MainLayoutControlWx, LVUserLogic::MainLayout, MainLayoutWx> {
public:
  MainLayoutControlWx(const std::shared_ptr<LVUserLogic::MainLayout>& model_A,
                      MainLayoutWx* graphic_A);
  ~MainLayoutControlWx() override;

  // Makes the control, binds it to the model as its one control and makes it the handler's
  // controller. A model that already has a live control raises "Tried to attach more than one
  // control to mirror." and the handler keeps the controller it had.
  static std::shared_ptr<MainLayoutControlWx>
  create(const std::shared_ptr<LVUserLogic::MainLayout>& model_A, MainLayoutWx* graphic_A);

  LVUserLogic::LVLayout::MainLayoutNumber current_layout() const;

  std::string perspective() const override;
  bool page_shown(LVUserLogic::LVLayout::MainPageNumber page_A) const override;
  void refresh() override;
  void show_default_pages(LVUserLogic::LVLayout::MainLayoutNumber layout_A,
                          bool guide_bar_A) override;
  // An arrangement that is not this window's own (from a damaged or foreign configuration file)
  // is not taken up: the layout's default pages are shown instead, and the log says so. No
  // arrangement at all leaves the panes as they are.
  void apply_perspective(LVUserLogic::LVLayout::MainLayoutNumber layout_A,
                         const std::string& perspective_A, bool guide_bar_A) override;
  void show_page(LVUserLogic::LVLayout::MainPageNumber page_A, bool shown_A) override;
};

} // namespace LVUserWx
