/*
 * Turns the requests of the main window's view into logged actions on the model, the part controls
 * or the window's signals. Editing requests run inside edit_gate_M. A change to the word family
 * takes one of two routes, chosen afresh each time by the automatic matrix flag: a signal when it
 * is on, the word family list control when it is off. Saving loops in save_asking, which lets
 * save_target choose the place and save_to_own_file write; replacing_M carries the user's leave to
 * replace a changed file from the question to the save.
 */
#include "src/UserLogic/MainWindowListener.h"

#include "kiv/file_identity.h"
#include "kiv/text.h"
#include "src/Core/Analyser.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserLogic/EnteredText.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/MainLayoutControl.h"
#include "src/UserLogic/MainLayoutSignals.h"
#include "src/UserLogic/MainStateEnquirer.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/OpenEditGate.h"
#include "src/UserLogic/ReferenceTreeControl.h"
#include "src/UserLogic/WordFamilyListControl.h"

#include <boost/format.hpp>

namespace LVUserLogic::Detail {

namespace {

// What a save writes, as its log line names it.
const char* saved_what(bool copy_A) {
  return copy_A ? "Copy of the session" : "Session";
}

constexpr const char* caption = "Lorvane";

// "%1%" of a numbered line is the sum's place in the family as the user counts, from 1.
std::string numbered(const char* pattern_A, std::size_t index_A) {
  // With "Remove word family sum %1%." index 2 gives "Remove word family sum 3." The pattern has
  // to hold %1%, since boost::format throws when it is fed an argument it has no place for.
  return (boost::format(pattern_A) % (index_A + 1)).str();
}

} // namespace

MainWindowControlBase::MainWindowControlBase() = default;
MainWindowControlBase::~MainWindowControlBase() = default;

// The layout control may be absent: view_layout and copy_family_sum_to_active test for it. The
// matrix, family list and reference tree controls are used below without a test, so they have to
// be set before the first request that reaches them.
void MainWindowControlBase::set_layout_control(
    const std::shared_ptr<MainLayoutControl>& control_A) {
  layout_control_M = control_A;
}
void MainWindowControlBase::set_specimen_control(const std::shared_ptr<BlockControl>& control_A) {
  specimen_control_M = control_A;
}
void MainWindowControlBase::set_word_sum_control(
    const std::shared_ptr<BlockSumControl>& control_A) {
  word_sum_control_M = control_A;
}
void MainWindowControlBase::set_word_matrix_control(
    const std::shared_ptr<BlockMatrixControl>& control_A) {
  word_matrix_control_M = control_A;
}
void MainWindowControlBase::set_findings_log_control(
    const std::shared_ptr<FindingsLogControl>& control_A) {
  findings_log_control_M = control_A;
}
void MainWindowControlBase::set_word_family_list_control(
    const std::shared_ptr<WordFamilyListControl>& control_A) {
  word_family_list_control_M = control_A;
}
void MainWindowControlBase::set_gallery_control(
    const std::shared_ptr<BlockGalleryControl>& control_A) {
  gallery_control_M = control_A;
}
void MainWindowControlBase::set_reference_tree_control(
    const std::shared_ptr<ReferenceTreeControl>& control_A) {
  reference_tree_control_M = control_A;
}

MainWindowListener::MainWindowListener(const std::shared_ptr<MainWindow>& main_window_A)
    : MainWindowRenderer(main_window_A), signals_M(std::make_shared<MainWindowSignals>()),
      edit_gate_M(std::make_shared<OpenEditGate>()) {
  // Made in the body, once the base has been given the window. The enquirer receives the automatic
  // update flag from the same call that automatic_matrix_state uses, not a setting kept by this
  // listener.
  main_state_enquirer_M = make_main_state_enquirer(
      main_window_A->session_state(), main_window_A->analyser()->language_store(),
      main_window_A->main_layout(), main_window_A->block_matrix()->automatic_update_flag());
}

MainWindowListener::~MainWindowListener() = default;

// Hands out the flag itself and not its value, because the handler of set_automatic_matrix builds
// a command that writes to it.
std::shared_ptr<bool> MainWindowListener::automatic_matrix_state() const {
  return model()->block_matrix()->automatic_update_flag();
}

bool MainWindowListener::automatic_matrix_on() const {
  // Read at each request and not remembered, so that an Undo that turns the flag back also changes
  // the route of the next family request.
  return *automatic_matrix_state();
}

bool MainWindowListener::can_undo() const {
  return model()->session_manager()->can_undo();
}

bool MainWindowListener::can_redo() const {
  return model()->session_manager()->can_redo();
}

std::shared_ptr<LVSession::SessionState> MainWindowListener::session_state() const {
  return model()->session_state();
}

void MainWindowListener::load_reference_tree() {
  reference_tree_control()->load_tree();
}

void MainWindowListener::select_reference_item(const ReferenceTreeItem& item_A) {
  reference_tree_control()->select_item(item_A);
}

void MainWindowListener::clear_word_matrix() {
  // The log line is written inside the gate, here and in the other gated requests, so an action
  // that the gate does not run leaves no line in the log.
  edit_gate_M->run([&] {
    log_action("Clear word matrix.");
    word_matrix_control()->clear_matrix();
  });
}

void MainWindowListener::isolate_matrix_cells() {
  edit_gate_M->run([&] {
    log_action("Isolate word matrix cells.");
    word_matrix_control()->isolate_cells();
  });
}

void MainWindowListener::simplify_word_matrix() {
  edit_gate_M->run([&] {
    log_action("Simplify word matrix.");
    word_matrix_control()->simplify_matrix();
  });
}

void MainWindowListener::update_matrix_from_family() {
  edit_gate_M->run([&] {
    log_action("Update word matrix from word family.");
    // The flag is not consulted: this is the update by hand, made from the family as it stands at
    // this moment.
    word_matrix_control()->update_from_family(*session_state()->word_family());
  });
}

void MainWindowListener::add_active_word_sum_to_matrix() {
  edit_gate_M->run([&] {
    // The sum goes into the log ahead of the action, so that the log shows what the action was
    // applied to even when the action then clears or changes it.
    log_active_word_sum();
    log_action("Add active word sum to word matrix.");
    word_matrix_control()->add_word_sum(*session_state()->current_word_sum());
  });
}

void MainWindowListener::toggle_automatic_matrix(bool on_A) {
  edit_gate_M->run([&] {
    log_action(on_A ? "Select automatic word matrix on." : "Select automatic word matrix off.");
    UserMessage& message = *user_message();
    message.set_information().set_caption(caption);
    if (on_A) {
      message.set_text("The matrix will be updated to match the Word Sum Family.");
      // Switching on rebuilds the matrix from the family, which the user could not tell from a
      // matrix that merely follows it.
      message.add_paragraph("Any changes you made to the Word Matrix yourself are replaced; Undo "
                            "on the Edit menu brings them back.");
    } else {
      message.set_text(
          "Switching off automatic matrix update lets you make\nyour own changes to the "
          "Word Matrix.");
      message.add_paragraph(
          "You will need to update the matrix yourself after any changes to the Word Sum Family.");
    }
    message.clear_buttons().add_ok_button();
    // The box has an OK button alone and its answer is not read: it informs, and the switch
    // follows once it closes.
    message.show();
    // The flag is not written here. The handler changes it through a command, so that Undo takes
    // back the switch together with any rebuilt matrix.
    signals_M->set_automatic_matrix(model(), automatic_matrix_state(), on_A);
  });
}

void MainWindowListener::request_undo() {
  edit_gate_M->run([&] {
    log_action("Request undo.");
    model()->undo();
  });
}

void MainWindowListener::request_redo() {
  edit_gate_M->run([&] {
    log_action("Request redo.");
    model()->redo();
  });
}

void MainWindowListener::clear_active_word_sum() {
  edit_gate_M->run([&] {
    log_active_word_sum();
    log_action("Clear active word sum.");
    model()->clear_active_word_sum();
  });
}

void MainWindowListener::inspect_active_word_sum() {
  edit_gate_M->run([&] {
    log_active_word_sum();
    log_action("Inspect active word sum.");
    model()->inspect_active_word_sum();
  });
}

// Goes through up to two questions before anything changes: whether an imperfect sum should be
// posted at all, then whether it should replace a sum with the same target. Each way of declining
// is logged and leaves the family and the layout alone; view_layout runs only after an add or a
// replace has returned without throwing.
void MainWindowListener::post_active_word_sum() {
  edit_gate_M->run([&] {
    log_active_word_sum();
    log_action("Try to post active word sum.");
    if (!confirm_post()) {
      log_action("Cancel post active word sum.");
      return;
    }
    // The family gets the sum without its blank cells; the active word sum keeps them.
    LVCore::WordSum posted = *session_state()->current_word_sum();
    // Trims the local copy, and does so before the lookup and both routes, so that whichever way
    // the sum goes it arrives without blanks.
    posted.remove_blank_terms();
    const LVCore::WordFamily& family = *session_state()->word_family();
    // The family's size stands for "not found". In a family of 3 sums, 3 means that no sum has
    // this target and the posted one is added, while 0 to 2 is the place of the sum that may be
    // replaced. The place holds only until the family changes, so it is used before any other
    // edit.
    const std::size_t same_target = family.index_of_result(posted.result()->piece());
    if (same_target == family.size()) {
      log_action("Add active word sum to word family sums.");
      route_add(posted);
      view_layout();
      return;
    }
    switch (ask_replace_same_target()) {
    case UserMessage::yes:
      log_action("Replace existing word sum in word family sums by active word sum.");
      route_replace(same_target, posted);
      view_layout();
      break;
    case UserMessage::no:
      log_action("Add active word sum to word family sums.");
      route_add(posted);
      view_layout();
      break;
    // An answer other than Yes or No counts as Cancel, so nothing is changed by default.
    default: log_action("Cancel post active word sum to word family sums."); break;
    }
  });
}

// Replaces outright: neither confirm_post nor the question about an equal target is asked, and the
// active word sum is passed on as it stands, without the trimming that posting does.
void MainWindowListener::replace_family_sum(std::size_t index_A) {
  edit_gate_M->run([&] {
    log_active_word_sum();
    log_action(numbered("Replace word family sum %1%", index_A));
    route_replace(index_A, *session_state()->current_word_sum());
  });
}

// index_A counts from 0, as the family does; only the log line shows it counted from 1. With the
// automatic matrix on, the signal's handler removes the sum and updates the matrix in one undoable
// step.
void MainWindowListener::remove_family_sum(std::size_t index_A) {
  edit_gate_M->run([&] {
    log_action(numbered("Remove word family sum %1%.", index_A));
    if (automatic_matrix_on())
      signals_M->remove_family_sum(model(), index_A);
    else
      word_family_list_control()->remove_sum(index_A);
  });
}

void MainWindowListener::remove_all_family_sums() {
  edit_gate_M->run([&] {
    log_action("Remove all sums from word family.");
    if (automatic_matrix_on())
      signals_M->remove_all_family_sums(model());
    else
      word_family_list_control()->remove_all_sums();
  });
}

// keep_A tells a copy (true) from a move (false). Both put the family sum in the active word sum,
// and the log line is the same for the two.
void MainWindowListener::copy_family_sum_to_active(std::size_t index_A, bool keep_A) {
  edit_gate_M->run([&] {
    log_action(numbered("Copy or move word family sum %1% to active word sum.", index_A));
    // Brings up the word sum page before the sum arrives there. A page already shown is left
    // alone, and a missing layout control skips this step without stopping the copy.
    if (const auto layout = layout_control();
        layout && !main_state_enquirer_M->page_shown(LVLayout::word_sum_page))
      layout->signals()->view_or_hide_page(LVLayout::word_sum_page, true);
    // A copy leaves the family as it is, so the matrix has nothing to follow.
    if (automatic_matrix_on() && !keep_A)
      signals_M->change_to_family_sum(model(), index_A, false);
    else
      word_family_list_control()->copy_sum(index_A, keep_A);
  });
}

void MainWindowListener::log_active_word_sum() {
  // Spellings from older session files may hold a line break, which would pass for a line of
  // the log's own.
  log_action("SUM " + kiv::shown_text(session_state()->current_word_sum()->text()));
}

bool MainWindowListener::has_unsaved_changes() const {
  return model()->data_file().modified;
}

// Returns the code of the button pressed and saves nothing itself: the caller acts on yes, no or
// cancel. When there is nothing to ask about the answer is no, so that the caller carries on
// without saving.
int MainWindowListener::ask_to_save_first() {
  const std::shared_ptr<MainWindow> window = model();
  // Tested ahead of the disk, so the file is not looked at when there are unsaved changes; their
  // wording is also the one shown when both conditions hold.
  const bool modified = has_unsaved_changes();
  // A window whose file another program wrote over since its own last save or load holds work
  // that is on disk no more, though nothing changed here.
  if (!modified && !window->session_file_changed_on_disk())
    return UserMessage::no;
  UserMessage& question = *user_message();
  question.set_warning().set_caption(caption);
  if (modified)
    question.set_text("You may have made changes that haven't been saved.");
  else
    question.set_text(kiv::shown_text(window->session_file_leaf()) +
                      " was changed by another program since you last opened or saved it, so the "
                      "investigation shown here is no longer in that file.");
  question.add_paragraph("Would you like to save to a file now before continuing?");
  question.clear_buttons().add_yes_button().add_no_button().add_cancel_button();
  return question.show();
}

// Decides where Save may write, and asks only if the file has changed on disk. new_name means that
// a name is still to be chosen, own_file that the window's file may be written, nowhere that the
// user declined. A file that cannot be replaced raises instead.
SaveTarget MainWindowListener::save_target() {
  const std::shared_ptr<MainWindow> window = model();
  // Leave to replace a file lasts for one question. Clearing it first means that an early return
  // or a refusal cannot pass on an older answer.
  replacing_M.reset();
  if (window->data_file().pathname.empty())
    return SaveTarget::new_name;
  if (!window->session_file_changed_on_disk())
    return SaveTarget::own_file;
  // A folder or a device now in the file's place, a link to /dev/null among them, is no file that
  // a question could offer to replace: saving's own failure says so before any question.
  try {
    window->require_replaceable_session_file();
  } catch (const std::exception& error) {
    // This failure leaves before log_save is reached, so its line is written here; false marks it
    // as the session and not a copy.
    log_not_saved(window->data_file().pathname, false, error);
    throw;
  }
  const std::string leaf = kiv::shown_text(window->session_file_leaf());
  // What the answer is about: a change made while the question is open is asked about anew.
  const std::optional<kiv::file_identity> asked_about =
      kiv::identify_file(window->data_file().pathname);
  // The link is dealt with first because its question names the file that would really be
  // overwritten, which the plain question below does not.
  if (const std::optional<std::filesystem::path> other = window->session_file_leads_elsewhere()) {
    const SaveTarget target = save_target_elsewhere(leaf, *other);
    // The identity goes with the answer only when the user chose to replace; the other two targets
    // leave replacing_M empty.
    if (target == SaveTarget::own_file)
      replacing_M = asked_about;
    return target;
  }
  UserMessage& message = *user_message();
  message.set_warning().set_caption(caption);
  message.set_text(leaf +
                   " was changed by another program since you last opened or saved it. Replace it "
                   "with this investigation?");
  // No is the default button, so an answer given in haste keeps the other program's file.
  message.clear_buttons().add_yes_button().add_no_button().add_button_code_1().default_no();
  message.set_own_button_label("Save As...");
  switch (message.show()) {
  // The identity taken before the question is what the save receives, not a fresh one, so that the
  // leave covers the file the user was asked about.
  case UserMessage::yes: replacing_M = asked_about; return SaveTarget::own_file;
  case UserMessage::button_code_1: return SaveTarget::new_name;
  default:
    log_action("Session not saved: " + leaf +
               " was changed by another program, and is kept as that program left it.");
    return SaveTarget::nowhere;
  }
}

// The buttons mean the reverse of those in save_target: here Yes goes to a new name and the own
// button replaces. Only the choice is returned; the caller fills replacing_M.
SaveTarget MainWindowListener::save_target_elsewhere(const std::string& leaf_A,
                                                     const std::filesystem::path& other_A) {
  // Save writes through the link: only the button that names the other file replaces it.
  const std::string other = "\"" + kiv::shown_text(other_A.string()) + "\"";
  UserMessage& message = *user_message();
  message.set_warning().set_caption(caption);
  message.set_text(leaf_A + " now leads to another file, " + other +
                   ", through a symbolic link made or changed since you opened it.\n\nSave this "
                   "investigation under a new name instead?");
  message.clear_buttons().add_yes_button().add_no_button().add_button_code_1().default_no();
  message.set_own_button_label("Replace " + kiv::shown_text(other_A.filename().string()));
  switch (message.show()) {
  case UserMessage::yes: return SaveTarget::new_name;
  case UserMessage::button_code_1: return SaveTarget::own_file;
  default:
    log_action("Session not saved: " + leaf_A + " now leads to another file, " + other +
               ", which is kept as it is.");
    return SaveTarget::nowhere;
  }
}

// Asks and saves in turn until one attempt settles it. Suppose the user agrees to replace the file
// and another program writes to it during the save: FileChangedWhileSaving brings the loop round,
// save_target drops the old leave, and the user is asked about the file as it is now. own_file
// means that the session was saved; new_name and nowhere mean that this call saved nothing. Other
// failures pass to the caller.
SaveTarget MainWindowListener::save_asking() {
  for (;;) {
    const SaveTarget target = save_target();
    if (target != SaveTarget::own_file)
      return target;
    try {
      save_to_own_file();
      return SaveTarget::own_file;
    } catch (const FileChangedWhileSaving&) {
      // The save has let go of the file, so that the other program is not held up while the
      // question waits for the user; the question then looks at the file afresh.
    } catch (const SaveCalledOff&) {
      // True selects the wording for the session itself. The flag runs opposite to the copy_A of
      // log_save, where the same save passes false.
      log_save_cancelled(true);
      return SaveTarget::nowhere;
    }
  }
}

void MainWindowListener::save_to_own_file() {
  const std::shared_ptr<MainWindow> window = model();
  log_save(window->data_file().pathname, false, [&] {
    // replacing_M is empty unless the user has just agreed to a replacement. The progress control
    // is lent as a plain pointer and stays with save_progress_M.
    window->save_session({save_progress_M.get(), replacing_M});
  });
  // The leave is used up by a save that succeeds. One that throws skips this line, and the next
  // save_target clears it instead.
  replacing_M.reset();
}

// Returns true once the file is written and false when the user called the save off, which is
// logged but is no error. With make_current_A false the log speaks of a copy, hence the negation
// passed to log_save.
bool MainWindowListener::save_to_file(const std::string& pathname_A, bool make_current_A) {
  try {
    log_save(pathname_A, !make_current_A, [&] {
      // Checked within the logged work, ahead of the save, so that a refused name is recorded as a
      // failed save before the model is asked to write.
      require_file_name(pathname_A);
      model()->save_session_as(pathname_A, make_current_A, save_progress_M.get());
    });
  } catch (const SaveCalledOff&) {
    log_save_cancelled(make_current_A);
    return false;
  }
  return true;
}

// Serves both save_to_own_file and save_to_file from their next call on.
void MainWindowListener::set_save_progress(const std::shared_ptr<LongWorkControl>& progress_A) {
  save_progress_M = progress_A;
}

void MainWindowListener::log_save_cancelled(bool make_current_A) {
  log_action(make_current_A ? "Session not saved: cancelled."
                            : "Copy of the session not saved: cancelled.");
}

// Returns the path of the copy to open, or nothing when there is no copy or the user does not ask
// for it. Opening it is left to the caller.
std::optional<std::filesystem::path>
MainWindowListener::report_damaged_file(const LVSession::damaged_file_error& error_A) {
  // Logged before the box is shown, so that the record does not wait for the user's answer.
  user_log()->write_failure(error_A.message());
  UserMessage& message = *user_message();
  message.set_error().set_caption("Lorvane Error").set_text(error_A.message());
  message.clear_buttons().add_ok_button().default_ok();
  if (error_A.copies().empty()) {
    message.show();
    return std::nullopt;
  }
  // The learner's work may be whole in the copy: opening it takes no retyping of a long name.
  message.add_button_code_1().set_own_button_label("Open the Copy");
  if (message.show() != UserMessage::button_code_1)
    return std::nullopt;
  // When there are several copies the first is the one offered; the empty list has already
  // returned above, so front() has an element.
  return error_A.copies().front().path;
}

// Runs save_A and logs how it ended, then lets each exception go on to the caller. The success
// line is reached only when save_A returns.
void MainWindowListener::log_save(const std::string& pathname_A, bool copy_A,
                                  const std::function<void()>& save_A) {
  try {
    // The order of the handlers matters: the two that pass on without a log line stand before
    // std::exception, which would otherwise take anything derived from it and log a question or a
    // cancelled save as a failure.
    save_A();
  } catch (const FileChangedWhileSaving&) {
    // Not yet a failure: the user is asked, and the answer is logged.
    throw;
  } catch (const SaveCalledOff&) {
    throw;
  } catch (const std::exception& error) {
    log_not_saved(pathname_A, copy_A, error);
    throw;
  }
  log_action(
      (boost::format("%1% saved to \"%2%\".") % saved_what(copy_A) % kiv::shown_text(pathname_A))
          .str());
}

void MainWindowListener::log_not_saved(const std::string& pathname_A, bool copy_A,
                                       const std::exception& error_A) {
  // The box that reports the failure says the rest.
  const std::string message = error_A.what();
  // Keeps the log to one line by cutting the message at its first line break: "Disk full.\nFree
  // some space." becomes "Disk full." Without a line break find gives npos and substr keeps the
  // whole text.
  user_log()->write_failure((boost::format("%1% not saved to \"%2%\": %3%") % saved_what(copy_A) %
                             kiv::shown_text(pathname_A) % message.substr(0, message.find('\n')))
                                .str());
}

// A sum that has a refinement is posted without a question. Otherwise the user is warned but may
// still go on, and only Yes returns true.
bool MainWindowListener::confirm_post() {
  if (main_state_enquirer_M->active_word_sum_has_refinement())
    return true;
  UserMessage& message = *user_message();
  message.set_warning().set_caption(caption);
  // Both wordings lead to the same choice; a sum that validates but has no refinement gets the
  // milder one.
  if (main_state_enquirer_M->active_word_sum_validates())
    message.set_text("Your word sum may not be properly formed.\n\nQuillo can't get the word sum "
                     "to add up to the target word.\n\nAre you sure you want to post the word sum "
                     "now?");
  else
    message.set_text("Your word sum isn't properly formed.\n\nThere may be some blank cells; or a "
                     "prefix, base or suffix element\nmay be in the wrong order.\n\nAre you sure "
                     "you want to post the word sum now?");
  message.clear_buttons().add_yes_button().add_no_button().default_no();
  return message.show() == UserMessage::yes;
}

// Returns the button code as it is, since the three answers take different ways in
// post_active_word_sum: Yes replaces, No adds a second sum with the same target, and the rest do
// nothing.
int MainWindowListener::ask_replace_same_target() {
  UserMessage& message = *user_message();
  message.set_warning().set_caption(caption);
  message.set_text("There's already a word sum with the same target\nin your Word Family "
                   "list.\n\nDo you want to replace the existing word sum?\n\nPress No to create "
                   "a new word sum with the same target.\nChoose Cancel to do nothing.");
  message.clear_buttons().add_yes_button().add_no_button().add_cancel_button();
  return message.show();
}

// Asks for the word matrix layout after a post. Without a layout control it does nothing, and the
// post stands.
void MainWindowListener::view_layout() {
  if (const auto layout = layout_control())
    layout->signals()->view_layout(LVLayout::word_matrix);
}

void MainWindowListener::log_action(const std::string& text_A) {
  user_log()->write_action(text_A);
}

// Exactly one branch may run, since both add the sum. The signal's handler joins the matrix update
// to the same undoable step and names the specimen word if there is none yet; the list control is
// asked when the matrix is not to follow.
void MainWindowListener::route_add(const LVCore::WordSum& word_sum_A) {
  if (automatic_matrix_on())
    signals_M->add_family_sum(model(), word_sum_A);
  else
    word_family_list_control()->add_sum(word_sum_A);
}

// Shared by posting over an equal target and by replace_family_sum. index_A counts from 0 and is
// passed on without a range check here.
void MainWindowListener::route_replace(std::size_t index_A, const LVCore::WordSum& word_sum_A) {
  if (automatic_matrix_on())
    signals_M->replace_family_sum(model(), index_A, word_sum_A);
  else
    word_family_list_control()->replace_sum(index_A, word_sum_A);
}

} // namespace LVUserLogic::Detail
