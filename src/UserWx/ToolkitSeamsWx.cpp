#include "src/UserWx/ToolkitSeamsWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/gtk/print.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/modalhook.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>
#include <wx/window.h>

#include <dlfcn.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LVUserWx {

ToolkitRelease running_toolkit_release() {
  const wxVersionInfo running = wxGetLibraryVersionInfo();
  return {running.GetMajor(), running.GetMinor(), running.GetMicro()};
}

std::vector<ToolkitSeamSection> toolkit_seam_sections() {
  return {{"the port's windows, events, drops, tooltips and printing", {3, 2, 2}},
          {"HTML layout and printing", {3, 2, 2}},
          {"an HTML page parsed in pieces", {3, 2, 2}}};
}

namespace {

// The port keeps these protected. A class derived from the window may name them as pointers to
// members, and such a pointer then serves for any window of the port's class.
struct DeferredShow : wxTopLevelWindow {
  static constexpr auto flag = &DeferredShow::m_deferShow;
};
struct WidgetStyle : wxWindow {
  static constexpr auto apply = &WidgetStyle::GTKApplyWidgetStyle;
};
struct PrinterDCData : wxGtkPrinterDCImpl {
  static constexpr auto print_data = &PrinterDCData::GetPrintData;
};

// GTK's function name_A, which a GTK 3 older than the headers built against may lack, looked up
// in the GTK that the toolkit has loaded; null where there is none. Function is the type the
// headers give it (decltype(&name)), so the call is checked as a direct one is.
template <class Function>
Function platform_call(const char* name_A) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name_A));
}

GtkWidget* widget_of(const wxWindow& window_A) {
  return static_cast<GtkWidget*>(window_A.GetHandle());
}

} // namespace

void show_without_waiting_for_decorations(wxTopLevelWindow& window_A) {
  window_A.*DeferredShow::flag = false;
}

void keep_scroll_bars_beside_content(wxWindow& window_A) {
  // GTK 3.16 added the call.
  static const auto set_overlay_scrolling =
      platform_call<decltype(&gtk_scrolled_window_set_overlay_scrolling)>(
          "gtk_scrolled_window_set_overlay_scrolling");
  if (set_overlay_scrolling && window_A.m_scrollBar[wxWindow::ScrollDir_Horz])
    set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget_of(window_A)), false);
}

void input_held_for(wxWindow& window_A) {
  GtkWidget* widget = widget_of(window_A);
  // GTK grabs within the group of the top-level window, which has one only once realized; a
  // window never shown takes no input anyway.
  if (gtk_widget_get_realized(gtk_widget_get_toplevel(widget)))
    gtk_grab_add(widget);
}

void input_held_for_end(wxWindow& window_A) {
  // Nothing for a window that holds no grab.
  gtk_grab_remove(widget_of(window_A));
}

std::optional<wxSize> least_size_for_scroll_bars(wxWindow& window_A) {
  wxSize size = window_A.GetWindowBorderSize();
  bool bars = false;
  for (void* bar : window_A.m_scrollBar)
    if (bar) {
      GtkRequisition least{};
      gtk_widget_get_preferred_size(static_cast<GtkWidget*>(bar), &least, nullptr);
      size += wxSize(least.width, least.height);
      bars = true;
    }
  return bars ? std::optional(size) : std::nullopt;
}

