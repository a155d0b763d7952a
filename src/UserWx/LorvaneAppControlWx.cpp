#include "src/UserWx/LorvaneAppControlWx.h"

#include "kiv/program_directory.h"
#include "kiv/read_file.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/General/SettingsLocations.h"
#include "src/Session/SessionFile.h"
#include "src/UserLogic/CommandLine.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/BoundedFileHandlerWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "src/UserWx/UserWxContext.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <boost/algorithm/string/join.hpp>

#include <expat.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/sysopt.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace LVUserWx {

void add_toolkit_handlers() {
  static bool added = false;
  if (added)
    return;
  added = true;
  // The windows made later stand with the window manager's decorations, whatever window was closed.
  pass_on_decorations_of_shown_windows_only();
  // A click on a control under a tooltip is the control's.
  let_pointer_through_tooltips();
  // A modal window opens without a tooltip over it.
  hide_tooltips_as_modal_windows_open();
  // The cell widget's handler goes first, so that the layouts' cells are made by it.
  wxXmlResource::Get()->AddHandler(new BlockWxXmlHandler);
  wxXmlResource::Get()->InitAllHandlers();
  // The virtual file system would read the desktop's whole MIME database at the first file it
  // opens, a good part of the start, only to learn that the layouts' pictures are PNG and the
  // pages HTML; its own short table knows every kind of file the program opens in it.
  wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
  wxFileSystem::AddHandler(new wxZipFSHandler);
  // Asked before the toolkit's own handler of local files, which the toolkit made first.
  wxFileSystem::AddHandler(new BoundedFileHandlerWx);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
    wxImage::AddHandler(new wxXPMHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
    wxImage::AddHandler(new wxJPEGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
    wxImage::AddHandler(new wxGIFHandler);
}

void leave_out_gl_probe() {
  ::setenv("GDK_GL", "disable", 0);
}

namespace {

std::vector<std::string>& process_arguments() {
  static std::vector<std::string> words;
  return words;
}

} // namespace

void keep_process_arguments(std::vector<std::string> words_A) {
  process_arguments() = std::move(words_A);
}

const std::vector<std::string>& kept_process_arguments() {
  return process_arguments();
}

namespace {

constexpr const char* lorvane_app_control_wx_unit = "src/UserWx/LorvaneAppControlWx";

constexpr int main_window_id = 10000;

// The environment variable that names the program folder, when it is set.
constexpr const char* folder_variable = "LORVANE_DIR";

// The toolkit decodes the command line with the locale's encoding; encoding back the same way
// gives the bytes the user passed, which is what the file system knows the file by, even where
// they are not UTF-8.
std::string local_bytes(const wxString& text_A) {
  const wxCharBuffer bytes = text_A.mb_str(wxConvLocal);
  return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// path_A made absolute against the working folder, with "." and ".." resolved and a leading "~"
// standing for the home folder. Nothing else in the name is rewritten: a "$" is a letter of a file
// name like any other. The bytes stay as they are, whatever the locale: the file system knows
// folders by their bytes, and a folder's name need not be text.
std::string absolute_path(std::string path_A) {
  if (path_A == "~" || path_A.starts_with("~/"))
    if (const char* home = std::getenv("HOME"); home && *home)
      path_A.replace(0, 1, home);
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path_A, error);
  if (error)
    absolute = path_A;
  return absolute.lexically_normal().string();
}

// The text of the exception being handled, for the fatal box: the program's own message, a
// standard exception's what() in the shown form, or nothing for anything else. A library words
// its what() with what it was given as it came, such as an option of the command line that it
// does not know, which could turn the box's text around or break its lines; the program's own
// messages show what came from outside in that form already.
std::string current_failure_detail() {
  try {
    throw;
  } catch (const LVException::BaseException& error) {
    return error.message();
  } catch (const std::exception& error) {
    return kiv::shown_text(error.what());
  } catch (...) {
    return {};
  }
}

std::string current_folder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

// Adds to pictures_A the files that the layout below node_A names as its pictures, by their
// names within the archive; a picture of the toolkit's own (a stock id) is none.
void add_pictures(const wxXmlNode& node_A, std::set<std::string>& pictures_A) {
  for (const wxXmlNode* child = node_A.GetChildren(); child; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE)
      continue;
    const wxString name = child->GetName();
    if ((name == "bitmap" || name == "bitmap2" || name == "icon") &&
        !child->HasAttribute("stock_id")) {
      if (const wxString file = child->GetNodeContent().Strip(wxString::both); !file.empty())
        pictures_A.insert(file.utf8_string());
    } else {
      add_pictures(*child, pictures_A);
    }
  }
}

// The windows that the layout below node_A makes, added to windows_A by their names: the class
// that each is made of as the layout names it (its subclass, when it names one) and what the
// toolkit knows of that class. Menu items, tools and sizers make no window and are left out: a
// menu item and a button may share a name, as they share a command.
using LayoutWindows = std::multimap<wxString, std::pair<wxString, const wxClassInfo*>>;
void add_windows_of_layout(const wxXmlNode& node_A, LayoutWindows& windows_A) {
  for (const wxXmlNode* child = node_A.GetChildren(); child; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE)
      continue;
    if (child->GetName() == "object" && child->HasAttribute("name")) {
      wxString made = child->GetAttribute("subclass");
      if (made.empty())
        made = child->GetAttribute("class");
      const wxClassInfo* kind = wxClassInfo::FindClass(made);
      if (kind && kind->IsKindOf(wxCLASSINFO(wxWindow)))
        windows_A.emplace(child->GetAttribute("name"), std::make_pair(made, kind));
    }
    add_windows_of_layout(*child, windows_A);
  }
}

// What the window of layout_A, whose description is node_A, finds by name and the layout does not
// make as it should: "no window "ID_SPELLING_TEXT" in the layout of the Edit Cell dialog", or "a
// window "ID_ROLE_RADIOS" in the layout of the Edit Cell dialog that is a wxPanel, not a
// wxRadioBox". Without them the window would drop what the user does with the part without a
// word.
void add_missing_windows(const wxXmlNode& node_A, const WindowLayout& layout_A,
                         std::vector<std::string>& missing_A) {
  LayoutWindows windows;
  add_windows_of_layout(node_A, windows);
  for (const NamedWindow& named : layout_A.named_windows) {
    const std::string window =
        std::string("window \"") + named.name + "\" in the layout of " + layout_A.window;
    const auto [first, end] = windows.equal_range(named.name);
    if (first == end) {
      missing_A.push_back("no " + window);
      continue;
    }
    const wxClassInfo* wanted = wxClassInfo::FindClass(named.kind);
    if (std::none_of(first, end, [wanted](const auto& made_A) {
          return wanted && made_A.second.second->IsKindOf(wanted);
        }))
      missing_A.push_back("a " + window + " that is a " +
                          kiv::shown_text(first->second.first.utf8_string()) + ", not a " +
                          named.kind);
  }
}

// What the windows would load from the archive archive_A, loaded into resources_A, and cannot
// find or use there: the layouts of window_layouts, the windows that each names for its code
// (add_missing_windows) and the pictures that they name, each decoded as the toolkit will decode
// it, as "no layout of the Ideas Probe", "no picture "images/post-16.png"" or "a damaged picture
// "images/post-16.png""; empty when all are there. A picture that cannot be read would show the
// toolkit's own box, which names no archive, and leave its button blank.
std::vector<std::string> missing_from_archive(const wxXmlResource& resources_A,
                                              const std::filesystem::path& archive_A) {
  std::vector<std::string> missing;
  std::set<std::string> pictures;
  for (const WindowLayout& layout : window_layouts) {
    if (const wxXmlNode* node = resources_A.GetResourceNode(layout.name)) {
      add_missing_windows(*node, layout, missing);
      add_pictures(*node, pictures);
    } else {
      missing.push_back(std::string("no layout of ") + layout.window);
    }
  }
  // A layout names its pictures relative to the archive, where every layout lies at the top.
  wxFileSystem files;
  const wxString archive = file_url(archive_A) + "#zip:";
  for (const std::string& picture : pictures) {
    const std::unique_ptr<wxFSFile> file(
        files.OpenFile(archive + wxString::FromUTF8(picture), wxFS_READ | wxFS_SEEKABLE));
    const std::string named = "picture \"" + kiv::shown_text(picture) + "\"";
    if (!file || !file->GetStream())
      missing.push_back("no " + named);
    else if (!wxImage(*file->GetStream()).IsOk())
      missing.push_back("a damaged " + named);
  }
  return missing;
}

// Whether the first element of a layout description is the toolkit's root, <resource>.
void XMLCALL note_root(void* root_is_resource_A, const XML_Char* name_A,
                       const XML_Char**) noexcept {
  auto& root_is_resource = *static_cast<std::optional<bool>*>(root_is_resource_A);
  if (!root_is_resource)
    root_is_resource = std::strcmp(name_A, "resource") == 0;
}

// What keeps the toolkit from taking the layout description that in_A reads, named_A ("layout
// description "edit_cell.xrc""): "a damaged layout description "edit_cell.xrc" (mismatched tag at
// line 12)" or "a layout description "edit_cell.xrc" whose root element is not <resource>"; ""
// when nothing does.
std::string description_fault(wxInputStream& in_A, const std::string& named_A) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate(nullptr), &XML_ParserFree);
  if (!parser)
    return {};
  std::optional<bool> root_is_resource;
  XML_SetUserData(parser.get(), &root_is_resource);
  XML_SetStartElementHandler(parser.get(), &note_root);
  std::array<char, 64 * 1024> chunk;
  for (bool final = false; !final;) {
    in_A.Read(chunk.data(), chunk.size());
    const std::size_t length = in_A.LastRead();
    if (in_A.GetLastError() == wxSTREAM_READ_ERROR)
      return "a damaged " + named_A;
    final = length == 0;
    if (XML_Parse(parser.get(), chunk.data(), static_cast<int>(length),
                  final ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
      return "a damaged " + named_A + " (" + XML_ErrorString(XML_GetErrorCode(parser.get())) +
             " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
  }
  return root_is_resource.value_or(false)
             ? ""
             : "a " + named_A + " whose root element is not <resource>";
}

// The layout descriptions ("*.xrc") of archive_A that the toolkit cannot take, each with what is
// wrong with it (description_fault). The toolkit answers only that one of them could not be taken.
std::vector<std::string> malformed_descriptions(const std::filesystem::path& archive_A) {
  std::vector<std::string> malformed;
  wxFileSystem files;
  const wxString inside = file_url(archive_A) + "#zip:";
  for (wxString found = files.FindFirst(inside + "*.xrc", wxFILE); !found.empty();
       found = files.FindNext()) {
    const std::string named =
        "layout description \"" + kiv::shown_text(found.Mid(inside.length()).utf8_string()) + "\"";
    const std::unique_ptr<wxFSFile> file(files.OpenFile(found, wxFS_READ));
    const std::string fault = file && file->GetStream()
                                  ? description_fault(*file->GetStream(), named)
                                  : "a damaged " + named;
    if (!fault.empty())
      malformed.push_back(fault);
  }
  return malformed;
}

// Loads the windows' layouts from archive_A into resources_A. An archive that cannot be read, that
// holds a layout description that the toolkit cannot take (malformed_descriptions), or that lacks
// a layout or a picture that a window would load (missing_from_archive), raises the
// runtime flavour naming the file and the reason: a window started without them would show
// a box of the toolkit's that names no file, or fail without a word.
void load_layout_archive(wxXmlResource& resources_A, const std::filesystem::path& archive_A) {
  std::string reason;
  try {
    kiv::read_bounded_file(archive_A, largest_shown_file(archive_A));
    // The toolkit's own words for a damaged archive would show as boxes of their own, and say
    // less than this one.
    const wxLogNull quiet;
    std::vector<std::string> missing;
    if (resources_A.Load(file_url(archive_A)))
      missing = missing_from_archive(resources_A, archive_A);
    else if (missing = malformed_descriptions(archive_A); missing.empty())
      missing = {"no layouts"};
    for (std::size_t at = 0; at < missing.size(); ++at)
      reason += (at == 0 ? "it holds " : at + 1 < missing.size() ? ", " : " and ") + missing[at];
  } catch (const kiv::file_error& error) {
    reason = error.reason();
  }
  if (!reason.empty())
    throw LVException::RuntimeError(
        "Lorvane could not find the layouts and pictures of its windows: the file \"" +
        kiv::shown_text(archive_A.string()) + "\" can't be used: " + reason +
        ".\n\nRe-installing Lorvane should help.");
}

} // namespace

