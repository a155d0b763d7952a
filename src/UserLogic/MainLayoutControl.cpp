/*
 * Carries the traffic between the layout model and the toolkit's view. User requests go through
 * run, which passes a signal-raising function to the edit gate, or calls it directly when no gate
 * is set. In the other direction, update reads the model's state and feeds it to the view
 * operations that a derived class implements. The enabling queries compute their answers from the
 * model on each call and store nothing.
 */
#include "src/UserLogic/MainLayoutControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutSignals.h"
#include "src/UserLogic/OpenEditGate.h"

#include <utility>

namespace LVUserLogic {

using namespace LVLayout;

namespace {
constexpr const char* main_layout_control_unit = "src/UserLogic/MainLayoutControl";
} // namespace

MainLayoutControl::MainLayoutControl(const std::shared_ptr<MainLayout>& model_A)
    : BasicControlOf<MainLayout>(model_A), signals_M(std::make_shared<MainLayoutSignals>()) {
  LV_REQUIRE_NOT_NULL(main_layout_control_unit, model_A);
}

MainLayoutControl::~MainLayoutControl() = default;

// The order matters: apply_perspective only leaves the arrangement pending, and refresh is what
// puts it on screen.
void MainLayoutControl::update() {
  const MainLayout& layout = *model();
  apply_perspective(layout.current_layout(), layout.current_perspective(),
                    layout.guide_bar_shown());
  refresh();
}

bool MainLayoutControl::can_restore_saved_layout() const {
  return !model()->perspective_is_saved();
}

bool MainLayoutControl::can_save_layout() const {
  return !model()->perspective_is_saved();
}

bool MainLayoutControl::can_view_layout(MainLayoutNumber layout_A) const {
  return layout_A != own_layout || model()->own_layout_defined();
}

bool MainLayoutControl::is_current_layout(MainLayoutNumber layout_A) const {
  return model()->is_current_layout(layout_A);
}

bool MainLayoutControl::can_adopt_layout() const {
  return !model()->is_current_layout(own_layout) && !model()->is_current_layout(initial_layout);
}

// The own layout skips the comparison, since restoring from there leads to the initial layout
// whatever the view shows.
bool MainLayoutControl::can_restore_layout_defaults() const {
  return model()->is_current_layout(own_layout) || !model()->perspective_is_default();
}

// The requests capture their arguments by reference, so a gate has to run them before it returns.
template <class Request>
void MainLayoutControl::run(Request&& request_A) const {
  if (edit_gate_M)
    edit_gate_M->run(std::forward<Request>(request_A));
  else
    request_A();
}

void MainLayoutControl::view_or_hide_page(MainPageNumber page_A, bool shown_A) {
  // Checked outside the request, so that a bad number raises its error before the gate ends an
  // open edit.
  check_page_number(page_A);
  run([&] { signals_M->view_or_hide_page(page_A, shown_A); });
}

void MainLayoutControl::view_layout(MainLayoutNumber layout_A) {
  check_layout_number(layout_A);
  run([&] { signals_M->view_layout(layout_A); });
}

void MainLayoutControl::view_guide_bar(bool on_A) {
  run([&] { signals_M->view_guide_bar(on_A); });
}

void MainLayoutControl::set_edit_gate(const std::shared_ptr<const OpenEditGate>& gate_A) {
  edit_gate_M = gate_A;
}

void MainLayoutControl::save_layout() {
  run([&] {
    // Read inside the request, so that the comparison and the stored text reflect the view after
    // the gate is passed.
    const MainLayout& layout = *model();
    if (layout.perspective_is_default())
      signals_M->write_default_user_option(layout.current_layout_key());
    else
      signals_M->write_user_option(layout.current_layout_key(), perspective());
  });
}

void MainLayoutControl::restore_saved_layout() {
  run([&] { signals_M->restore_saved_layout(); });
}

void MainLayoutControl::restore_layout_defaults() {
  run([&] { signals_M->restore_layout_defaults(); });
}

void MainLayoutControl::adopt_layout() {
  run([&] { signals_M->adopt_layout(); });
}

} // namespace LVUserLogic
