#pragma once

#include "kiv/data_file_manager.h"
#include "kiv/file_identity.h"
#include "src/Core/LexicalData.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ProbeSignpostDisplay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct ProgramFolders;

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVCore {
class Analyser;
} // namespace LVCore

namespace LVSession {
class SessionManager;
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class Block;
class BlockGallery;
class BlockMatrix;
class BlockSignals;
class BlockSum;
class FindingsLog;
class FixedBlockContainer;
class LongWorkControl;
class MainLayout;
class ProbeDialog;
class ReferenceTree;
class UserConfiguration;
class WordFamilyList;

namespace Detail {

// The objects of the one investigation that the program holds, none of them empty once the main
// window has been made. The listener, the renderer, the handlers and the start-up wiring read them
// here; only the main window sets them.
class MainWindowBase {
public:
  MainWindowBase(const MainWindowBase&) = delete;
  MainWindowBase& operator=(const MainWindowBase&) = delete;

  const std::shared_ptr<LVSession::SessionState>& session_state() const noexcept {
    return session_state_M;
  }
  const std::shared_ptr<LVSession::SessionManager>& session_manager() const noexcept {
    return session_manager_M;
  }
  const std::shared_ptr<MainLayout>& main_layout() const noexcept { return main_layout_M; }
  const std::shared_ptr<ProbeDialog>& probe_dialog() const noexcept { return probe_dialog_M; }
  std::shared_ptr<LVCore::Analyser> analyser() const { return analyser_M; }
  const std::shared_ptr<Block>& specimen_block() const noexcept { return specimen_block_M; }
  const std::shared_ptr<BlockSum>& block_sum() const noexcept { return block_sum_M; }
  const std::shared_ptr<BlockMatrix>& block_matrix() const noexcept { return block_matrix_M; }
  const std::shared_ptr<FindingsLog>& findings_log() const noexcept { return findings_log_M; }
  const std::shared_ptr<WordFamilyList>& word_family_list() const noexcept {
    return word_family_list_M;
  }
  const std::shared_ptr<BlockGallery>& block_gallery() const noexcept { return block_gallery_M; }
  const std::shared_ptr<ReferenceTree>& reference_tree() const noexcept { return reference_tree_M; }
  const std::shared_ptr<BlockSignals>& block_signals() const noexcept { return block_signals_M; }
  // Where the program's own files are, for every reader of them.
  const std::shared_ptr<const ProgramFolders>& program_folders() const noexcept {
    return program_folders_M;
  }

protected:
  MainWindowBase();
  ~MainWindowBase();

