// The program's windows come from the layout archive that the build stages beside the program.
// These tests load every description from that archive, the way start-up does, and check the
// names, kinds and structure that the program's code relies on.
#include "src/UserWx/WindowLayoutsWx.h"
#include "tests/userwx/layout_stand_ins.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace lvtest_file::layout_archive_test {

namespace {

const char* const archive_path = lvtest::layout_archive_path();

// Keeps what is logged at warning level or worse while it is the active log target, so that a
// failed load shows in the test and never as a box waiting for a click.
class LogRecorder : public wxLog {
public:
  // The lines vector is declared before previous_M, so it already exists when this object becomes
  // the active target and its first message can be stored. SetActiveTarget returns the target it
  // replaces, which is kept for the destructor.
  LogRecorder() : previous_M(wxLog::SetActiveTarget(this)) {}
  // The old target goes back in the destructor body, before the members are destroyed, so no
  // message can reach a lines vector that is already gone.
  ~LogRecorder() override { wxLog::SetActiveTarget(previous_M); }
  // A copy would hold the same previous target and restore it a second time when destroyed, so
  // copying is ruled out.
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<std::string> lines;

protected:
  void DoLogTextAtLevel(wxLogLevel level_A, const wxString& text_A) override {
    // Log levels count upwards from the most severe: wxLOG_Error is 1, wxLOG_Warning 2 and
    // wxLOG_Message 3. An error therefore passes this test, while a plain message is dropped.
    if (level_A <= wxLOG_Warning)
      lines.push_back(text_A.utf8_string());
  }

private:
  wxLog* previous_M;
};

using lvtest::class_named;

// Each test gets a fresh fixture with its own log, its own loaded resources and its own list of
// windows. A test body loads windows through the load functions and inspects them, and TearDown
// destroys them and then fails the test if anything was logged on the way.
class LayoutArchive : public testing::Test {
protected:
  // Handlers and class registrations are global to the process, so they are set up once for the
  // suite and not for each test.
  static void SetUpTestSuite() {
    lvtest::add_archive_handlers();
    lvtest::ensure_page_class();
  }

  void SetUp() override {
    // A resource object per test keeps one test's loaded descriptions out of the next. It owns the
    // handlers added to it and deletes them with itself.
    resources = std::make_unique<wxXmlResource>();
    resources->InitAllHandlers();
    resources->AddHandler(lvtest::make_cell_handler());
    // As start-up does: the archive's file URL, from which the toolkit takes every "*.xrc".
    ASSERT_TRUE(wxFileName::FileExists(archive_path)) << archive_path;
    ASSERT_TRUE(resources->Load(wxFileSystem::FileNameToURL(wxFileName(archive_path))));
  }

  // Order matters here: the windows go first, then the idle pass, then the check of the log, so
  // that a warning raised while a window is torn down still counts against the test.
  void TearDown() override {
    for (wxWindow* window : made)
      window->Destroy();
    // Destroy on a frame or dialog only queues it for deletion. The idle pass is what deletes it,
    // since these tests run no event loop of their own between cases.
    wxTheApp->ProcessIdle();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }

  // Each load makes its window as the program does: an empty instance filled by the loader.
  template <typename Window>
  Window* keep(Window* window_A, bool loaded_A) {
    // A window whose load failed is deleted at once and not recorded, so TearDown never meets a
    // half-made one. The caller sees null and asserts on it.
    if (!loaded_A) {
      delete window_A;
      return nullptr;
    }
    // Only top-level windows are recorded, because destroying one takes its children with it.
    made.push_back(window_A);
    return window_A;
  }
  wxFrame* load_frame(const char* name_A) {
    auto* frame = new wxFrame;
    return keep(frame, resources->LoadFrame(frame, nullptr, name_A));
  }
  wxDialog* load_dialog(const char* name_A) {
    auto* dialog = new wxDialog;
    return keep(dialog, resources->LoadDialog(dialog, nullptr, name_A));
  }
  // A panel can't stand alone, so it gets an empty frame as its parent. The frame is recorded for
  // TearDown and the panel is not, as destroying the frame deletes the panel too and a second
  // Destroy would hit a dead window.
  wxPanel* load_panel(const char* name_A) {
    auto* parent = keep(new wxFrame(nullptr, wxID_ANY, "parent"), true);
    auto* panel = new wxPanel;
    if (!resources->LoadPanel(panel, parent, name_A)) {
      delete panel;
      return nullptr;
    }
    return panel;
  }
  // The loader is chosen by name, and every name without a branch of its own is loaded as a
  // dialog: "ID_HELP_DIALOG" falls through to load_dialog. A new frame or panel in descriptions()
  // therefore needs a branch here as well.
  wxWindow* load(const std::string& name_A) {
    if (name_A == "ID_MAIN_WINDOW")
      return load_frame(name_A.c_str());
    if (name_A == "ID_EDIT_BLOCK_OVERLAY")
      return load_panel(name_A.c_str());
    return load_dialog(name_A.c_str());
  }

