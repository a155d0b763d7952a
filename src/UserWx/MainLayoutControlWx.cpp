#include "src/UserWx/MainLayoutControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/aui/framemanager.h>

namespace LVUserWx {

using namespace LVUserLogic::LVLayout;

MainLayoutControlWx::MainLayoutControlWx(const std::shared_ptr<LVUserLogic::MainLayout>& model_A,
                                         MainLayoutWx* graphic_A)
    : MainLayoutControlDefault(model_A), ControlWxOf(graphic_A) {}

MainLayoutControlWx::~MainLayoutControlWx() = default;

std::shared_ptr<MainLayoutControlWx>
MainLayoutControlWx::create(const std::shared_ptr<LVUserLogic::MainLayout>& model_A,
                            MainLayoutWx* graphic_A) {
  std::shared_ptr<MainLayoutControlWx> control = ControlWxOf::create(model_A, graphic_A);
  control->graphic().set_controller(control);
  return control;
}

MainLayoutNumber MainLayoutControlWx::current_layout() const {
  return model()->current_layout();
}

std::string MainLayoutControlWx::perspective() const {
  return graphic().aui_manager().SavePerspective().utf8_string();
}

bool MainLayoutControlWx::page_shown(MainPageNumber page_A) const {
  return graphic().is_page_shown(page_A);
}

void MainLayoutControlWx::refresh() {
  graphic().refresh_layout();
}

void MainLayoutControlWx::show_default_pages(MainLayoutNumber layout_A, bool guide_bar_A) {
  MainLayoutWx& layout = graphic();
  layout.apply_default_layout(layout_A);
  layout.show_guide_bar(guide_bar_A);
  // The docking manager settles sizes and places only when it lays the panes out: the text read
  // next, which the layout keeps as this layout's default, must be the one the screen will show,
  // or every later comparison with it would find a difference. The docking manager draws the
  // panes it moves at once, before GTK has placed them: they are kept from being drawn until then.
  const HeldPages held = layout.hold_pages();
  layout.aui_manager().Update();
}

void MainLayoutControlWx::apply_perspective(MainLayoutNumber layout_A,
                                            const std::string& perspective_A, bool guide_bar_A) {
  MainLayoutWx& layout = graphic();
  if (layout.is_own_arrangement(perspective_A)) {
    layout.take_arrangement(perspective_A);
  } else if (!perspective_A.empty()) {
    // The user's own layout has no default pages of its own; the initial layout stands in.
    layout.apply_default_layout(layout_A == own_layout ? initial_layout : layout_A);
    log_failure("The saved arrangement of the window's pages could not be used; the layout's "
                "default arrangement is shown instead.");
  }
  layout.show_guide_bar(guide_bar_A);
}

void MainLayoutControlWx::show_page(MainPageNumber page_A, bool shown_A) {
  graphic().show_page(page_A, shown_A);
}

} // namespace LVUserWx
