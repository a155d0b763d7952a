// The main frame as the toolkit shows it: loaded from the staged layout archive, with every named
// window found, commands offered to the focused control first, and the frame's own handlers.
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/HelpDialogWx.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/userwx/main_frame_support.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace lvtest_file::main_frame_test {

namespace {

using lvtest::ItemState;

class MainFrame : public lvtest::MainFrameTest {};

TEST_F(MainFrame, TakesTitleSizeAndToolbarsFromItsLayoutAndItsFontFromTheCode) {
  delete frame;
  frame = new MainWindowWx(nullptr, 10000, "Not this title", wxPoint(3, 4), wxSize(123, 45),
                           wxDEFAULT_FRAME_STYLE);
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  EXPECT_NE(frame->GetSize(), wxSize(123, 45));
  // Only the docking layout places toolbars.
  EXPECT_EQ(frame->GetToolBar(), nullptr);
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  EXPECT_GE(frame->GetStatusBar()->GetFieldsCount(), 2);
  // The named face only where it is installed; never a stand-in of fontconfig's choosing.
  const wxString face = wxFontEnumerator::IsValidFacename("Comic Sans MS")
                            ? "Comic Sans MS"
                            : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
  EXPECT_EQ(frame->GetFont().GetFaceName(), face);
  EXPECT_EQ(frame->GetFont().GetPointSize(), 10);
  const MainWindowWidgets& w = frame->widgets();
  for (wxHtmlWindow* html : {w.message_html, w.welcome_html, w.detail_html, w.guide_bar_html}) {
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetParser()->GetFontFace(), face) << html->GetName();
  }
  ASSERT_EQ(frame->GetIcons().GetIconCount(), 1u);
  EXPECT_EQ(frame->GetIcons().GetIconByIndex(0).GetSize(), wxSize(16, 16));
}

TEST_F(MainFrame, FindsEveryNamedWindowOfItsLayout) {
  const MainWindowWidgets& w = frame->widgets();
  const struct {
    const char* name;
    const wxWindow* found;
  } named[] = {
      {"ID_MAIN_TOOLBAR", w.main_toolbar},
      {"ID_CELL_TOOLBAR", w.cell_toolbar},
      {"ID_LAYOUT_TOOLBAR", w.layout_toolbar},
      {"ID_PROBE_TOOLBAR", w.probe_toolbar},
      {"ID_POST_TOOLBAR", w.post_toolbar},
      {"ID_SPECIMEN_PAGE", w.specimen_page},
      {"ID_ANCHOR_WORD", w.anchor_word},
      {"ID_GALLERY_BOOK", w.gallery_book},
      {"ID_GALLERY_HOLDER", w.gallery_holder},
      {"ID_REFERENCE_HOLDER", w.reference_holder},
      {"ID_REFERENCE_BLOCK", w.reference_block},
      {"ID_REFERENCE_TREE", w.reference_tree},
      {"ID_WORD_SUM_PAGE", w.word_sum_page},
      {"ID_WARNING_BUTTON", w.warning_button},
      {"ID_WORD_SUM_HOLDER", w.word_sum_holder},
      {"ID_CHECK_WORD_SUM", w.check_word_sum},
      {"ID_POST_WORD_SUM", w.post_word_sum},
      {"ID_DETAIL_PAGE", w.detail_page},
      {"ID_DETAIL_HTML", w.detail_html},
      {"ID_WORD_LIST_PAGE", w.word_list_page},
      {"ID_WORD_TABLE_HTML", w.word_table_html},
      {"ID_WORD_SUM_FAMILY_PAGE", w.word_sum_family_page},
      {"ID_WORD_FAMILY_LIST", w.word_family_list},
      {"ID_WORD_MATRIX_PAGE", w.word_matrix_page},
      {"ID_WORD_MATRIX_SCROLLER", w.word_matrix_scroller},
      {"ID_WORD_MATRIX_HOLDER", w.word_matrix_holder},
      {"ID_NOTES_PAGE", w.notes_page},
      {"ID_NOTES_TEXT", w.notes_text},
      {"ID_FINDINGS_LOG_PAGE", w.findings_log_page},
      {"ID_MESSAGE_PAGE", w.message_page},
      {"ID_MESSAGE_HTML", w.message_html},
      {"ID_WELCOME_PAGE", w.welcome_page},
      {"ID_WELCOME_HTML", w.welcome_html},
      {"ID_GUIDE_BAR_PAGE", w.guide_bar_page},
      {"ID_GUIDE_BAR_HTML", w.guide_bar_html},
  };
  for (const auto& [name, found] : named) {
    EXPECT_NE(found, nullptr) << name;
    EXPECT_EQ(found, frame->FindWindow(XRCID(name))) << name;
  }
  // The word sum page scrolls its row of cells.
  EXPECT_NE(dynamic_cast<wxScrolledWindow*>(w.word_sum_holder->GetParent()), nullptr);
}

// The cell's commands are declared once, and the menus of the layout hold them as declared: the
// Cell menu holds them and nothing else, in their order, each under its text (with a mnemonic
// letter), the element kinds in its Element Type menu, the clipboard's in the Edit menu. A cell's
// context menu is made from the same list (CellView).
TEST_F(MainFrame, ItsMenusHoldTheCellsCommandsAsDeclared) {
  using LVUserWx::Detail::BlockBodyWx;
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const wxMenuItem* kinds = bar->FindItem(XRCID("ID_ELEMENT_TYPE_MENU"));
  ASSERT_TRUE(kinds && kinds->GetSubMenu());
  const std::map<std::string, const wxMenu*> menus = {
      {"ID_CELL_MENU", bar->GetMenu(bar->FindMenu("Cell"))},
      {"ID_ELEMENT_TYPE_MENU", kinds->GetSubMenu()},
      {"ID_EDIT_MENU", bar->GetMenu(bar->FindMenu("Edit"))}};
  for (const auto& [name, menu] : menus) {
    ASSERT_NE(menu, nullptr) << name;
    std::vector<std::string> held;
    for (const wxMenuItem* item : menu->GetMenuItems())
      if (!item->IsSeparator() && !item->GetSubMenu() &&
          (name != "ID_EDIT_MENU" || BlockBodyWx::command(item->GetId())))
        held.push_back(std::to_string(item->GetId()) + " " +
                       item->GetItemLabelText().utf8_string());
    std::vector<std::string> declared;
    for (const BlockBodyWx::Command& command : BlockBodyWx::commands())
      if (command.menu == name)
        declared.push_back(std::to_string(command.id) + " " + command.label);
    EXPECT_FALSE(declared.empty()) << name;
    EXPECT_EQ(held, declared) << name;
  }
  EXPECT_EQ(bar->FindItem(XRCID("ID_ELEMENT_TYPE_MENU"), nullptr), kinds);
  wxMenu* holder = nullptr;
  bar->FindItem(XRCID("ID_ELEMENT_TYPE_MENU"), &holder);
  EXPECT_EQ(holder, menus.at("ID_CELL_MENU"));
}

TEST_F(MainFrame, WithoutItsLayoutIsAnEmptyFrameAndSaysWhy) {
  frame->Destroy();
  lvtest::RecordedLog log;
  wxXmlResource* saved = wxXmlResource::Set(new wxXmlResource);
  frame = make_frame();
  delete wxXmlResource::Set(saved);
  ASSERT_NE(frame->GetHandle(), nullptr);
  EXPECT_EQ(frame->widgets().main_toolbar, nullptr);
  EXPECT_EQ(frame->widgets().welcome_html, nullptr);
  const lvtest::RecordedLog::Line missing{
      wxLOG_Error,
      "Lorvane could not find the layout of a window: the file \"XRCandImages.zip\" in the "
      "program folder is missing or damaged. Re-installing "
      "Lorvane should help."};
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), missing), log.lines.end());
}