  // XRCID turns the name into its numeric id, and FindWindow searches the whole tree below top_A
  // for it. The result is null when no window has the id, and just one of them when several do.
  static wxWindow* child(wxWindow* top_A, const char* name_A) {
    return top_A->FindWindow(XRCID(name_A));
  }

  // Being the first member, the recorder is constructed before the resources and destroyed after
  // them, so messages from either end of their life reach it and not a message box.
  LogRecorder log;
  std::unique_ptr<wxXmlResource> resources;
  // Plain pointers, because the toolkit deletes windows itself; TearDown only asks it to.
  std::vector<wxWindow*> made;
};

// The kind is looked up by class_named and tested with IsKindOf, so naming a base class is enough.
// "wxBookCtrlBase" accepts any book control, and "wxWindow" accepts a window of whatever class.
struct Named {
  const char* name;
  const char* kind;
};

// The name is both the resource to load and the key by which load() picks the loader.
struct Description {
  const char* name;
  std::vector<Named> children;
};

// Every window that the program finds by name, with the class its code expects.
const std::vector<Description>& descriptions() {
  static const std::vector<Description> table{
      {"ID_MAIN_WINDOW",
       {{"ID_MAIN_TOOLBAR", "wxToolBar"},
        {"ID_CELL_TOOLBAR", "wxToolBar"},
        {"ID_LAYOUT_TOOLBAR", "wxToolBar"},
        {"ID_PROBE_TOOLBAR", "wxToolBar"},
        {"ID_POST_TOOLBAR", "wxToolBar"},
        {"ID_SPECIMEN_PAGE", "wxPanel"},
        {"ID_ANCHOR_WORD", "BlockWx"},
        {"ID_GALLERY_BOOK", "wxPanel"},
        {"ID_GALLERY_HOLDER", "wxScrolledWindow"},
        {"ID_GALLERY_RADIOS", "wxRadioBox"},
        {"ID_REFERENCE_HOLDER", "wxPanel"},
        {"ID_REFERENCE_BLOCK", "BlockWx"},
        {"ID_REFERENCE_TREE", "wxTreeCtrl"},
        {"ID_WORD_SUM_PAGE", "wxPanel"},
        {"ID_WARNING_BUTTON", "wxButton"},
        {"ID_WORD_SUM_HOLDER", "wxPanel"},
        {"ID_CHECK_WORD_SUM", "wxButton"},
        {"ID_POST_WORD_SUM", "wxButton"},
        {"ID_DETAIL_PAGE", "wxPanel"},
        {"ID_DETAIL_HTML", "wxHtmlWindow"},
        {"ID_WORD_LIST_PAGE", "wxPanel"},
        {"ID_WORD_TABLE_HTML", "wxHtmlWindow"},
        {"ID_WORD_SUM_FAMILY_PAGE", "wxPanel"},
        {"ID_WORD_FAMILY_LIST", "wxSimpleHtmlListBox"},
        {"ID_NEW_WORD_SUM", "wxButton"},
        {"ID_COPY_WORD_SUM", "wxButton"},
        {"ID_REPLACE_FAMILY_MEMBER", "wxButton"},
        {"ID_REMOVE_FAMILY_MEMBER", "wxButton"},
        {"ID_REMOVE_FAMILY_ALL", "wxButton"},
        {"ID_WORD_MATRIX_PAGE", "wxPanel"},
        {"ID_WORD_MATRIX_SCROLLER", "wxWindow"},
        {"ID_WORD_MATRIX_HOLDER", "wxPanel"},
        {"ID_AUTOMATE_MATRIX", "wxCheckBox"},
        {"ID_ADD_TO_MATRIX", "wxButton"},
        {"ID_UPDATE_MATRIX", "wxButton"},
        {"ID_SIMPLIFY_MATRIX", "wxButton"},
        {"ID_EXPAND_MATRIX", "wxButton"},
        {"ID_CLEAR_MATRIX", "wxButton"},
        {"ID_NOTES_PAGE", "wxPanel"},
        {"ID_NOTES_TEXT", "wxTextCtrl"},
        {"ID_FINDINGS_LOG_PAGE", "FindingsLogWx"},
        {"ID_FINDINGS_LOG_HTML", "LongPageHtmlWx"},
        {"ID_LOG_TITLE_CHECK", "wxCheckBox"},
        {"ID_LOG_MATRIX_CHECK", "wxCheckBox"},
        {"ID_LOG_SPECIMEN_CHECK", "wxCheckBox"},
        {"ID_PIVOT_CHECK", "wxCheckBox"},
        {"ID_LOG_WORD_TABLE_CHECK", "wxCheckBox"},
        {"ID_LOG_FAMILY_SUMS_CHECK", "wxCheckBox"},
        {"ID_LOG_ELEMENTS_CHECK", "wxCheckBox"},
        {"ID_REMEMBER_LOG_BUTTON", "wxButton"},
        {"ID_SIGN_ON_ITEM", "wxButton"},
        {"ID_EDIT_SPECIMEN_ITEM", "wxButton"},
        {"ID_EXPORT_FINDINGS_ITEM", "wxButton"},
        {"wxID_PREVIEW", "wxButton"},
        {"wxID_PRINT", "wxButton"},
        {"ID_MESSAGE_PAGE", "wxPanel"},
        {"ID_MESSAGE_HTML", "wxHtmlWindow"},
        {"ID_WELCOME_PAGE", "wxPanel"},
        {"ID_WELCOME_HTML", "wxHtmlWindow"},
        {"ID_GUIDE_BAR_PAGE", "wxPanel"},
        {"ID_GUIDE_BAR_HTML", "wxHtmlWindow"},
        {"ID_SPECIMEN_HINTS", "wxButton"},
        {"ID_REFERENCE_HINTS", "wxButton"},
        {"ID_WORD_SUM_HINTS", "wxButton"},
        {"ID_WORD_SUM_FAMILY_HINTS", "wxButton"},
        {"ID_WORD_MATRIX_HINTS", "wxButton"},
        {"ID_FINDINGS_LOG_HINTS", "wxButton"}}},
      {"ID_EDIT_BLOCK_DIALOG",
       {{"ID_SPELLING_PANEL", "wxPanel"},
        {"ID_SPELLING_TEXT", "wxTextCtrl"},
        {"ID_PROPERTY_BOOK", "wxBookCtrlBase"},
        {"ID_ROLE_PAGE", "wxPanel"},
        {"ID_COMPLEXITY_PAGE", "wxPanel"},
        {"ID_SILENT_E_PAGE", "wxPanel"},
        {"ID_SHARING_PAGE", "wxPanel"},
        {"ID_ROLE_RADIOS", "wxRadioBox"},
        {"ID_EXPAND_BUTTON", "wxCheckBox"},
        {"ID_SHARE_EDITS_CHECK", "wxCheckBox"},
        {"wxID_OK", "wxButton"},
        {"wxID_CANCEL", "wxButton"},
        {"wxID_HELP", "wxButton"}}},
      {"ID_EDIT_BLOCK_OVERLAY",
       {{"ID_ROLE_BOX", "wxComboBox"},
        {"ID_SPELLING_TEXT", "wxTextCtrl"},
        {"wxID_OK", "wxButton"},
        {"wxID_CANCEL", "wxButton"}}},
      {"ID_HELP_DIALOG",
       {{"ID_HTMLWINDOW2", "wxHtmlWindow"},
        {"wxID_BACKWARD", "wxButton"},
        {"wxID_FORWARD", "wxButton"},
        {"wxID_CLOSE", "wxButton"}}},
      {"ID_TEXT_DIALOG", {{"ID_TEXTCTRL", "wxTextCtrl"}}},
      {"ID_PROBE_DIALOG",
       {{"ID_PROBE_PAGE_HTML", "wxHtmlWindow"},
        {"ID_PROBE_PAGE_INDEX_LIST", "wxSimpleHtmlListBox"},
        {"ID_PROBE_PAGE_PATH_LIST", "wxSimpleHtmlListBox"},
        {"ID_CLEAR_HISTORY", "wxButton"},
        {"ID_SHOW_ALL_CHECK", "wxCheckBox"},
        {"wxID_BACKWARD", "wxButton"},
        {"wxID_FORWARD", "wxButton"},
        {"wxID_HELP", "wxButton"},
        {"wxID_CANCEL", "wxButton"}}},
  };
  return table;
}

// Walks all descendants of the window, though not the window itself, and counts each name that
// starts with "ID_" or "wxID_". Default names such as "panel" are skipped because many windows may
// share them. Counts add up over the whole tree, so two windows with one name in different
// branches still give 2.
void collect_names(wxWindow* window_A, std::map<std::string, int>& names_A) {
  for (wxWindow* child : window_A->GetChildren()) {
    const std::string name = child->GetName().utf8_string();
    if (name.rfind("ID_", 0) == 0 || name.rfind("wxID_", 0) == 0)
      ++names_A[name];
    collect_names(child, names_A);
  }
}

TEST_F(LayoutArchive, EveryDescriptionHoldsItsNamedWindowsOfTheirKinds) {
  for (const auto& description : descriptions()) {
    SCOPED_TRACE(description.name);
    wxWindow* top = load(description.name);
    // A fatal assertion inside these loops ends the whole test, so descriptions after the first
    // one that fails to load are not examined in that run.
    ASSERT_NE(top, nullptr);
    for (const auto& named : description.children) {
      SCOPED_TRACE(named.name);
      wxWindow* window = child(top, named.name);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(window->IsKindOf(class_named(named.kind)))
          << "is a " << window->GetClassInfo()->GetClassName();
    }
    // A name given twice would leave the second window unreachable by name.
    std::map<std::string, int> names;
    collect_names(top, names);
    for (const auto& [name, count] : names)
      EXPECT_EQ(count, 1) << name;
  }
}

TEST_F(LayoutArchive, TheFindingsPageNamesTheProgramsOwnClass) {
  const wxXmlNode* node = resources->GetResourceNode("ID_FINDINGS_LOG_PAGE");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetAttribute("class"), "wxPanel");
  EXPECT_EQ(node->GetAttribute("subclass"), "FindingsLogWx");
}

