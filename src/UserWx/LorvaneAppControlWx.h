#pragma once

#include "src/General/ProgramFolders.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MainWindowWx;
class wxApp;

namespace LVUserLogic {
class UserLogicContext;
} // namespace LVUserLogic

namespace LVUserWx {

class UserWxContext;

// The command line as the process got it, before the toolkit decoded it: the toolkit passes over
// a word that is no text in the locale's encoding, with a line on standard error only. The
// program's main keeps it; empty until then.
void keep_process_arguments(std::vector<std::string> words_A);
const std::vector<std::string>& kept_process_arguments();

// What the windows need of the toolkit before any of them is made, added once per run: the cell
// widget's layout handler before the toolkit's own, the layout archive's file system, the reading
// of the program's own files with their bounds (BoundedFileHandlerWx), and the picture formats.
void add_toolkit_handlers();

// Called before the toolkit starts: GTK's probe of OpenGL at start-up, which loads a renderer for
// a tenth of a second and tens of megabytes, is left out, since the program draws nothing with
// OpenGL. A GDK_GL that the user set stays as it is.
void leave_out_gl_probe();

// The program's start-up, run once before the event loop, and the owner of the two contexts for
// the whole run: the user logic's, which owns the models, and the toolkit's, which owns the
// controls. Releasing the controller releases the toolkit context first.
//
// Start-up finds the program's folders once and hands them on; every path of the program's own
// files is absolute, and the working folder stays the one the user started the program in, so
// that a relative name on the command line means what it says.
//
// Texts are 8-bit: paths and arguments keep the bytes the user gave them, whatever the locale.
class LorvaneAppControlWx {
public:
  // The heading of the box for a configuration failure that start-up goes on from.
  static const char* const configuration_text;
  // The heading of the box for a failure that ends the program.
  static const char* const fatal_text;
  // The heading of the fatal box for a command line that the program does not take, and the
  // advice that leads to its usage (LVUserLogic::command_line_usage): the user starts the program
  // again, with nothing to mend in the installation.
  static const char* const command_line_text;
  static const char* const command_line_advice;
  // The opening of the fatal box for a configuration file that the command line names and that
  // cannot be read (LVUserLogic::UnreadableConfigurationFile), whose sentence follows it, and the
  // advice after that: the command line was right, the file is what the user mends.
  static const char* const unreadable_configuration_text;
  static const char* const unreadable_configuration_advice;
  // The heading of the fatal box for the program's own data that start-up cannot read: the
  // message that follows names the file, and its line where one is at fault.
  static const char* const data_text;

  explicit LorvaneAppControlWx(wxApp* app_A);
  ~LorvaneAppControlWx();
  LorvaneAppControlWx(const LorvaneAppControlWx&) = delete;
  LorvaneAppControlWx& operator=(const LorvaneAppControlWx&) = delete;

  // The whole start-up: the layout and image handlers are registered (add_toolkit_handlers) and
  // the layout archive is loaded; the main frame is made, shown and made the top window; the
  // contexts are built and the investigation started. False when the program cannot go on: the
  // failure has then been shown in the fatal box, which also names the program folder when
  // LORVANE_DIR chose it.
  bool start_up();

  // The folders of the program's own files, found once from the program folder
  // (locate_program_directory) and kept for the run.
  const ProgramFolders& program_folders();
  // The folder named by LORVANE_DIR when it is set and not empty, else the folder of the running
  // program, made absolute against the working folder; the working folder itself when none is
  // found, and "" when the process has no arguments at all.
  std::string locate_program_directory() const;

