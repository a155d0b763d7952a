#pragma once

#include "src/UserLogic/LongWork.h"
#include "src/UserWx/ScopedOverride.h"

#include <wx/filesys.h>
#include <wx/html/htmprint.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxHtmlCell;
class wxHtmlContainerCell;

namespace LVUserWx {

// Where a laid-out HTML document is cut into pages of page_height_A: the first page's top (0), each
// cut, and the document's end. A cut falls where the toolkit's printing puts it
// (wxHtmlDCRenderer::FindNextPageBreak): a page's height below the last, moved up to the top of
// any word, picture or other whole that it would cut in two. The toolkit walks the whole document
// for every cut, which makes a long document take minutes; here only what lies across the cut is
// walked. step_A hears, after each cut, how far down the document it lies; when it answers false
// the cutting stops and the answer is empty.
std::vector<int> html_page_cuts(const wxHtmlContainerCell& document_A, int page_height_A,
                                const std::function<bool(int done_A, int total_A)>& step_A);

// Why printing could not write the file path_A, as a failed write of a file says it; empty where
// it could. The file is asked for, or else its folder, whether the user may write it, an existing
// file in place where its folder takes no new one: printing asks before it draws any page, which
// takes minutes for a long document.
std::string why_unwritable(const std::string& path_A);

// The bytes of its UTF-8 text a second that a printout is expected to lay out and paginate, until
// one has been laid out, whose time then tells: a document expected to take longer than a second
// shows its progress from the start, so that the menu that asked for it closes at once and the
// user sees the work begin. A test may put another value in its place.
double& print_layout_rate();

// A printout of an HTML text, as the toolkit's own HTML printout makes it (the same margins and
// fonts, no headers or footers), but laid out at one resolution for the preview and the printer
// alike, so that the preview shows the pages that print. Its layout and pagination, and in
// printing the drawing of the pages too, show their progress when they take long
// (LVUserLogic::LongWork). The user may call the work off: the printout then has no pages, and
// printing stops with nothing printed.
class PagedHtmlPrintout : public wxPrintout {
public:
  // Margins in millimetres, as the page setup keeps them.
  struct Margins {
    float top = 25.2f, bottom = 25.2f, left = 25.2f, right = 25.2f;
  };

  // html_A is UTF-8, shared by the printouts of one preview; it is made the toolkit's text only
  // once the work shows its progress, as a long one does from the start.
  PagedHtmlPrintout(const wxString& title_A, std::shared_ptr<const std::string> html_A,
                    const wxString& face_A, const Margins& margins_A);
  ~PagedHtmlPrintout() override;

  void OnPreparePrinting() override;
  bool OnPrintPage(int page_A) override;
  bool HasPage(int page_A) override;
  void GetPageInfo(int* min_page_A, int* max_page_A, int* from_page_A, int* to_page_A) override;
  void OnEndPrinting() override;

  // After OnPreparePrinting: the cuts between the pages, empty when the work was called off.
  const std::vector<int>& page_cuts() const noexcept { return cuts_M; }
  bool called_off() const noexcept { return called_off_M; }
  // After OnPreparePrinting: what of the document reaches past the page's right edge, and so is cut
  // off in print, in words for the user (the first word or picture and its page, how many more);
  // empty where nothing is.
  const std::string& cut_off() const noexcept { return cut_off_M; }
  // After OnPreparePrinting in printing: the file printed to, when the printer writes one; and why
  // it could not be written, when it could not (and nothing was printed).
  const std::optional<std::string>& printed_file() const noexcept { return file_M; }
  const std::string& write_fault() const noexcept { return write_fault_M; }
  // The printing writes file_A, the file the user chose, through a file of its own; spool_fault_A
  // says why that could not be made, empty where it was. None: the printer's own file, if any.
  void print_to_file(const std::optional<std::string>& file_A, const std::string& spool_fault_A) {
    chosen_file_M = file_A;
    spool_fault_M = spool_fault_A;
  }
  // The window in whose frame the work's progress shows: the frame or the preview that asked for
  // the printing. None: the frame that the program works in.
  void show_progress_in(wxWindow* window_A) { progress_window_M = window_A; }
  // The work that its next preparation goes on with, begun and perhaps shown before the printout
  // was made; a preparation without one begins its own.
  void go_on_with(std::unique_ptr<LVUserLogic::LongWorkControl> progress_A,
                  std::unique_ptr<LVUserLogic::LongWork> work_A);

private:
  // The scales of the document at the resolution it is laid out for, as the toolkit's printout
  // takes them for a printer's.
  double pixel_scale() const;
  double font_scale() const;
  // The page and the area within its margins where the document goes, at the resolution it is
  // laid out for; none for a page of no size.
  struct PageGeometry {
    wxSize page;
    wxRect area;
  };
  std::optional<PageGeometry> page_geometry() const;
  // Draws in the page's pixels whatever the device's own, a preview's screen or a printer.
  void scale_to_page(wxDC& dc_A, const PageGeometry& geometry_A) const;
  // Lays the document out and cuts it into pages, telling work_A.
  void prepare(LVUserLogic::LongWork& work_A);
  // Whether a document that the page's right edge cuts may go on: a preview goes on (it says so
  // itself); printing asks the user, and its work starts again after the question.
  bool width_accepted();
  // Ends the work that the user called off; printing stops before its next page.
  void call_off();
  // Starts the work, whose progress shows once it takes long; ends it, which takes the progress
  // off the screen.
  void start_work();
  void end_work();

