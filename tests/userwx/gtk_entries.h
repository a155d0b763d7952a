#pragma once

// GTK as a user meets it, under the toolkit's windows. GTK and GLib are in the process with the
// toolkit; these tests look up the few entry points they need by name, and declare the few
// structures they read or fill as GTK 3's stable interface lays them out. The toolkit's tests may
// include GTK's own headers instead (<gtk/gtk.h>), which the compiler checks: new tests do.
#include <dlfcn.h>

namespace lvtest::gtk {

// The start of GLib's lists, singly and doubly linked alike.
struct List {
  void* data;
  List* next;
};

template <class Function>
Function entry(const char* name_A) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name_A));
}

} // namespace lvtest::gtk