wxSize least_size_as_drawn(const wxWindow& window_A) {
  GtkRequisition least{};
  if (window_A.GetHandle())
    gtk_widget_get_preferred_size(widget_of(window_A), &least, nullptr);
  return wxSize(least.width, least.height);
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
  std::vector<wxWindow*> order;
  if (!window_A.GetHandle())
    return order;
  const wxWindowList& children = window_A.GetChildren();
  GList* widgets = gtk_container_get_children(GTK_CONTAINER(widget_of(window_A)));
  for (const GList* link = widgets; link; link = link->next) {
    const auto child = std::find_if(children.begin(), children.end(), [&](const wxWindow* child_A) {
      return child_A->GetHandle() == link->data;
    });
    if (child != children.end())
      order.push_back(*child);
  }
  g_list_free(widgets);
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

// The toolkit's handler of the news (property_notify_event, src/gtk/toplevel.cpp) reads a
// window's decorations only from news of _NET_FRAME_EXTENTS whose state is
// GDK_PROPERTY_NEW_VALUE; news of a property deleted it passes by. This hook relies on that test:
// it makes the state of a hidden window's news GDK_PROPERTY_DELETE, and a toolkit that read the
// property whatever the state says would take the news as before.
gboolean pass_on_decorations_of_shown_windows(GSignalInvocationHint*, guint count_A,
                                              const GValue* values_A, gpointer) {
  static const GdkAtom extents = gdk_atom_intern_static_string("_NET_FRAME_EXTENTS");
  if (count_A < 2)
    return true;
  auto* event = static_cast<GdkEvent*>(g_value_get_boxed(&values_A[1]));
  if (!event || event->type != GDK_PROPERTY_NOTIFY)
    return true;
  GdkEventProperty& news = event->property;
  if (news.atom != extents || news.state != GDK_PROPERTY_NEW_VALUE)
    return true;
  const gpointer widget = g_value_get_object(&values_A[0]);
  for (const wxWindow* window : wxTopLevelWindows)
    if (window->GetHandle() == widget && !window->IsShown())
      news.state = GDK_PROPERTY_DELETE;
  // Kept for every later emission.
  return true;
}

} // namespace

void pass_on_decorations_of_shown_windows_only() {
  static bool added = false;
  if (added)
    return;
  if (const guint signal = g_signal_lookup("property-notify-event", GTK_TYPE_WIDGET); signal != 0) {
    g_signal_add_emission_hook(signal, 0, &pass_on_decorations_of_shown_windows, nullptr, nullptr);
    added = true;
  }
}

namespace {

gboolean let_pointer_through_tooltip(GSignalInvocationHint*, guint count_A, const GValue* values_A,
                                     gpointer) {
  if (count_A == 0 || !G_VALUE_HOLDS_OBJECT(&values_A[0]))
    return TRUE;
  auto* object = static_cast<GObject*>(g_value_get_object(&values_A[0]));
  if (!GTK_IS_WINDOW(object) ||
      gtk_window_get_type_hint(GTK_WINDOW(object)) != GDK_WINDOW_TYPE_HINT_TOOLTIP)
    return TRUE;
  // Kept by GTK for the window, and given again at every show.
  cairo_region_t* nowhere = cairo_region_create();
  gtk_widget_input_shape_combine_region(GTK_WIDGET(object), nowhere);
  cairo_region_destroy(nowhere);
  return TRUE;
}

} // namespace

void let_pointer_through_tooltips() {
  static bool added = false;
  if (added)
    return;
  if (const guint signal = g_signal_lookup("map", GTK_TYPE_WIDGET); signal != 0) {
    g_signal_add_emission_hook(signal, 0, &let_pointer_through_tooltip, nullptr, nullptr);
    added = true;
  }
}

namespace {

// Hides every tooltip that shows now. GTK hides a tooltip when the pointer moves, a key is typed or
// a button pressed in its window, and a modal window takes all of these away from it.
class TooltipsGoUnderModalWindows : public wxModalDialogHook {
protected:
  int Enter(wxDialog*) override {
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next) {
      auto* widget = static_cast<GtkWidget*>(window->data);
      if (gtk_window_get_type_hint(GTK_WINDOW(widget)) == GDK_WINDOW_TYPE_HINT_TOOLTIP &&
          gtk_widget_get_visible(widget))
        gtk_widget_hide(widget);
    }
    g_list_free(windows);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

} // namespace

void hide_tooltips_as_modal_windows_open() {
  static std::unique_ptr<TooltipsGoUnderModalWindows> hook;
  if (hook)
    return;
  hook = std::make_unique<TooltipsGoUnderModalWindows>();
  hook->Register();
}

namespace {

bool starts_without_case(std::string_view text_A, std::string_view start_A) {
  return text_A.size() >= start_A.size() &&
         g_ascii_strncasecmp(text_A.data(), start_A.data(), start_A.size()) == 0;
}

// What keeps address_A, one line of a list, from naming a file here that GLib's reading can be
// trusted to name: GLib refuses a fragment, an encoded "/" and an encoded zero byte in words that
// do not say which, and takes a query as letters of the file's name.
AddressFault fault_before_decoding(std::string_view address_A) {
  if (address_A.find('\0') != std::string_view::npos)
    return AddressFault::zero_byte;
  if (!starts_without_case(address_A, "file:"))
    return AddressFault::not_here;
  if (const std::size_t end = address_A.find_first_of("?#"); end != std::string_view::npos)
    return address_A[end] == '?' ? AddressFault::query : AddressFault::fragment;
  std::string_view path = address_A.substr(std::string_view("file:").size());
  if (path.starts_with("//"))
    path.remove_prefix(std::min(path.find('/', 2), path.size()));
  for (std::size_t at = path.find('%'); at != std::string_view::npos; at = path.find('%', at + 1))
    if (starts_without_case(path.substr(at), "%2F") || path.substr(at).starts_with("%00"))
      return AddressFault::impossible_name;
  return AddressFault::none;
}

gboolean show_box_text_plain(GSignalInvocationHint*, guint count_A, const GValue* values_A,
                             gpointer) {
  if (count_A == 0 || !G_VALUE_HOLDS_OBJECT(&values_A[0]))
    return TRUE;
  auto* object = static_cast<GObject*>(g_value_get_object(&values_A[0]));
  if (!GTK_IS_MESSAGE_DIALOG(object))
    return TRUE;
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(object));
  if (!area || !GTK_IS_CONTAINER(area))
    return TRUE;
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* child = children; child; child = child->next)
    if (GTK_IS_LABEL(child->data))
      gtk_label_set_selectable(GTK_LABEL(child->data), FALSE);
  g_list_free(children);
  // The hook stays for every box made while its holder lives.
  return TRUE;
}

} // namespace

