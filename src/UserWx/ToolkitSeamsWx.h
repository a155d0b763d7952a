#pragma once

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/html/winpars.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxDataFormat;
class wxDC;
class wxFont;
class wxPrintData;
class wxTopLevelWindow;
class wxWindow;

// The places where the program reaches inside wxGTK, past what the toolkit documents: a member
// its port keeps for itself, a GTK call it does not offer, an override of the port's that is
// skipped. Each section names the release of wxWidgets its seams were read from (the GTK 3 port,
// as Debian 12 ships it), and toolkit_seam_sections lists them; after an upgrade of the toolkit
// this unit is the one to check against the new source, and nothing outside it depends on the
// port's inside.
namespace LVUserWx {

// A release of the toolkit: its major, minor and micro numbers.
struct ToolkitRelease {
  int major = 0;
  int minor = 0;
  int micro = 0;
  bool operator==(const ToolkitRelease&) const = default;
};
// The release of the toolkit that this program runs with, as its library tells it.
ToolkitRelease running_toolkit_release();
// A section of this unit, and the release of the toolkit that its seams were read from.
struct ToolkitSeamSection {
  std::string_view name;
  ToolkitRelease read_from;
};
// Every section, so that a test can tell a toolkit that its seams were not read from.
std::vector<ToolkitSeamSection> toolkit_seam_sections();

// The seams of the port's windows, events, drops, tooltips and printing, just below: read from
// wxWidgets 3.2.2.

// Has window_A show as soon as it is asked to, without waiting for the window manager. Under one,
// wxGTK holds a top-level window's first Show back until the manager has told the size of its
// decorations (wxTopLevelWindowGTK::m_deferShow, src/gtk/toplevel.cpp), and meanwhile lays the
// window out at the size it knows. The decorations then come round the size the window was
// given, which must leave them room on the screen. Call it once the window is created and before
// it is first shown.
void show_without_waiting_for_decorations(wxTopLevelWindow& window_A);

// GTK draws the scroll bars of a scrolled window over its content, and only while the pointer
// moves there; this keeps window_A's own bars beside its content instead, always shown. The
// toolkit offers no call for it: GTK's gtk_scrolled_window_set_overlay_scrolling (GTK 3.16 on) is
// looked up in the GTK that the toolkit has loaded, and is asked only of a window whose handle is
// a scrolled window, which wxGTK makes for a window with its own scroll bars
// (wxWindowGTK::m_scrollBar). Does nothing where either is missing.
void keep_scroll_bars_beside_content(wxWindow& window_A);
// The least size at which GTK draws the scroll bars of window_A, a window with its own
// (wxWindowGTK::m_scrollBar, which wxGTK puts in a GTK scrolled window, the window's handle): each
// bar as long as GTK draws it at least, beside the other, within the window's border. Empty for a
// window without bars of its own.
std::optional<wxSize> least_size_for_scroll_bars(wxWindow& window_A);
// The least size at which GTK draws window_A, as GTK measures the window's handle
// (gtk_widget_get_preferred_size). GTK draws a widget in less room only cut or not at all, and
// some widgets (a toolbar) warn on the program's standard error.
wxSize least_size_as_drawn(const wxWindow& window_A);

// Gives window_A the font as the toolkit's record of it only, skipping the port's own
// wxWindowGTK::SetFont: that one also puts the font into the window's GTK style, and a style
// change has the toolkit check the window's size at its next paint and lay the whole frame out
// again. For a window that draws its text itself. Answers whether the font changed.
bool set_font_without_style(wxWindow& window_A, const wxFont& font_A);
// The same, then puts the font into the window's GTK style at once
// (wxWindowGTK::GTKApplyWidgetStyle), while whatever holds the window lays it out anyway.
bool set_font_into_style_now(wxWindow& window_A, const wxFont& font_A);

// GTK draws the children of a window in the order they were put into it, each over those before,
// whatever their stacking: wxWindow::Raise restacks the child's GdkWindow, which changes which
// child the pointer reaches but not what is drawn on top. So the last window made lies over the
// others, and a window taken out of its parent and put back comes last.
//
// The children of window_A, a window without scroll bars of its own, in the order GTK draws them
// (gtk_container_get_children on its handle).
std::vector<wxWindow*> children_in_drawing_order(const wxWindow& window_A);
// Has GTK draw window_A over its siblings from now on, by taking it out of its parent and putting
// it back, which wxWindowGTK::Reparent does when the parent changes (so twice, through the
// grandparent). The rest of the toolkit's record stays: the window's place among its siblings in
// wx's order (which the keyboard follows), its place (the port moves it by the scroll offset of
// each parent it is put into), its shown state (the port would wait for the next idle time,
// wxWindowGTK::m_showOnIdle) and the keyboard when it had it inside, with a field's caret and
// selection (GTK selects a whole field given the keyboard). Does nothing when the window is drawn
// last already, or when it has no grandparent.
void draw_over_siblings(wxWindow& window_A);

// Sends the program's pointer and key input to window_A and the windows within it, and to no
// other window of the program, until input_held_for_end: GTK's grab, which a modal window takes
// for itself. The other windows keep their look. Does nothing for a window whose top-level window
// has never been shown.
void input_held_for(wxWindow& window_A);
void input_held_for_end(wxWindow& window_A);

// Why an address of a drop's list names no file to open here.
enum class AddressFault {
  none,
  // A web address, or the address of a file on another computer
  // ("file://elsewhere.example/tmp/a.xlv"), or one that is no address at all.
  not_here,
  // A query ("?x=1") or a fragment ("#part"): neither is part of a file's path, so the address
  // names something within or about a file, not the file.
  query,
  fragment,
  // An encoded "/" or zero byte ("%2F", "%00") in the path: a name that no file here can have.
  impossible_name,
  // A zero byte in the line itself, which no address holds: cut there, the line would name
  // another file.
  zero_byte,
};

// An address of a drop's list (text/uri-list), and the local file it names as the file system
// knows it; no file where it names none that may be opened here (fault says why).
struct DroppedAddress {
  std::string address;
  std::optional<std::string> file;
  AddressFault fault = AddressFault::none;
};
// Every address of a drop's list, in order, read after RFC 8089 and RFC 2483 and decoded by
// GLib's g_filename_from_uri; a file address names a file here only without a host or with the
// host "localhost" in any case, and only without a query, a fragment, an encoded "/" or an encoded
// or raw zero byte. A line of the list ends in CRLF, as the format has it, or in LF or CR alone,
// as some programs send it; empty lines and the list's comments (lines that begin with '#') are
// passed over, and zero bytes at the end of the list, which some programs add, end it. The port's
// wxFileDataObject::SetData (src/gtk/dataobj.cpp) reads the list otherwise, into
// the names that it gives the drop target: a line ends only at CR, an empty line ends the list,
// the host of an address is thrown away, and each name is made text with the file-name conversion
// (wxConvFileName, in the encoding that G_FILENAME_ENCODING or the locale names), which gives a
// name it cannot read as the empty text: under EUC-JP, say, "caf\xE9" and "caf\xE8" drop as the
// same name. A drop of a list is judged by these addresses.
std::vector<DroppedAddress> dropped_addresses(std::string_view uri_list_A);

// The port hands a drop's data to the drop target's OnData only when some came: its handler of
// GTK's "drag-data-received" (target_drag_data_received, src/gtk/dnd.cpp) ends a drop whose data
// is empty, or that the source failed to give, without a word. This calls empty_A, with the
// format the data was asked in, for each such drop on window_A, after that handler; window_A
// must have its drop target, which the port registers on its GetConnectWidget. empty_A runs inside
// the platform's drop callback: it must not throw.
void on_empty_drop(wxWindow& window_A, std::function<void(const wxDataFormat&)> empty_A);

// wxGTK learns the size of the window manager's decorations from each top-level window, and keeps
// it for every window it makes later (wxTopLevelWindowGTK::GetCachedDecorSize), which it sizes
// and places by it. A window manager takes the decorations off a window it no longer shows and
// says so as news of the window's decorations (openbox: _NET_FRAME_EXTENTS of nought), which
// wxGTK took as the window's own and as the size for all. After any window was closed, the next
// new one stood as if it had none (the second print preview taller than the first, beyond the
// screen's bottom edge; the About box lower); and a window shown again took its decorations as
// new and resized itself around them, in a layout after which GTK left the widgets of a page
// written while it was hidden on the page's top left corner (the options of the Ideas Probe).
// This has the news of a hidden window's decorations reach the toolkit as the removal it is,
// which the toolkit passes by: a hook on every emission of GTK's property-notify-event, which runs
// before the toolkit's handler. A window whose show waits for its decorations is shown already to
// the toolkit. Once, at start. The hook relies on the toolkit's handler testing the state of the
// news (a new value, or the property deleted) before it reads the decorations.
void pass_on_decorations_of_shown_windows_only();

// The port's printer (wxGtkPrinter::Print, src/gtk/print.cpp) prints through a GTK print
// operation, which it keeps while it prints in the native part of its print data
// (wxGtkPrintNativeData::GetPrintJob); the printer's DC shares that part (wxGtkPrinterDCImpl, which
// keeps its print data protected). Once the print dialog has been accepted the toolkit offers no
// way to call the printing off. This calls off the printing that draws on dc_A, as GTK allows from
// the operation's begin-print and draw-page, where the toolkit's printer asks the printout to
// prepare and to draw a page: GTK draws no further page and sends nothing to the printer or the
// file, and the toolkit's printer answers that the user cancelled (wxPRINTER_CANCELLED), without a
// box. Answers false where dc_A is no DC of a printer that is printing.
bool stop_printing(wxDC& dc_A);

// GTK shows a control's tooltip in a window of its own below the pointer, over the controls that
// lie there, and takes a press in it for a press on nothing: it only hides the tooltip. A pointer
// left on a button (the one whose box was just closed with Return, say) shows the button's tooltip
// over the button below, and a click there that came with the pointer, before GTK had heard of the
// move and hidden the tooltip (a touch, a pen, an assistive or a scripted pointer), was lost.
// Every tooltip window lets the pointer through to what it covers: a hook on the emission of "map",
// which GTK sends as it shows a window, gives the windows of the tooltip kind an empty input shape.
// Once, at start.
void let_pointer_through_tooltips();

// A tooltip that shows as a modal window opens (a file chooser, a box) stayed drawn over it: the
// modal window holds the pointer and the keys, whose events alone have GTK hide a tooltip. Every
// tooltip is hidden as a modal window of the toolkit opens. Once, at start.
void hide_tooltips_as_modal_windows_open();

// GTK's message box shows its text in labels that may be selected, and so take the keyboard: given
// it, as by a click on the text or Tab, they show a text caret and the whole text selected, as a
// field to type in does. The toolkit's box makes its GTK dialog only as it shows it. While one of
// these lives, every message box that GTK makes shows its text as a plain label: a hook on the
// emission of "realize", which GTK sends before the box is shown.
class PlainBoxText {
public:
  PlainBoxText();
  ~PlainBoxText();
  PlainBoxText(const PlainBoxText&) = delete;
  PlainBoxText& operator=(const PlainBoxText&) = delete;

private:
  unsigned signal_M = 0;
  unsigned long hook_M = 0;
};

// A file chooser that takes the size and place it is given. The port's wxFileDialog::DoSetSize
// leaves them to GTK, whose chooser sizes itself by a rule of its own, taller than a small
// screen: this one skips it for the top-level window's, which places the dialog as any other.
class PlacedFileDialogWx : public wxFileDialog {
public:
  using wxFileDialog::wxFileDialog;

protected:
  void DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) override;
};

