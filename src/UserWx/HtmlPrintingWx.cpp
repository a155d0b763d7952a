#include "src/UserWx/HtmlPrintingWx.h"

#include "kiv/replace_file.h"
#include "kiv/text.h"
#include "src/UserWx/DrawnBeforeWork.h"
#include "src/UserWx/PrintSpool.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/arrstr.h>
#include <wx/dcmemory.h>
#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>
#include <wx/infobar.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <boost/format.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>

namespace LVUserWx {

namespace {

// The toolkit's printout lays pages out for a screen of this many dots per inch.
constexpr double typical_screen_dpi = 96.0;
// The document is laid out for a page of this many dots per inch, whatever the device: the
// preview's screen and the printer, each at a resolution of its own (and the printer's as the
// user sets it), would break the lines and so the pages otherwise, and the preview would not show
// the pages that print.
constexpr double layout_dpi = 1200.0;
constexpr double millimetres_per_inch = 25.4;

bool lies_across(const wxHtmlCell& cell_A, int cut_A) {
  return cell_A.GetPosY() < cut_A && cell_A.GetPosY() + cell_A.GetHeight() > cut_A;
}

// Whether the cell is cut by the containers' rule: a plain container, or a table, which keeps the
// rule of the containers it is made of.
bool is_walked_as_container(const wxHtmlCell& cell_A) {
  return (typeid(cell_A) == typeid(wxHtmlContainerCell) || is_html_table(cell_A)) &&
         html_cell_may_be_cut(cell_A);
}

// The toolkit's own rule (wxHtmlContainerCell::AdjustPagebreak), which asks every cell of a
// container in turn, the cut moving up as they answer; cut_A is relative to the container's
// parent. Only cells across the cut can move it, and a container's cells lie inside it, so the
// walk goes down only into what lies across the cut. Other cells answer by their own rule.
bool move_cut_up(const wxHtmlCell& cell_A, int* cut_A, int page_height_A) {
  if (!lies_across(cell_A, *cut_A))
    return false;
  if (!is_walked_as_container(cell_A))
    return cell_A.AdjustPagebreak(cut_A, page_height_A);
  int inside = *cut_A - cell_A.GetPosY();
  bool moved = false;
  for (const wxHtmlCell* child = cell_A.GetFirstChild(); child; child = child->GetNext())
    if (move_cut_up(*child, &inside, page_height_A))
      moved = true;
  if (moved)
    *cut_A = inside + cell_A.GetPosY();
  return moved;
}

// The words and pictures of a laid-out document that reach past the right edge of its pages, and
// so are cut off in print: the first (its text, or none for a picture, and its top), how many, and
// the top of the last. Space between words draws nothing, and a container or table only holds
// what it draws: a table wider than the page whose words all end within it loses nothing.
struct CutOff {
  std::optional<std::string> first_word;
  int first_top = 0;
  int last_top = 0;
  std::size_t count = 0;
};

bool draws_nothing(const wxHtmlCell& cell_A) {
  if (cell_A.GetWidth() <= 0 || cell_A.GetHeight() <= 0)
    return true;
  if (typeid(cell_A) != typeid(wxHtmlWordCell))
    return false;
  const wxString text = cell_A.ConvertToText(nullptr);
  return std::all_of(text.begin(), text.end(),
                     [](wxUniChar letter_A) { return letter_A == ' ' || letter_A == 0xA0; });
}

// cell_A and its siblings after it, their container's left and top at left_A and top_A.
void find_cut_off(const wxHtmlCell* cell_A, int left_A, int top_A, int right_A, CutOff& found_A) {
  for (; cell_A; cell_A = cell_A->GetNext()) {
    const int left = left_A + cell_A->GetPosX();
    const int top = top_A + cell_A->GetPosY();
    // What a cell holds lies within it.
    if (left + cell_A->GetWidth() <= right_A)
      continue;
    if (const wxHtmlCell* inside = cell_A->GetFirstChild()) {
      find_cut_off(inside, left, top, right_A, found_A);
      continue;
    }
    if (draws_nothing(*cell_A))
      continue;
    if (found_A.count++ == 0) {
      found_A.first_top = top;
      if (typeid(*cell_A) == typeid(wxHtmlWordCell))
        found_A.first_word = cell_A->ConvertToText(nullptr).utf8_string();
    }
    found_A.last_top = std::max(found_A.last_top, top);
  }
}

// The page of cuts_A (its first page 1) on which a line whose top is top_A prints.
std::size_t page_at(const std::vector<int>& cuts_A, int top_A) {
  const auto after = std::upper_bound(cuts_A.begin(), cuts_A.end(), top_A);
  const auto page = static_cast<std::size_t>(after - cuts_A.begin());
  return std::clamp<std::size_t>(page, 1, std::max<std::size_t>(cuts_A.size(), 2) - 1);
}

// What is cut off, in words for the user: the first word or picture and its page, and how many
// more there are and on which pages.
std::string cut_off_words(const CutOff& cut_off_A, const std::vector<int>& cuts_A) {
  constexpr std::size_t longest_shown_word = 30;
  std::string words;
  if (cut_off_A.first_word) {
    const wxString word = wxString::FromUTF8(*cut_off_A.first_word);
    words = "the word \"" + kiv::shown_text(word.Left(longest_shown_word).utf8_string()) +
            (word.length() > longest_shown_word ? "...\"" : "\"");
  } else {
    words = "a picture";
  }
  const std::size_t first_page = page_at(cuts_A, cut_off_A.first_top);
  const std::size_t last_page = page_at(cuts_A, cut_off_A.last_top);
  words += " on page " + std::to_string(first_page);
  if (cut_off_A.count > 1) {
    words += ", and " + std::to_string(cut_off_A.count - 1) + " more";
    words +=
        first_page == last_page ? " on that page" : " on pages up to " + std::to_string(last_page);
  }
  return words;
}

// The progress of long printing work, made when the work first shows, in window_A's frame (none:
// the frame that the program works in).
class PrintProgressWx : public LVUserLogic::LongWorkControl {
public:
  PrintProgressWx(const wxString& title_A, wxWindow* window_A)
      : title_M(title_A), window_M(window_A) {}

