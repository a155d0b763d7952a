#include "src/UserLogic/MainWindow.h"

#include "kiv/dynamic_context.h"
#include "kiv/read_file.h"
#include "kiv/replace_file.h"
#include "kiv/text.h"
#include "src/Core/Analyser.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/General/ProgramFolders.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockPolicy.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/ElementProbes.h"
#include "src/UserLogic/EnteredText.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/LVDynamic.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutHandling.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeSignpostDisplay.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/SessionSizeCheck.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserLogic/WordFamilyList.h"

#include <boost/format.hpp>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

namespace LVUserLogic {

struct MainWindow::SessionFiles {
  // The session's file; empty while it has none.
  std::string pathname;
  // For each file, the place of the history whose investigation it holds, as this program last
  // loaded or wrote it; for "", that of the last new investigation, which has nothing to keep.
  std::map<std::string, LVSession::SessionManager::Place> saved_places{{std::string(), 0}};
  kiv::file_identities seen;
};

namespace {

constexpr const char* main_window_unit = "src/UserLogic/MainWindow";

// The causes that the user may mend by what they are allowed, or by choosing another place.
bool permission_is_the_reason(int cause_A) {
  return cause_A == EACCES || cause_A == EPERM || cause_A == EROFS;
}

// A session file that could not be opened, made or named: the file and the system's reason, the
// folder where it was the folder that refused, and the advice to check what the user is allowed
// only where that is the reason.
std::string access_failure(const std::string& pathname_A, const kiv::file_access_error& error_A,
                           bool writing_A) {
  const bool in_folder = !error_A.folder().empty();
  const std::string failed =
      in_folder ? "be saved in the folder \"" + kiv::shown_text(error_A.folder().string()) + "\""
                : std::string(writing_A ? "be written" : "be read");
  std::string text = "Can't access data file.\n\n\"" + kiv::shown_text(pathname_A) + "\" can't " +
                     failed + ": " + kiv::within_sentence(error_A.reason()) + ".";
  if (permission_is_the_reason(error_A.cause()))
    text += std::string("\n\nCheck you are allowed to ") +
            (in_folder   ? "write to this folder"
             : writing_A ? "write to this file name"
                         : "read from this file name") +
            "; or try a different location.";
  return text;
}

// The session's file goes with the investigation that a step brings in or takes back.
template <class Files>
std::unique_ptr<LVSession::Command> make_file_name_command(const std::shared_ptr<Files>& files_A,
                                                           const std::string& undone_A,
                                                           const std::string& done_A) {
  return LVSession::make_function_command(
      "change to session file", [files_A, undone_A] { files_A->pathname = undone_A; },
      [files_A, done_A] { files_A->pathname = done_A; });
}

} // namespace

namespace Detail {

MainWindowBase::MainWindowBase() : block_signals_M(std::make_shared<BlockSignals>()) {}

MainWindowBase::~MainWindowBase() = default;

} // namespace Detail

MainWindow::MainWindow(const std::shared_ptr<kiv::dynamic_context>& context_A)
    : files_M(std::make_shared<SessionFiles>()) {
  LV_REQUIRE_NOT_NULL(main_window_unit, context_A);
  program_folders_M = context_A->get<LVDynamic::program_folders_tag>();
  LV_REQUIRE_NOT_NULL(main_window_unit, program_folders_M);
  session_state_M = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  session_manager_M = std::make_shared<LVSession::SessionManager>();
  // No command may leave an investigation that no save could write.
  session_manager_M->set_check(std::make_shared<SessionSizeCheck>(session_state_M));
  analyser_M = LVCore::make_analyser("en-BR", program_folders_M->data);
  random_M = std::make_shared<ProbeRandom>(std::random_device{}());
  probe_dialog_M = context_A->get<LVDynamic::probe_dialog_tag>();
  LV_REQUIRE_NOT_NULL(main_window_unit, probe_dialog_M);

  // Every cell of the window raises its requests through the one signal set in this context.
  const std::shared_ptr<kiv::dynamic_context> block_context = make_block_context(block_signals_M);
  specimen_container_M = make_fixed_block_container(block_context);
  specimen_block_M =
      std::make_shared<Block>(specimen_container_M, anchor_word_policy(), block_context);
  const LVSession::SessionState& state = *session_state_M;
  block_sum_M = make_block_sum(state.pivot_element(), state.current_word_sum(), block_context);
  word_family_list_M = make_word_family_list(state.pivot_element(), state.current_word_sum(),
                                             state.word_family(), block_context);
  block_matrix_M =
      make_block_matrix(state.pivot_element(), state.word_matrix(), block_context, session_state_M);
  block_gallery_M = make_block_gallery(state.pivot_element(), block_context);
  reference_tree_M =
      make_reference_tree(block_context, reference_tree_file(program_folders_M->data));
  findings_log_M = make_findings_log(session_state_M);
  main_layout_M = std::make_shared<MainLayout>(make_main_layout_context());
}

MainWindow::~MainWindow() = default;

void MainWindow::start() {
  main_layout_M->view_initial_layout();
}

void MainWindow::update_views() {
  const LVSession::SessionState& state = *session_state_M;
  specimen_block_M->set_term(LVCore::WordSumTerm(state.anchor_word()));
  block_sum_M->refresh(state.pivot_element(), state.current_word_sum());
  word_family_list_M->refresh(state.pivot_element(), state.current_word_sum(), state.word_family());
  block_matrix_M->refresh(state.pivot_element(), state.word_matrix());
  findings_log_M->update(session_state_M);
  block_gallery_M->refresh(session_state_M);
  update_control();
}

void MainWindow::load_session(const std::string& pathname_A) {
  const LVSession::SessionState current = *session_state_M;
  LVSession::SessionState loaded;
  kiv::file_identity identity;
  try {
    identity = LVSession::load_session_file(pathname_A, loaded);
  } catch (const kiv::not_a_file_error& error) {
    throw LVException::RuntimeError(
        (boost::format(error.is_folder()
                           ? "\"%1%\" is a folder.\n\nPlease choose a session file."
                           : "\"%1%\" is not a file.\n\nPlease choose a session file.") %
         kiv::shown_text(pathname_A))
            .str());
  } catch (const kiv::file_access_error& error) {
    throw LVException::RuntimeError(access_failure(pathname_A, error, false));
  }
  auto command = LVSession::CompositeCommand::make("load session");
  command->add(LVSession::make_session_data_edit(session_state_M, current, loaded));
  // The file does not say whether the matrix followed the family; only a matrix that the family
  // makes can have done so.
  const std::shared_ptr<bool> automatic = block_matrix_M->automatic_update_flag();
  if (*automatic && !loaded.word_matrix()->is_made_by(*loaded.word_family()))
    command->add(LVSession::make_edit_command<bool>("automatic word matrix off", automatic,
                                                    *automatic, false));
  command->add(make_view_layout_command(main_layout_M, LVLayout::word_matrix));
  // The file travels with the investigation, so that after an undo Save writes to the file of
  // the investigation on screen, not over the loaded one. Only a load that has happened names
  // the file: a failed step leaves the name as it was.
  command->add(make_file_name_command(files_M, files_M->pathname, pathname_A));
  const std::optional<kiv::file_identity> seen_before = files_M->seen.last_seen(pathname_A);
  files_M->seen.note(pathname_A, identity);
  try {
    session_manager_M->execute(std::move(command));
  } catch (const SessionTooLargeError&) {
    files_M->seen.note(pathname_A, seen_before);
    // A file of an earlier version (texts in Windows-1252, no line ends) can take more once
    // written as this version writes it; the check's advice, to remove sums from the
    // investigation on screen, would not help.
    throw LVException::RuntimeError(
        (boost::format("Error reading session file.\n\n\"%1%\" can't be opened: the "
                       "investigation it holds would take more than %2% MiB as this version of "
                       "Lorvane writes it, and a session file can't keep that much.") %
         kiv::shown_text(pathname_A) % (LVSession::max_session_file_size / (1024 * 1024)))
            .str());
  } catch (...) {
    files_M->seen.note(pathname_A, seen_before);
    throw;
  }
  mark_saved(pathname_A);
}

void MainWindow::new_session() {
  auto command = LVSession::CompositeCommand::make("new session");
  command->add(LVSession::make_new_session_command(session_state_M));
  command->add(make_view_layout_command(main_layout_M, LVLayout::building_word_sum));
  // Undone, the earlier work comes back with its file, so that Save writes where it was read
  // or written; done again, the new investigation has none.
  command->add(make_file_name_command(files_M, files_M->pathname, {}));
  session_manager_M->execute(std::move(command));
  // A new investigation holds nothing to keep.
  mark_saved({});
}

namespace {

// What a save met besides its writing, as its hooks saw it. The session's writer words every
// failure that passes through it as its own, so what a hook meant by throwing is kept here, to be
// thrown again as it was.
class SaveWatch {
public:
  SaveWatch(const std::string& pathname_A, LongWorkControl* waiting_A,
            std::function<void()> check_A)
      : pathname_M(pathname_A), waiting_M(waiting_A), check_M(std::move(check_A)) {}

