#pragma once

#include "kiv/file_identity.h"
#include "src/UserLogic/MainWindowRenderer.h"
#include "src/UserLogic/UserLog.h"
#include "src/UserLogic/UserMessage.h"

#include <array>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace LVCore {
class WordSum;
} // namespace LVCore

namespace LVSession {
class SessionState;
class damaged_file_error;
} // namespace LVSession

namespace LVUserLogic {

class AbstractMainStateEnquirer;
class BlockControl;
class BlockGalleryControl;
class BlockMatrixControl;
class BlockSumControl;
class FindingsLogControl;
class LongWorkControl;
class MainLayoutControl;
class MainWindow;
class MainWindowSignals;
class OpenEditGate;
class ReferenceTreeControl;
class ReferenceTreeItem;
class WordFamilyListControl;

// Where a Save goes.
enum class SaveTarget {
  own_file, // the session's own file, as it stands
  new_name, // a file the user names: the session has none, or the user chose Save As
  nowhere,  // the user kept a file that another program changed
};

namespace Detail {

// The abstract controls of the main window's parts, which the toolkit's main window control sets
// while it builds its children and the layout control last; holding them here shares their
// ownership with the toolkit's widgets. Empty until set.
class MainWindowControlBase {
public:
  virtual ~MainWindowControlBase();

  void set_layout_control(const std::shared_ptr<MainLayoutControl>& control_A);
  void set_specimen_control(const std::shared_ptr<BlockControl>& control_A);
  void set_word_sum_control(const std::shared_ptr<BlockSumControl>& control_A);
  void set_word_matrix_control(const std::shared_ptr<BlockMatrixControl>& control_A);
  void set_findings_log_control(const std::shared_ptr<FindingsLogControl>& control_A);
  void set_word_family_list_control(const std::shared_ptr<WordFamilyListControl>& control_A);
  void set_gallery_control(const std::shared_ptr<BlockGalleryControl>& control_A);
  void set_reference_tree_control(const std::shared_ptr<ReferenceTreeControl>& control_A);

