#pragma once

#include <array>

// The layouts that the program's windows load from the layout archive, each by its name there,
// with the window it is for as a message names it. Every window loads its layout by this list,
// and start-up checks the archive against it, and against the pictures that these layouts name,
// before it makes the first window.
namespace LVUserWx {

struct WindowLayout {
  const char* name;
  const char* window;
};

inline constexpr WindowLayout main_window_layout{"ID_MAIN_WINDOW", "the main window"};
inline constexpr WindowLayout edit_cell_layout{"ID_EDIT_BLOCK_DIALOG", "the Edit Cell dialog"};
inline constexpr WindowLayout cell_editor_layout{"ID_EDIT_BLOCK_OVERLAY", "the cell editor"};
inline constexpr WindowLayout help_layout{"ID_HELP_DIALOG", "the help window"};
inline constexpr WindowLayout text_layout{"ID_TEXT_DIALOG", "the text window"};
inline constexpr WindowLayout probe_layout{"ID_PROBE_DIALOG", "the Ideas Probe"};

inline constexpr std::array window_layouts{main_window_layout, edit_cell_layout, cell_editor_layout,
                                           help_layout,        text_layout,      probe_layout};

} // namespace LVUserWx