  std::shared_ptr<const std::string> html_M;
  wxString face_M;
  Margins margins_M;
  bool called_off_M = false;
  std::string cut_off_M;
  std::optional<std::string> file_M;
  std::string write_fault_M;
  std::optional<std::string> chosen_file_M;
  std::string spool_fault_M;
  int area_width_M = 0;
  wxFileSystem files_M;
  std::unique_ptr<wxHtmlContainerCell> document_M;
  std::unique_ptr<wxHtmlDCRenderer> renderer_M;
  std::vector<int> cuts_M;
  // The work from the preparation on: a preview's ends with its preparation, as it draws each page
  // when it shows it; printing's goes on through the drawing of every page.
  std::unique_ptr<LVUserLogic::LongWorkControl> progress_M;
  std::unique_ptr<LVUserLogic::LongWork> work_M;
  // Handed over by go_on_with, for the next preparation.
  std::unique_ptr<LVUserLogic::LongWorkControl> handed_progress_M;
  std::unique_ptr<LVUserLogic::LongWork> handed_work_M;
  std::chrono::steady_clock::time_point work_began_M;
  wxWindow* progress_window_M = nullptr;
};

// The title of printing's progress windows and of the print engine that shows them.
inline constexpr const char* printing_title = "Printing";

// A preview's work, begun before its document is written and its print engine made: a document
// expected to take long shows its progress at once, drawn, so that the menu that asked closes over
// a window that says what goes on, where it stood over a blank one while the long document was
// written and the engine made. Handed to HtmlPrintingWx::preview_html, which goes on with it.
class BegunPreview {
public:
  // The work titled title_A, for a document expected to be about expected_length_A bytes long,
  // whose progress shows in window_A's frame (none: the frame that the program works in).
  BegunPreview(const wxString& title_A, std::size_t expected_length_A,
               wxWindow* window_A = nullptr);
  BegunPreview(BegunPreview&&) noexcept;
  BegunPreview& operator=(BegunPreview&&) noexcept;
  ~BegunPreview();

private:
  friend class HtmlPrintingWx;
  std::unique_ptr<LVUserLogic::LongWorkControl> progress_M;
  std::unique_ptr<LVUserLogic::LongWork> work_M;
};

// The toolkit's HTML printing with the program's own printout: laying out and paginating a long
// document, and printing its pages, show their progress once they take longer than a second, and
// the preview can be called off while it is prepared, printing until its last page. The preview
// opens whole on the screen and with the keyboard, so that Escape closes it at once, with or
// without a window manager; it holds every other window of the program until it closes.
class HtmlPrintingWx : public wxHtmlEasyPrinting {
public:
  using wxHtmlEasyPrinting::wxHtmlEasyPrinting;

  // The face of the printed text, normal and fixed alike, at the toolkit's sizes.
  void set_font_face(const wxString& face_A);

  // Opens the preview of html_A (UTF-8); answers false when nothing opened (the user called it
  // off, or the toolkit could not make it). A document expected to take long shows its progress
  // before anything else is made.
  bool preview_html(const std::string& html_A);
  // The same, going on with the work begun_A began, whose progress may show already.
  bool preview_html(const std::string& html_A, BegunPreview begun_A);
  // Prints html_A after the print dialog; answers false when nothing was printed (the user called
  // it off, in the dialog or while the pages were made, or the toolkit failed). A file printed to
  // takes the place of the one the user chose only once it is whole, and a failure says why in a
  // box. The preview's own Print prints the same way.
  bool print_html(const std::string& html_A);

private:
  PagedHtmlPrintout::Margins margins();

  wxString face_M;
};

// Long printing work as a test meets it, for its own lifetime: the work's clock, and the progress
// as the user would see it (percent and text; the answer false calls the work off). An empty
// shower keeps the toolkit's progress window.
class ScopedPrintProgress {
public:
  using Shower = std::function<bool(int permille_A, const std::string& text_A)>;
  ScopedPrintProgress(LVUserLogic::LongWork::Clock clock_A, Shower shower_A);

private:
  ScopedOverride<LVUserLogic::LongWork::Clock> clock_M;
  ScopedOverride<Shower> shower_M;
};

} // namespace LVUserWx