TEST_F(LayoutArchive, TheMainFrameCarriesItsTitleAndStatusFields) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  EXPECT_GE(frame->GetStatusBar()->GetFieldsCount(), 2);
  // The docking layout places every toolbar; none is the frame's own.
  EXPECT_EQ(frame->GetToolBar(), nullptr);
}

// Every page is a pane of the docking layout, which sizes it from the page's own sizer.
TEST_F(LayoutArchive, EveryPageHasASizerOfItsOwn) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  for (const char* page :
       {"ID_MESSAGE_PAGE", "ID_SPECIMEN_PAGE", "ID_GALLERY_BOOK", "ID_WORD_SUM_PAGE",
        "ID_DETAIL_PAGE", "ID_WORD_LIST_PAGE", "ID_WORD_SUM_FAMILY_PAGE", "ID_WORD_MATRIX_PAGE",
        "ID_NOTES_PAGE", "ID_FINDINGS_LOG_PAGE", "ID_WELCOME_PAGE", "ID_GUIDE_BAR_PAGE"}) {
    wxWindow* window = child(frame, page);
    ASSERT_NE(window, nullptr) << page;
    // A pane must be a direct child of the frame. A page nested in another window would still be
    // found by name, so its parent is compared explicitly.
    EXPECT_EQ(window->GetParent(), frame) << page;
    ASSERT_NE(window->GetSizer(), nullptr) << page;
    // The smallest size is worked out from the sizer's items, so a sizer that exists but holds
    // nothing reports 0 and fails the two checks below.
    const wxSize least = window->GetSizer()->GetMinSize();
    EXPECT_GT(least.x, 0) << page;
    EXPECT_GT(least.y, 0) << page;
  }
}