PlainBoxText::PlainBoxText() : signal_M(g_signal_lookup("realize", GTK_TYPE_WIDGET)) {
  if (signal_M != 0)
    hook_M = g_signal_add_emission_hook(signal_M, 0, &show_box_text_plain, nullptr, nullptr);
}

PlainBoxText::~PlainBoxText() {
  if (hook_M != 0)
    g_signal_remove_emission_hook(signal_M, hook_M);
}

std::vector<DroppedAddress> dropped_addresses(std::string_view uri_list_A) {
  std::vector<DroppedAddress> addresses;
  while (uri_list_A.ends_with('\0'))
    uri_list_A.remove_suffix(1);
  while (!uri_list_A.empty()) {
    const std::size_t end = std::min(uri_list_A.find_first_of("\r\n"), uri_list_A.size());
    DroppedAddress address{std::string(uri_list_A.substr(0, end)), std::nullopt,
                           AddressFault::none};
    uri_list_A.remove_prefix(std::min(end + 1, uri_list_A.size()));
    // A comment of the list, which names no file, is no address either.
    if (address.address.empty() || address.address.starts_with('#'))
      continue;
    address.fault = fault_before_decoding(address.address);
    gchar* host = nullptr;
    gchar* name = address.fault == AddressFault::none
                      ? g_filename_from_uri(address.address.c_str(), &host, nullptr)
                      : nullptr;
    // GLib hands the host back apart and the path alone as the name: the path of another
    // computer's file would name a file of this one.
    if (name && (!host || g_ascii_strcasecmp(host, "localhost") == 0))
      address.file = name;
    else if (address.fault == AddressFault::none)
      address.fault = AddressFault::not_here;
    g_free(name);
    g_free(host);
    addresses.push_back(std::move(address));
  }
  return addresses;
}

namespace {

using EmptyDrop = std::function<void(const wxDataFormat&)>;

// As the port's handler judges the data: a length or a format below one is no data.
void data_received(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection_A, guint,
                   guint, gpointer told_A) {
  if (selection_A && (gtk_selection_data_get_length(selection_A) <= 0 ||
                      gtk_selection_data_get_format(selection_A) <= 0))
    (*static_cast<EmptyDrop*>(told_A))(wxDataFormat(gtk_selection_data_get_target(selection_A)));
}

void forget_told(gpointer told_A, GClosure*) {
  delete static_cast<EmptyDrop*>(told_A);
}

} // namespace

void on_empty_drop(wxWindow& window_A, std::function<void(const wxDataFormat&)> empty_A) {
  GtkWidget* widget = window_A.GetConnectWidget();
  if (!widget)
    return;
  g_signal_connect_data(widget, "drag-data-received", G_CALLBACK(&data_received),
                        new EmptyDrop(std::move(empty_A)), &forget_told, GConnectFlags());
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

EventTableRow row_of(const wxDynamicEventTableEntry& entry_A) {
  return {entry_A.m_eventType, entry_A.m_id, entry_A.m_lastId,
          entry_A.m_fn ? entry_A.m_fn->GetEvtMethod() : nullptr};
}

} // namespace

