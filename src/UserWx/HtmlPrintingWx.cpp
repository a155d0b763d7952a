#include "src/UserWx/HtmlPrintingWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>
#include <wx/infobar.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <boost/format.hpp>

#include <algorithm>
#include <string_view>
#include <typeinfo>

namespace LVUserWx {

namespace {

// The toolkit's printout lays pages out for a screen of this many dots per inch.
constexpr double typical_screen_dpi = 96.0;

// A text longer than this takes the toolkit more than about a second to lay out on a machine of
// today, in one call that cannot report: its progress shows before the layout starts.
constexpr std::size_t long_layout_characters = 1'500'000;

// Reads whether a cell may be cut by a page break; the toolkit keeps it to itself.
struct PagebreakRule : wxHtmlCell {
  static bool can_be_cut(const wxHtmlCell& cell_A) {
    return cell_A.*(&PagebreakRule::m_CanLiveOnPagebreak);
  }
};

bool lies_across(const wxHtmlCell& cell_A, int cut_A) {
  return cell_A.GetPosY() < cut_A && cell_A.GetPosY() + cell_A.GetHeight() > cut_A;
}

// Whether the cell is cut by the containers' rule: a plain container, or a table, which keeps the
// rule of the containers it is made of (the toolkit does not name its table's class).
bool is_walked_as_container(const wxHtmlCell& cell_A) {
  static const std::string_view table = "15wxHtmlTableCell";
  return (typeid(cell_A) == typeid(wxHtmlContainerCell) || typeid(cell_A).name() == table) &&
         PagebreakRule::can_be_cut(cell_A);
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

// The progress window of long printing work, made when the work first shows.
class PrintProgressWx : public LVUserLogic::LongWorkControl {
public:
  explicit PrintProgressWx(const wxString& title_A) : title_M(title_A) {}

  bool show_progress(int permille_A, const std::string& text_A) override;
  void hide_progress() override { dialog_M.reset(); }

private:
  wxString title_M;
  std::unique_ptr<wxProgressDialog> dialog_M;
};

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
  if (!dialog_M)
    dialog_M = std::make_unique<wxProgressDialog>(title_M, text, 1000, nullptr,
                                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE |
                                                      wxPD_ELAPSED_TIME | wxPD_CAN_ABORT);
  // At its end the toolkit's window waits for the user to close it; the work ends on its own.
  return dialog_M->Update(std::min(permille_A, 999), text);
}

} // namespace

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

PagedHtmlPrintout::PagedHtmlPrintout(const wxString& title_A, const wxString& html_A,
                                     const wxString& face_A, const Margins& margins_A)
    : wxPrintout(title_A), html_M(html_A), face_M(face_A), margins_M(margins_A) {}

PagedHtmlPrintout::~PagedHtmlPrintout() {
  end_work();
  // The renderer draws the document; it goes first.
  renderer_M.reset();
}

double PagedHtmlPrintout::pixel_scale() const {
  int x = 0;
  int y = 0;
  GetPPIPrinter(&x, &y);
  return y / typical_screen_dpi;
}

double PagedHtmlPrintout::font_scale() const {
  int printer_x = 0;
  int printer_y = 0;
  int screen_x = 0;
  int screen_y = 0;
  GetPPIPrinter(&printer_x, &printer_y);
  GetPPIScreen(&screen_x, &screen_y);
  return screen_y > 0 ? static_cast<double>(printer_y) / screen_y : 1.0;
}

void PagedHtmlPrintout::scale_to_page(wxDC& dc_A) const {
  int width = 0;
  int height = 0;
  GetPageSizePixels(&width, &height);
  int dc_width = 0;
  int dc_height = 0;
  dc_A.GetSize(&dc_width, &dc_height);
  if (width > 0 && height > 0)
    dc_A.SetUserScale(static_cast<double>(dc_width) / width,
                      static_cast<double>(dc_height) / height);
}

wxPoint PagedHtmlPrintout::page_origin() const {
  int width = 0;
  int height = 0;
  int width_mm = 0;
  int height_mm = 0;
  GetPageSizePixels(&width, &height);
  GetPageSizeMM(&width_mm, &height_mm);
  if (width_mm <= 0 || height_mm <= 0)
    return {};
  return {static_cast<int>(static_cast<float>(width) / width_mm * margins_M.left),
          static_cast<int>(static_cast<float>(height) / height_mm * margins_M.top)};
}

void PagedHtmlPrintout::OnPreparePrinting() {
  end_work();
  cuts_M.clear();
  called_off_M = false;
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
  progress_M = std::make_unique<PrintProgressWx>(GetTitle());
  work_M = std::make_unique<LVUserLogic::LongWork>(*progress_M, print_clock());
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
  // As the toolkit's printout did: what lies beyond the page's right edge is not printed, which
  // printing asks about and a preview says in a bar.
  too_wide_M = document_M && document_M->GetWidth() > area_width_M;
  if (!too_wide_M || IsPreview())
    return true;
  wxMessageDialog dialog(nullptr,
                         "This document does not fit on the page horizontally and will be "
                         "truncated if it is printed.\n\nWould you like to print it nevertheless?",
                         GetTitle(), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION);
  dialog.SetOKCancelLabels("P&rint", "&Cancel");
  // The question is not to be hidden behind the progress of the layout; the printing of the pages
  // shows its own.
  end_work();
  const bool accepted = dialog.ShowModal() == wxID_OK;
  start_work();
  return accepted;
}

void PagedHtmlPrintout::prepare(LVUserLogic::LongWork& work_A) {
  wxDC* dc = GetDC();
  int width = 0;
  int height = 0;
  int width_mm = 0;
  int height_mm = 0;
  GetPageSizePixels(&width, &height);
  GetPageSizeMM(&width_mm, &height_mm);
  if (!dc || width <= 0 || height <= 0 || width_mm <= 0 || height_mm <= 0)
    return;
  scale_to_page(*dc);
  const float dots_per_mm_across = static_cast<float>(width) / width_mm;
  const float dots_per_mm_down = static_cast<float>(height) / height_mm;
  const auto area_width =
      static_cast<int>(dots_per_mm_across * (width_mm - margins_M.left - margins_M.right));
  const auto area_height =
      static_cast<int>(dots_per_mm_down * (height_mm - margins_M.top - margins_M.bottom));
  if (area_width <= 0 || area_height <= 0)
    return;
  area_width_M = area_width;

  const std::string laying_out = "Laying out the pages.";
  if (!(html_M.length() > long_layout_characters ? work_A.step_now(0, 0, laying_out)
                                                 : work_A.step(0, 0, laying_out)))
    return;
  wxHtmlWinParser parser;
  parser.SetFS(&files_M);
  parser.SetDC(dc, pixel_scale(), font_scale());
  parser.SetFonts(face_M, face_M);
  document_M.reset(dynamic_cast<wxHtmlContainerCell*>(parser.Parse(html_M)));
  if (!document_M)
    return;
  renderer_M = std::make_unique<wxHtmlDCRenderer>();
  renderer_M->SetDC(dc, pixel_scale(), font_scale());
  renderer_M->SetSize(area_width, area_height);
  renderer_M->SetHtmlCell(*document_M);

  std::size_t pages = 0;
  cuts_M = html_page_cuts(*document_M, area_height, [&](int done_A, int total_A) {
    ++pages;
    return work_A.step(static_cast<std::size_t>(done_A), static_cast<std::size_t>(total_A),
                       (boost::format("Counting the pages: %1% so far.") % pages).str());
  });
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
  scale_to_page(*dc);
  renderer_M->SetDC(dc, pixel_scale(), font_scale());
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxPoint origin = page_origin();
  const auto page = static_cast<std::size_t>(page_A);
  renderer_M->Render(origin.x, origin.y, cuts_M[page - 1], cuts_M[page]);
  return true;
}

namespace {

class PreviewFrame : public wxPreviewFrame {
public:
  PreviewFrame(wxPrintPreviewBase* preview_A, wxWindow* parent_A, const wxString& title_A)
      : wxPreviewFrame(preview_A, parent_A, title_A) {
    // Waiting for the window manager, the frame opened without the keyboard.
    show_without_waiting_for_decorations(*this);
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

bool HtmlPrintingWx::preview_html(const wxString& html_A) {
  auto* shown = new PagedHtmlPrintout(GetName(), html_A, face_M, margins());
  auto* printed = new PagedHtmlPrintout(GetName(), html_A, face_M, margins());
  wxPrintDialogData print_data(*GetPrintData());
  // The preview owns both printouts from here on, and lays out the shown one at once.
  auto* preview = new wxPrintPreview(shown, printed, &print_data);
  if (!preview->IsOk() || shown->called_off()) {
    delete preview;
    return false;
  }
  auto* frame = new PreviewFrame(preview, GetParentWindow(), GetName() + " Preview");
  frame->Initialize();
  // The preview lays its pages out when it first draws one, inside the toolkit's paint; drawn
  // here, before it shows, a preview called off never shows.
  preview->RenderPage(preview->GetCurrentPage());
  if (shown->called_off()) {
    frame->Close(true);
    return false;
  }
  if (shown->too_wide()) {
    auto* bar = new wxInfoBar(frame);
    frame->GetSizer()->Add(bar, wxSizerFlags().Expand());
    bar->ShowMessage("This document does not fit on the page horizontally and will be truncated "
                     "when it is printed.",
                     wxICON_WARNING);
  }
  // As large as the page asks, as far as the screen allows.
  frame->SetSize(centred_in(work_area_of(GetParentWindow()), frame->GetSize()));
  frame->Show(true);
  // The windows the preview holds keep no keyboard: it goes with the preview, even where no
  // window manager hands it over, and Escape there closes the preview.
  frame->Raise();
  return true;
}

bool HtmlPrintingWx::print_html(const wxString& html_A) {
  wxPrintDialogData print_data(*GetPrintData());
  wxPrinter printer(&print_data);
  PagedHtmlPrintout printout(GetName(), html_A, face_M, margins());
  // GTK prints in a loop of its own that goes on serving the program's windows, and the progress
  // holds them only once the printing has taken a second: until then a close of the window could
  // take away what the printing works with. The print dialog, made after, is not held.
  const wxWindowDisabler others;
  if (!printer.Print(GetParentWindow(), &printout, true))
    return false;
  *GetPrintData() = printer.GetPrintDialogData().GetPrintData();
  return true;
}

ScopedPrintProgress::ScopedPrintProgress(LVUserLogic::LongWork::Clock clock_A, Shower shower_A)
    : clock_M(print_clock(), std::move(clock_A)),
      shower_M(print_progress_shower(), std::move(shower_A)) {}

} // namespace LVUserWx
