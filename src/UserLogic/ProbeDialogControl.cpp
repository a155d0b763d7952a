/*
 * Carries the state of the dialog model to the screen through abstract setters that a toolkit
 * class implements. Each update reads everything anew from the model and refills both lists, while
 * the content of the current page is written by that page's own control, obtained through the page
 * factory. The factory is emptied as a whole by rebuild, and page by page when the model reports
 * that a page was left.
 */
#include "src/UserLogic/ProbeDialogControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbePageControl.h"

namespace LVUserLogic {

namespace {

constexpr const char* probe_dialog_control_unit = "src/UserLogic/ProbeDialogControl";

// A function so that the test can run inside the initialiser list, before the factory is stored.
std::shared_ptr<ProbePageControlFactory>
checked_factory(const std::shared_ptr<ProbePageControlFactory>& page_factory_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_control_unit, page_factory_A);
  return page_factory_A;
}

} // namespace

ProbeDialogControl::ProbeDialogControl(
    const std::shared_ptr<ProbeDialog>& model_A,
    const std::shared_ptr<ProbePageControlFactory>& page_factory_A)
    : BasicControlOf<ProbeDialog>(model_A), page_factory_M(checked_factory(page_factory_A)) {}

const std::shared_ptr<ProbeDialog>& ProbeDialogControl::dialog() const {
  // The local variable hides the member function of the same name, hence the explicit this.
  const std::shared_ptr<ProbeDialog>& model = this->model();
  LV_REQUIRE_NOT_NULL(probe_dialog_control_unit, model);
  return model;
}

void ProbeDialogControl::update() {
  const ProbeDialog& probe = *dialog();
  // The items below are appended, so without this each update would add the lines a second time.
  clear_lists();
  set_show_all_enabled(probe.offers_show_all());
  set_show_all_checked(probe.shows_all());
  set_back_enabled(probe.can_go_back());
  set_forward_enabled(probe.can_go_forward());
  set_clear_history_enabled(probe.can_clear_history());
  current_page_control()->update();
  for (const std::shared_ptr<ProbePage>& page : probe.index_pages())
    add_index_item(page_title(page));
  // Selected only after the lines are in, since the position refers to them. If the current page
  // object is not in the index, the position equals the number of lines and selects none.
  select_index_item(probe.index_position());
  for (const std::shared_ptr<ProbePage>& page : probe.path_pages())
    add_path_item(page_title(page));
  select_path_item(probe.path_position());
  update_finished();
  refresh();
}

void ProbeDialogControl::rebuild() {
  // Must precede the update, which would otherwise reuse a control the factory still keeps.
  page_factory_M->clear();
  update();
}

std::shared_ptr<ProbePageControl> ProbeDialogControl::current_page_control() const {
  // The page itself picks its control from the factory, so this class need not know the kinds of
  // pages.
  std::shared_ptr<ProbePageControl> page_control =
      dialog()->current_page()->page_control(*page_factory_M);
  LV_REQUIRE_NOT_NULL(probe_dialog_control_unit, page_control);
  return page_control;
}

void ProbeDialogControl::release_page_control(const std::shared_ptr<ProbePage>& page_A) const {
  LV_REQUIRE_NOT_NULL(probe_dialog_control_unit, page_A);
  page_A->release_page_control(*page_factory_M);
}

std::string ProbeDialogControl::page_title(const std::shared_ptr<ProbePage>& page_A) const {
  LV_REQUIRE_NOT_NULL(probe_dialog_control_unit, page_A);
  return page_A->title();
}

} // namespace LVUserLogic