// The toolkit documents the macros of a static event table (wxBEGIN_EVENT_TABLE ...
// wxEND_EVENT_TABLE), not the table they make: a class's wxEventTable, whose entries
// (wxEventTableEntry, ended by one without a handler) hold the event type, the ids served and a
// functor of the handler (wxEventFunctor::GetEvtMethod), as include/wx/event.h declares them.
//
// A row of a class's own table.
struct EventTableRow {
  wxEventType type;
  // The ids served: id alone when last_id is wxID_ANY, else id to last_id; every id when id is
  // wxID_ANY.
  int id;
  int last_id;
  wxEventFunction handler;

  bool serves(wxEventType type_A, int id_A) const;
};
// The rows of table_A in their order, its base classes' tables aside.
std::vector<EventTableRow> event_table_rows(const wxEventTable& table_A);
// The row of table_A that the toolkit gives an event of type_A and id_A first; none when no row
// serves it.
std::optional<EventTableRow> event_table_row(const wxEventTable& table_A, wxEventType type_A,
                                             int id_A);

// The handlers bound to handler_A with Bind (or Connect), as rows, the last bound first: the
// toolkit documents binding, not the list it keeps (wxEvtHandler::GetFirstDynamicEntry and
// GetNextDynamicEntry, for its own use). A handler bound to a function or a lambda has no member
// function in its row.
std::vector<EventTableRow> bound_rows(const wxEvtHandler& handler_A);
// The handler bound to handler_A that the toolkit gives an event of type_A and id_A first; none
// when none serves it.
std::optional<EventTableRow> bound_row(const wxEvtHandler& handler_A, wxEventType type_A, int id_A);