  bool show_progress(int permille_A, const std::string& text_A) override;
  void hide_progress() override { progress_M.reset(); }

private:
  wxString title_M;
  wxWindow* window_M;
  std::unique_ptr<WorkProgressWx> progress_M;
};

// The bytes a second that a document is expected to be laid out and paginated at until a long
// layout has told this machine's speed: the slowest that BM_PreviewProgress measured, in Release
// on two cores of a shared machine, for the Findings logs of bench/session_maker's sessions (0.87
// to 0.91 million for d10000, 4.1 MB, at load 14 to 22; up to 1.9 million at load 6;
// docs/performance.md). Expecting less than the machine does shows a progress a moment early;
// expecting more would leave a long document without one for its first second.
constexpr double measured_layout_rate = 900'000.0;

const std::string laying_out = "Laying out the pages.";

// Whether a text of length_A bytes is expected to take longer to lay out and paginate than work
// may take unseen.
bool expected_to_take_long(std::size_t length_A) {
  const std::chrono::duration<double> expected(static_cast<double>(length_A) / print_layout_rate());
  return expected > LVUserLogic::LongWork::show_after;
}

LVUserLogic::LongWork::Clock& print_clock() {
  static LVUserLogic::LongWork::Clock clock = &std::chrono::steady_clock::now;
  return clock;
}

ScopedPrintProgress::Shower& print_progress_shower() {
  static ScopedPrintProgress::Shower shower;
  return shower;
}

bool PrintProgressWx::show_progress(int permille_A, const std::string& text_A) {
  if (const auto& shower = print_progress_shower())
    return shower(permille_A, text_A);
  const wxString text = wxString::FromUTF8(text_A);
  const bool first = !progress_M;
  if (first) {
    auto* frame = window_M ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window_M))
                           : WorkProgressWx::frame_for_progress();
    // Without a frame there is nothing to show the progress in, nor to be held meanwhile.
    if (!frame)
      return true;
    progress_M = std::make_unique<WorkProgressWx>(*frame, title_M, text, 1000,
                                                  wxPD_ELAPSED_TIME | wxPD_CAN_ABORT);
  }
  const bool going_on = progress_M->update(permille_A, text);
  if (first)
    progress_M->draw_before_work();
  return going_on;
}

} // namespace