// A command goes first to the control of this frame that has the keyboard focus, then once to the
// frame's own handlers.
TEST_F(MainFrame, OffersACommandToTheFocusedControlFirst) {
  frame->Show();
  wxTextCtrl* notes = frame->widgets().notes_text;
  const int id = wxWindow::NewControlId();
  std::vector<std::string> reached;
  bool notes_take_it = false;
  notes->Bind(
      wxEVT_MENU,
      [&](wxCommandEvent& event_A) {
        reached.push_back("notes");
        event_A.Skip(!notes_take_it);
      },
      id);
  frame->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { reached.push_back("frame"); }, id);
  notes->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent& event_A) {
    reached.push_back("notes");
    event_A.Skip();
  });
  frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { reached.push_back("frame"); });

  const auto send = [&](wxEvent&& event_A) {
    reached.clear();
    event_A.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event_A);
    return reached;
  };
  using Lines = std::vector<std::string>;

  notes->SetFocus();
  notes_take_it = true;
  EXPECT_EQ(send(wxCommandEvent(wxEVT_MENU, id)), (Lines{"notes"}));
  notes_take_it = false;
  EXPECT_EQ(send(wxCommandEvent(wxEVT_MENU, id)), (Lines{"notes", "frame"}));
  // Never forwarded: a context-menu event goes to the frame only.
  EXPECT_EQ(send(wxContextMenuEvent(wxEVT_CONTEXT_MENU, frame->GetId())), (Lines{"frame"}));

  // With the focus outside the frame's controls, the frame alone.
  frame->widgets().welcome_html->SetFocus();
  EXPECT_EQ(send(wxCommandEvent(wxEVT_MENU, id)), (Lines{"frame"}));
}