const char* const LorvaneAppControlWx::configuration_text =
    "Startup configuration failed.\n\n"
    "Did you start Lorvane in an unusual way?\n\n"
    "If this keeps happening, try manually removing configuration files;\n"
    "or re-install Lorvane.";

const char* const LorvaneAppControlWx::fatal_text =
    "Startup failed.\n\n"
    "Did you start Lorvane in an unusual way?\n\n"
    "If this keeps happening, try re-installing Lorvane;\n"
    "or manually remove configuration files.";

const char* const LorvaneAppControlWx::command_line_text =
    "Startup failed: Lorvane does not take this command line.";

const char* const LorvaneAppControlWx::unreadable_configuration_text = "Startup failed: ";

const char* const LorvaneAppControlWx::unreadable_configuration_advice =
    "Please start Lorvane again with a file that it can read, or without one to use your own "
    "settings.";

const char* const LorvaneAppControlWx::data_text = "Startup failed.";

const char* const LorvaneAppControlWx::command_line_advice =
    "Please start Lorvane again with a command line of this form, where FILE names your "
    "configuration file and SESSION FILE the investigation to open (each may be left out):\n\n";

LorvaneAppControlWx::LorvaneAppControlWx(wxApp* app_A) : app_M(app_A) {}

LorvaneAppControlWx::~LorvaneAppControlWx() = default;