TEST_F(LayoutArchive, TheCellHoldersSitWhereTheirControlsLookForThem) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(
      child(frame, "ID_WORD_SUM_HOLDER")->GetParent()->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
  EXPECT_EQ(child(frame, "ID_WORD_MATRIX_HOLDER")->GetParent(),
            child(frame, "ID_WORD_MATRIX_SCROLLER"));
  // The containers fill their holder's own sizer: the word sum and the matrix run across, the
  // gallery down.
  const struct {
    const char* holder;
    int orientation;
  } holders[] = {{"ID_WORD_SUM_HOLDER", wxHORIZONTAL},
                 {"ID_WORD_MATRIX_HOLDER", wxHORIZONTAL},
                 {"ID_GALLERY_HOLDER", wxVERTICAL}};
  for (const auto& h : holders) {
    // The cast gives null both when the holder has no sizer and when its sizer is not a box sizer,
    // so the one assertion below covers both cases.
    const auto* sizer = dynamic_cast<wxBoxSizer*>(child(frame, h.holder)->GetSizer());
    ASSERT_NE(sizer, nullptr) << h.holder;
    EXPECT_EQ(sizer->GetOrientation(), h.orientation) << h.holder;
  }

  // The gallery switch shows one holder and hides the other through the page's own sizer, which
  // finds only its direct items. Choice 0 is the gallery, shown at first.
  wxWindow* book = child(frame, "ID_GALLERY_BOOK");
  wxWindow* gallery = child(frame, "ID_GALLERY_HOLDER");
  wxWindow* reference = child(frame, "ID_REFERENCE_HOLDER");
  EXPECT_NE(book->GetSizer()->GetItem(gallery, false), nullptr);
  EXPECT_NE(book->GetSizer()->GetItem(reference, false), nullptr);
  // IsShown reports the window's own flag and ignores its ancestors, so it gives the right answer
  // although the frame is never shown in the test.
  EXPECT_TRUE(gallery->IsShown());
  EXPECT_FALSE(reference->IsShown());
  auto* radios = wxDynamicCast(child(frame, "ID_GALLERY_RADIOS"), wxRadioBox);
  ASSERT_NE(radios, nullptr);
  EXPECT_EQ(radios->GetCount(), 2u);
  EXPECT_EQ(radios->GetSelection(), 0);
}

