/*
 * Supplies the shared fixtures for the probe tests. Displays answer with texts made from an id,
 * and choice_page() and info_page() put them behind real pages, so a test works with the real page
 * logic on predictable words. A page asks the recording factory for its control, and the factory
 * logs the making, attaches the control to the page and passes on the same log, to which the
 * control adds its writing steps. DialogRig joins a real dialog to a recording control and factory
 * in the same way. Because these share one log, its line order is the order of the calls across
 * objects.
 */
#pragma once

#include "src/UserLogic/ProbeAction.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeDialogControl.h"
#include "src/UserLogic/ProbeDisplay.h"
#include "src/UserLogic/ProbePageControl.h"
#include "src/UserLogic/ProbePageControlFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Stand-ins for the probe's displays and for the toolkit's dialog and page controls. The controls
// record, in order, the calls they receive into one shared log, so a test sees the order in which
// the dialog, its control and the page controls work together.
namespace LVProbeTest {

using Log = std::vector<std::string>;

// Keeps logged switches short: set_back_enabled(true) is recorded as "back 1".
inline std::string flag(bool on_A) {
  return on_A ? "1" : "0";
}

// An option that only counts its runs.
class CountingAction : public LVUserLogic::ProbeAction {
public:
  explicit CountingAction(std::string id_A) : id_M(std::move(id_A)) {}
  std::string label() const override { return "option " + id_M; }
  void execute() override { ++runs_M; }
  bool is_null() const override { return false; }
  // Starts at 0 and grows with each execute(); after one run a choice page's writing marks the
  // option as used.
  int use_count() const override { return runs_M; }
  std::string option_id() const override { return id_M; }

private:
  std::string id_M;
  int runs_M = 0;
};

inline std::shared_ptr<LVUserLogic::ProbeAction> counting_action(const std::string& id_A) {
  return std::make_shared<CountingAction>(id_A);
}

// The texts of a display made from its id, so that a page's writing shows which display wrote it.
template <class Base>
class DisplayTexts : public Base {
public:
  // Takes the id first and forwards the rest to the base, so one template serves bases with
  // different constructors. For InfoDisplay("i") nothing is left to forward.
  template <class... Arguments>
  explicit DisplayTexts(std::string id_A, Arguments&&... arguments_A)
      : Base(std::forward<Arguments>(arguments_A)...), id_M(std::move(id_A)) {}

  std::string option_id() override { return id_M; }
  std::string title() override { return "title " + id_M; }
  std::string label() override { return "label " + id_M; }
  std::string option_phrase() override { return "open " + id_M; }
  std::string intro() override { return "intro " + id_M; }
  std::string footer() override { return "footer " + id_M; }
  std::string write_body() override { return "body " + id_M; }

private:
  std::string id_M;
};

// Options made anew by the maker on every make_options.
class ChoiceDisplay : public DisplayTexts<LVUserLogic::ProbeChoiceDisplay> {
public:
  using Maker = std::function<LVUserLogic::ProbeActionList()>;

  explicit ChoiceDisplay(std::string id_A, Maker maker_A = {})
      : DisplayTexts(std::move(id_A)), maker_M(std::move(maker_A)) {}