  std::shared_ptr<MainLayoutControl> layout_control() const { return layout_control_M; }
  std::shared_ptr<BlockMatrixControl> word_matrix_control() const { return word_matrix_control_M; }
  std::shared_ptr<FindingsLogControl> findings_log_control() const {
    return findings_log_control_M;
  }
  std::shared_ptr<WordFamilyListControl> word_family_list_control() const {
    return word_family_list_control_M;
  }
  std::shared_ptr<ReferenceTreeControl> reference_tree_control() const {
    return reference_tree_control_M;
  }

protected:
  MainWindowControlBase();

private:
  std::shared_ptr<MainLayoutControl> layout_control_M;
  std::shared_ptr<BlockControl> specimen_control_M;
  std::shared_ptr<BlockSumControl> word_sum_control_M;
  std::shared_ptr<BlockMatrixControl> word_matrix_control_M;
  std::shared_ptr<FindingsLogControl> findings_log_control_M;
  std::shared_ptr<WordFamilyListControl> word_family_list_control_M;
  std::shared_ptr<BlockGalleryControl> gallery_control_M;
  std::shared_ptr<ReferenceTreeControl> reference_tree_control_M;
};

// The logic side of the main window's control: what the frame's menus, tools and pane buttons
// ask about the investigation ends here. It answers the toolkit's update queries, writes each
// request to the user log, asks the user where a request is doubtful, and passes it on to the
// main window, to a part's control or to the main window's signals. It builds no command itself.
//
// The family requests follow the automatic word matrix: while it is on they go through the main
// window's signals, which update the matrix in the same step; while it is off, through the word
// family list's own. Nothing is caught: a failure reaches the toolkit's handler that called.
//
// What the user typed counts: every request runs through the edit gate, which first ends an open
// in-place edit as Enter would; a request does not go on (nor write its line) when the edit's
// change is refused: the failure reaches the handler, which shows it, and the editor stays open.
//
// Until the toolkit installs its own message and log, every question answers Cancel unseen and
// every line is dropped.
class MainWindowListener : public MainWindowControlBase,
                           public MainWindowRenderer,
                           public HasUserMessage,
                           public HasUserLog {
public:
  ~MainWindowListener() override;

  // The main window's requests, connected once at start-up to their handlers.
  std::shared_ptr<MainWindowSignals> signals() const { return signals_M; }
  // The enquirer the guide authors of the toolkit ask.
  const std::shared_ptr<AbstractMainStateEnquirer>& main_state_enquirer() const noexcept {
    return main_state_enquirer_M;
  }

  // The word matrix's flag object itself, which the matrix, the enquirer and the handlers share.
  std::shared_ptr<bool> automatic_matrix_state() const;
  bool automatic_matrix_on() const;
  // Whether Undo and Re-do would do something.
  bool can_undo() const;
  bool can_redo() const;
  std::shared_ptr<LVSession::SessionState> session_state() const;
  // The reference tree reads its file and shows it.
  void load_reference_tree();
  void select_reference_item(const ReferenceTreeItem& item_A);

  // The menu, tool and pane requests, one X(name, parameters) each. Each is declared from its line
  // below, and named by it in request_names (its parameters as written in request_parameters),
  // so that what must reach every request, the walk that undoes and redoes them all, takes them
  // from here and misses none. An index counts the family's sums from 0.
  //
  // post_active_word_sum adds the active word sum, less its blank terms, to the family: after a
  // question when Quillo cannot rebuild it, and another when the family has a sum for the same
  // word (replace it, add beside it, or do nothing). Then the word matrix layout shows.
  // copy_family_sum_to_active: keep_A copies the sum into the active word sum, else moves it
  // there; the word sum page is shown first when it is hidden.
#define LV_MAIN_WINDOW_REQUESTS(X)                                                                 \
  X(clear_word_matrix, ())                                                                         \
  X(isolate_matrix_cells, ())                                                                      \
  X(simplify_word_matrix, ())                                                                      \
  X(update_matrix_from_family, ())                                                                 \
  X(add_active_word_sum_to_matrix, ())                                                             \
  X(toggle_automatic_matrix, (bool on_A))                                                          \
  X(request_undo, ())                                                                              \
  X(request_redo, ())                                                                              \
  X(clear_active_word_sum, ())                                                                     \
  X(inspect_active_word_sum, ())                                                                   \
  X(post_active_word_sum, ())                                                                      \
  X(replace_family_sum, (std::size_t index_A))                                                     \
  X(remove_family_sum, (std::size_t index_A))                                                      \
  X(remove_all_family_sums, ())                                                                    \
  X(copy_family_sum_to_active, (std::size_t index_A, bool keep_A))

#define LV_DECLARE_REQUEST(name, parameters) void name parameters;
#define LV_REQUEST_NAME(name, parameters) #name,
#define LV_REQUEST_PARAMETERS(name, parameters) #parameters,
  LV_MAIN_WINDOW_REQUESTS(LV_DECLARE_REQUEST)
  static constexpr auto request_names =
      std::to_array<std::string_view>({LV_MAIN_WINDOW_REQUESTS(LV_REQUEST_NAME)});
  static constexpr auto request_parameters =
      std::to_array<std::string_view>({LV_MAIN_WINDOW_REQUESTS(LV_REQUEST_PARAMETERS)});
#undef LV_REQUEST_PARAMETERS
#undef LV_REQUEST_NAME
#undef LV_DECLARE_REQUEST
#undef LV_MAIN_WINDOW_REQUESTS
  // The gate that every request of the window, of its layout and of its frame passes, the one
  // holder of the in-place editor that it ends; the layout's control and the toolkit share it.
  const std::shared_ptr<OpenEditGate>& edit_gate() const noexcept {
    return edit_gate_M;
  }
  // The session holds work that is in no file: it is marked modified. Typed text that an open
  // in-place edit holds is not counted: ask the question only once the gate has been passed.
  bool has_unsaved_changes() const;
  // Before the work on screen goes (closing, a new session, a file opened or dropped, signing off),
  // once the gate has been passed: whether to save it first. Nothing is asked, and no answered,
  // when the work is in its file. Else the user answers yes (save first), no (go on without saving)
  // or cancel (stay): "You may have made changes that haven't been saved. ..." where the session is
  // modified; where it is not, but another program has written over its file since this window
  // last opened or saved it, the work is in no file all the same: "<file> was changed by another
  // program since you last opened or saved it, ...".
  int ask_to_save_first();

  // Where Save is to write. Only when another program has changed the session's file since the
  // session last read or wrote it is the user asked, unless the name now leads to what no save may
  // replace (a folder, a device): then the failure that saving would give is logged and passes
  // on, and nothing is asked. Otherwise the question is "<file> was changed by another program
  // since you last opened or saved it. Replace it with this investigation?", Yes to replace it, No
  // (the default, and any other answer) to write nothing, which the log then tells, or Save As.
  // When a symbolic link has made the file's name lead to another file, the question names that
  // file: "<file> now leads to another file, "<other>", ... Save this investigation under a new
  // name instead?", Yes for Save As, No (the default) to write nothing, and only the button
  // "Replace <other's name>" writes the session into the other file. Yes, or that button, agrees
  // to replace the file as it stands while the question is asked, and no later change of it:
  // save_to_own_file writes over that file alone.
  SaveTarget save_target();
  // Save: where save_target says to write to the session's own file, writes it (save_to_own_file).
  // Another program that changed the file after save_target looked, before the save held the file,
  // gets its question after all, once the file is free again, and then as the answer says: the
  // file is never written over unasked. Answers own_file once written, new_name where the
  // session is to go to a file that the user names (nothing written yet) and nowhere where the user
  // kept the other program's file or called off the wait for another program that held it ("Session
  // not saved: cancelled."). A failure passes on, as save_to_own_file's.
  SaveTarget save_asking();
  // Writes the session to its own file, or to pathname_A (its new file with make_current_A,
  // else a copy), and tells the log what happened: "Session saved to "<file>"." ("Copy of the
  // session saved to ..."), or, with the failure's first paragraph, "Session not saved to
  // "<file>": <why>" as a failure line, and the failure passes on. A new file's name that
  // require_file_name refuses is refused so. A save that waits for another program that holds the
  // file shows so through the save progress; save_to_file answers false, with the log's line of a
  // cancelled save, when the user called that wait off. save_to_own_file's own file changed by
  // another program, and not as save_target's question left it, is not written
  // (FileChangedWhileSaving), nor is a wait called off (SaveCalledOff); neither is a failure line.
  void save_to_own_file();
  bool save_to_file(const std::string& pathname_A, bool make_current_A);
  // Where a save shows that it waits for another program that holds the file, and the user may
  // call it off; without one (and with an empty one) a save waits unseen.
  void set_save_progress(const std::shared_ptr<LongWorkControl>& progress_A);
  // The user called the save of the session (or of a copy) off.
  void log_save_cancelled(bool make_current_A);
  // Tells, in the error box and as a failure line of the log, that a session file could not be
  // opened because it is damaged (error_A's message). Where saves of it that were cut short left
  // copies of its old text, the box offers to open the newest, which the message names first:
  // "Open the Copy" beside OK. Answers that copy when the user chose it, else nothing.
  std::optional<std::filesystem::path>
  report_damaged_file(const LVSession::damaged_file_error& error_A);

protected:
  // Installs the renderer's observer on the main window's session manager. An empty main window
  // raises "main_window_A is null!".
  explicit MainWindowListener(const std::shared_ptr<MainWindow>& main_window_A);

private:
  SaveTarget save_target_elsewhere(const std::string& leaf_A, const std::filesystem::path& other_A);
  void log_active_word_sum();
  bool confirm_post();
  int ask_replace_same_target();
  void view_layout();
  void log_action(const std::string& text_A);
  void log_save(const std::string& pathname_A, bool copy_A, const std::function<void()>& save_A);
  void log_not_saved(const std::string& pathname_A, bool copy_A, const std::exception& error_A);
  // The family requests by the road the automatic word matrix decides.
  void route_add(const LVCore::WordSum& word_sum_A);
  void route_replace(std::size_t index_A, const LVCore::WordSum& word_sum_A);

  std::shared_ptr<AbstractMainStateEnquirer> main_state_enquirer_M;
  std::shared_ptr<MainWindowSignals> signals_M;
  std::shared_ptr<OpenEditGate> edit_gate_M;
  std::shared_ptr<LongWorkControl> save_progress_M;
  // The session's file as it stood when the user last agreed to replace it (save_target); none
  // while no such answer stands.
  std::optional<kiv::file_identity> replacing_M;
};

} // namespace Detail
} // namespace LVUserLogic
