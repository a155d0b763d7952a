#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <optional>

// What a top-level window asks of a window manager, read back from the X server as a window
// manager reads it.
namespace lvtest {

// The least and the most size that a window asks to be given (its size hints), none where it asks
// none. A window manager keeps the user from resizing a window past them, and a window whose least
// and most sizes are the same cannot be resized at all.
struct SizeHints {
  std::optional<wxSize> least;
  std::optional<wxSize> most;
};

inline SizeHints size_hints_of(wxWindow& window_A) {
  SizeHints asked;
  GdkWindow* shown = gtk_widget_get_window(static_cast<GtkWidget*>(window_A.GetHandle()));
  GdkAtom type = nullptr;
  int format = 0;
  int length = 0;
  guchar* data = nullptr;
  // The hints are 18 numbers of 4 bytes, the flags first: bit 4 says that the sixth and seventh
  // hold the least size, bit 5 that the eighth and ninth hold the most. GDK hands 32-bit items
  // over as longs, and counts their bytes so.
  if (!shown || !gdk_property_get(shown, gdk_atom_intern("WM_NORMAL_HINTS", FALSE),
                                  gdk_atom_intern("WM_SIZE_HINTS", FALSE), 0, 18 * 4, FALSE, &type,
                                  &format, &length, &data))
    return asked;
  const auto* hints = reinterpret_cast<const long*>(data);
  const auto has = [&](int items_A) {
    return format == 32 && length >= items_A * static_cast<int>(sizeof(long));
  };
  if (has(7) && (hints[0] & (1 << 4)))
    asked.least = wxSize(static_cast<int>(hints[5]), static_cast<int>(hints[6]));
  if (has(9) && (hints[0] & (1 << 5)))
    asked.most = wxSize(static_cast<int>(hints[7]), static_cast<int>(hints[8]));
  g_free(data);
  return asked;
}

} // namespace lvtest
