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

class LongPageHtmlWx;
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

struct WindowLayout {
  const char* name;
  const char* window;
  // Every window that the code of this window (and of its pages) finds by name in the layout.
  std::span<const NamedWindow> named_windows;
};

// The windows that each layout's code finds by name, one X(constant, class, name) each. The
// constant that the code finds a window by and the entry that start-up checks are made from the
// same line, so that no window the code looks up escapes the check; the class is written once, as
// the type, so that the class checked is the one the code takes the window as.
//
// The main window's: its toolbars and pages (the docking layout's panes, by these names), the
// parts of the pages that the frame and the pages' own code find, and the Findings log page's own.
#define LV_MAIN_WINDOW_NAMES(X)                                                                    \
  X(main_toolbar, wxToolBar, "ID_MAIN_TOOLBAR")                                                    \
  X(layout_toolbar, wxToolBar, "ID_LAYOUT_TOOLBAR")                                                \
  X(cell_toolbar, wxToolBar, "ID_CELL_TOOLBAR")                                                    \
  X(probe_toolbar, wxToolBar, "ID_PROBE_TOOLBAR")                                                  \
  X(post_toolbar, wxToolBar, "ID_POST_TOOLBAR")                                                    \
  X(message_page, wxWindow, "ID_MESSAGE_PAGE")                                                     \
  X(specimen_page, wxWindow, "ID_SPECIMEN_PAGE")                                                   \
  X(gallery_book, wxWindow, "ID_GALLERY_BOOK")                                                     \
  X(word_sum_page, wxWindow, "ID_WORD_SUM_PAGE")                                                   \
  X(detail_page, wxWindow, "ID_DETAIL_PAGE")                                                       \
  X(word_list_page, wxWindow, "ID_WORD_LIST_PAGE")                                                 \
  X(word_sum_family_page, wxWindow, "ID_WORD_SUM_FAMILY_PAGE")                                     \
  X(word_matrix_page, wxWindow, "ID_WORD_MATRIX_PAGE")                                             \
  X(notes_page, wxWindow, "ID_NOTES_PAGE")                                                         \
  X(findings_log_page, FindingsLogWx, "ID_FINDINGS_LOG_PAGE")                                      \
  X(welcome_page, wxWindow, "ID_WELCOME_PAGE")                                                     \
  X(guide_bar_page, wxWindow, "ID_GUIDE_BAR_PAGE")                                                 \
  X(anchor_word, BlockWx, "ID_ANCHOR_WORD")                                                        \
  X(gallery_holder, wxScrolledWindow, "ID_GALLERY_HOLDER")                                         \
  X(reference_holder, wxWindow, "ID_REFERENCE_HOLDER")                                             \
  X(reference_block, BlockWx, "ID_REFERENCE_BLOCK")                                                \
  X(reference_tree, wxTreeCtrl, "ID_REFERENCE_TREE")                                               \
  X(warning_button, wxButton, "ID_WARNING_BUTTON")                                                 \
  X(word_sum_holder, wxPanel, "ID_WORD_SUM_HOLDER")                                                \
  X(check_word_sum, wxButton, "ID_CHECK_WORD_SUM")                                                 \
  X(post_word_sum, wxButton, "ID_POST_WORD_SUM")                                                   \
  X(detail_html, wxHtmlWindow, "ID_DETAIL_HTML")                                                   \
  X(word_table_html, wxHtmlWindow, "ID_WORD_TABLE_HTML")                                           \
  X(word_family_list, WordFamilyListBoxWx, "ID_WORD_FAMILY_LIST")                                  \
  X(word_matrix_scroller, wxWindow, "ID_WORD_MATRIX_SCROLLER")                                     \
  X(word_matrix_holder, wxPanel, "ID_WORD_MATRIX_HOLDER")                                          \
  X(add_to_matrix, wxWindow, "ID_ADD_TO_MATRIX")                                                   \
  X(notes_text, wxTextCtrl, "ID_NOTES_TEXT")                                                       \
  X(message_html, wxHtmlWindow, "ID_MESSAGE_HTML")                                                 \
  X(welcome_html, wxHtmlWindow, "ID_WELCOME_HTML")                                                 \
  X(guide_bar_html, wxHtmlWindow, "ID_GUIDE_BAR_HTML")                                             \
  X(findings_log_html, LongPageHtmlWx, "ID_FINDINGS_LOG_HTML")                                     \
  X(log_title_check, wxCheckBox, "ID_LOG_TITLE_CHECK")                                             \
  X(log_matrix_check, wxCheckBox, "ID_LOG_MATRIX_CHECK")                                           \
  X(log_specimen_check, wxCheckBox, "ID_LOG_SPECIMEN_CHECK")                                       \
  X(pivot_check, wxCheckBox, "ID_PIVOT_CHECK")                                                     \
  X(log_word_table_check, wxCheckBox, "ID_LOG_WORD_TABLE_CHECK")                                   \
  X(log_family_sums_check, wxCheckBox, "ID_LOG_FAMILY_SUMS_CHECK")                                 \
  X(log_elements_check, wxCheckBox, "ID_LOG_ELEMENTS_CHECK")                                       \
  X(remember_log_button, wxButton, "ID_REMEMBER_LOG_BUTTON")