// What GTK draws of window_A, as its pixels, row by row.
std::vector<std::uint32_t> drawn(wxWindow& window_A) {
  GtkWidget* widget = static_cast<GtkWidget*>(window_A.GetHandle());
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  gtk_widget_draw(widget, cairo);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> pixels;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    pixels.insert(pixels.end(), line, line + width);
  }
  cairo_surface_destroy(surface);
  return pixels;
}

// The Details page, the Next Steps page and the Word Family Sums list take the keyboard: each
// shows that it has it, as the tree and the cells do, and no longer once it has gone.
TEST_F(MainFrame, PagesThatTakeTheKeyboardShowIt) {
  frame->Show();
  // Where the keyboard goes from each.
  auto* elsewhere = new wxButton(frame, wxID_ANY, "Elsewhere", wxPoint(220, 10));
  const struct {
    const char* name;
    wxWindow* window;
  } panes[] = {{"Details", frame->widgets().detail_html},
               {"Next Steps", frame->widgets().guide_bar_html},
               {"Word Family Sums", frame->widgets().word_family_list}};
  for (const auto& pane : panes) {
    SCOPED_TRACE(pane.name);
    ASSERT_NE(pane.window, nullptr);
    // Shown alone in the frame, at a size of its own, whatever the layout shows.
    wxWindow* parent = pane.window->GetParent();
    pane.window->Reparent(frame);
    pane.window->SetSize(10, 10, 200, 100);
    pane.window->Show();
    // GTK lays out and draws in its own time: a little of it is let pass.
    const auto settle = [] {
      for (int round = 0; round < 20; ++round) {
        while (gtk_events_pending())
          gtk_main_iteration();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
      }
    };
    const auto focus_on = [&](wxWindow* window_A) {
      window_A->SetFocus();
      settle();
    };
    frame->SendSizeEvent();
    settle();
    focus_on(elsewhere);
    const std::vector<std::uint32_t> without = drawn(*pane.window);
    focus_on(pane.window);
    ASSERT_EQ(wxWindow::FindFocus(), pane.window);
    const std::vector<std::uint32_t> with = drawn(*pane.window);
    focus_on(elsewhere);
    const std::vector<std::uint32_t> after = drawn(*pane.window);
    ASSERT_FALSE(without.empty());
    EXPECT_NE(with, without);
    EXPECT_EQ(after, without);
    pane.window->Reparent(parent);
  }
}