// The table of handler_A's own class: the one that its class's wxDECLARE_EVENT_TABLE made, else
// its nearest base class's, wxEvtHandler's own (which has no rows) at the last. The toolkit asks
// it of a handler through the protected wxEvtHandler::GetEventTable, a virtual function that the
// macro overrides in each class that declares a table (include/wx/event.h, wxWidgets 3.2.2); it
// documents no way to ask it from outside.
const wxEventTable* own_event_table(const wxEvtHandler& handler_A);

} // namespace LVUserWx

// ---- HTML layout and printing ----------------------------------------------------------------
//
// Read from wxWidgets 3.2.2 (include/wx/html/htmlcell.h, htmlwin.h, htmlpars.h, winpars.h and
// dcgraph.h, src/html/m_tables.cpp, htmlcell.cpp, htmlpars.cpp and winpars.cpp), as Debian 12 ships
// it.

class wxGraphicsContext;
class wxHtmlCell;
class wxHtmlContainerCell;
class wxHtmlWindow;
class wxHtmlWinParser;

namespace LVUserWx {

// Whether a page break may cut through cell_A: the toolkit keeps the flag for itself
// (wxHtmlCell::m_CanLiveOnPagebreak, set with SetCanLiveOnPagebreak).
bool html_cell_may_be_cut(const wxHtmlCell& cell_A);
// Whether cell_A is one of the toolkit's tables, a container whose class (wxHtmlTableCell) the
// toolkit declares in its source only, without class information of its own: known by the name
// the compiler gives its type.
bool is_html_table(const wxHtmlCell& cell_A);

// Gives cell_A the depth below the line's baseline that it reaches down to, which the toolkit
// offers to read only (wxHtmlCell::m_Descent, GetDescent): a container stands the cells of a line
// on a common baseline by it at every layout. The toolkit's widget cell (wxHtmlWidgetCell) sets it
// to nought as it is made and never again, so one given it afterwards stands level as given.
void set_html_cell_descent(wxHtmlCell& cell_A, int descent_A);

// A parser of a page without a window, which tells step_A how far through the page's text it is at
// each tag, and stops where step_A answers false: the toolkit's parser measures every word as it
// makes its cell, which takes most of the layout of a long page. It relies on what the toolkit's
// parse does once asked to stop (wxHtmlParser::StopParsing): each DoParsing, down the tree of tags,
// returns at its next tag, each tag's handler ends with the cells made so far, and the parse's end
// (GetProduct) still hands over the top container, which the caller owns and deletes.
class ReportingHtmlParser : public wxHtmlWinParser {
public:
  using Step = std::function<bool(std::size_t done_A, std::size_t total_A)>;
  explicit ReportingHtmlParser(Step step_A);