namespace {

GtkPrintOperation* printing_operation(wxDC& dc_A) {
  auto* printer = dynamic_cast<wxGtkPrinterDCImpl*>(dc_A.GetImpl());
  if (!printer)
    return nullptr;
  auto* native =
      dynamic_cast<wxGtkPrintNativeData*>((printer->*PrinterDCData::print_data)().GetNativeData());
  return native ? native->GetPrintJob() : nullptr;
}

} // namespace

bool stop_printing(wxDC& dc_A) {
  GtkPrintOperation* operation = printing_operation(dc_A);
  if (!operation)
    return false;
  gtk_print_operation_cancel(operation);
  return true;
}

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

std::vector<EventTableRow> bound_rows(const wxEvtHandler& handler_A) {
  std::vector<EventTableRow> rows;
  std::size_t cookie = 0;
  for (const wxDynamicEventTableEntry* entry = handler_A.GetFirstDynamicEntry(cookie); entry;
       entry = handler_A.GetNextDynamicEntry(cookie))
    rows.push_back(row_of(*entry));
  return rows;
}

std::optional<EventTableRow> bound_row(const wxEvtHandler& handler_A, wxEventType type_A,
                                       int id_A) {
  for (const EventTableRow& row : bound_rows(handler_A))
    if (row.serves(type_A, id_A))
      return row;
  return std::nullopt;
}

namespace {

// Reaches the protected GetEventTable as the derived class may: through a pointer to the member
// named by the derived class, called on any handler.
struct TableOf : wxEvtHandler {
  static const wxEventTable* of(const wxEvtHandler& handler_A) {
    return (handler_A.*&TableOf::GetEventTable)();
  }
};

} // namespace

const wxEventTable* own_event_table(const wxEvtHandler& handler_A) {
  return TableOf::of(handler_A);
}

} // namespace LVUserWx

// ---- HTML layout and printing ----------------------------------------------------------------

namespace LVUserWx {

namespace {

struct PagebreakFlag : wxHtmlCell {
  static constexpr auto may_be_cut = &PagebreakFlag::m_CanLiveOnPagebreak;
};

struct CellDepth : wxHtmlCell {
  static constexpr auto descent = &CellDepth::m_Descent;
};

struct HtmlWindowParts : wxHtmlWindow {
  static constexpr auto parser = &HtmlWindowParts::m_Parser;
  static constexpr auto files = &HtmlWindowParts::m_FS;
  static constexpr auto cells = &HtmlWindowParts::m_Cell;
  static constexpr auto borders = &HtmlWindowParts::m_Borders;
  static constexpr auto create_layout = &HtmlWindowParts::CreateLayout;
};

struct TextHash {
  std::size_t operator()(const wxString& text_A) const noexcept {
    return std::hash<std::wstring_view>()(std::wstring_view(text_A.wc_str(), text_A.length()));
  }
};

class RememberingExtentsDCImpl : public wxGCDCImpl {
public:
  RememberingExtentsDCImpl(wxDC* owner_A, wxGraphicsContext& measured_A)
      : wxGCDCImpl(owner_A, wxGraphicsContext::CreateFromNative(measured_A.GetNativeContext())) {}

