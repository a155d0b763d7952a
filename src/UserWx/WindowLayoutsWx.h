#pragma once

#include <array>
#include <span>

class BlockWx;
class FindingsLogWx;
class wxBookCtrlBase;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxHtmlWindow;
class wxPanel;
class wxRadioBox;
class wxScrolledWindow;
class wxSimpleHtmlListBox;
class wxTextCtrl;
class wxToolBar;
class wxTreeCtrl;
class wxWindow;

// The layouts that the program's windows load from the layout archive, each by its name there,
// with the window it is for as a message names it, and the windows within it that the window's
// code finds by name. Every window loads its layout by this list and finds those windows by it,
// and start-up checks the archive against it, and against the pictures that these layouts name,
// before it makes the first window: a window whose named part is missing, or is of another
// class, would drop what the user does with it without a word.
namespace LVUserWx {

class WordFamilyListBoxWx;

// A window that code finds by its name in a layout, with the run-time name (wxClassInfo) of the
// class that the code takes it as; the layout may make it of that class or of one derived from it.
struct NamedWindow {
  const char* name;
  const char* kind;
};

// The same, for code that takes the window as a Window.
template <class Window>
struct Named : NamedWindow {};

// The window of the layout that top_A was made from named name_A, or null.
wxWindow* find_named_window(const wxWindow& top_A, const char* name_A);

// The window named named_A within top_A, or null when there is none of its class.
template <class Window>
Window* find_named(const wxWindow& top_A, const Named<Window>& named_A) {
  return dynamic_cast<Window*>(find_named_window(top_A, named_A.name));
}

// The class's name is written once, as the type, so that the class that start-up checks is the
// one that the code takes the window as.
#define LV_NAMED_WINDOW(Window, name_A)                                                            \
  Named<Window> {                                                                                  \
    { name_A, #Window }                                                                            \
  }

struct WindowLayout {
  const char* name;
  const char* window;
  // Every window that the code of this window (and of its pages) finds by name in the layout.
  std::span<const NamedWindow> named_windows;
};

// The main window's: its toolbars and pages (the docking layout's panes, by these names), and
// the parts of the pages that the frame and the pages' own code find.
namespace main_window_names {
inline constexpr auto main_toolbar = LV_NAMED_WINDOW(wxToolBar, "ID_MAIN_TOOLBAR");
inline constexpr auto layout_toolbar = LV_NAMED_WINDOW(wxToolBar, "ID_LAYOUT_TOOLBAR");
inline constexpr auto cell_toolbar = LV_NAMED_WINDOW(wxToolBar, "ID_CELL_TOOLBAR");
inline constexpr auto probe_toolbar = LV_NAMED_WINDOW(wxToolBar, "ID_PROBE_TOOLBAR");
inline constexpr auto post_toolbar = LV_NAMED_WINDOW(wxToolBar, "ID_POST_TOOLBAR");

inline constexpr auto message_page = LV_NAMED_WINDOW(wxWindow, "ID_MESSAGE_PAGE");
inline constexpr auto specimen_page = LV_NAMED_WINDOW(wxWindow, "ID_SPECIMEN_PAGE");
inline constexpr auto gallery_book = LV_NAMED_WINDOW(wxWindow, "ID_GALLERY_BOOK");
inline constexpr auto word_sum_page = LV_NAMED_WINDOW(wxWindow, "ID_WORD_SUM_PAGE");
inline constexpr auto detail_page = LV_NAMED_WINDOW(wxWindow, "ID_DETAIL_PAGE");
inline constexpr auto word_list_page = LV_NAMED_WINDOW(wxWindow, "ID_WORD_LIST_PAGE");
inline constexpr auto word_sum_family_page = LV_NAMED_WINDOW(wxWindow, "ID_WORD_SUM_FAMILY_PAGE");
inline constexpr auto word_matrix_page = LV_NAMED_WINDOW(wxWindow, "ID_WORD_MATRIX_PAGE");
inline constexpr auto notes_page = LV_NAMED_WINDOW(wxWindow, "ID_NOTES_PAGE");
inline constexpr auto findings_log_page = LV_NAMED_WINDOW(FindingsLogWx, "ID_FINDINGS_LOG_PAGE");
inline constexpr auto welcome_page = LV_NAMED_WINDOW(wxWindow, "ID_WELCOME_PAGE");
inline constexpr auto guide_bar_page = LV_NAMED_WINDOW(wxWindow, "ID_GUIDE_BAR_PAGE");

inline constexpr auto anchor_word = LV_NAMED_WINDOW(BlockWx, "ID_ANCHOR_WORD");
inline constexpr auto gallery_holder = LV_NAMED_WINDOW(wxScrolledWindow, "ID_GALLERY_HOLDER");
inline constexpr auto reference_holder = LV_NAMED_WINDOW(wxWindow, "ID_REFERENCE_HOLDER");
inline constexpr auto reference_block = LV_NAMED_WINDOW(BlockWx, "ID_REFERENCE_BLOCK");
inline constexpr auto reference_tree = LV_NAMED_WINDOW(wxTreeCtrl, "ID_REFERENCE_TREE");
inline constexpr auto warning_button = LV_NAMED_WINDOW(wxButton, "ID_WARNING_BUTTON");
inline constexpr auto word_sum_holder = LV_NAMED_WINDOW(wxPanel, "ID_WORD_SUM_HOLDER");
inline constexpr auto check_word_sum = LV_NAMED_WINDOW(wxButton, "ID_CHECK_WORD_SUM");
inline constexpr auto post_word_sum = LV_NAMED_WINDOW(wxButton, "ID_POST_WORD_SUM");
inline constexpr auto detail_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_DETAIL_HTML");
inline constexpr auto word_table_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_WORD_TABLE_HTML");
inline constexpr auto word_family_list =
    LV_NAMED_WINDOW(WordFamilyListBoxWx, "ID_WORD_FAMILY_LIST");
inline constexpr auto word_matrix_scroller = LV_NAMED_WINDOW(wxWindow, "ID_WORD_MATRIX_SCROLLER");
inline constexpr auto word_matrix_holder = LV_NAMED_WINDOW(wxPanel, "ID_WORD_MATRIX_HOLDER");
inline constexpr auto add_to_matrix = LV_NAMED_WINDOW(wxWindow, "ID_ADD_TO_MATRIX");
inline constexpr auto notes_text = LV_NAMED_WINDOW(wxTextCtrl, "ID_NOTES_TEXT");
inline constexpr auto message_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_MESSAGE_HTML");
inline constexpr auto welcome_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_WELCOME_HTML");
inline constexpr auto guide_bar_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_GUIDE_BAR_HTML");

// The Findings log page's own.
inline constexpr auto findings_log_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_FINDINGS_LOG_HTML");
inline constexpr auto log_title_check = LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_TITLE_CHECK");
inline constexpr auto log_matrix_check = LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_MATRIX_CHECK");
inline constexpr auto log_specimen_check = LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_SPECIMEN_CHECK");
inline constexpr auto pivot_check = LV_NAMED_WINDOW(wxCheckBox, "ID_PIVOT_CHECK");
inline constexpr auto log_word_table_check = LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_WORD_TABLE_CHECK");
inline constexpr auto log_family_sums_check =
    LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_FAMILY_SUMS_CHECK");
inline constexpr auto log_elements_check = LV_NAMED_WINDOW(wxCheckBox, "ID_LOG_ELEMENTS_CHECK");
inline constexpr auto remember_log_button = LV_NAMED_WINDOW(wxButton, "ID_REMEMBER_LOG_BUTTON");

// Every one of the above; a name added above joins this list.
inline constexpr auto all = std::to_array<NamedWindow>({
    main_toolbar,        layout_toolbar,       cell_toolbar,          probe_toolbar,
    post_toolbar,        message_page,         specimen_page,         gallery_book,
    word_sum_page,       detail_page,          word_list_page,        word_sum_family_page,
    word_matrix_page,    notes_page,           findings_log_page,     welcome_page,
    guide_bar_page,      anchor_word,          gallery_holder,        reference_holder,
    reference_block,     reference_tree,       warning_button,        word_sum_holder,
    check_word_sum,      post_word_sum,        detail_html,           word_table_html,
    word_family_list,    word_matrix_scroller, word_matrix_holder,    add_to_matrix,
    notes_text,          message_html,         welcome_html,          guide_bar_html,
    findings_log_html,   log_title_check,      log_matrix_check,      log_specimen_check,
    pivot_check,         log_word_table_check, log_family_sums_check, log_elements_check,
    remember_log_button,
});
} // namespace main_window_names

namespace edit_cell_names {
inline constexpr auto spelling_text = LV_NAMED_WINDOW(wxTextCtrl, "ID_SPELLING_TEXT");
inline constexpr auto property_book = LV_NAMED_WINDOW(wxBookCtrlBase, "ID_PROPERTY_BOOK");
inline constexpr auto role_page = LV_NAMED_WINDOW(wxPanel, "ID_ROLE_PAGE");
inline constexpr auto complexity_page = LV_NAMED_WINDOW(wxPanel, "ID_COMPLEXITY_PAGE");
inline constexpr auto silent_e_page = LV_NAMED_WINDOW(wxPanel, "ID_SILENT_E_PAGE");
inline constexpr auto role_radios = LV_NAMED_WINDOW(wxRadioBox, "ID_ROLE_RADIOS");
inline constexpr auto expand_check = LV_NAMED_WINDOW(wxCheckBox, "ID_EXPAND_BUTTON");
inline constexpr auto share_check = LV_NAMED_WINDOW(wxCheckBox, "ID_SHARE_EDITS_CHECK");

inline constexpr auto all =
    std::to_array<NamedWindow>({spelling_text, property_book, role_page, complexity_page,
                                silent_e_page, role_radios, expand_check, share_check});
} // namespace edit_cell_names

namespace cell_editor_names {
inline constexpr auto role_box = LV_NAMED_WINDOW(wxComboBox, "ID_ROLE_BOX");
inline constexpr auto spelling_text = LV_NAMED_WINDOW(wxTextCtrl, "ID_SPELLING_TEXT");

inline constexpr auto all = std::to_array<NamedWindow>({role_box, spelling_text});
} // namespace cell_editor_names

namespace help_names {
inline constexpr auto page_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_HTMLWINDOW2");

inline constexpr auto all = std::to_array<NamedWindow>({page_html});
} // namespace help_names

namespace text_names {
inline constexpr auto text = LV_NAMED_WINDOW(wxTextCtrl, "ID_TEXTCTRL");

inline constexpr auto all = std::to_array<NamedWindow>({text});
} // namespace text_names

namespace probe_names {
inline constexpr auto page_html = LV_NAMED_WINDOW(wxHtmlWindow, "ID_PROBE_PAGE_HTML");
inline constexpr auto index_list = LV_NAMED_WINDOW(wxSimpleHtmlListBox, "ID_PROBE_PAGE_INDEX_LIST");
inline constexpr auto path_list = LV_NAMED_WINDOW(wxSimpleHtmlListBox, "ID_PROBE_PAGE_PATH_LIST");

inline constexpr auto all = std::to_array<NamedWindow>({page_html, index_list, path_list});
} // namespace probe_names

#undef LV_NAMED_WINDOW

inline constexpr WindowLayout main_window_layout{"ID_MAIN_WINDOW", "the main window",
                                                 main_window_names::all};
inline constexpr WindowLayout edit_cell_layout{"ID_EDIT_BLOCK_DIALOG", "the Edit Cell dialog",
                                               edit_cell_names::all};
inline constexpr WindowLayout cell_editor_layout{"ID_EDIT_BLOCK_OVERLAY", "the cell editor",
                                                 cell_editor_names::all};
inline constexpr WindowLayout help_layout{"ID_HELP_DIALOG", "the help window", help_names::all};
inline constexpr WindowLayout text_layout{"ID_TEXT_DIALOG", "the text window", text_names::all};
inline constexpr WindowLayout probe_layout{"ID_PROBE_DIALOG", "the Ideas Probe", probe_names::all};

inline constexpr std::array window_layouts{main_window_layout, edit_cell_layout, cell_editor_layout,
                                           help_layout,        text_layout,      probe_layout};

} // namespace LVUserWx