TEST_F(MainFrame, WithoutControllerItsItemsAreDisabledAndClosingAsksNothing) {
  for (const char* cell_item :
       {"ID_EDIT_CELL", "ID_ADD_BEFORE_CELL_ITEM", "ID_ADD_AFTER_CELL_ITEM",
        "ID_ADD_ABOVE_CELL_ITEM", "ID_ADD_BELOW_CELL_ITEM", "ID_ADD_ABOVE_BOX_ITEM",
        "ID_ADD_BELOW_BOX_ITEM", "ID_CHECK_CELL", "ID_MERGE_DUPLICATES_ITEM", "ID_CLEAR_CELL_ITEM",
        "ID_DELETE_CELL_ITEM", "ID_SET_UNKNOWN", "ID_SET_PREFIX", "ID_SET_BASE", "ID_SET_VOWEL",
        "ID_SET_SUFFIX"})
    EXPECT_EQ(item_state(XRCID(cell_item)), (ItemState{false})) << cell_item;
  EXPECT_EQ(item_state(wxID_SAVE), (ItemState{false}));
  // Cut, copy and paste belong to the focused control alone, and nothing has the keyboard.
  for (const int id : {wxID_CUT, wxID_COPY, wxID_PASTE})
    EXPECT_EQ(item_state(id), (ItemState{false})) << id;

  lvtest::RecordedBoxes boxes;
  EXPECT_TRUE(command(wxID_EXIT));
  EXPECT_TRUE(destroyed_at_idle());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainFrame, ShowsDescriptionsInTheDetailsPageAndTheStatusBar) {
  const MainWindowWidgets& w = frame->widgets();
  LVUserWx::send_description(*w.anchor_word, "<p>The <b>specimen</b> cell.</p>", "specimen");
  EXPECT_EQ(w.detail_html->ToText().Strip(wxString::both), "The specimen cell.");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "specimen");

  // The pointer leaving the warning button clears both.
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(w.warning_button);
  leave.SetId(w.warning_button->GetId());
  w.warning_button->GetEventHandler()->ProcessEvent(leave);
  EXPECT_EQ(w.detail_html->ToText().Strip(wxString::both), "");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
}

TEST_F(MainFrame, GalleryRadiosShowTheGalleryOrTheReferenceTree) {
  const MainWindowWidgets& w = frame->widgets();
  const struct {
    int selection;
    bool gallery_shown;
  } cases[] = {{1, false}, {0, true}, {2, false}, {0, true}};
  for (const auto& [selection, gallery_shown] : cases) {
    wxCommandEvent event(wxEVT_RADIOBOX, XRCID("ID_GALLERY_RADIOS"));
    event.SetInt(selection);
    frame->GetEventHandler()->ProcessEvent(event);
    wxSizer* book = w.gallery_book->GetSizer();
    EXPECT_EQ(book->IsShown(w.gallery_holder), gallery_shown) << selection;
    EXPECT_EQ(book->IsShown(w.reference_holder), !gallery_shown) << selection;
  }
}

// The labels of every static text inside window_A, a line each.
std::string labels_within(const wxWindow* window_A) {
  std::string text;
  if (auto* label = dynamic_cast<const wxStaticText*>(window_A))
    text += label->GetLabel().utf8_string() + "\n";
  for (const wxWindow* child : window_A->GetChildren())
    text += labels_within(child);
  return text;
}

// Answers the next modal dialog and keeps what it showed.
class DialogReader : public wxModalDialogHook {
public:
  DialogReader() { Register(); }
  ~DialogReader() override { Unregister(); }