// Reads a file of the source tree as raw bytes, so line ends arrive unchanged. A file that can't
// be opened is recorded as a failure without stopping the test, and the result is then empty.
std::string source_text(const char* path_A) {
  std::ifstream in(std::filesystem::path(LV_SOURCE_DIR) / path_A, std::ios::binary);
  EXPECT_TRUE(in) << path_A << " cannot be read";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text from the first from_A on, up to the first of ends_A after it; empty when there is no
// from_A.
std::string part_of(const std::string& text_A, const std::string& from_A,
                    const std::vector<std::string>& ends_A) {
  const std::size_t from = text_A.find(from_A);
  if (from == std::string::npos)
    return {};
  // npos is the largest size_t, so std::min lets an end marker that isn't found leave the result
  // alone, and the nearest one that is found wins. In "ab|cd;e" from "b" with ends ";" and "|",
  // the finds are 5 and 2, so the part is "b". The search starts after from_A because from_A may
  // itself begin with an end marker, as "\n  - File:" does with "\n  - ".
  std::size_t to = std::string::npos;
  for (const std::string& end : ends_A)
    to = std::min(to, text_A.find(end, from + from_A.size()));
  return text_A.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The menus as resources/README.md lists them: for each menu of the bar, by its title, the part of
// the list that names its items (those of its sub-menus among them), each as `name`, with " ✓"
// after a check item and its key in brackets. What follows "There is no item for" names items that
// must not be there.
struct ReadmeMenu {
  std::string items;
  std::string absent;
};

// An unknown title leaves both parts empty. The caller reports that through its check that the
// menu's list has any items.
ReadmeMenu readme_menu(const std::string& title_A) {
  // Static, so the file is read once for the run however many menus are looked up.
  static const std::string readme = source_text("resources/README.md");
  // The section ends at the next bullet in the first column. The bullets of the single menus are
  // indented by two spaces, so "\n- " doesn't match them and they stay inside the section.
  const std::string list = part_of(readme, "- Menu items.", {"\n- "});
  // Its lines, wrapped anywhere, as one.
  const std::string menu = std::regex_replace(part_of(list, "\n  - " + title_A + ":", {"\n  - "}),
                                              std::regex("\\s+"), " ");
  // Line breaks have been folded into single spaces by now, so the phrase is found even where the
  // text wraps in its middle. With no such phrase, substr up to npos keeps the whole text as
  // items.
  const std::size_t absent = menu.find("There is no item for");
  return {menu.substr(0, absent), absent == std::string::npos ? "" : menu.substr(absent)};
}

// Each `ID_...` or `wxID_...` of text_A but the menus' own names, with whether " ✓" follows it.
std::map<std::string, bool> listed_items(const std::string& text_A) {
  // Group 1 is the name and group 2 the optional check mark. "`wxID_SAVE` (Ctrl+S)" gives
  // wxID_SAVE with false, and a name directly followed by " ✓" gives true. If a name occurs twice,
  // emplace keeps the first mark.
  static const std::regex listed("`((?:wx)?ID_\\w+)`( ✓)?");
  std::map<std::string, bool> items;
  for (std::sregex_iterator match(text_A.begin(), text_A.end(), listed), end; match != end; ++match)
    if (!(*match)[1].str().ends_with("_MENU"))
      items.emplace((*match)[1], (*match)[2].matched);
  return items;
}

// Every item of menu_A and of its sub-menus, by the name the layout gives it.
void collect_items(wxMenu* menu_A, std::map<std::string, wxMenuItem*>& items_A) {
  for (wxMenuItem* item : menu_A->GetMenuItems()) {
    if (item->IsSeparator())
      continue;
    // An entry that opens a sub-menu is replaced by the items inside it and never recorded itself.
    // This pairs with listed_items, which drops names ending in "_MENU"; recording it here would
    // make it count as unlisted.
    if (wxMenu* sub = item->GetSubMenu())
      collect_items(sub, items_A);
    else
      items_A.emplace(wxXmlResource::FindXRCIDById(item->GetId()).utf8_string(), item);
  }
}

// resources/README.md lists every item of each menu under that menu, and only those, as the
// layout has them: a check mark on each check item and the key of each item that has one.
TEST_F(LayoutArchive, TheResourcesReadmeListsEveryMenuItemAsTheLayoutHasIt) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  // With no menus the loop would check nothing and the test would pass, so an empty bar is ruled
  // out first.
  ASSERT_GT(bar->GetMenuCount(), 0u);
  for (size_t at = 0; at < bar->GetMenuCount(); ++at) {
    // The label text comes without its "&", so a title written "&File" becomes "File" and can
    // match the bullet in the list.
    const std::string title = bar->GetMenuLabelText(at).utf8_string();
    SCOPED_TRACE(title);
    const ReadmeMenu readme = readme_menu(title);
    std::map<std::string, wxMenuItem*> items;
    collect_items(bar->GetMenu(at), items);
    const std::map<std::string, bool> listed = listed_items(readme.items);
    EXPECT_FALSE(listed.empty()) << "resources/README.md lists no items of the menu";
    for (const auto& [name, item] : items) {
      const auto found = listed.find(name);
      if (found == listed.end()) {
        ADD_FAILURE() << name << " is not listed under its menu in resources/README.md";
        continue;
      }
      EXPECT_EQ(found->second, item->IsCheckable()) << name << " and its check mark";
      // A label holds its key after a tab: "Save\tCtrl+S" gives "Ctrl+S", and a label without a
      // tab gives an empty string. For wxID_SAVE the list must then contain "`wxID_SAVE`
      // (Ctrl+S)".
      const wxString key = item->GetItemLabel().AfterFirst('\t');
      if (!key.empty()) {
        EXPECT_NE(readme.items.find("`" + name + "` (" + key.utf8_string() + ")"),
                  std::string::npos)
            << name << " is listed without its key " << key;
      }
    }
    // The loop above goes from the layout to the list; this one goes back, to catch names still
    // listed after their item has left the menu.
    for (const auto& listed_item : listed)
      EXPECT_EQ(items.count(listed_item.first), 1u)
          << listed_item.first << " is listed, but the menu has no such item";
    // The search covers the whole bar, so an item named as absent from one menu may not sit in
    // another one either.
    for (const auto& absent : listed_items(readme.absent))
      EXPECT_EQ(bar->FindItem(XRCID(absent.first.c_str())), nullptr) << absent.first;
  }
}

// The same list names every layout and every window within one that the code finds by name.
TEST_F(LayoutArchive, TheResourcesReadmeNamesEveryWindowTheCodeFindsByName) {
  const std::string readme = source_text("resources/README.md");
  for (const LVUserWx::WindowLayout& layout : LVUserWx::window_layouts) {
    // The backticks are part of the text searched for, so a short name isn't taken as present
    // merely because a longer one begins with it.
    EXPECT_NE(readme.find("`" + std::string(layout.name) + "`"), std::string::npos) << layout.name;
    for (const LVUserWx::NamedWindow& named : layout.named_windows)
      EXPECT_NE(readme.find("`" + std::string(named.name) + "`"), std::string::npos)
          << named.name << " of " << layout.name;
  }
}

// The help's page of the menus describes each item, by its label without "...", under a heading
// that names its menu ("Cell | Element Type" for a sub-menu's).
void expect_described(const std::string& help_A, const std::string& path_A, wxMenu* menu_A) {
  // The section runs from the heading to the next one. "<h2" is left without its bracket so that a
  // heading with attributes ends the section too.
  const std::string section = part_of(help_A, "<h3>" + path_A + "</h3>", {"<h3>", "<h2"});
  // A section that was found holds at least its own heading, so empty can only mean that the
  // heading is missing. Returning here gives one failure in place of one for each item.
  if (section.empty()) {
    ADD_FAILURE() << "help/contents.html has no heading <h3>" << path_A << "</h3>";
    return;
  }
  for (wxMenuItem* item : menu_A->GetMenuItems()) {
    if (item->IsSeparator())
      continue;
    wxString label = item->GetItemLabelText();
    // EndsWith writes the remainder to label only when the suffix matches: "Specimen Word..."
    // becomes "Specimen Word", and "Save" stays as it is.
    label.EndsWith("...", &label);
    EXPECT_NE(section.find("<b>" + label.utf8_string() + "</b>"), std::string::npos)
        << path_A << " | " << label << " is not described in help/contents.html";
    // The entry of a sub-menu must be described in its parent's section, and its items are then
    // looked for under a heading of their own whose path is extended by " | ".
    if (wxMenu* sub = item->GetSubMenu())
      expect_described(help_A, path_A + " | " + label.utf8_string(), sub);
  }
}

TEST_F(LayoutArchive, TheHelpDescribesEveryMenuItemUnderItsMenu) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const std::string help = source_text("help/contents.html");
  for (size_t at = 0; at < bar->GetMenuCount(); ++at)
    expect_described(help, bar->GetMenuLabelText(at).utf8_string(), bar->GetMenu(at));
}