  // Destroyed in reverse, the signals first and the investigation last.
  std::shared_ptr<const ProgramFolders> program_folders_M;
  std::shared_ptr<LVSession::SessionState> session_state_M;
  std::shared_ptr<LVSession::SessionManager> session_manager_M;
  std::shared_ptr<MainLayout> main_layout_M;
  std::shared_ptr<ProbeDialog> probe_dialog_M;
  std::shared_ptr<LVCore::Analyser> analyser_M;
  // Held only: the specimen cell knows its container weakly.
  std::shared_ptr<FixedBlockContainer> specimen_container_M;
  std::shared_ptr<Block> specimen_block_M;
  std::shared_ptr<BlockSum> block_sum_M;
  std::shared_ptr<BlockMatrix> block_matrix_M;
  std::shared_ptr<FindingsLog> findings_log_M;
  std::shared_ptr<WordFamilyList> word_family_list_M;
  std::shared_ptr<BlockGallery> block_gallery_M;
  std::shared_ptr<ReferenceTree> reference_tree_M;
  std::shared_ptr<BlockSignals> block_signals_M;
};

} // namespace Detail

// A save of the session's own file found, once it held the file, that another program had changed
// the file since this program last read or wrote it (or since the user agreed to replace it), and
// wrote nothing: the user is to be asked, with the file free again for the other program.
class FileChangedWhileSaving : public LVException::RuntimeError {
public:
  using LVException::RuntimeError::RuntimeError;
};

// The user called off a save that waited for another program to let go of the file; nothing was
// written.
class SaveCalledOff : public LVException::RuntimeError {
public:
  using LVException::RuntimeError::RuntimeError;
};

// How a save meets another program that holds the file or has changed it.
struct SaveTerms {
  // Shows that the save waits for another program that holds the file, within a fifth of a second,
  // with a button that calls the save off (SaveCalledOff); none: the save waits unseen.
  LongWorkControl* waiting = nullptr;
  // The session's file as it stood when the user agreed to replace it after another program had
  // changed it: that file, and no later change, is written over.
  std::optional<kiv::file_identity> replacing;
};

// The logic of the main window: one investigation with every model that shows it, its session
// file, and what the window's menus ask of it. It reaches its view only through the control that
// the toolkit attaches, and never needs one: without a live control it changes silently.
//
// Every change of the investigation is one command of the session manager, which refuses and
// undoes one that leaves an investigation too large to save (SessionSizeCheck); the views change
// only at the refresh that follows, which brings every model up to date in a fixed order and then
// the control. The session file's name is part of the commands that load an investigation, start a
// new one or sign the user off, so that an undo or redo gives the investigation on screen its own
// file back. The modified mark is a place in the history: the session is unmodified where the
// history stands where its file was last loaded or written (a session without a file, where it
// was last started anew), and modified anywhere else, for good once a change has dropped that
// place. What each file was like on disk when this program last read or wrote it is no part of
// either: it describes the disk, which no undo changes.
class MainWindow : public Detail::MainWindowBase, public HasBasicControlOf<BasicControl> {
public:
  // Takes the program's folders and the probe dialog from the context and reads the lexical data
  // (through the analyser) from the data folder. An empty context raises "context_A is null!"; a
  // failure of a maker (a data file that cannot be read, no folders or no probe dialog in the
  // context) passes through and nothing is kept.
  explicit MainWindow(const std::shared_ptr<kiv::dynamic_context>& context_A);
  virtual ~MainWindow();

  // Start-up: the initial layout.
  void start();

  // Every view from the session state, in this order: the specimen cell, the active word sum,
  // the word family list, the word matrix, the Findings log, the gallery, then the control.
  // Nothing is caught: a model's failure ends the refresh there.
  void update_views();

  // Opens the session file and replaces the investigation by it, together with the word matrix
  // layout, as one undoable step, after which the session is unmodified; undone, the session has
  // its earlier file (or none) again. A word matrix that its family does not make was made by
  // hand: the same step switches the automatic word matrix off, so that the next change of the
  // family does not replace it, and undone, switches it on again. The file becomes the session's
  // file only once that step has run: a file that cannot be read ("Can't access data file. ..."), a
  // name that is a folder or no file at all ("\"<name>\" is a folder. ...", "... is not a file.
  // ..."; a named pipe is never waited for), a file that is no session, a damaged one or one of a
  // newer version ("Error reading session file.\n\n\"<name>\" is not a Lorvane session file. ..."),
  // one whose investigation would take more than a session file may once written again ("...
  // \"<name>\" can't be opened: the investigation it holds would take more than 16 MiB ...") or a
  // step that fails leaves the investigation, the history, the file name and the mark as they
  // were.
  void load_session(const std::string& pathname_A);
  // A new investigation for the same user, with the layout for building a word sum, as one
  // undoable step; the session then has no file and is unmodified. Undone, the earlier work
  // comes back with its file (unmodified where that file was last loaded or written).
  void new_session();
  // Writes the session to its own file. Whether another program changed the file since this one
  // last read or wrote it is asked again once the save holds the file, so that no other save of it
  // can come between: a file changed, but for the one that terms_A.replacing names, is not written
  // (FileChangedWhileSaving; the caller asks first, session_file_changed_on_disk(), and then
  // again). The file is replaced whole or not at all: a file that cannot be made or named there, or
  // that the user may not write ("Can't access data file. ...", naming the folder where it is the
  // folder that refuses), a name too long for the system ("Can't save: the file name is too long.
  // ..."), a failure while writing ("Error writing session file due to ...") or a wait for another
  // program that holds the file in vain (the writing message, then what the user can do) keeps
  // the old file and the modified mark.
  void save_session(const SaveTerms& terms_A = {});
  // Writes the session to another file; with make_current_A it becomes the session's file (save
  // as) and the session is unmodified, without it the file is a copy and the session keeps its
  // own file, and its mark unless the copy went over that file. A wait for another program shows
  // through waiting_A, as save_session's does.
  void save_session_as(const std::string& pathname_A, bool make_current_A,
                       LongWorkControl* waiting_A = nullptr);

