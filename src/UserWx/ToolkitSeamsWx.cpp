#include "src/UserWx/ToolkitSeamsWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The function name_A of GTK, GDK or GLib, looked up in the libraries that the toolkit has
// loaded, as a pointer of type Function; null where there is none.
template <class Function>
Function platform_call(const char* name_A) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name_A));
}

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
  static const auto set_overlay_scrolling =
      platform_call<SetOverlayScrolling>("gtk_scrolled_window_set_overlay_scrolling");
  if (set_overlay_scrolling && window_A.m_scrollBar[wxWindow::ScrollDir_Horz])
    set_overlay_scrolling(window_A.GetHandle(), 0);
}

std::optional<wxSize> least_size_for_scroll_bars(wxWindow& window_A) {
  struct Requisition {
    int width;
    int height;
  };
  using GetPreferredSize = void (*)(void* widget_A, Requisition* least_A, Requisition* natural_A);
  static const auto get_preferred_size =
      platform_call<GetPreferredSize>("gtk_widget_get_preferred_size");
  if (!get_preferred_size)
    return std::nullopt;
  wxSize size = window_A.GetWindowBorderSize();
  bool bars = false;
  for (void* bar : window_A.m_scrollBar)
    if (bar) {
      Requisition least{};
      get_preferred_size(bar, &least, nullptr);
      size += wxSize(least.width, least.height);
      bars = true;
    }
  return bars ? std::optional(size) : std::nullopt;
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
  static const auto get_children = platform_call<GetChildren>("gtk_container_get_children");
  static const auto free_list = platform_call<FreeList>("g_list_free");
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
  static const auto get_object = platform_call<GetPointer>("g_value_get_object");
  static const auto get_boxed = platform_call<GetPointer>("g_value_get_boxed");
  static const auto intern = platform_call<InternAtom>("gdk_atom_intern");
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
  static const auto look_up = platform_call<LookUp>("g_signal_lookup");
  static const auto widget_type = platform_call<WidgetType>("gtk_widget_get_type");
  static const auto add_hook = platform_call<AddHook>("g_signal_add_emission_hook");
  static bool added = false;
  if (added || !look_up || !widget_type || !add_hook)
    return;
  if (const unsigned signal = look_up("property-notify-event", widget_type()); signal != 0) {
    add_hook(signal, 0, reinterpret_cast<void*>(&pass_on_decorations_of_shown_windows), nullptr,
             nullptr);
    added = true;
  }
}

std::vector<std::string> dropped_file_names(std::string_view uri_list_A) {
  using FilenameFromUri = char* (*)(const char* uri_A, char** hostname_A, void** error_A);
  using Free = void (*)(void* memory_A);
  static const auto filename_from_uri = platform_call<FilenameFromUri>("g_filename_from_uri");
  static const auto release = platform_call<Free>("g_free");
  std::vector<std::string> names;
  if (!filename_from_uri || !release)
    return names;
  // As the port reads the list: up to the first zero byte, a line ending at "\r" (a "\n" after it
  // skipped), an empty line ending it.
  uri_list_A = uri_list_A.substr(0, uri_list_A.find('\0'));
  while (!uri_list_A.empty()) {
    const std::size_t end = std::min(uri_list_A.find('\r'), uri_list_A.size());
    if (end == 0)
      break;
    const std::string uri(uri_list_A.substr(0, end));
    uri_list_A.remove_prefix(end);
    if (uri_list_A.starts_with("\r\n"))
      uri_list_A.remove_prefix(2);
    else if (!uri_list_A.empty())
      uri_list_A.remove_prefix(1);
    if (char* name = filename_from_uri(uri.c_str(), nullptr, nullptr)) {
      names.emplace_back(name);
      release(name);
    }
  }
  return names;
}

namespace {

// GTK's calls on a drop's data.
struct SelectionCalls {
  using Number = int (*)(const void* selection_A);
  using Atom = wxDataFormat::NativeFormat (*)(const void* selection_A);
  Number length = platform_call<Number>("gtk_selection_data_get_length");
  Number format = platform_call<Number>("gtk_selection_data_get_format");
  Atom target = platform_call<Atom>("gtk_selection_data_get_target");

  bool found() const { return length && format && target; }
};

const SelectionCalls& selection_calls() {
  static const SelectionCalls calls;
  return calls;
}

using EmptyDrop = std::function<void(const wxDataFormat&)>;

// As the port's handler judges the data: a length or a format below one is no data.
void data_received(void*, void*, int, int, void* selection_A, unsigned, unsigned, void* told_A) {
  const SelectionCalls& calls = selection_calls();
  if (selection_A && (calls.length(selection_A) <= 0 || calls.format(selection_A) <= 0))
    (*static_cast<EmptyDrop*>(told_A))(wxDataFormat(calls.target(selection_A)));
}

void forget_told(void* told_A, void*) {
  delete static_cast<EmptyDrop*>(told_A);
}

} // namespace

void on_empty_drop(wxWindow& window_A, std::function<void(const wxDataFormat&)> empty_A) {
  using Callback = void (*)();
  using Release = void (*)(void* data_A, void* closure_A);
  using Connect = unsigned long (*)(void* instance_A, const char* signal_A, Callback callback_A,
                                    void* data_A, Release release_A, int flags_A);
  static const auto connect = platform_call<Connect>("g_signal_connect_data");
  void* widget = window_A.GetConnectWidget();
  if (!connect || !selection_calls().found() || !widget)
    return;
  connect(widget, "drag-data-received", reinterpret_cast<Callback>(&data_received),
          new EmptyDrop(std::move(empty_A)), &forget_told, 0);
}

void PlacedFileDialogWx::DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) {
  wxDialog::DoSetSize(x_A, y_A, width_A, height_A, flags_A);
}

bool EventTableRow::serves(wxEventType type_A, int id_A) const {
  // As wxEvtHandler::ProcessEventIfMatchesId matches them.
  if (type_A != type)
    return false;
  if (id == wxID_ANY)
    return true;
  return last_id == wxID_ANY ? id_A == id : id <= id_A && id_A <= last_id;
}

namespace {

EventTableRow row_of(const wxEventTableEntry& entry_A) {
  return {entry_A.m_eventType, entry_A.m_id, entry_A.m_lastId, entry_A.m_fn->GetEvtMethod()};
}

} // namespace

std::vector<EventTableRow> event_table_rows(const wxEventTable& table_A) {
  std::vector<EventTableRow> rows;
  for (const wxEventTableEntry* entry = table_A.entries; entry->m_fn; ++entry)
    rows.push_back(row_of(*entry));
  return rows;
}

std::optional<EventTableRow> event_table_row(const wxEventTable& table_A, wxEventType type_A,
                                             int id_A) {
  // Asked for every command the frame is given: the table is read in place.
  for (const wxEventTableEntry* entry = table_A.entries; entry->m_fn; ++entry)
    if (const EventTableRow row = row_of(*entry); row.serves(type_A, id_A))
      return row;
  return std::nullopt;
}

} // namespace LVUserWx