std::string why_unwritable(const std::string& path_A) {
  namespace fs = std::filesystem;
  try {
    kiv::require_replaceable(path_A);
  } catch (const kiv::file_access_error& error) {
    return error.message();
  }
  const fs::path path(path_A);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  const fs::file_status folder_status = fs::status(folder, error);
  if (!error && folder_status.type() == fs::file_type::not_found)
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  else if (!error && !fs::is_directory(folder_status))
    error = std::make_error_code(std::errc::not_a_directory);
  if (!error) {
    if (fs::exists(path, error)) {
      if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        error.assign(errno, std::generic_category());
    } else if (!error) {
      error = kiv::folder_write_access(folder);
    }
  }
  if (!error)
    return {};
  return "couldn't write file \"" + kiv::shown_text(path_A) +
         "\": " + kiv::within_sentence(error.message());
}

namespace {

// The reason that the toolkit's printer logs when GTK could not print ("Error while printing: ",
// then GTK's words, which end in the system's reason), for the time one lives; passed on to the
// program's log as before.
class PrintingFailureLog : public wxLog {
public:
  PrintingFailureLog() : previous_M(wxLog::SetActiveTarget(this)) {}
  ~PrintingFailureLog() override { wxLog::SetActiveTarget(previous_M); }
  PrintingFailureLog(const PrintingFailureLog&) = delete;
  PrintingFailureLog& operator=(const PrintingFailureLog&) = delete;

  // The system's reason within a sentence ("no space left on device"); empty where none was told.
  std::string reason() const {
    const std::size_t at = failure_M.rfind(": ");
    return kiv::within_sentence(at == std::string::npos ? failure_M : failure_M.substr(at + 2));
  }

protected:
  void DoLogRecord(wxLogLevel level_A, const wxString& text_A,
                   const wxLogRecordInfo& info_A) override {
    if (level_A <= wxLOG_Error)
      failure_M = text_A.utf8_string();
    if (previous_M)
      previous_M->LogRecord(level_A, text_A, info_A);
  }

private:
  wxLog* previous_M;
  std::string failure_M;
};

} // namespace

double& print_layout_rate() {
  static double rate = measured_layout_rate;
  return rate;
}

std::vector<int> html_page_cuts(const wxHtmlContainerCell& document_A, int page_height_A,
                                const std::function<bool(int done_A, int total_A)>& step_A) {
  const int total = document_A.GetHeight();
  std::vector<int> cuts{0};
  // As the toolkit's pagination does: a page at least, and a cut that stays on its page.
  for (int cut = 0; cut < total;) {
    int next = cut + page_height_A;
    // A cut past the end moves nothing, and ends the last page a page below its top, as the
    // toolkit's does.
    move_cut_up(document_A, &next, page_height_A);
    if (next <= cut)
      next = cut + page_height_A;
    cut = next;
    cuts.push_back(cut);
    if (!step_A(cut, total))
      return {};
  }
  if (cuts.size() == 1)
    cuts.push_back(total);
  return cuts;
}

PagedHtmlPrintout::PagedHtmlPrintout(const wxString& title_A,
                                     std::shared_ptr<const std::string> html_A,
                                     const wxString& face_A, const Margins& margins_A)
    : wxPrintout(title_A), html_M(std::move(html_A)), face_M(face_A), margins_M(margins_A) {}

PagedHtmlPrintout::~PagedHtmlPrintout() {
  end_work();
  // The renderer draws the document; it goes first.
  renderer_M.reset();
}

double PagedHtmlPrintout::pixel_scale() const {
  return layout_dpi / typical_screen_dpi;
}

double PagedHtmlPrintout::font_scale() const {
  int screen_x = 0;
  int screen_y = 0;
  GetPPIScreen(&screen_x, &screen_y);
  return screen_y > 0 ? layout_dpi / screen_y : 1.0;
}

std::optional<PagedHtmlPrintout::PageGeometry> PagedHtmlPrintout::page_geometry() const {
  // From the paper's size, which the preview and the printer share, not from the device's pixels.
  int width_mm = 0;
  int height_mm = 0;
  GetPageSizeMM(&width_mm, &height_mm);
  if (width_mm <= 0 || height_mm <= 0)
    return std::nullopt;
  constexpr double dots_per_mm = layout_dpi / millimetres_per_inch;
  const auto dots = [&](double mm_A) { return static_cast<int>(dots_per_mm * mm_A); };
  PageGeometry geometry;
  geometry.page = {dots(width_mm), dots(height_mm)};
  geometry.area = {dots(margins_M.left), dots(margins_M.top),
                   dots(width_mm - margins_M.left - margins_M.right),
                   dots(height_mm - margins_M.top - margins_M.bottom)};
  if (geometry.area.width <= 0 || geometry.area.height <= 0)
    return std::nullopt;
  return geometry;
}