  std::string title;
  wxSize size;
  std::string text;

protected:
  int Enter(wxDialog* dialog_A) override {
    title = dialog_A->GetTitle().utf8_string();
    size = dialog_A->GetSize();
    if (auto* field = dynamic_cast<wxTextCtrl*>(dialog_A->FindWindow(XRCID("ID_TEXTCTRL"))))
      text = field->GetValue().utf8_string();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Idle time asks the rules long before start-up attaches the controller: each rule that needs it
// disables its item, and each command that needs it does nothing, without a word.
TEST_F(MainFrame, BeforeItHasAControllerItsRulesDisableAndItsCommandsDoNothing) {
  const char* const needing_controller[] = {"ID_SIGN_ON_ITEM",
                                            "ID_SIGN_OFF_ITEM",
                                            "wxID_UNDO",
                                            "wxID_REDO",
                                            "ID_CHECK_WORD_SUM",
                                            "ID_NEW_WORD_SUM",
                                            "ID_POST_WORD_SUM",
                                            "ID_CLEAR_WORD_SUM",
                                            "ID_COPY_WORD_SUM",
                                            "ID_EDIT_FAMILY_MEMBER",
                                            "ID_REPLACE_FAMILY_MEMBER",
                                            "ID_REMOVE_FAMILY_MEMBER",
                                            "ID_REMOVE_FAMILY_ALL",
                                            "ID_ADD_TO_MATRIX",
                                            "ID_UPDATE_MATRIX",
                                            "ID_SIMPLIFY_MATRIX",
                                            "ID_EXPAND_MATRIX",
                                            "ID_CLEAR_MATRIX",
                                            "ID_AUTOMATE_MATRIX"};
  lvtest::RecordedBoxes boxes;
  DialogReader dialog;
  for (const char* name : needing_controller)
    EXPECT_EQ(item_state(XRCID(name)), (ItemState{false})) << name;
  for (const char* name : {"ID_SIGN_ON_ITEM",
                           "ID_SIGN_OFF_ITEM",
                           "wxID_NEW",
                           "wxID_OPEN",
                           "wxID_SAVE",
                           "wxID_SAVEAS",
                           "ID_SAVE_COPY",
                           "ID_EXPORT_FINDINGS_ITEM",
                           "wxID_PREVIEW",
                           "wxID_PRINT",
                           "wxID_UNDO",
                           "wxID_REDO",
                           "ID_EDIT_SPECIMEN_ITEM",
                           "ID_VIEW_PROBE_ITEM",
                           "ID_VIEW_MESSAGES",
                           "wxID_REFRESH",
                           "ID_CHECK_WORD_SUM",
                           "ID_NEW_WORD_SUM",
                           "ID_POST_WORD_SUM",
                           "ID_CLEAR_WORD_SUM",
                           "ID_COPY_WORD_SUM",
                           "ID_EDIT_FAMILY_MEMBER",
                           "ID_REPLACE_FAMILY_MEMBER",
                           "ID_REMOVE_FAMILY_MEMBER",
                           "ID_REMOVE_FAMILY_ALL",
                           "ID_AUTOMATE_MATRIX",
                           "ID_ADD_TO_MATRIX",
                           "ID_UPDATE_MATRIX",
                           "ID_SIMPLIFY_MATRIX",
                           "ID_EXPAND_MATRIX",
                           "ID_CLEAR_MATRIX"})
    command(XRCID(name));
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(dialog.title.empty()) << dialog.title;
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
}

TEST_F(MainFrame, ShowsTheTextFilesBesideTheProgramOrSaysItCannot) {
  lvtest::TemporaryFolder run;
  std::filesystem::create_directory(run / "bin");
  std::ofstream(run / "readme.txt") << "Release 1.1.0\nNew: the word matrix.\n";
  frame->set_program_folders(std::make_shared<const ProgramFolders>(program_folders(run / "bin")));

  // The notes are text of the program's own, of at most 1 MiB; a named pipe is never waited for.
  // In lines, as notes are: the text box lays a line out whole, and one line of 1 MiB took it
  // seconds, beyond the case's time limit on a busy machine.
  std::string notes_at_bound;
  while (notes_at_bound.size() < 1024 * 1024)
    notes_at_bound += std::string(63, 'n') + "\n";
  const auto write_notes = [&](const std::string& text_A) {
    std::filesystem::remove(run / "readme.txt");
    std::ofstream(run / "readme.txt") << text_A;
  };
  // A file that cannot be shown is named, with the reason.
  const std::string notes = "Sorry, can't open file \"" + (run / "readme.txt").string() + "\": ";
  const struct {
    const char* what;
    const char* item;
    std::function<void()> make;
    const char* title;
    std::string text;
  } cases[] = {
      {"the notes", "ID_HELP_RELEASE", [] {}, "Release Notes",
       "Release 1.1.0\nNew: the word matrix.\n"},
      {"no licence", "ID_HELP_LICENCE", [] {}, "Licence",
       "Sorry, can't open file \"" + (run / "licence.txt").string() +
           "\": no such file or directory."},
      {"notes at their bound", "ID_HELP_RELEASE", [&] { write_notes(notes_at_bound); },
       "Release Notes", notes_at_bound},
      {"notes over their bound", "ID_HELP_RELEASE", [&] { write_notes(notes_at_bound + "n"); },
       "Release Notes", notes + "it is larger than 1 MiB."},
      {"notes as a named pipe", "ID_HELP_RELEASE",
       [&] {
         std::filesystem::remove(run / "readme.txt");
         ASSERT_EQ(::mkfifo((run / "readme.txt").c_str(), 0600), 0);
       },
       "Release Notes", notes + "it is not a file."},
      {"notes that are not UTF-8", "ID_HELP_RELEASE", [&] { write_notes("caf\xE9"); },
       "Release Notes", notes + "it is not UTF-8 text."},
  };
  for (const auto& [what, item, make, title, text] : cases) {
    SCOPED_TRACE(what);
    make();
    const lvtest::TimeLimit no_hang(20, what);
    lvtest::RecordedLog log;
    DialogReader dialog;
    EXPECT_TRUE(command(XRCID(item)));
    EXPECT_EQ(dialog.title, title);
    EXPECT_EQ(dialog.size, wxSize(480, 640));
    EXPECT_EQ(dialog.text, text);
    for (const auto& line : log.lines)
      EXPECT_GT(line.level, wxLOG_Warning) << line;
  }
}

TEST_F(MainFrame, AboutBoxWithoutControllerHasNoVersion) {
  EXPECT_TRUE(command(wxID_ABOUT));
  // As on this desktop, the box is not modal.
  wxGenericAboutDialog* about = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<wxGenericAboutDialog*>(window))
      about = found;
  }
  ASSERT_NE(about, nullptr);
  const std::string text = labels_within(about);
  about->Destroy();
  EXPECT_NE(text.find("Lorvane (unknown version)"), std::string::npos) << text;
  EXPECT_NE(text.find("Use Lorvane to peer into the structure of words and share your findings."),
            std::string::npos)
      << text;
}

