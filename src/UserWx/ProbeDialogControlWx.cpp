/*
 * Joins the probe's model to its dialog window in both directions. Calls that show the dialog or
 * fill, select in and clear its two lists act on the widgets; the user's commands are logged and
 * passed to the model, and change no widget here themselves. A control is to be made through
 * create, which checks the model and the dialog, attaches the control and then gives it to the
 * dialog.
 */
#include "src/UserWx/ProbeDialogControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbePageControl.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/ProbePageControlWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/htmllbox.h>

namespace LVUserWx {

namespace {

constexpr const char* probe_dialog_control_wx_unit = "src/UserWx/ProbeDialogControlWx";

// A line of the page index or the page path: the page's title, small, over a rule.
wxString list_line(const std::string& title_A) {
  return wxString::FromUTF8("<font size=\"-1\">" + title_A + "<hr></font>");
}

// A position at or past the end clears the selection: in a list of 3 lines, 2 selects the last one
// and 3 gives wxNOT_FOUND. The comparison is made before the cast, so a large unsigned position
// can't turn into a negative index.
void select_line(wxSimpleHtmlListBox& list_A, std::uint32_t position_A) {
  list_A.SetSelection(position_A < list_A.GetCount() ? static_cast<int>(position_A) : wxNOT_FOUND);
}

// Checks the dialog's pointer on every call, so that the callers can use the list without a null
// check of their own.
wxSimpleHtmlListBox& index_list_of(const ProbeDialogWx& dialog_A) {
  wxSimpleHtmlListBox* const index_list = dialog_A.index_list();
  LV_REQUIRE_NOT_NULL(probe_dialog_control_wx_unit, index_list);
  return *index_list;
}

wxSimpleHtmlListBox& path_list_of(const ProbeDialogWx& dialog_A) {
  wxSimpleHtmlListBox* const path_list = dialog_A.path_list();
  LV_REQUIRE_NOT_NULL(probe_dialog_control_wx_unit, path_list);
  return *path_list;
}

} // namespace

// Leaves the control unattached: create does the rest, once there is a shared pointer to give out.
ProbeDialogControlWx::ProbeDialogControlWx(
    const std::shared_ptr<LVUserLogic::ProbeDialog>& model_A,
    const std::shared_ptr<LVUserLogic::ProbePageControlFactory>& factory_A, ProbeDialogWx* dialog_A)
    : ProbeDialogControl(model_A, factory_A), ControlWxOf(dialog_A) {}

std::shared_ptr<ProbeDialogControlWx>
ProbeDialogControlWx::create(const std::shared_ptr<LVUserLogic::ProbeDialog>& model_A,
                             const std::shared_ptr<LVUserLogic::ProbePageControlFactory>& factory_A,
                             ProbeDialogWx* dialog_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_control_wx_unit, model_A);
  LV_REQUIRE_NOT_NULL(probe_dialog_control_wx_unit, dialog_A);
  auto control = std::make_shared<ProbeDialogControlWx>(model_A, factory_A, dialog_A);
  // Comes before set_controller, so the dialog gets the control only when it is attached.
  attach(control);
  dialog_A->set_controller(control);
  return control;
}

LVUserLogic::ProbeDialog& ProbeDialogControlWx::probe() const {
  // Made with its model, which it never lets go.
  return *model();
}

bool ProbeDialogControlWx::show() {
  ProbeDialogWx& dialog = graphic();
  // Read before Show, after which the answer would be lost. A probe already open is still raised,
  // but the result is then false.
  const bool was_hidden = !dialog.IsShown();
  dialog.Show(true);
  // The keyboard goes with the probe the user asked for, even where no window manager hands it
  // over: Escape must close the probe, not reach the main window.
  dialog.Raise();
  return was_hidden;
}

void ProbeDialogControlWx::add_index_item(const std::string& text_A) {
  index_list_of(graphic()).Append(list_line(text_A));
}

void ProbeDialogControlWx::add_path_item(const std::string& text_A) {
  path_list_of(graphic()).Append(list_line(text_A));
}

void ProbeDialogControlWx::refresh() {
  ProbeDialogWx& dialog = graphic();
  // The layout comes first, so that the repaint finds the dialog's children in their new places.
  dialog.Layout();
  dialog.Refresh(true);
}

void ProbeDialogControlWx::select_index_item(std::uint32_t position_A) {
  select_line(index_list_of(graphic()), position_A);
}

void ProbeDialogControlWx::select_path_item(std::uint32_t position_A) {
  select_line(path_list_of(graphic()), position_A);
}

void ProbeDialogControlWx::clear_lists() {
  const ProbeDialogWx& dialog = graphic();
  index_list_of(dialog).Clear();
  path_list_of(dialog).Clear();
}

void ProbeDialogControlWx::go_forward() {
  log_information("  Go to next probe page.");
  probe().go_forward();
}

void ProbeDialogControlWx::go_back() {
  log_information("  Go to previous probe page.");
  probe().go_back();
}

void ProbeDialogControlWx::clear_history() {
  log_information("  Clear probe page history.");
  probe().clear_history();
}

// The same line is logged for switching on and off; only the model is told which it was.
void ProbeDialogControlWx::show_all(bool on_A) {
  log_information("  Show all on page.");
  probe().set_show_all(on_A);
}

// The position is logged just as the model gets it, whereas select_option adds 1 for the log.
void ProbeDialogControlWx::go_to_index_page(std::uint32_t position_A) {
  log_information("  Go to probe index page " + std::to_string(position_A) + ".");
  probe().go_to_index_page(position_A);
}

void ProbeDialogControlWx::go_to_path_page(std::uint32_t position_A) {
  log_information("  Go to probe path page " + std::to_string(position_A) + ".");
  probe().go_to_path_page(position_A);
}

// Finds the option by its widget id among the current page's items and has the model choose it. Id
// 0 is logged as option 1; the id is widened before the 1 is added, so the largest int doesn't
// overflow.
void ProbeDialogControlWx::select_option(int widget_id_A) {
  // The user counts options from 1.
  log_information("  Select probe page option " +
                  std::to_string(static_cast<long long>(widget_id_A) + 1) + ".");
  const std::shared_ptr<LVUserLogic::ProbePageControl> page_control = current_page_control();
  // The cast gives null both when there is no current page control and when it is of another kind,
  // so the one check below covers both cases.
  const auto* page_wx = dynamic_cast<const ProbePageControlWx*>(page_control.get());
  LV_REQUIRE_NOT_NULL(probe_dialog_control_wx_unit, page_wx);
  probe().choose_option(page_wx->items().find_probe_page_item(widget_id_A), true);
}

} // namespace LVUserWx