void PagedHtmlPrintout::scale_to_page(wxDC& dc_A, const PageGeometry& geometry_A) const {
  int dc_width = 0;
  int dc_height = 0;
  dc_A.GetSize(&dc_width, &dc_height);
  dc_A.SetUserScale(static_cast<double>(dc_width) / geometry_A.page.x,
                    static_cast<double>(dc_height) / geometry_A.page.y);
}

void PagedHtmlPrintout::OnPreparePrinting() {
  end_work();
  progress_M = std::move(handed_progress_M);
  work_M = std::move(handed_work_M);
  cuts_M.clear();
  called_off_M = false;
  write_fault_M.clear();
  // GTK writes a file only after every page is drawn, which takes minutes for a long document,
  // and then fails without a reason: a file that cannot be written is told before any page.
  wxDC* dc = GetDC();
  file_M = chosen_file_M ? chosen_file_M : dc && !IsPreview() ? file_printed_to(*dc) : std::nullopt;
  if (file_M)
    write_fault_M = why_unwritable(*file_M);
  if (write_fault_M.empty())
    write_fault_M = spool_fault_M;
  if (!write_fault_M.empty()) {
    call_off();
    return;
  }
  if (!work_M)
    start_work();
  prepare(*work_M);
  if (work_M->called_off() || !width_accepted()) {
    cuts_M.clear();
    call_off();
  }
  if (IsPreview())
    end_work();
}

void PagedHtmlPrintout::call_off() {
  called_off_M = true;
  end_work();
  // Printing goes on to ask for every page, which would come out blank, unless it is stopped.
  wxDC* dc = GetDC();
  if (!IsPreview() && dc)
    stop_printing(*dc);
}

void PagedHtmlPrintout::start_work() {
  progress_M = std::make_unique<PrintProgressWx>(GetTitle(), progress_window_M);
  work_M = std::make_unique<LVUserLogic::LongWork>(*progress_M, print_clock());
  work_began_M = print_clock()();
}

void PagedHtmlPrintout::go_on_with(std::unique_ptr<LVUserLogic::LongWorkControl> progress_A,
                                   std::unique_ptr<LVUserLogic::LongWork> work_A) {
  handed_work_M.reset();
  handed_progress_M = std::move(progress_A);
  handed_work_M = std::move(work_A);
  work_began_M = print_clock()();
}

void PagedHtmlPrintout::end_work() {
  // The work takes its progress off the screen as it ends, and so goes before it.
  work_M.reset();
  progress_M.reset();
}

void PagedHtmlPrintout::OnEndPrinting() {
  end_work();
  wxPrintout::OnEndPrinting();
}

bool PagedHtmlPrintout::width_accepted() {
  // What lies beyond the page's right edge is not printed, which printing asks about and a
  // preview says in a bar; a document merely laid out wider than the page loses nothing.
  cut_off_M.clear();
  if (document_M && document_M->GetWidth() > area_width_M) {
    CutOff found;
    find_cut_off(document_M.get(), 0, 0, area_width_M, found);
    if (found.count > 0)
      cut_off_M = cut_off_words(found, cuts_M);
  }
  if (cut_off_M.empty() || IsPreview())
    return true;
  wxMessageDialog dialog(nullptr,
                         wxString::FromUTF8("Part of this document is wider than the page, and "
                                            "will be cut off at its right edge if it is printed: " +
                                            cut_off_M +
                                            ".\n\nWould you like to print it nevertheless?"),
                         GetTitle(), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION);
  dialog.SetOKCancelLabels("P&rint", "&Cancel");
  // The question is not to be hidden behind the progress of the layout; the printing of the pages
  // shows its own.
  const bool long_work = print_clock()() - work_began_M >= LVUserLogic::LongWork::show_after;
  end_work();
  const bool accepted = dialog.ShowModal() == wxID_OK;
  start_work();
  // Long work shows its progress again at once: else there would be no Cancel to press until the
  // printing had taken another second.
  if (accepted && long_work && !cuts_M.empty())
    work_M->step_now(0, cuts_M.size() - 1,
                     (boost::format("Printing page 1 of %1%.") % (cuts_M.size() - 1)).str());
  return accepted;
}