TEST_F(MainFrame, ACommandLinkRunsOnlyAnEnabledCommandOfTheWindowsOwnAfterTheClick) {
  const auto follow = [&](const std::string& address_A) {
    wxHtmlWindow* view = frame->widgets().guide_bar_html;
    wxHtmlLinkEvent event(view->GetId(), wxHtmlLinkInfo(wxString::FromUTF8(address_A)));
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
  };
  {
    DialogReader dialog;
    follow("lv://command/menu/ID_HELP_LICENCE");
    EXPECT_TRUE(dialog.title.empty()) << "not before the click has been handled";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(dialog.title, "Licence");
  }
  for (const char* name : {"wxID_SAVE", "ID_NOT_A_COMMAND", "wxID_CLOSE", "ID_NOTES_TEXT",
                           "ID_SET_BASE", "ID_HELP_LICENCE&x=1", ""}) {
    lvtest::RecordedLog log;
    DialogReader dialog;
    follow(std::string("lv://command/menu/") + name);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(dialog.title.empty()) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_EQ(log.lines[0].text, "The link to \"" + std::string(name) + "\" runs no command now.");
  }
}

// A click on a link takes the focus into the page; the link's command still reaches the control
// that had the focus before, as the menu item chosen then would, while that control is on screen.
TEST_F(MainFrame, ACommandLinkReachesTheControlThatHadTheFocus) {
  frame->Show();
  wxTextCtrl* notes = frame->widgets().notes_text;
  wxHtmlWindow* guide = frame->widgets().guide_bar_html;
  const int id = XRCID("ID_CHECK_CELL");
  int reached = 0;
  notes->Bind(
      wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event_A) { event_A.Enable(true); }, id);
  notes->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { ++reached; }, id);
  const auto click_link_in_guide = [&] {
    guide->SetFocus();
    wxHtmlLinkEvent event(guide->GetId(), wxHtmlLinkInfo("lv://command/menu/ID_CHECK_CELL"));
    event.SetEventObject(guide);
    guide->GetEventHandler()->ProcessEvent(event);
    wxTheApp->ProcessPendingEvents();
  };

  // The frame's own rule for the item, with no control of the frame ever focused.
  {
    lvtest::RecordedLog log;
    click_link_in_guide();
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(log.lines.size(), 1u);
  }

  notes->SetFocus();
  wxChildFocusEvent focus(notes);
  notes->GetEventHandler()->ProcessEvent(focus);
  click_link_in_guide();
  EXPECT_EQ(reached, 1);

  frame->widgets().notes_page->Hide();
  {
    lvtest::RecordedLog log;
    click_link_in_guide();
    EXPECT_EQ(reached, 1) << "not while the control is out of sight";
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST_F(MainFrame, AnyOtherLinkOpensAHelpPage) {
  const auto help_pages = [] {
    std::vector<HelpDialogWx*> found;
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* help = dynamic_cast<HelpDialogWx*>(window); help && !help->IsBeingDeleted())
        found.push_back(help);
    }
    return found;
  };
  wxHtmlWindow* view = frame->widgets().welcome_html;
  for (const char* address : {"lv://command/page/unknown", "lv://elsewhere", "contents.html"}) {
    wxHtmlLinkEvent event(view->GetId(), wxHtmlLinkInfo(address));
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
  }
  ASSERT_EQ(help_pages().size(), 1u);
  EXPECT_EQ(help_pages()[0]->html_window()->GetOpenedPage(),
            LVUserWx::file_url(std::filesystem::path(LV_RUN_DIR) / "help" / "contents.html"));
  help_pages()[0]->Destroy();

  // A place within a page is found in that page, not taken for a part of its file's name.
  wxTheApp->ProcessIdle();
  wxHtmlLinkEvent event(view->GetId(), wxHtmlLinkInfo("contents.html#family"));
  event.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(event);
  ASSERT_EQ(help_pages().size(), 1u);
  EXPECT_EQ(help_pages()[0]->html_window()->GetOpenedPage().utf8_string(),
            LVUserWx::file_url(std::filesystem::path(LV_RUN_DIR) / "help" / "contents.html")
                    .utf8_string() +
                "#family");
  EXPECT_EQ(help_pages()[0]->html_window()->GetOpenedAnchor(), "family");
  help_pages()[0]->Destroy();
}