bool LorvaneAppControlWx::start_up() {
  MainWindowWx* frame = nullptr;
  try {
    frame = make_main_window();
  } catch (...) {
    return show_fatal_error(current_failure_detail() + program_folder_note());
  }
  if (!connect_contexts(frame))
    return false;
  return start_session();
}

MainWindowWx* LorvaneAppControlWx::make_main_window() {
  LV_REQUIRE_NOT_NULL(lorvane_app_control_wx_unit, app_M);
  add_toolkit_handlers();
  // Without the layouts there are no windows to work in, and a window made without one of its
  // pictures would show the toolkit's own box, which names no file: all are checked at once.
  load_layout_archive(*wxXmlResource::Get(), layout_archive(program_folders()));

  // The frame's layout gives its id, title, size and style; these stand in until it is loaded.
  auto* frame =
      new MainWindowWx(nullptr, main_window_id, "Lorvane", wxDefaultPosition, wxSize(800, 720),
                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                           wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRAISED_BORDER);
  frame->Show(true);
  app_M->SetTopWindow(frame);
  return frame;
}

const ProgramFolders& LorvaneAppControlWx::program_folders() {
  if (!program_folders_M) {
    const std::string folder = locate_program_directory();
    program_folders_M = ::program_folders(folder);
    folder_chosen_M = !folder.empty() && kiv::chosen_program_directory(folder_variable);
  }
  return *program_folders_M;
}