void PagedHtmlPrintout::prepare(LVUserLogic::LongWork& work_A) {
  wxDC* dc = GetDC();
  const std::optional<PageGeometry> geometry = page_geometry();
  if (!dc || !geometry)
    return;
  scale_to_page(*dc, *geometry);
  area_width_M = geometry->area.width;

  const std::size_t length = html_M->size();
  const auto began = std::chrono::steady_clock::now();
  if (!(expected_to_take_long(length) ? work_A.step_now(0, length, laying_out)
                                      : work_A.step(0, length, laying_out)))
    return;
  // Made only now: for a long document this takes a moment, which the progress covers.
  const wxString html = wxString::FromUTF8(*html_M);
  ReportingHtmlParser parser([&](std::size_t done_A, std::size_t total_A) {
    return work_A.step(done_A, total_A, laying_out);
  });
  parser.SetFS(&files_M);
  // Measured on a device of its own, unscaled, the same for the preview and the printer, whose
  // devices each measure type in a way of their own (a preview's is scaled down to the screen).
  wxBitmap canvas(1, 1);
  wxMemoryDC measuring(canvas);
  parser.SetDC(&measuring, pixel_scale(), font_scale());
  parser.SetFonts(face_M, face_M);
  document_M = parser.parse_reporting(html);
  if (!document_M)
    return;
  renderer_M = std::make_unique<wxHtmlDCRenderer>();
  renderer_M->SetDC(dc, pixel_scale(), font_scale());
  renderer_M->SetSize(geometry->area.width, geometry->area.height);
  renderer_M->SetHtmlCell(*document_M);

  std::size_t pages = 0;
  cuts_M = html_page_cuts(*document_M, geometry->area.height, [&](int done_A, int total_A) {
    ++pages;
    return work_A.step(static_cast<std::size_t>(done_A), static_cast<std::size_t>(total_A),
                       (boost::format("Counting the pages: %1% so far.") % pages).str());
  });
  // A short document's time says little: the next long one is judged by a long one.
  constexpr std::size_t rate_sample_length = 200'000;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  if (!cuts_M.empty() && length >= rate_sample_length && took.count() > 0)
    print_layout_rate() = static_cast<double>(length) / took.count();
}

bool PagedHtmlPrintout::HasPage(int page_A) {
  return page_A >= 1 && static_cast<std::size_t>(page_A) < cuts_M.size();
}

void PagedHtmlPrintout::GetPageInfo(int* min_page_A, int* max_page_A, int* from_page_A,
                                    int* to_page_A) {
  // A printout without pages (called off) still answers one, which it leaves blank: the toolkit
  // takes none for a fault, and asserts. The preview of one called off is closed before it shows;
  // printing called off stops before it draws the page.
  const int pages = std::max(1, static_cast<int>(cuts_M.size()) - 1);
  *min_page_A = 1;
  *max_page_A = pages;
  *from_page_A = 1;
  *to_page_A = pages;
}

bool PagedHtmlPrintout::OnPrintPage(int page_A) {
  wxDC* dc = GetDC();
  if (!dc || !dc->IsOk())
    return false;
  if (!HasPage(page_A) || !renderer_M || called_off_M)
    return true;
  if (work_M &&
      !work_M->step(
          static_cast<std::size_t>(page_A - 1), cuts_M.size() - 1,
          (boost::format("Printing page %1% of %2%.") % page_A % (cuts_M.size() - 1)).str())) {
    call_off();
    return true;
  }
  const std::optional<PageGeometry> geometry = page_geometry();
  if (!geometry)
    return true;
  scale_to_page(*dc, *geometry);
  renderer_M->SetDC(dc, pixel_scale(), font_scale());
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const auto page = static_cast<std::size_t>(page_A);
  renderer_M->Render(geometry->area.x, geometry->area.y, cuts_M[page - 1], cuts_M[page]);
  return true;
}