  // Goes through option_id() because id_M is private to the base template.
  std::string after_options() override { return "after " + option_id(); }
  void make_options() override {
    ++made_M;
    // Without a maker the list is empty; calling an empty std::function would throw. The list is
    // handed over as const, so a change of options needs a new list.
    set_options(std::make_shared<const LVUserLogic::ProbeActionList>(
        maker_M ? maker_M() : LVUserLogic::ProbeActionList{}));
  }
  void reset() override {
    // Only counts the call and then lets the real reset do its work, so the display behaves as it
    // would without the counter.
    ++resets_M;
    ProbeChoiceDisplay::reset();
  }
  int made() const { return made_M; }
  int resets() const { return resets_M; }

private:
  Maker maker_M;
  int made_M = 0;
  int resets_M = 0;
};

// New counting options of these ids at every making.
inline ChoiceDisplay::Maker counting_options(std::vector<std::string> ids_A) {
  // The ids are moved into the closure, which can therefore outlive the caller's vector. Each call
  // builds new actions with a run count of 0, so an option run before a rebuild is no longer
  // marked as used after it.
  return [ids = std::move(ids_A)] {
    LVUserLogic::ProbeActionList options;
    for (const std::string& id : ids)
      options.push_back(counting_action(id));
    return options;
  };
}

// A page that only informs: Forward has the null action.
using InfoDisplay = DisplayTexts<LVUserLogic::ProbeConfirmNullDisplay>;
// A page whose Forward runs the given action.
using ForwardDisplay = DisplayTexts<LVUserLogic::ProbeConfirmActionDisplay>;

inline std::shared_ptr<LVUserLogic::ProbeChoicePage>
choice_page(const std::string& id_A, std::vector<std::string> option_ids_A = {"x", "y", "z"}) {
  // Page key and display id are the same, so both halves of a log line such as "p body body p" can
  // be foretold from one name. Passing {} as the ids gives a page without options.
  return LVUserLogic::make_probe_choice_page(
      id_A, std::make_shared<ChoiceDisplay>(id_A, counting_options(std::move(option_ids_A))));
}

inline std::shared_ptr<LVUserLogic::ProbeConfirmPage> info_page(const std::string& id_A) {
  return LVUserLogic::make_probe_confirm_page(id_A, std::make_shared<InfoDisplay>(id_A));
}

// Records each writing step as "<key> <step>[ <text>]".
template <class Base, class Page>
class RecordingPageControl : public Base {
public:
  // The key is copied here, so recording a step does not need to ask the page again.
  RecordingPageControl(const std::shared_ptr<Page>& page_A, std::shared_ptr<Log> log_A)
      : Base(page_A), key_M(page_A->page_key()), log_M(std::move(log_A)) {}

  void clear_text() override { record("clear"); }
  void write_analyst_text(const std::string& text_A) override { record("analyst " + text_A); }
  void write_intro_text(const std::string& text_A) override { record("intro " + text_A); }
  void write_footer_text(const std::string& text_A) override { record("footer " + text_A); }
  void finish_text() override { record("finish"); }
  void show_text() override { record("show"); }
  void write_body_text(const std::string& text_A) override { record("body " + text_A); }

protected:
  void record(const std::string& step_A) { log_M->push_back(key_M + " " + step_A); }

private:
  std::string key_M;
  std::shared_ptr<Log> log_M;
};

using RecordingConfirmPageControl =
    RecordingPageControl<LVUserLogic::ProbeConfirmPageControl, LVUserLogic::ProbeConfirmPage>;

class RecordingChoicePageControl : public RecordingPageControl<LVUserLogic::ProbeChoicePageControl,
                                                               LVUserLogic::ProbeChoicePage> {
public:
  using RecordingPageControl::RecordingPageControl;

  // The marks have a fixed order, selected before used. An option x with both gives "item x option
  // x selected used" after the page key.
  void write_option_item(const std::string& option_id_A, const std::string& label_A,
                         bool selected_A, bool used_A) override {
    record("item " + option_id_A + " " + label_A + (selected_A ? " selected" : "") +
           (used_A ? " used" : ""));
  }
  void write_after_options(const std::string& text_A) override { record("after " + text_A); }
};

// Does what the toolkit's factory does: attaches each control it makes to its page and detaches
// it on release; records "make <key>", "release <key>" and "factory clear".
class RecordingPageControlFactory : public LVUserLogic::ProbePageControlFactoryDefault {
public:
  explicit RecordingPageControlFactory(std::shared_ptr<Log> log_A) : log_M(std::move(log_A)) {}