  // The cells of source_A, or none where step_A stopped the parse: what was made goes unused.
  std::unique_ptr<wxHtmlContainerCell> parse_reporting(const wxString& source_A);

protected:
  void AddTag(const wxHtmlTag& tag_A) final;

private:
  Step step_M;
  bool stopped_M = false;
};

// Has window_A parse its pages with parser_A, which it owns from then on, in place of its own
// (wxHtmlWindow::m_Parser, which the toolkit offers no way to replace); the parser reads files
// through the window's file system (wxHtmlWindow::m_FS), as the window's own did.
void give_html_parser(wxHtmlWindow& window_A, wxHtmlWinParser* parser_A);

// Makes top_A, the top container of cells that window_A's parser is making, window_A's page, in
// place of the cells it showed, which it deletes (wxHtmlWindow::m_Cell), and shows it as SetPage
// shows a parsed page: with the window's borders (m_Borders), centred, laid out (CreateLayout) and
// drawn again. The window owns top_A from then on. Given again the page it shows, after its parser
// added cells to it, lays it out again: a container forgets the layout that it keeps while the
// width stays (m_LastLayout) when a cell is put in it, and the top one when it is centred again.
// For a page set in pieces; the first call must follow a SetPage at once, so that nothing holds
// a cell of the page deleted.
void show_html_cells(wxHtmlWindow& window_A, wxHtmlContainerCell* top_A);

// A device context on measured_A's native context, the one of another DC (one made for a window
// itself would ask the display for its resolution at every change of font), that answers the
// extent of a text measured before in the same font from memory. It derives from the toolkit's
// implementation of a DC on a graphics context (wxGCDCImpl, which the toolkit does not document)
// and overrides its SetFont and DoGetTextExtent. For measuring only; it draws nothing.
std::unique_ptr<wxDC> make_remembering_extents_dc(wxGraphicsContext& measured_A);

// The local file that the printing that draws on dc_A writes, where the user chose GTK's printer
// that prints to a file ("Print to File", its file backend), which keeps the file's address in the
// print operation's settings (GTK_PRINT_SETTINGS_OUTPUT_URI); reached as stop_printing reaches
// the operation. GTK opens the file only once every page is drawn. None for another printer, for
// an address of no local file, or where dc_A is no DC of a printer that is printing.
std::optional<std::string> file_printed_to(wxDC& dc_A);

// While one lives, printing through GTK's printer that prints to a file writes the file that
// redirect_A answers for the one the user chose in the print dialog (none keeps the chosen one).
// It is asked once the dialog is answered and before the print job is made from the dialog's
// settings (GTK's custom-widget-apply, emitted whether or not there is a custom widget): the job
// keeps a copy of the settings, so a file set any later would not be the one written.
class PrintedFileRedirect {
public:
  using Redirect = std::function<std::optional<std::string>(const std::string& chosen_A)>;
  explicit PrintedFileRedirect(Redirect redirect_A);
  ~PrintedFileRedirect();
  PrintedFileRedirect(const PrintedFileRedirect&) = delete;
  PrintedFileRedirect& operator=(const PrintedFileRedirect&) = delete;