#define LV_EDIT_CELL_NAMES(X)                                                                      \
  X(spelling_text, wxTextCtrl, "ID_SPELLING_TEXT")                                                 \
  X(property_book, wxBookCtrlBase, "ID_PROPERTY_BOOK")                                             \
  X(role_page, wxPanel, "ID_ROLE_PAGE")                                                            \
  X(complexity_page, wxPanel, "ID_COMPLEXITY_PAGE")                                                \
  X(silent_e_page, wxPanel, "ID_SILENT_E_PAGE")                                                    \
  X(role_radios, wxRadioBox, "ID_ROLE_RADIOS")                                                     \
  X(expand_check, wxCheckBox, "ID_EXPAND_BUTTON")                                                  \
  X(share_check, wxCheckBox, "ID_SHARE_EDITS_CHECK")

#define LV_CELL_EDITOR_NAMES(X)                                                                    \
  X(role_box, wxComboBox, "ID_ROLE_BOX")                                                           \
  X(spelling_text, wxTextCtrl, "ID_SPELLING_TEXT")

#define LV_HELP_NAMES(X) X(page_html, wxHtmlWindow, "ID_HTMLWINDOW2")

#define LV_TEXT_NAMES(X) X(text, wxTextCtrl, "ID_TEXTCTRL")

#define LV_PROBE_NAMES(X)                                                                          \
  X(page_html, wxHtmlWindow, "ID_PROBE_PAGE_HTML")                                                 \
  X(index_list, wxSimpleHtmlListBox, "ID_PROBE_PAGE_INDEX_LIST")                                   \
  X(path_list, wxSimpleHtmlListBox, "ID_PROBE_PAGE_PATH_LIST")

#define LV_NAMED_WINDOW_CONSTANT(constant_A, Window_A, name_A)                                     \
  inline constexpr Named<Window_A> constant_A{{name_A, #Window_A}};
#define LV_NAMED_WINDOW_ENTRY(constant_A, Window_A, name_A) constant_A,
// A namespace of one layout's constants, and its list "all" of every one of them.
#define LV_NAMED_WINDOWS(namespace_A, names_A)                                                     \
  namespace namespace_A {                                                                          \
  names_A(LV_NAMED_WINDOW_CONSTANT) inline constexpr auto all =                                    \
      std::to_array<NamedWindow>({names_A(LV_NAMED_WINDOW_ENTRY)});                                \
  }

LV_NAMED_WINDOWS(main_window_names, LV_MAIN_WINDOW_NAMES)
LV_NAMED_WINDOWS(edit_cell_names, LV_EDIT_CELL_NAMES)
LV_NAMED_WINDOWS(cell_editor_names, LV_CELL_EDITOR_NAMES)
LV_NAMED_WINDOWS(help_names, LV_HELP_NAMES)
LV_NAMED_WINDOWS(text_names, LV_TEXT_NAMES)
LV_NAMED_WINDOWS(probe_names, LV_PROBE_NAMES)

#undef LV_NAMED_WINDOWS
#undef LV_NAMED_WINDOW_ENTRY
#undef LV_NAMED_WINDOW_CONSTANT
#undef LV_PROBE_NAMES
#undef LV_TEXT_NAMES
#undef LV_HELP_NAMES
#undef LV_CELL_EDITOR_NAMES
#undef LV_EDIT_CELL_NAMES
#undef LV_MAIN_WINDOW_NAMES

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