std::string LorvaneAppControlWx::program_folder_note() const {
  if (!folder_chosen_M || !program_folders_M)
    return {};
  return "\n\nThe program folder \"" + kiv::shown_text(program_folders_M->program.string()) +
         "\" was chosen by " + folder_variable + ".";
}

std::string LorvaneAppControlWx::locate_program_directory() const {
  // The program's own path as the process got it: the toolkit leaves it out where it is no text
  // in the locale.
  const std::vector<std::string>& kept = kept_process_arguments();
  std::string program;
  if (!kept.empty())
    program = kept.front();
  else if (app_M && app_M->argc > 0)
    program = local_bytes(app_M->argv[0]);
  else
    return {};
  return absolute_path(kiv::find_program_directory(program, current_folder(), folder_variable));
}

bool LorvaneAppControlWx::connect_contexts(MainWindowWx* frame_A) {
  frame_M = frame_A;
  try {
    user_logic_M = LVUserLogic::create_user_logic_context(program_folders());
    toolkit_M = std::make_shared<UserWxContext>(user_logic_M, frame_A);
    return true;
  } catch (const LVException::RuntimeError& error) {
    toolkit_M.reset();
    user_logic_M.reset();
    show_fatal_box(std::string(data_text) + "\n\n" + error.message() + program_folder_note());
    return false;
  } catch (...) {
    toolkit_M.reset();
    user_logic_M.reset();
    return show_fatal_error(current_failure_detail() + program_folder_note());
  }
}