  // The toolkit hands the printing's settings back to the print data it printed with, which would
  // then offer the redirected file in the next print dialog: data_A names the chosen file again,
  // where one was redirected.
  void name_chosen_file(wxPrintData& data_A) const;

private:
  Redirect redirect_M;
  // The file the user chose, once the printing was sent elsewhere.
  std::optional<std::string> chosen_M;
  unsigned signal_M = 0;
  unsigned long hook_M = 0;
};

} // namespace LVUserWx

// ---- An HTML page parsed in pieces -----------------------------------------------------------
//
// Read from wxWidgets 3.2.2 (include/wx/html/htmlpars.h and winpars.h, src/html/htmlpars.cpp,
// winpars.cpp, htmlcell.cpp and m_layout.cpp), as Debian 12 ships it.

namespace LVUserWx {

// A window's parser that can parse the body of a page in pieces, each ending between two elements
// of the body, so that a long page shows its beginning before the rest is parsed; the cells are
// those that one parse of the whole page makes. The toolkit parses a page in one call down its
// tree of tags (wxHtmlParser::DoParsing), an element's handler taking in what the element holds
// before it returns, and offers no way to stop and go on. A piece ends by an exception out of the
// whole descent, thrown once the first element of the body that begins past the piece's end has
// been parsed whole. That relies on what the toolkit's parser does and keeps for itself:
// - its place in the page's text (the protected m_CurTag and m_CurTextPiece) stays across calls of
//   DoParsing and only moves forward, as a handler's inner parse (ParseInner) has it: the next
//   piece is a DoParsing from the end of the last element parsed to the end of the body;
// - the body's own handler does its work before the body's inside is parsed, and the body's
//   ancestors (the page's HTML element) have no handler: nothing is left to do in the descent that
//   the exception ends. A page whose body has an ancestor with a handler is parsed whole;
// - the parse's end (wxHtmlParser::Parse after DoParsing) is GetProduct, which closes the last
//   container and takes the spacing off the top and the bottom of the page. Shown before it is
//   whole, the page is shown with the spacing taken off its top already, so that it does not move
//   up when the rest comes.
class HtmlPiecesParser : public wxHtmlWinParser {
public:
  explicit HtmlPiecesParser(wxHtmlWindowInterface* window_A);
  ~HtmlPiecesParser() override;
  HtmlPiecesParser(const HtmlPiecesParser&) = delete;
  HtmlPiecesParser& operator=(const HtmlPiecesParser&) = delete;

  // A parse of source_A starts, whole or in pieces; whatever waited of the former one is forgotten.
  void InitParser(const wxString& source_A) override;
  void DoneParser() override;

  // Parses the next piece of the page that InitParser was given, of about characters_A characters
  // of its body, the first from the page's beginning; answers whether the page is whole, and once
  // it is, ends the parse as the toolkit does (GetProduct). A handler's exception leaves the parse
  // where it stopped, and goes on to the caller: the page ends there, and DoneParser is due.
  bool parse_piece(std::size_t characters_A);
  // Whether a piece is being parsed: it must not be asked for another meanwhile.
  bool is_parsing_piece() const noexcept { return parsing_M; }
  // Whether the exception on its way out of the parse ends a piece, which keeps all that the parse
  // holds for the next.
  bool ending_piece() const noexcept;
  // The page's top container, which holds every cell made so far.
  wxHtmlContainerCell* top_container() const;

protected:
  // The parse calls this for every tag; parse_tag does the toolkit's work for it.
  void AddTag(const wxHtmlTag& tag_A) final;
  // Parses tag_A as the toolkit's parser does; a class derived from this one may do more around
  // it, and must let an exception that ends a piece pass.
  virtual void parse_tag(const wxHtmlTag& tag_A);

private:
  struct Pieces;

  std::unique_ptr<Pieces> pieces_M;
  bool parsing_M = false;
};

} // namespace LVUserWx