  // The session file's name without its folders (only '/' separates them); "" without a file.
  std::string session_file_leaf() const;
  // The leaf, or the name proposed from the investigation: "<working element>--<specimen>.xlv",
  // either spelling alone, or "investigation.xlv".
  std::string session_file_name() const;
  // What Save a Copy proposes: "<leaf stem> copy<extension>", else " copy 2", " copy 3" and on,
  // the first that is not yet in the file's folder; never the session's own file. Without a file,
  // the name session_file_name proposes.
  std::string copy_file_name() const;
  // The session's file, and whether the session is modified: whether the history stands
  // elsewhere than where that file was last loaded or written (without a file, where the session
  // was last started anew).
  kiv::data_file_manager data_file() const;
  // Another program has replaced or rewritten the session's file since this program last read or
  // wrote it; false without a file, or when the file has gone.
  bool session_file_changed_on_disk() const;
  // Fails as saving would, "Can't access data file. ... can't be written: it is not a file.", when
  // the session's file name now leads to what no save may replace: a folder, a named pipe, a
  // device or a socket, or links that lead round in a circle or through too many of them. Nothing
  // is written either way.
  void require_replaceable_session_file() const;
  // The other file that the session's file name leads to now, when a symbolic link has made it
  // lead elsewhere since this program last read or wrote the file; empty otherwise. Save writes
  // through the link, into that file.
  std::optional<std::filesystem::path> session_file_leads_elsewhere() const;

  // Each does nothing when there is nothing to undo or redo.
  void undo();
  void redo();

  // The specimen word, spelt as given and always of kind base ("shared change to element or
  // word"). One too long or with a control character is refused
  // (require_entered_text).
  void set_specimen_word(const std::string& spelling_A);
  // Signs the user on, or off with an empty name, which also leaves the session without a file
  // (undone, the work comes back with its file), as one undoable step. A name too long or with a
  // control character is refused (require_entered_text).
  void set_user(const std::string& name_A);
  // Back to the starting word sum of the working element ("change to word sum").
  void clear_active_word_sum();
  // The Ideas Probe on the active word sum without its blank terms.
  void inspect_active_word_sum();
  // The Ideas Probe on its signpost page. The example word pool is read at the first call and
  // kept; a failure to read it opens nothing and the next call reads again.
  void view_ideas_probe();

  // The saved layouts and the Findings log's section choices from the user configuration.
  void apply_saved_layouts(const std::shared_ptr<UserConfiguration>& user_configuration_A);

private:
  struct SessionFiles;

  // The file holds the investigation of the place where the history now stands ("": a new
  // investigation, with nothing to keep).
  void mark_saved(const std::string& pathname_A);

  // Shared with the commands that load or renew the investigation, which set the file's name on
  // do, undo and redo.
  std::shared_ptr<SessionFiles> files_M;
  std::shared_ptr<LVCore::PieceList> example_pool_M;
  // The Ideas Probe's one source of chance for this window, seeded once.
  std::shared_ptr<ProbeRandom> random_M;
};

} // namespace LVUserLogic