  kiv::save_hooks hooks() {
    kiv::save_hooks hooks;
    hooks.waiting = [this] { show_wait(); };
    hooks.locked = [this] { check_held_file(); };
    return hooks;
  }

  // Throws what a hook refused the save with, if it did.
  void rethrow_refusal() const {
    if (refusal_M)
      std::rethrow_exception(refusal_M);
  }

  // The save waited for another program and failed before it held the file: the wait was in vain.
  bool waited_in_vain() const noexcept { return waited_M && !held_M; }

private:
  void show_wait() {
    waited_M = true;
    if (!waiting_M)
      return;
    const std::string text =
        "Waiting to save \"" + kiv::shown_text(leaf()) + "\": another program holds the file.";
    // The wait shows at once: it is told only once it has lasted a tenth of a second, and may last
    // ten seconds.
    const bool going_on =
        work_M ? work_M->step(0, 0, text) : work_M.emplace(*waiting_M).step_now(0, 0, text);
    if (going_on)
      return;
    refusal_M = std::make_exception_ptr(
        SaveCalledOff("Session not saved: you called the save off while another program held \"" +
                      kiv::shown_text(leaf()) + "\"."));
    std::rethrow_exception(refusal_M);
  }

  void check_held_file() {
    held_M = true;
    // The wait is over, and with it its progress.
    work_M.reset();
    try {
      if (check_M)
        check_M();
    } catch (...) {
      refusal_M = std::current_exception();
      throw;
    }
  }