  void SetFont(const wxFont& font_A) override {
    wxGCDCImpl::SetFont(font_A);
    // A font shares its data with its copies until one changes, and the copy kept here keeps the
    // data from going and another font taking its place.
    auto [at, added] = fonts_M.try_emplace(font_A.GetRefData());
    if (added)
      at->second.font = font_A;
    font_M = &at->second;
  }

protected:
  void DoGetTextExtent(const wxString& text_A, wxCoord* width_A, wxCoord* height_A,
                       wxCoord* descent_A, wxCoord* leading_A,
                       const wxFont* font_A = nullptr) const override {
    if (!font_M || (font_A && font_A->IsOk())) {
      wxGCDCImpl::DoGetTextExtent(text_A, width_A, height_A, descent_A, leading_A, font_A);
      return;
    }
    auto found = font_M->extents.find(text_A);
    if (found == font_M->extents.end()) {
      Extent measured;
      wxGCDCImpl::DoGetTextExtent(text_A, &measured.width, &measured.height, &measured.descent,
                                  &measured.leading);
      found = font_M->extents.emplace(text_A, measured).first;
    }
    const Extent& extent = found->second;
    if (width_A)
      *width_A = extent.width;
    if (height_A)
      *height_A = extent.height;
    if (descent_A)
      *descent_A = extent.descent;
    if (leading_A)
      *leading_A = extent.leading;
  }

private:
  struct Extent {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    wxCoord leading = 0;
  };
  struct FontExtents {
    wxFont font;
    std::unordered_map<wxString, Extent, TextHash> extents;
  };
  mutable std::unordered_map<const wxObjectRefData*, FontExtents> fonts_M;
  FontExtents* font_M = nullptr;
};

class RememberingExtentsDC : public wxDC {
public:
  explicit RememberingExtentsDC(wxGraphicsContext& measured_A)
      : wxDC(new RememberingExtentsDCImpl(this, measured_A)) {}
};

} // namespace

bool html_cell_may_be_cut(const wxHtmlCell& cell_A) {
  return cell_A.*PagebreakFlag::may_be_cut;
}

bool is_html_table(const wxHtmlCell& cell_A) {
  // The Itanium C++ ABI's name of the type, as gcc and clang give it.
  static const std::string_view table = "15wxHtmlTableCell";
  return typeid(cell_A).name() == table;
}

void set_html_cell_descent(wxHtmlCell& cell_A, int descent_A) {
  cell_A.*CellDepth::descent = descent_A;
}

ReportingHtmlParser::ReportingHtmlParser(Step step_A) : step_M(std::move(step_A)) {}

std::unique_ptr<wxHtmlContainerCell>
ReportingHtmlParser::parse_reporting(const wxString& source_A) {
  stopped_M = false;
  std::unique_ptr<wxObject> made(Parse(source_A));
  if (stopped_M)
    return nullptr;
  auto* top = dynamic_cast<wxHtmlContainerCell*>(made.get());
  if (top)
    made.release();
  return std::unique_ptr<wxHtmlContainerCell>(top);
}

void ReportingHtmlParser::AddTag(const wxHtmlTag& tag_A) {
  // Once stopped, a handler's inner parse may still come by with a tag: it is passed over.
  if (stopped_M)
    return;
  const wxString& source = *GetSource();
  const auto done = static_cast<std::size_t>(tag_A.GetBeginIter() - source.begin());
  if (!step_M(std::min(done, source.length()), source.length())) {
    stopped_M = true;
    StopParsing();
    return;
  }
  wxHtmlWinParser::AddTag(tag_A);
}

void give_html_parser(wxHtmlWindow& window_A, wxHtmlWinParser* parser_A) {
  wxHtmlWinParser*& parser = window_A.*HtmlWindowParts::parser;
  delete parser;
  parser = parser_A;
  parser->SetFS(window_A.*HtmlWindowParts::files);
}

void show_html_cells(wxHtmlWindow& window_A, wxHtmlContainerCell* top_A) {
  wxHtmlContainerCell*& cells = window_A.*HtmlWindowParts::cells;
  if (cells != top_A) {
    delete cells;
    cells = top_A;
  }
  // Again at each call: the parser's end takes the borders off the top and bottom of the page.
  top_A->SetIndent(window_A.*HtmlWindowParts::borders, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
  top_A->SetAlignHor(wxHTML_ALIGN_CENTER);
  (window_A.*HtmlWindowParts::create_layout)();
  window_A.Refresh();
}

std::unique_ptr<wxDC> make_remembering_extents_dc(wxGraphicsContext& measured_A) {
  return std::make_unique<RememberingExtentsDC>(measured_A);
}

namespace {

std::optional<std::string> file_of_file_printer(GtkPrintSettings* settings_A) {
  if (!settings_A)
    return std::nullopt;
  // The file backend names its printer in GTK's own words, translated as GTK translates them.
  static constexpr const char* file_printer = "Print to File";
  const char* printer = gtk_print_settings_get_printer(settings_A);
  if (!printer || (std::string_view(printer) != file_printer &&
                   std::string_view(printer) != g_dgettext("gtk30", file_printer)))
    return std::nullopt;
  const char* address = gtk_print_settings_get(settings_A, GTK_PRINT_SETTINGS_OUTPUT_URI);
  gchar* file = address ? g_filename_from_uri(address, nullptr, nullptr) : nullptr;
  if (!file)
    return std::nullopt;
  std::string path = file;
  g_free(file);
  return path;
}

gboolean redirect_printed_file(GSignalInvocationHint*, guint count_A, const GValue* values_A,
                               gpointer redirect_A) {
  if (count_A == 0 || !G_VALUE_HOLDS_OBJECT(&values_A[0]))
    return TRUE;
  auto* object = static_cast<GObject*>(g_value_get_object(&values_A[0]));
  if (!GTK_IS_PRINT_OPERATION(object))
    return TRUE;
  GtkPrintSettings* settings = gtk_print_operation_get_print_settings(GTK_PRINT_OPERATION(object));
  const std::optional<std::string> chosen = file_of_file_printer(settings);
  if (!chosen)
    return TRUE;
  const auto& redirect = *static_cast<const PrintedFileRedirect::Redirect*>(redirect_A);
  // A GLib callback: nothing may pass through it.
  std::optional<std::string> written;
  try {
    written = redirect(*chosen);
  } catch (...) {
    written.reset();
  }
  if (written) {
    gchar* address = g_filename_to_uri(written->c_str(), nullptr, nullptr);
    if (address)
      gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, address);
    g_free(address);
  }
  return TRUE;
}

// The print operation's signal named name_A. GLib makes a class's signals as it first makes the
// class, which the toolkit does for the first print of the run: until then no signal of that name
// is found, and a hook would be added to none.
guint print_operation_signal(const char* name_A) {
  const gpointer operation_class = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
  const guint signal = g_signal_lookup(name_A, GTK_TYPE_PRINT_OPERATION);
  g_type_class_unref(operation_class);
  return signal;
}

} // namespace

std::optional<std::string> file_printed_to(wxDC& dc_A) {
  GtkPrintOperation* operation = printing_operation(dc_A);
  return file_of_file_printer(operation ? gtk_print_operation_get_print_settings(operation)
                                        : nullptr);
}

PrintedFileRedirect::PrintedFileRedirect(Redirect redirect_A)
    : redirect_M([this, redirect = std::move(redirect_A)](const std::string& chosen_A) {
        std::optional<std::string> written = redirect(chosen_A);
        if (written)
          chosen_M = chosen_A;
        return written;
      }),
      signal_M(print_operation_signal("custom-widget-apply")) {
  if (signal_M != 0)
    hook_M = g_signal_add_emission_hook(signal_M, 0, &redirect_printed_file, &redirect_M, nullptr);
}

PrintedFileRedirect::~PrintedFileRedirect() {
  if (hook_M != 0)
    g_signal_remove_emission_hook(signal_M, hook_M);
}

void PrintedFileRedirect::name_chosen_file(wxPrintData& data_A) const {
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data_A.GetNativeData());
  if (!chosen_M || !native)
    return;
  gchar* address = g_filename_to_uri(chosen_M->c_str(), nullptr, nullptr);
  if (address)
    gtk_print_settings_set(native->GetPrintConfig(), GTK_PRINT_SETTINGS_OUTPUT_URI, address);
  g_free(address);
}

} // namespace LVUserWx

