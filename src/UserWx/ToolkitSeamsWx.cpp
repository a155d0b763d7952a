#include "src/UserWx/ToolkitSeamsWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace LVUserWx {

namespace {

// The port keeps these protected. A class derived from the window may name them as pointers to
// members, and such a pointer then serves for any window of the port's class.
struct DeferredShow : wxTopLevelWindow {
  static constexpr auto flag = &DeferredShow::m_deferShow;
};
struct WidgetStyle : wxWindow {
  static constexpr auto apply = &WidgetStyle::GTKApplyWidgetStyle;
};

// GLib's doubly linked list, as gtk_container_get_children gives it.
struct ListLink {
  void* data;
  ListLink* next;
  ListLink* prev;
};

} // namespace

void show_without_waiting_for_decorations(wxTopLevelWindow& window_A) {
  window_A.*DeferredShow::flag = false;
}

void keep_scroll_bars_beside_content(wxWindow& window_A) {
  using SetOverlayScrolling = void (*)(void* scrolled_window_A, int overlay_A);
  static const auto set_overlay_scrolling = reinterpret_cast<SetOverlayScrolling>(
      dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
  if (set_overlay_scrolling && window_A.m_scrollBar[wxWindow::ScrollDir_Horz])
    set_overlay_scrolling(window_A.GetHandle(), 0);
}

bool set_font_without_style(wxWindow& window_A, const wxFont& font_A) {
  return window_A.wxWindowBase::SetFont(font_A);
}

bool set_font_into_style_now(wxWindow& window_A, const wxFont& font_A) {
  if (!set_font_without_style(window_A, font_A))
    return false;
  (window_A.*WidgetStyle::apply)(true);
  return true;
}

std::vector<wxWindow*> children_in_drawing_order(const wxWindow& window_A) {
  using GetChildren = ListLink* (*)(void* container_A);
  using FreeList = void (*)(ListLink * list_A);
  static const auto get_children =
      reinterpret_cast<GetChildren>(dlsym(RTLD_DEFAULT, "gtk_container_get_children"));
  static const auto free_list = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
  std::vector<wxWindow*> order;
  if (!get_children || !free_list || !window_A.GetHandle())
    return order;
  const wxWindowList& children = window_A.GetChildren();
  ListLink* widgets = get_children(window_A.GetHandle());
  for (const ListLink* link = widgets; link; link = link->next) {
    const auto child = std::find_if(children.begin(), children.end(), [&](const wxWindow* child_A) {
      return child_A->GetHandle() == link->data;
    });
    if (child != children.end())
      order.push_back(*child);
  }
  free_list(widgets);
  return order;
}

void draw_over_siblings(wxWindow& window_A) {
  wxWindow* parent = window_A.GetParent();
  wxWindow* grandparent = parent ? parent->GetParent() : nullptr;
  if (!grandparent || window_A.IsTopLevel())
    return;
  if (const std::vector<wxWindow*> order = children_in_drawing_order(*parent);
      order.empty() || order.back() == &window_A)
    return;
  wxWindow* focus = wxWindow::FindFocus();
  if (!is_window_within(focus, &window_A))
    focus = nullptr;
  // GTK selects the whole of a field given the keyboard, and the next key would replace what the
  // user typed: the caret and the selection go back as they were.
  auto* field = dynamic_cast<wxTextEntry*>(focus);
  long selection_start = 0;
  long selection_end = 0;
  long caret = 0;
  if (field) {
    field->GetSelection(&selection_start, &selection_end);
    caret = field->GetInsertionPoint();
  }
  const wxWindowList& siblings = parent->GetChildren();
  const auto* node = siblings.Find(&window_A);
  wxWindow* next = node && node->GetNext() ? node->GetNext()->GetData() : nullptr;
  // Put into a parent, the window is moved by that parent's scroll offset
  // (wxWindowGTK::AddChildGTK): the grandparent's may not be nought.
  const wxPoint place = window_A.GetPosition();
  window_A.Reparent(grandparent);
  window_A.Reparent(parent);
  window_A.Move(place);
  if (next)
    window_A.MoveBeforeInTabOrder(next);
  window_A.GTKShowFromOnIdle();
  if (focus)
    focus->SetFocus();
  if (field) {
    // The toolkit's SetSelection leaves the caret at its first end.
    field->SetSelection(caret, caret == selection_start ? selection_end : selection_start);
  }
}

namespace {

// GLib's and GDK's structures as GTK 3's stable interface lays them out.
struct Value {
  std::size_t type;
  std::uint64_t data[2];
};
struct PropertyEvent {
  int type;
  void* window;
  signed char send_event;
  unsigned long atom;
  std::uint32_t time;
  unsigned state;
};
constexpr unsigned property_new_value = 0;
constexpr unsigned property_deleted = 1;

int pass_on_decorations_of_shown_windows(void*, unsigned count_A, const Value* values_A, void*) {
  using GetPointer = void* (*)(const Value* value_A);
  using InternAtom = unsigned long (*)(const char* name_A, int only_if_exists_A);
  static const auto get_object =
      reinterpret_cast<GetPointer>(dlsym(RTLD_DEFAULT, "g_value_get_object"));
  static const auto get_boxed =
      reinterpret_cast<GetPointer>(dlsym(RTLD_DEFAULT, "g_value_get_boxed"));
  static const auto intern = reinterpret_cast<InternAtom>(dlsym(RTLD_DEFAULT, "gdk_atom_intern"));
  static const unsigned long extents = intern ? intern("_NET_FRAME_EXTENTS", 0) : 0;
  if (count_A < 2 || !get_object || !get_boxed || extents == 0)
    return true;
  auto* event = static_cast<PropertyEvent*>(get_boxed(&values_A[1]));
  if (!event || event->atom != extents || event->state != property_new_value)
    return true;
  const void* widget = get_object(&values_A[0]);
  for (const wxWindow* window : wxTopLevelWindows)
    if (window->GetHandle() == widget && !window->IsShown())
      event->state = property_deleted;
  // Kept for every later emission.
  return true;
}

} // namespace

void pass_on_decorations_of_shown_windows_only() {
  using LookUp = unsigned (*)(const char* name_A, std::size_t type_A);
  using WidgetType = std::size_t (*)();
  using AddHook = unsigned long (*)(unsigned signal_A, std::uint32_t detail_A, void* hook_A,
                                    void* data_A, void* free_A);
  static const auto look_up = reinterpret_cast<LookUp>(dlsym(RTLD_DEFAULT, "g_signal_lookup"));
  static const auto widget_type =
      reinterpret_cast<WidgetType>(dlsym(RTLD_DEFAULT, "gtk_widget_get_type"));
  static const auto add_hook =
      reinterpret_cast<AddHook>(dlsym(RTLD_DEFAULT, "g_signal_add_emission_hook"));
  static bool added = false;
  if (added || !look_up || !widget_type || !add_hook)
    return;
  if (const unsigned signal = look_up("property-notify-event", widget_type()); signal != 0) {
    add_hook(signal, 0, reinterpret_cast<void*>(&pass_on_decorations_of_shown_windows), nullptr,
             nullptr);
    added = true;
  }
}

void PlacedFileDialogWx::DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) {
  wxDialog::DoSetSize(x_A, y_A, width_A, height_A, flags_A);
}

} // namespace LVUserWx