  std::string leaf() const { return std::filesystem::path(pathname_M).filename().string(); }

  std::string pathname_M;
  LongWorkControl* waiting_M;
  std::function<void()> check_M;
  std::optional<LongWork> work_M;
  std::exception_ptr refusal_M;
  bool waited_M = false;
  bool held_M = false;
};

// Writes the session as the file pathname_A. check_A runs once the save holds the file, before
// anything is written, and refuses the save by throwing; waiting_A shows a wait for another
// program that holds the file.
std::optional<kiv::file_identity> write_session_file(const LVSession::SessionState& state_A,
                                                     const std::string& pathname_A,
                                                     LongWorkControl* waiting_A,
                                                     std::function<void()> check_A = {}) {
  SaveWatch watch(pathname_A, waiting_A, std::move(check_A));
  try {
    return LVSession::save_session_file(pathname_A, state_A, watch.hooks());
  } catch (const kiv::file_access_error& error) {
    watch.rethrow_refusal();
    if (error.cause() == ENAMETOOLONG)
      throw LVException::RuntimeError(
          "Can't save: the file name is too long.\n\nPlease choose a shorter file name; or try a "
          "different location.");
    throw LVException::RuntimeError(access_failure(pathname_A, error, true));
  } catch (const LVException::RuntimeError& error) {
    watch.rethrow_refusal();
    if (!watch.waited_in_vain())
      throw;
    throw LVException::RuntimeError(error.message() +
                                    "\n\nSave again once that program has finished with the "
                                    "file; or choose Save As to save this investigation under "
                                    "another name.");
  } catch (...) {
    watch.rethrow_refusal();
    throw;
  }
}

bool same_file(const std::string& one_A, const std::string& other_A) {
  if (one_A.empty() || other_A.empty())
    return false;
  std::error_code error;
  return std::filesystem::equivalent(one_A, other_A, error);
}

} // namespace

void MainWindow::save_session(const SaveTerms& terms_A) {
  // Kept apart from the session's own: a wait for another program runs the toolkit's events.
  const std::string pathname = files_M->pathname;
  // Asked while the save holds the file, so that no save of another program's can come between
  // the question and the writing.
  const auto check = [&] {
    if (files_M->seen.changed_on_disk(pathname) &&
        kiv::identify_file(pathname) != terms_A.replacing)
      throw FileChangedWhileSaving(
          kiv::shown_text(session_file_leaf()) +
          " was changed by another program since you last opened or saved it; the session was "
          "not saved.");
  };
  files_M->seen.note(pathname,
                     write_session_file(*session_state_M, pathname, terms_A.waiting, check));
  mark_saved(pathname);
  // Saving runs no command, so no refresh would show the new title and mark.
  update_control();
}

void MainWindow::save_session_as(const std::string& pathname_A, bool make_current_A,
                                 LongWorkControl* waiting_A) {
  const std::optional<kiv::file_identity> written =
      write_session_file(*session_state_M, pathname_A, waiting_A);
  files_M->seen.note(pathname_A, written);
  mark_saved(pathname_A);
  if (make_current_A) {
    files_M->pathname = pathname_A;
  } else if (same_file(pathname_A, files_M->pathname)) {
    // A copy written over the session's own file, under another name, is no change by another
    // program, and that file too now holds what is on screen.
    files_M->seen.note(files_M->pathname, written);
    mark_saved(files_M->pathname);
  }
  update_control();
}

void MainWindow::mark_saved(const std::string& pathname_A) {
  files_M->saved_places[pathname_A] = session_manager_M->place();
}

kiv::data_file_manager MainWindow::data_file() const {
  const auto saved = files_M->saved_places.find(files_M->pathname);
  const bool modified =
      saved == files_M->saved_places.end() || saved->second != session_manager_M->place();
  return {modified, files_M->pathname};
}

bool MainWindow::session_file_changed_on_disk() const {
  return files_M->seen.changed_on_disk(files_M->pathname);
}

void MainWindow::require_replaceable_session_file() const {
  try {
    kiv::require_replaceable(files_M->pathname);
  } catch (const kiv::file_access_error& error) {
    throw LVException::RuntimeError(access_failure(files_M->pathname, error, true));
  }
}

std::optional<std::filesystem::path> MainWindow::session_file_leads_elsewhere() const {
  return files_M->seen.leads_elsewhere(files_M->pathname);
}

std::string MainWindow::session_file_leaf() const {
  const std::string& pathname = files_M->pathname;
  // Only '/' separates: on this system '\\' is a character of a file's name, and a title that cut
  // the name there would name another file.
  const auto separator = pathname.find_last_of('/');
  return separator == std::string::npos ? pathname : pathname.substr(separator + 1);
}

std::string MainWindow::copy_file_name() const {
  const std::string leaf = session_file_leaf();
  if (leaf.empty())
    return session_file_name();
  const std::string& pathname = files_M->pathname;
  const std::string folder = pathname.substr(0, pathname.size() - leaf.size());
  const std::filesystem::path leaf_path(leaf);
  const std::string stem = leaf_path.stem().string();
  const std::string extension =
      leaf_path.extension().empty() ? std::string(".xlv") : leaf_path.extension().string();
  std::string name;
  // The bound only stops a folder full of copies from holding the user up; the chooser still
  // asks before it replaces the last one.
  for (int number = 1; number <= 1000; ++number) {
    name = stem + " copy" + (number > 1 ? " " + std::to_string(number) : std::string()) + extension;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder + name, error)))
      break;
  }
  return name;
}