bool LorvaneAppControlWx::start_session() {
  try {
    LV_REQUIRE_NOT_NULL(lorvane_app_control_wx_unit, user_logic_M);
    initialise_user_logic();
    const std::shared_ptr<LVUserLogic::MainWindow> main_window = user_logic_M->main_window();
    main_window->start();
    if (const std::vector<std::string> unreadable = undecodable_arguments(); !unreadable.empty()) {
      std::string text;
      for (const std::string& name : unreadable)
        text.append(not_text_refusal(name)).append("\n\n");
      show_startup_error(text + "Lorvane starts with a new investigation.");
      main_window->update_views();
    } else if (const std::string file = command_line_file(); !file.empty()) {
      load_start_file(file);
    } else {
      main_window->update_views();
    }
    return true;
  } catch (const LVException::RuntimeError& error) {
    show_configuration_error(error.message());
    return true;
  } catch (const LVUserLogic::UnreadableConfigurationFile& error) {
    show_fatal_box(std::string(unreadable_configuration_text) + error.what() + "\n\n" +
                   unreadable_configuration_advice);
    return false;
  } catch (const LVUserLogic::BadCommandLine& error) {
    // Nothing is wrong with the installation: the user starts the program again, as it says.
    show_fatal_box(std::string(command_line_text) + "\n\n[" + error.what() + "]\n\n" +
                   command_line_advice + LVUserLogic::command_line_usage);
    return false;
  } catch (...) {
    return show_fatal_error(current_failure_detail());
  }
}

void LorvaneAppControlWx::initialise_user_logic() {
  LV_REQUIRE_NOT_NULL(lorvane_app_control_wx_unit, user_logic_M);
  try {
    std::string settings_folder;
    try {
      settings_folder = user_settings_folder();
    } catch (const LVException::RuntimeError&) {
      // No home, no settings folder: the logic says that the settings will not be kept, and the
      // program goes on.
    }
    user_logic_M->initialise(logic_arguments(), settings_folder);
  } catch (const LVException::RuntimeError& error) {
    show_configuration_error(error.message());
    return;
  }
  // The message log is not on the screen yet: a configuration file that start-up went on without
  // would otherwise go unnoticed until the user's settings were found missing.
  if (const std::vector<std::string>& failures = user_logic_M->configuration_failures();
      !failures.empty())
    show_startup_error(boost::algorithm::join(failures, "\n\n"));
  user_logic_M->start();
}