// Without a program to open them, the outside pages and the PDF guide say so.
TEST_F(MainFrame, AnOutsidePageThatCannotBeOpenedSaysSo) {
  lvtest::TemporaryFolder no_programs;
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", no_programs.path().c_str(), 1);
  const struct {
    const char* item;
    const char* box;
  } pages[] = {
      {"ID_HELP_INTRODUCTION", "Not able to show the introduction to Lorvane."},
      {"ID_HOME_ITEM", "Not able to show the Lorvane home page."},
      {"ID_GLOSSARY_ITEM", "Not able to show the glossary."},
      {"ID_ETYMOLOGIES_ITEM", "Not able to show the etymology dictionary."},
      {"ID_TARNWELL_ITEM", "Not able to show Interactive Tarnwell."},
      {"ID_QUENLO_ITEM", "Not able to show Quenlo."},
  };
  for (const auto& [item, box] : pages) {
    lvtest::RecordedBoxes boxes;
    command(XRCID(item));
    ASSERT_EQ(boxes.boxes.size(), 1u) << item;
    EXPECT_EQ(boxes.boxes[0].text, box);
  }
  lvtest::RecordedBoxes boxes;
  lvtest::RecordedLog log;
  command(XRCID("ID_TARNWELL_PDF_ITEM"));
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                      lvtest::RecordedLog::Line{wxLOG_Warning, "Not able to show Tarnwell PDF."}),
            log.lines.end());
  setenv("PATH", saved_path.c_str(), 1);
}

} // namespace

} // namespace lvtest_file::main_frame_test