  // Builds the user-logic context and, around it and frame_A, the toolkit context with every
  // control. A failure shows the fatal box, leaves both contexts empty and answers false; a runtime
  // failure, which is the program's data that cannot be read, shows data_text with its message
  // alone, without the advice of the other failures, which could not help.
  bool connect_contexts(MainWindowWx* frame_A);
  // Reads the command line and the configuration files, shows the initial layout and loads the
  // session file named on the command line, or shows a new session. A command line with a name
  // (neither an option nor its value) that cannot be decoded names it in a box and shows a new
  // session: the word may well have been the session file. A runtime failure shows the
  // configuration box and skips the rest, and the program runs on (true); a command line that the
  // logic refuses (LVUserLogic::BadCommandLine) shows the fatal box with command_line_text, the
  // refusal and the usage, a configuration file it names that cannot be read the fatal box with
  // unreadable_configuration_text, and any other failure the fatal box; all answer false.
  bool start_session();
  // Reads the command-line options and the configuration files into the user logic and applies
  // the saved layouts. A runtime failure while reading shows the configuration box and leaves the
  // layouts as they are; a configuration file that the logic went on without, or settings that
  // cannot be kept (no HOME among them), are named in a box of their own; other failures
  // propagate.
  void initialise_user_logic();

  // The session file named on the command line, as an absolute path against the working folder
  // ("." and ".." resolved, "~" expanded, nothing else rewritten), or "" when there is none or it
  // cannot be decoded. The session file is the first argument that is neither an option nor the
  // value of one, or the word after "--" (LVUserLogic::session_file_position).
  std::string command_line_file() const;
  bool has_command_line_file() const;
  // Every argument after the program's own path, in order and as the process got them, less the
  // session file: an option's value keeps its bytes, and an option that is no text is refused by
  // the logic as any option it does not know.
  std::vector<std::string> logic_arguments() const;
  // The names (LVUserLogic::name_positions) among the kept process arguments after the program's
  // own path that the toolkit could not decode, and so left out of the command line it gives.
  std::vector<std::string> undecodable_arguments() const;

  // Opens file_A as the investigation. A file that cannot be opened is reported in its own box;
  // the window then shows a new session and start-up goes on.
  void load_start_file(const std::string& file_A);

  // The configuration box ("Lorvane Error", OK): start-up goes on after it.
  void show_startup_error(const std::string& text_A);
  // The fatal box ("Fatal Lorvane Error", OK): the fatal text, then the detail in brackets when
  // there is one; the main frame, once connect_contexts has been given it, is hidden first.
  // Answers false, the verdict of a start-up that ends.
  bool show_fatal_error(const std::string& detail_A);

  // Empty until connect_contexts has succeeded.
  const std::shared_ptr<LVUserLogic::UserLogicContext>& user_logic_context() const {
    return user_logic_M;
  }
  const std::shared_ptr<UserWxContext>& toolkit_context() const { return toolkit_M; }

private:
  // Steps up to the main frame, which is shown and made the top window. A layout archive that
  // cannot be read, or that lacks a layout of window_layouts, a window that one of them names for
  // the code (or holds it of another class), or a picture that one of them names (or holds it in
  // a form that cannot be read), raises the runtime flavour naming the archive and all it lacks.
  MainWindowWx* make_main_window();
  // When LORVANE_DIR chose the program folder, a paragraph that names the folder and says so: a
  // wrong folder shows as missing files, as a damaged installation does. Else "".
  std::string program_folder_note() const;
  // The configuration box: the configuration text, then the failure's message message_A.
  void show_configuration_error(const std::string& message_A);
  // The fatal box with text_A, the main frame hidden first.
  void show_fatal_box(const std::string& text_A);

  // The arguments after the program's own path, as the process got them.
  std::vector<std::string> arguments() const;

  wxApp* app_M;
  // The main frame, from the moment the contexts are built around it; the toolkit destroys it.
  wxWeakRef<wxWindow> frame_M;
  // Declared in this order so that the toolkit context, whose controls refer to the models, goes
  // before the user-logic context.
  std::shared_ptr<LVUserLogic::UserLogicContext> user_logic_M;
  std::shared_ptr<UserWxContext> toolkit_M;
  std::optional<ProgramFolders> program_folders_M;
  // LORVANE_DIR named the program folder.
  bool folder_chosen_M = false;
};

} // namespace LVUserWx