namespace {

// Prints printout_A after the print dialog over parent_A, which starts from data_A and, once
// printed, leaves its settings there for the next time. Answers whether it printed; a failure says
// why in a box, and a file printed to replaces the one the user chose only once it is whole.
bool print_through_dialog(wxWindow* parent_A, wxPrintData& data_A, PagedHtmlPrintout& printout_A) {
  wxPrintDialogData print_data(data_A);
  wxPrinter printer(&print_data);
  // GTK prints in a loop of its own that goes on serving the program's windows, and the progress
  // holds them only once the printing has taken a second: until then a close of the window could
  // take away what the printing works with. The print dialog, made after, is not held.
  auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent_A));
  std::optional<FrameHeldForWork> held;
  std::optional<wxWindowDisabler> others;
  if (frame)
    held.emplace(*frame);
  else
    others.emplace();
  printout_A.show_progress_in(parent_A);
  std::optional<PrintSpool> spool;
  printout_A.print_to_file(std::nullopt, {});
  const PrintedFileRedirect redirect([&](const std::string& chosen_A) {
    spool.emplace(chosen_A);
    printout_A.print_to_file(chosen_A, spool->fault());
    return spool->path().empty() ? std::nullopt : std::optional<std::string>(spool->path());
  });
  const PrintingFailureLog failure;
  const bool printed = printer.Print(parent_A, &printout_A, true);
  redirect.name_chosen_file(data_A);
  if (!printed) {
    // A failure must not pass for the user's Cancel.
    if (!printout_A.write_fault().empty()) {
      show_error_message("Error printing to file: " + printout_A.write_fault() + ".");
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
      const std::string reason = failure.reason();
      show_error_message(
          printout_A.printed_file()
              ? "Error printing to file: couldn't write file \"" +
                    kiv::shown_text(*printout_A.printed_file()) + "\"" +
                    (reason.empty() ? "" : ": " + reason) + "."
              : std::string("Error printing: the printer did not take the document."));
    }
    return false;
  }
  if (spool && !spool->path().empty()) {
    try {
      spool->replace_chosen();
    } catch (const kiv::file_error& error) {
      show_error_message("Error printing to file: " + error.message() + ".");
      return false;
    }
  }
  data_A = printer.GetPrintDialogData().GetPrintData();
  redirect.name_chosen_file(data_A);
  return true;
}

// The preview's own Print prints as File > Print does.
class PrintPreview : public wxPrintPreview {
public:
  PrintPreview(PagedHtmlPrintout* shown_A, PagedHtmlPrintout* printed_A, wxPrintDialogData* data_A)
      : wxPrintPreview(shown_A, printed_A, data_A), printed_M(*printed_A) {}

  bool Print(bool) override {
    return print_through_dialog(GetFrame(), GetPrintDialogData().GetPrintData(), printed_M);
  }

private:
  PagedHtmlPrintout& printed_M;
};

// text_A broken between words into lines that fit width_A in window_A's font; a word wider than
// that keeps a line of its own.
wxString in_lines(const wxWindow& window_A, const wxString& text_A, int width_A) {
  wxString lines;
  wxString line;
  for (const wxString& word : wxSplit(text_A, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && window_A.GetTextExtent(longer).x > width_A) {
      lines += line + '\n';
      line = word;
    } else {
      line = longer;
    }
  }
  return lines + line;
}

// Shows message_A in bar_A, broken into lines that fit a bar width_A wide: the toolkit's bar keeps
// the height of one line for a message that it breaks itself, and hides the other lines.
void show_in_lines(wxInfoBar& bar_A, const wxString& message_A, int width_A) {
  bar_A.ShowMessage(message_A, wxICON_WARNING);
  // What the bar takes besides its text: its icon, its button and their margins.
  const int beside_text = bar_A.GetBestSize().x - bar_A.GetTextExtent(message_A).x;
  bar_A.ShowMessage(in_lines(bar_A, message_A, width_A - beside_text), wxICON_WARNING);
  bar_A.InvalidateBestSize();
}

class PreviewFrame : public wxPreviewFrame {
public:
  PreviewFrame(wxPrintPreviewBase* preview_A, wxWindow* parent_A, const wxString& title_A)
      : wxPreviewFrame(preview_A, parent_A, title_A) {
    // Waiting for the window manager, the frame opened without the keyboard.
    show_without_waiting_for_decorations(*this);
  }

  // Made ready to lay the pages out with every other window as it was. Made ready as the
  // toolkit's app-modal frame, it disabled every other window at once, the progress of the layout
  // that follows among them, whose Cancel then took no click.
  void prepare() { InitializeWithModality(wxPreviewFrame_NonModal); }

  // Holds every other window until it closes, as the toolkit's app-modal frame does (its closing
  // lets them go by the same two members).
  void hold_other_windows() {
    m_modalityKind = wxPreviewFrame_AppModal;
    m_windowDisabler = new wxWindowDisabler(this);
  }
};

} // namespace

void HtmlPrintingWx::set_font_face(const wxString& face_A) {
  face_M = face_A;
  SetFonts(face_A, face_A);
}