std::string MainWindow::session_file_name() const {
  std::string leaf = session_file_leaf();
  if (!leaf.empty())
    return leaf;
  return make_investigation_file_name(*session_state_M, ".xlv", "investigation");
}

void MainWindow::undo() {
  if (session_manager_M->can_undo())
    session_manager_M->undo();
}

void MainWindow::redo() {
  if (session_manager_M->can_redo())
    session_manager_M->redo();
}

void MainWindow::set_specimen_word(const std::string& spelling_A) {
  require_entered_text(spelling_A, "specimen word");
  const std::shared_ptr<LVCore::LexicalPiece>& anchor_word = session_state_M->anchor_word();
  const LVCore::LexicalPiece specimen(
      LVCore::Piece(spelling_A, LVCore::PieceCharacter(LVCore::base_kind)));
  session_manager_M->execute(LVSession::make_element_edit(anchor_word, *anchor_word, specimen));
}

void MainWindow::set_user(const std::string& name_A) {
  require_entered_text(name_A, "name");
  if (!name_A.empty()) {
    session_manager_M->execute(LVSession::make_set_user_command(session_state_M, name_A));
    return;
  }
  // Signing off leaves a session without a file: the next save asks for a name rather than
  // writing over the former user's file. As after a new session, the work that an undo brings
  // back has its file again, and a redo leaves none whatever file was named meanwhile.
  auto command = LVSession::CompositeCommand::make("sign on or sign off");
  command->add(LVSession::make_set_user_command(session_state_M, name_A));
  command->add(make_file_name_command(files_M, files_M->pathname, {}));
  session_manager_M->execute(std::move(command));
}