TEST_F(LayoutArchive, MenuItemsCarryTheLabelsAndKeysTheTextsUse) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const struct {
    const char* name;
    const char* menu;  // empty where the texts name no menu
    const char* label; // empty where the texts name no label
    // Unlike menu and label, an empty key is still compared: it states that the item has no key at
    // all.
    const char* key;
  } cases[] = {
      {"wxID_NEW", "File", "New", "Ctrl+N"},
      {"wxID_OPEN", "File", "", "Ctrl+O"},
      {"wxID_SAVE", "File", "Save", "Ctrl+S"},
      {"wxID_EXIT", "File", "", "Ctrl+Q"},
      {"wxID_UNDO", "Edit", "Undo previous action", "Ctrl+Z"},
      {"wxID_REDO", "Edit", "Re-do next recorded action", "Ctrl+Y"},
      {"wxID_HELP", "Help", "", "F1"},
      {"ID_EDIT_SPECIMEN_ITEM", "Edit", "Specimen Word...", ""},
      {"ID_VIEW_PROBE_ITEM", "", "Ideas Probe", ""},
      {"ID_CHECK_CELL", "", "Inspect Cell", ""},
      {"ID_CHECK_WORD_SUM", "", "Inspect Word Sum", ""},
      {"ID_POST_WORD_SUM", "", "Post Active Word Sum", ""},
      {"ID_NEW_WORD_SUM", "", "New Word Sum", ""},
      {"ID_VIEW_ANALYSIS_LAYOUT_ITEM", "", "Building Word Sum", ""},
      {"ID_VIEW_WORD_MATRIX_LAYOUT_ITEM", "", "Building Word Matrix", ""},
      {"ID_VIEW_FINDINGS_LAYOUT_ITEM", "", "Findings Log", ""},
      {"ID_VIEW_OWN_LAYOUT_ITEM", "", "Your Own Layout", ""},
      {"ID_VIEW_GUIDE_BAR_ITEM", "", "Ideas for Next Steps", ""},
      {"ID_HELP_INTRODUCTION", "Help", "Introduction to Lorvane", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(XRCID(c.name), &menu);
    ASSERT_NE(item, nullptr);
    if (*c.menu) {
      const int index = bar->FindMenu(c.menu);
      ASSERT_NE(index, wxNOT_FOUND);
      // Comparing pointers proves that the item found anywhere on the bar is the one in the named
      // menu, and not another with the same id elsewhere.
      EXPECT_EQ(bar->GetMenu(index)->FindItem(XRCID(c.name)), item);
    }
    if (*c.label) {
      EXPECT_EQ(item->GetItemLabelText(), c.label);
    }
    EXPECT_EQ(item->GetItemLabel().AfterFirst('\t'), c.key);
  }
}