PagedHtmlPrintout::Margins HtmlPrintingWx::margins() {
  const wxPageSetupDialogData& setup = *GetPageSetupData();
  const wxPoint top_left = setup.GetMarginTopLeft();
  const wxPoint bottom_right = setup.GetMarginBottomRight();
  PagedHtmlPrintout::Margins margins;
  margins.top = static_cast<float>(top_left.y);
  margins.bottom = static_cast<float>(bottom_right.y);
  margins.left = static_cast<float>(top_left.x);
  margins.right = static_cast<float>(bottom_right.x);
  return margins;
}

BegunPreview::BegunPreview(const wxString& title_A, std::size_t expected_length_A,
                           wxWindow* window_A)
    : progress_M(std::make_unique<PrintProgressWx>(title_A, window_A)),
      work_M(std::make_unique<LVUserLogic::LongWork>(*progress_M, print_clock())) {
  if (expected_to_take_long(expected_length_A))
    work_M->step_now(0, expected_length_A, laying_out);
}

BegunPreview::BegunPreview(BegunPreview&&) noexcept = default;
BegunPreview& BegunPreview::operator=(BegunPreview&&) noexcept = default;

BegunPreview::~BegunPreview() {
  // The work takes its progress off the screen as it ends, and so goes before it.
  work_M.reset();
}

bool HtmlPrintingWx::preview_html(const std::string& html_A) {
  // Making the printouts, the preview and its window takes a long document a moment of its own:
  // the work begins, and a long one shows, before any of it, as the menu that asked closes.
  return preview_html(html_A, BegunPreview(GetName(), 0, GetParentWindow()));
}

bool HtmlPrintingWx::preview_html(const std::string& html_A, BegunPreview begun_A) {
  auto progress = std::move(begun_A.progress_M);
  auto work = std::move(begun_A.work_M);
  if (work->called_off() ||
      (expected_to_take_long(html_A.size()) && !work->step_now(0, html_A.size(), laying_out)))
    return false;
  const auto html = std::make_shared<const std::string>(html_A);
  auto* shown = new PagedHtmlPrintout(GetName(), html, face_M, margins());
  shown->go_on_with(std::move(progress), std::move(work));
  auto* printed = new PagedHtmlPrintout(GetName(), html, face_M, margins());
  wxPrintDialogData print_data(*GetPrintData());
  // The preview owns both printouts from here on, and lays out the shown one at once.
  auto* preview = new PrintPreview(shown, printed, &print_data);
  if (!preview->IsOk() || shown->called_off()) {
    delete preview;
    return false;
  }
  auto* frame = new PreviewFrame(preview, GetParentWindow(), GetName() + " Preview");
  frame->prepare();
  // The preview lays its pages out when it first draws one, inside the toolkit's paint; drawn
  // here, before it shows, a preview called off never shows.
  preview->RenderPage(preview->GetCurrentPage());
  if (shown->called_off()) {
    frame->Close(true);
    return false;
  }
  // As large as the page asks, as far as the screen allows.
  frame->SetSize(centred_in(work_area_of(GetParentWindow()), frame->GetSize()));
  if (!shown->cut_off().empty()) {
    auto* bar = new wxInfoBar(frame);
    frame->GetSizer()->Add(bar, wxSizerFlags().Expand());
    show_in_lines(*bar,
                  wxString::FromUTF8("Part of this document is wider than the page, and will be "
                                     "cut off at its right edge when it is printed: " +
                                     shown->cut_off() + "."),
                  frame->GetClientSize().x);
    frame->Layout();
  }
  frame->hold_other_windows();
  frame->Show(true);
  // The windows the preview holds keep no keyboard: it goes with the preview, even where no
  // window manager hands it over, and Escape there closes the preview.
  frame->Raise();
  return true;
}

bool HtmlPrintingWx::print_html(const std::string& html_A) {
  PagedHtmlPrintout printout(GetName(), std::make_shared<const std::string>(html_A), face_M,
                             margins());
  return print_through_dialog(GetParentWindow(), *GetPrintData(), printout);
}

ScopedPrintProgress::ScopedPrintProgress(LVUserLogic::LongWork::Clock clock_A, Shower shower_A)
    : clock_M(print_clock(), std::move(clock_A)),
      shower_M(print_progress_shower(), std::move(shower_A)) {}

} // namespace LVUserWx
