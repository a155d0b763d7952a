#pragma once

#include <cstddef>

// The numbers by which the logic and the toolkit name the main layouts and the docked pages of
// the main window. They are plain numbers on purpose: the toolkit maps them to its menu items
// and panes by table. The underlying type is fixed so that any number a caller passes is a value
// of the type, and the checks of the main layout can refuse it.
namespace LVUserLogic::LVLayout {

enum MainLayoutNumber : int {
  own_layout,
  initial_layout,
  building_word_sum,
  word_matrix,
  findings_log,
};
inline constexpr std::size_t main_layout_count = 5;

enum MainPageNumber : int {
  message_page,
  specimen_page,
  gallery_book,
  word_sum_page,
  detail_page,
  word_list_page,
  word_sum_family_page,
  word_matrix_page,
  notes_page,
  findings_log_page,
  welcome_page,
  guide_bar_page,
};
inline constexpr std::size_t main_page_count = 12;

} // namespace LVUserLogic::LVLayout