// The letter after the label's single "&", lower-cased, or 0 when it has none.
wxChar mnemonic_of(const wxString& label_A) {
  // The key after the tab is cut off first, so only the label is searched. "S&ave\tCtrl+S" gives
  // 'a'. The loop stops one short of the end because it reads the next character, so a lone "&" at
  // the end gives 0.
  const wxString text = label_A.BeforeFirst('\t');
  for (size_t at = 0; at + 1 < text.length(); ++at) {
    if (text[at] != '&')
      continue;
    if (text[at + 1] != '&')
      return wxTolower(text[at + 1]);
    // "&&" stands for a literal ampersand, so both characters are passed over. In "A && &B" the
    // pair at 2 and 3 is skipped and the "&" at 5 gives 'b'; without this step the second one
    // would be read as a marker of its own.
    ++at;
  }
  return 0;
}

// Alt and a letter picks the item only when no other item of its menu claims that letter.
void expect_distinct_mnemonics(const wxString& menu_A, const std::vector<wxString>& labels_A) {
  // Maps each letter to the first label that claimed it, so that a clash can name both labels.
  std::map<wxChar, wxString> taken;
  for (const wxString& label : labels_A) {
    const wxChar letter = mnemonic_of(label);
    EXPECT_NE(letter, 0) << menu_A << ": " << label;
    // A label without a letter has already failed above. Skipping it keeps 0 out of the map, where
    // a second such label would be reported as a clash as well.
    if (!letter)
      continue;
    // emplace leaves an existing entry alone and returns it. With "&Save" and then "&Specimen",
    // added is false and found->second is "&Save".
    const auto [found, added] = taken.emplace(letter, label);
    EXPECT_TRUE(added) << menu_A << ": " << label << " and " << found->second;
  }
}

// Letters need to differ only within one menu, so each sub-menu is checked by a call of its own
// and may reuse its parent's letters. The entry that opens it still competes with its neighbours
// in the parent.
void expect_distinct_mnemonics(const wxString& name_A, wxMenu* menu_A) {
  std::vector<wxString> labels;
  for (wxMenuItem* item : menu_A->GetMenuItems()) {
    if (item->IsSeparator())
      continue;
    // The full label is needed here, as the label text has its "&" removed and would leave
    // mnemonic_of nothing to find.
    labels.push_back(item->GetItemLabel());
    if (wxMenu* sub = item->GetSubMenu())
      expect_distinct_mnemonics(item->GetItemLabelText(), sub);
  }
  expect_distinct_mnemonics(name_A, labels);
}

TEST_F(LayoutArchive, EveryMenuGivesEachItemALetterOfItsOwn) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  std::vector<wxString> titles;
  for (size_t at = 0; at < bar->GetMenuCount(); ++at) {
    // The titles are gathered with their "&" and checked together after the loop, because they
    // compete with each other on the bar and not with the items below them.
    titles.push_back(bar->GetMenuLabel(at));
    expect_distinct_mnemonics(bar->GetMenuLabelText(at), bar->GetMenu(at));
  }
  expect_distinct_mnemonics("menu bar", titles);
}

