#pragma once

// GTK as a user meets it, under the toolkit's windows. GTK and GLib are in the process with the
// toolkit, but their headers are no package of the build, so the few entry points a test needs are
// looked up by name, and the few structures it reads or fills are declared as GTK 3's stable
// interface lays them out.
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