// ---- An HTML page parsed in pieces -----------------------------------------------------------

namespace LVUserWx {

namespace {

// Ends a piece of the page.
struct PieceEnded {};

// One level deeper in the tree of tags while it lives.
class Deeper {
public:
  explicit Deeper(int& depth_A) : depth_M(depth_A) { ++depth_M; }
  ~Deeper() { --depth_M; }
  Deeper(const Deeper&) = delete;
  Deeper& operator=(const Deeper&) = delete;

private:
  int& depth_M;
};

// As the toolkit's own test (IsEmptyContainer, src/html/htmlcell.cpp): a container that draws
// nothing.
bool is_empty_container(const wxHtmlCell& container_A) {
  for (const wxHtmlCell* cell = container_A.GetFirstChild(); cell; cell = cell->GetNext())
    if (!cell->IsTerminalCell() || !cell->IsFormattingCell())
      return false;
  return true;
}

// Whether the toolkit's taking the spacing off the top of container_A
// (wxHtmlContainerCell::RemoveExtraSpacing(true, false)) stops at a cell that draws something, down
// the containers it walks: the cells it passes then come before every cell that the rest of the
// parse adds, and no later cell changes what it does.
bool top_is_settled(const wxHtmlContainerCell& container_A) {
  for (const wxHtmlCell* cell = container_A.GetFirstChild(); cell; cell = cell->GetNext()) {
    if (cell->IsTerminalCell()) {
      if (!cell->IsFormattingCell())
        return true;
    } else if (!is_empty_container(*cell)) {
      return top_is_settled(static_cast<const wxHtmlContainerCell&>(*cell));
    }
  }
  return false;
}

} // namespace

// Where a page parsed in pieces stands.
struct HtmlPiecesParser::Pieces {
  bool started = false;
  bool whole = false;
  // The offset in the page's text from which an element of the body ends the piece; none while
  // what follows the body is parsed.
  std::optional<std::size_t> end;
  // How deep in the tree of tags the parse is, and the body, once met.
  int depth = 0;
  int body_depth = -1;
  // Where the body's inside ends, and where in it the next piece begins.
  std::optional<wxString::const_iterator> body_end;
  std::optional<wxString::const_iterator> resume;
  // A piece's end is on its way out of the parse.
  bool ending = false;
};

HtmlPiecesParser::HtmlPiecesParser(wxHtmlWindowInterface* window_A)
    : wxHtmlWinParser(window_A), pieces_M(std::make_unique<Pieces>()) {}

HtmlPiecesParser::~HtmlPiecesParser() = default;

void HtmlPiecesParser::InitParser(const wxString& source_A) {
  *pieces_M = Pieces{};
  wxHtmlWinParser::InitParser(source_A);
}

void HtmlPiecesParser::DoneParser() {
  *pieces_M = Pieces{};
  wxHtmlWinParser::DoneParser();
}

bool HtmlPiecesParser::ending_piece() const noexcept {
  return pieces_M->ending;
}

wxHtmlContainerCell* HtmlPiecesParser::top_container() const {
  wxHtmlContainerCell* top = GetContainer();
  while (top && top->GetParent())
    top = top->GetParent();
  return top;
}

bool HtmlPiecesParser::parse_piece(std::size_t characters_A) {
  Pieces& pieces = *pieces_M;
  if (pieces.whole)
    return true;
  parsing_M = true;
  struct Parsed {
    bool& parsing;
    ~Parsed() { parsing = false; }
  } const parsed{parsing_M};
  const wxString& source = *GetSource();
  const auto offset = [&](wxString::const_iterator at_A) {
    return static_cast<std::size_t>(at_A - source.begin());
  };
  try {
    if (!pieces.started) {
      pieces.started = true;
      pieces.end = characters_A;
      DoParsing();
    } else if (pieces.resume && pieces.body_end) {
      pieces.end = offset(*pieces.resume) + characters_A;
      pieces.depth = pieces.body_depth + 1;
      DoParsing(*pieces.resume, *pieces.body_end);
      pieces.end.reset();
      pieces.depth = pieces.body_depth;
      DoParsing(*pieces.body_end, source.end());
    }
  } catch (const PieceEnded&) {
    pieces.ending = false;
    if (wxHtmlContainerCell* top = top_container(); top && top_is_settled(*top))
      top->RemoveExtraSpacing(true, false);
    return false;
  }
  pieces.whole = true;
  // The product is the top container, which the caller holds already.
  GetProduct();
  return true;
}

void HtmlPiecesParser::AddTag(const wxHtmlTag& tag_A) {
  Pieces& pieces = *pieces_M;
  if (pieces.body_depth < 0 && tag_A.GetName() == "BODY") {
    bool ancestors_idle = true;
    for (const wxHtmlTag* above = tag_A.GetParent(); above; above = above->GetParent())
      ancestors_idle =
          ancestors_idle && m_HandlersHash.find(above->GetName()) == m_HandlersHash.end();
    if (ancestors_idle) {
      pieces.body_depth = pieces.depth;
      pieces.body_end = tag_A.GetEndIter1();
    }
  }
  {
    const Deeper inside(pieces.depth);
    parse_tag(tag_A);
  }
  if (pieces.end && pieces.body_depth >= 0 && pieces.depth == pieces.body_depth + 1 &&
      static_cast<std::size_t>(tag_A.GetBeginIter() - GetSource()->begin()) >= *pieces.end) {
    // Where DoParsing goes on after the element.
    pieces.resume = tag_A.HasEnding() ? tag_A.GetEndIter2() : tag_A.GetBeginIter();
    pieces.ending = true;
    throw PieceEnded{};
  }
}

void HtmlPiecesParser::parse_tag(const wxHtmlTag& tag_A) {
  wxHtmlWinParser::AddTag(tag_A);
}

} // namespace LVUserWx