TEST_F(LayoutArchive, ToolbarsShowTheirToolsWithTheirImages) {
  wxFrame* frame = load_frame("ID_MAIN_WINDOW");
  ASSERT_NE(frame, nullptr);
  const struct {
    const char* toolbar;
    const char* tool;
    bool toggle;
  } cases[] = {
      {"ID_MAIN_TOOLBAR", "wxID_NEW", false},
      {"ID_MAIN_TOOLBAR", "wxID_OPEN", false},
      {"ID_MAIN_TOOLBAR", "wxID_SAVE", false},
      {"ID_MAIN_TOOLBAR", "wxID_UNDO", false},
      {"ID_MAIN_TOOLBAR", "wxID_REDO", false},
      {"ID_LAYOUT_TOOLBAR", "ID_VIEW_ANALYSIS_LAYOUT_ITEM", true},
      {"ID_LAYOUT_TOOLBAR", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM", true},
      {"ID_LAYOUT_TOOLBAR", "ID_VIEW_FINDINGS_LAYOUT_ITEM", true},
      {"ID_CELL_TOOLBAR", "wxID_CUT", false},
      {"ID_CELL_TOOLBAR", "wxID_COPY", false},
      {"ID_CELL_TOOLBAR", "wxID_PASTE", false},
      {"ID_CELL_TOOLBAR", "ID_CHECK_CELL", false},
      {"ID_PROBE_TOOLBAR", "ID_VIEW_PROBE_ITEM", false},
      {"ID_PROBE_TOOLBAR", "ID_CHECK_WORD_SUM", false},
      {"ID_POST_TOOLBAR", "ID_POST_WORD_SUM", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    auto* toolbar = wxDynamicCast(child(frame, c.toolbar), wxToolBar);
    ASSERT_NE(toolbar, nullptr);
    const wxToolBarToolBase* tool = toolbar->FindById(XRCID(c.tool));
    ASSERT_NE(tool, nullptr);
    // The layout tools must be able to stay pressed and the others must not, so the expected value
    // is compared both ways.
    EXPECT_EQ(tool->CanBeToggled(), c.toggle);
    ASSERT_TRUE(tool->GetNormalBitmap().IsOk());
    EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(16, 16));
  }
}

TEST_F(LayoutArchive, TheEditCellDialogKeepsWhatItShowsFolded) {
  wxDialog* dialog = load_dialog("ID_EDIT_BLOCK_DIALOG");
  ASSERT_NE(dialog, nullptr);

  // The radio box's selection is the element kind's number.
  auto* roles = wxDynamicCast(child(dialog, "ID_ROLE_RADIOS"), wxRadioBox);
  ASSERT_NE(roles, nullptr);
  // The order is part of the check: each text is compared with the radio button at the same index,
  // so "base" must be button 2.
  const char* const kinds[] = {"unknown type",     "prefix", "base",
                               "connecting vowel", "suffix", "silent <e>"};
  // The counts must agree before the loop, which would otherwise ask the radio box for buttons it
  // doesn't have. Contains lets a button's text hold more than the kind's name.
  ASSERT_EQ(roles->GetCount(), std::size(kinds));
  for (unsigned kind = 0; kind < std::size(kinds); ++kind)
    EXPECT_TRUE(roles->GetString(kind).Contains(kinds[kind])) << roles->GetString(kind);

  auto* book = wxDynamicCast(child(dialog, "ID_PROPERTY_BOOK"), wxBookCtrlBase);
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetPageCount(), 4u);
  EXPECT_EQ(book->GetPage(0), child(dialog, "ID_ROLE_PAGE"));
  EXPECT_EQ(book->GetPage(0), roles->GetParent());

  // Folded, the book keeps its first page only; whatever must stay in reach sits outside the
  // other three.
  for (const char* always : {"ID_SPELLING_TEXT", "ID_ROLE_RADIOS", "ID_EXPAND_BUTTON",
                             "ID_SHARE_EDITS_CHECK", "wxID_OK", "wxID_CANCEL", "wxID_HELP"}) {
    // Climbs from the window through all its parents and compares each with pages 1 to 3; page 0
    // is allowed, since the radios sit there. A name that isn't found gives null and skips the
    // climb, but these names are also in descriptions(), where a missing one fails.
    for (wxWindow* up = child(dialog, always); up; up = up->GetParent())
      for (unsigned page = 1; page < book->GetPageCount(); ++page)
        EXPECT_NE(up, book->GetPage(page)) << always;
  }
}

TEST_F(LayoutArchive, TheInPlaceEditorFinishesOnEnter) {
  wxPanel* panel = load_panel("ID_EDIT_BLOCK_OVERLAY");
  ASSERT_NE(panel, nullptr);
  // With this flag, Enter reaches the program as an event of the control and is not used up by the
  // default handling of the key.
  EXPECT_TRUE(child(panel, "ID_SPELLING_TEXT")->HasFlag(wxTE_PROCESS_ENTER));
  EXPECT_TRUE(child(panel, "ID_ROLE_BOX")->HasFlag(wxTE_PROCESS_ENTER));
  // Only the listed element types can be chosen.
  EXPECT_TRUE(child(panel, "ID_ROLE_BOX")->HasFlag(wxCB_READONLY));
  EXPECT_TRUE(panel->HasFlag(wxWANTS_CHARS));
}

TEST_F(LayoutArchive, ImagesOfTheArchiveLoadByTheirNames) {
  wxFileSystem files;
  const wxString archive = wxFileSystem::FileNameToURL(wxFileName(archive_path));
  const struct {
    const char* name;
    int size;
  } cases[] = {
      {"images/quillo-16.png", 16},
      {"images/quillo-32.png", 32},
      {"images/post-16.png", 16},
      {"images/ideas-16.png", 16},
      {"images/ideas-arrow-16.png", 16},
      {"images/check-cell-16.png", 16},
      {"images/check-word-sum-16.png", 16},
      {"images/analysis-layout.png", 16},
      {"images/word-matrix-layout.png", 16},
      {"images/findings-layout.png", 16},
  };
  for (const auto& c : cases) {
    // The part after "#zip:" is the path inside the archive. OpenFile hands over a new object that
    // the caller must delete, hence the unique_ptr, and returns null when the entry can't be
    // opened.
    std::unique_ptr<wxFSFile> file(files.OpenFile(archive + "#zip:" + c.name));
    ASSERT_NE(file, nullptr) << c.name;
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk()) << c.name;
    EXPECT_EQ(image.GetSize(), wxSize(c.size, c.size)) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::layout_archive_test