std::vector<std::string> LorvaneAppControlWx::arguments() const {
  std::vector<std::string> result;
  // The toolkit leaves out a word it cannot decode, the program's own path among them, and the
  // words after it then move up a place: the words are taken as the process got them, so that an
  // option's value stays its value and an option that is no text is still an option.
  if (const std::vector<std::string>& kept = kept_process_arguments(); !kept.empty())
    return {kept.begin() + 1, kept.end()};
  if (!app_M)
    return result;
  for (int at = 1; at < app_M->argc; ++at)
    result.push_back(local_bytes(app_M->argv[at]));
  return result;
}

std::vector<std::string> LorvaneAppControlWx::undecodable_arguments() const {
  std::vector<std::string> result;
  const std::vector<std::string> given = arguments();
  for (const std::size_t at : LVUserLogic::name_positions(given))
    if (!is_local_text(given[at]))
      result.push_back(given[at]);
  return result;
}

std::string LorvaneAppControlWx::command_line_file() const {
  const std::vector<std::string> given = arguments();
  const std::size_t at = LVUserLogic::session_file_position(given);
  if (at == std::string::npos || given[at].empty() || !is_local_text(given[at]))
    return {};
  return absolute_path(given[at]);
}

bool LorvaneAppControlWx::has_command_line_file() const {
  return !command_line_file().empty();
}

std::vector<std::string> LorvaneAppControlWx::logic_arguments() const {
  std::vector<std::string> given = arguments();
  const std::size_t at = LVUserLogic::session_file_position(given);
  if (at != std::string::npos)
    given.erase(given.begin() + static_cast<std::ptrdiff_t>(at));
  return given;
}

void LorvaneAppControlWx::load_start_file(const std::string& file_A) {
  LV_REQUIRE_NOT_NULL(lorvane_app_control_wx_unit, user_logic_M);
  const std::shared_ptr<LVUserLogic::MainWindow> main_window = user_logic_M->main_window();
  try {
    main_window->load_session(file_A);
    return;
  } catch (const LVSession::damaged_file_error& error) {
    // A torn file opened from a file manager offers the newest copy of its old text, as File >
    // Open does; no work is on screen yet to be asked about.
    const std::optional<std::filesystem::path> copy =
        toolkit_M->main_window_control()->report_damaged_file(error);
    if (copy)
      return load_start_file(copy->string());
  } catch (const LVException::BaseException& error) {
    show_startup_error(error.message());
  } catch (const std::exception& error) {
    show_startup_error(error.what());
  }
  // A failed load leaves the new session in place, but nothing has shown it yet.
  main_window->update_views();
}

void LorvaneAppControlWx::show_startup_error(const std::string& text_A) {
  UserMessageWx box;
  box.set_error().set_caption("Lorvane Error").set_text(text_A).add_ok_button().default_ok();
  box.show();
}

void LorvaneAppControlWx::show_configuration_error(const std::string& message_A) {
  show_startup_error(std::string(configuration_text) + "\n\n" + message_A);
}

bool LorvaneAppControlWx::show_fatal_error(const std::string& detail_A) {
  std::string text = fatal_text;
  if (!detail_A.empty())
    text += "\n\n[" + detail_A + "]";
  show_fatal_box(text);
  return false;
}

void LorvaneAppControlWx::show_fatal_box(const std::string& text_A) {
  // A frame whose start failed was never laid out, and its event loop never ran: behind the box it
  // shows the pieces of its panes where they were made, and the box waits over a window that the
  // window manager may still be placing. The program ends after the box, so the box stands alone,
  // as it does when start-up fails before the frame is made.
  if (frame_M)
    frame_M->Hide();
  UserMessageWx box;
  box.set_error().set_caption("Fatal Lorvane Error").set_text(text_A).add_ok_button().default_ok();
  box.show();
}

} // namespace LVUserWx