void MainWindow::clear_active_word_sum() {
  const std::shared_ptr<LVCore::WordSum>& word_sum = session_state_M->current_word_sum();
  const LVCore::WordSum current = *word_sum;
  session_manager_M->execute(LVSession::make_word_sum_edit(
      word_sum, current, LVSession::make_default_word_sum(session_state_M->pivot_element())));
}

void MainWindow::inspect_active_word_sum() {
  LVCore::WordSum word_sum = *session_state_M->current_word_sum();
  word_sum.remove_blank_terms();
  probe_explore_word_sum(probe_dialog_M, make_probe_context(analyser_M, session_state_M), word_sum);
}

void MainWindow::view_ideas_probe() {
  // Kept once read; a read that failed is tried again at the next opening.
  if (!example_pool_M)
    example_pool_M = LVCore::load_example_pool(program_folders_M->data);
  probe_dialog_M->open_display(make_signpost_page(
      probe_dialog_M, example_pool_M, make_probe_context(analyser_M, session_state_M), random_M));
}

void MainWindow::apply_saved_layouts(
    const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  LV_REQUIRE_NOT_NULL(main_window_unit, user_configuration_A);
  for (std::size_t layout = 0; layout < LVLayout::main_layout_count; ++layout) {
    const std::string key = saved_layout_key(static_cast<LVLayout::MainLayoutNumber>(layout));
    if (const std::optional<std::string> value = user_configuration_A->read_user_option(key))
      main_layout_M->set_saved_layout(key, *value);
  }
  const UserConfiguration::tree& flags =
      user_configuration_A->read_user_options(findings_log_option_key);
  if (!flags.empty())
    findings_log_M->apply_show_flags(flags);
}

} // namespace LVUserLogic