  void clear() override {
    // Logged before the base class clears, so the line stands ahead of whatever the clearing sets
    // off.
    log_M->push_back("factory clear");
    ProbePageControlFactoryDefault::clear();
  }
  std::shared_ptr<LVUserLogic::ProbeChoicePageControl>
  make_control(const std::shared_ptr<LVUserLogic::ProbeChoicePage>& page_A) override {
    return attached<RecordingChoicePageControl>(page_A);
  }
  std::shared_ptr<LVUserLogic::ProbeConfirmPageControl>
  make_control(const std::shared_ptr<LVUserLogic::ProbeConfirmPage>& page_A) override {
    return attached<RecordingConfirmPageControl>(page_A);
  }
  // Tells the two kinds apart by cast; a null pointer or another kind of control matches neither
  // and is ignored. It only detaches and does not drop the control from the factory, so a later
  // request for the same page can get the same control back.
  void release(const std::shared_ptr<LVUserLogic::ProbePageControl>& control_A) override {
    if (auto choice = std::dynamic_pointer_cast<RecordingChoicePageControl>(control_A))
      detach(choice);
    else if (auto confirm = std::dynamic_pointer_cast<RecordingConfirmPageControl>(control_A))
      detach(confirm);
  }

private:
  // Attaching does not make the page an owner: the control lives as long as the factory or a
  // caller holds it. The page finds it by itself from then on, so no further "make" is logged
  // until it is detached or gone.
  template <class Control, class Page>
  std::shared_ptr<Control> attached(const std::shared_ptr<Page>& page_A) {
    log_M->push_back("make " + page_A->page_key());
    auto control = std::make_shared<Control>(page_A, log_M);
    page_A->attach_control(control);
    return control;
  }
  template <class Control>
  void detach(const std::shared_ptr<Control>& control_A) {
    // The control's model is its page, which gives both the key for the log and the object to
    // detach from.
    log_M->push_back("release " + control_A->model()->page_key());
    control_A->model()->detach_control(control_A);
  }

  std::shared_ptr<Log> log_M;
};

// Records every push of the dialog's state: "<operation>[ <argument>]".
class RecordingDialogControl : public LVUserLogic::ProbeDialogControl {
public:
  RecordingDialogControl(const std::shared_ptr<LVUserLogic::ProbeDialog>& dialog_A,
                         const std::shared_ptr<LVUserLogic::ProbePageControlFactory>& factory_A,
                         std::shared_ptr<Log> log_A)
      : ProbeDialogControl(dialog_A, factory_A), log_M(std::move(log_A)) {}

  // Answers whether this call made the dialog visible: true the first time, false after that,
  // since nothing here hides it again.
  bool show() override {
    log_M->push_back("show");
    const bool was_hidden = hidden_M;
    hidden_M = false;
    return was_hidden;
  }
  void add_index_item(const std::string& text_A) override { record("index", text_A); }
  void add_path_item(const std::string& text_A) override { record("path", text_A); }
  void update_finished() override { log_M->push_back("finished"); }
  void refresh() override { log_M->push_back("refresh"); }
  void set_show_all_enabled(bool on_A) override { record("show all enabled", flag(on_A)); }
  void set_back_enabled(bool on_A) override { record("back", flag(on_A)); }
  void set_forward_enabled(bool on_A) override { record("forward", flag(on_A)); }
  // The position is logged in decimal, so selecting entry 2 reads "select index 2".
  void select_index_item(std::uint32_t position_A) override {
    record("select index", std::to_string(position_A));
  }
  void select_path_item(std::uint32_t position_A) override {
    record("select path", std::to_string(position_A));
  }
  void set_clear_history_enabled(bool on_A) override { record("clear history", flag(on_A)); }
  void set_show_all_checked(bool on_A) override { record("show all checked", flag(on_A)); }
  void clear_lists() override { log_M->push_back("clear lists"); }

private:
  void record(const std::string& operation_A, const std::string& argument_A) {
    log_M->push_back(operation_A + " " + argument_A);
  }

  std::shared_ptr<Log> log_M;
  bool hidden_M = true;
};

// A dialog with its recording control attached, as the toolkit context sets it up.
struct DialogRig {
  // The initialisers use log, dialog and factory, so those members must stay declared ahead of the
  // ones built from them. The control is attached in the body, once both it and the dialog exist.
  DialogRig()
      : factory(std::make_shared<RecordingPageControlFactory>(log)),
        control(std::make_shared<RecordingDialogControl>(dialog, factory, log)) {
    dialog->attach_control(control);
  }

  // The log since the last call.
  Log take_log() {
    Log taken;
    // Swapping empties the shared vector in place. The factory and the controls hold pointers to
    // that vector, so putting a new Log into the member instead would leave them writing to the
    // old one.
    taken.swap(*log);
    return taken;
  }

  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<LVUserLogic::ProbeDialog> dialog = std::make_shared<LVUserLogic::ProbeDialog>();
  std::shared_ptr<RecordingPageControlFactory> factory;
  std::shared_ptr<RecordingDialogControl> control;
};

} // namespace LVProbeTest
