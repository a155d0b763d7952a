// The Findings page of a generated investigation, as the user meets it in the whole program (see
// started_program.h): View > Findings Log while the page is hidden, File > Print Preview, and the
// drawing of every page of the preview, which is what printing asks of the program page by page,
// File > Print to a PDF file, and how soon the progress of both shows and their Cancel works.

#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/FindingsLogControlWx.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/HtmlPrintingWx.h"

#include "started_program.h"
#include "tests/userwx/printing_to_file.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lvtest_file::findings_bench {

namespace {

using lvbench::program;
using lvbench::thread_processor_ms;

FindingsLogWx& findings_page() {
  auto* page = dynamic_cast<FindingsLogWx*>(
      program().frame().FindWindow(wxXmlResource::GetXRCID("ID_FINDINGS_LOG_PAGE")));
  if (!page)
    throw std::runtime_error("the frame has no Findings page");
  return *page;
}

wxPreviewFrame* open_preview() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      return preview;
  return nullptr;
}

// The preview of the open preview window, through its control bar.
wxPrintPreviewBase* shown_preview(wxPreviewFrame& frame_A) {
  for (wxWindow* child : frame_A.GetChildren())
    if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
      return bar->GetPrintPreview();
  return nullptr;
}

void close_preview() {
  while (wxPreviewFrame* preview = open_preview()) {
    preview->Close(true);
    program().settle();
  }
}

// Seconds since start_A, as a manual iteration time.
double seconds_since(std::chrono::steady_clock::time_point start_A) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_A).count();
}

const int findings_layout = wxXmlResource::GetXRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM");
const int initial_layout = wxXmlResource::GetXRCID("ID_VIEW_INITIAL_LAYOUT_ITEM");

// The initial layout, which hides the page, and the title taken out or put back in turn, so that
// the page has a document to show that it does not show yet (the page does not write again the
// document it shows); then, timed, View > Findings Log.
void BM_ViewFindings(benchmark::State& bench_A, const std::string& session_A) {
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  FindingsLogWx& page = findings_page();
  double processor_ms = 0;
  bool title_shown = true;
  for (auto _ : bench_A) {
    lorvane.command(initial_layout);
    title_shown = !title_shown;
    page.controller()->set_show_flag(LVUserLogic::title_section, title_shown);
    lorvane.settle();
    const double processor_start = thread_processor_ms();
    const auto start = std::chrono::steady_clock::now();
    lorvane.command(findings_layout);
    bench_A.SetIterationTime(seconds_since(start));
    processor_ms += thread_processor_ms() - processor_start;
  }
  if (!LVUserWx::is_shown_in_frame(*page.html_window()))
    bench_A.SkipWithError("the page did not show");
  lorvane.command(initial_layout);
  page.controller()->set_show_flag(LVUserLogic::title_section, true);
  bench_A.counters["thread_ms"] =
      benchmark::Counter(processor_ms, benchmark::Counter::kAvgIterations);
}

// The paints of the page's HTML window from when it is made: when the last came, and the length
// of the page that each showed.
class PaintClock {
public:
  explicit PaintClock(wxHtmlWindow& window_A) : window_M(window_A) {
    window_M.Bind(wxEVT_PAINT, &PaintClock::on_paint, this);
  }
  ~PaintClock() { window_M.Unbind(wxEVT_PAINT, &PaintClock::on_paint, this); }
  PaintClock(const PaintClock&) = delete;
  PaintClock& operator=(const PaintClock&) = delete;

  // The paints that showed another page than the window shows now.
  int stale_paints() const {
    return static_cast<int>(std::count_if(
        lengths.begin(), lengths.end(), [&](std::size_t length_A) { return length_A != shown(); }));
  }

  std::optional<std::chrono::steady_clock::time_point> painted;
  std::vector<std::size_t> lengths;

private:
  std::size_t shown() const {
    const wxString* source = window_M.GetParser()->GetSource();
    return source ? source->length() : 0;
  }
  void on_paint(wxPaintEvent& event_A) {
    painted = std::chrono::steady_clock::now();
    lengths.push_back(shown());
    event_A.Skip();
  }
  wxHtmlWindow& window_M;
};

// The first View > Findings Log after opening the investigation, as the user meets it: untimed, a
// small investigation opened and its page shown, so that the page holds another document, then
// the initial layout and the investigation opened; timed from the command until the page's window
// is painted with the new document, View > Findings Log.
void BM_ViewFindingsFirst(benchmark::State& bench_A, const std::string& session_A) {
  lvbench::Program& lorvane = program();
  FindingsLogWx& page = findings_page();
  double processor_ms = 0;
  int stale_paints = 0;
  for (auto _ : bench_A) {
    lorvane.open("d1");
    lorvane.command(findings_layout);
    lorvane.command(initial_layout);
    lorvane.open(session_A);
    const PaintClock clock(*page.html_window());
    const double processor_start = thread_processor_ms();
    const auto start = std::chrono::steady_clock::now();
    lorvane.command(findings_layout);
    processor_ms += thread_processor_ms() - processor_start;
    if (!clock.painted) {
      bench_A.SkipWithError("the page was not painted");
      break;
    }
    bench_A.SetIterationTime(std::chrono::duration<double>(*clock.painted - start).count());
    stale_paints += clock.stale_paints();
  }
  lorvane.command(initial_layout);
  bench_A.counters["thread_ms"] =
      benchmark::Counter(processor_ms, benchmark::Counter::kAvgIterations);
  bench_A.counters["stale_paints"] = stale_paints;
}

// File > Print Preview until the preview's window is on the screen with its first page.
void BM_PreviewFindings(benchmark::State& bench_A, const std::string& session_A) {
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  double processor_ms = 0;
  int pages = 0;
  for (auto _ : bench_A) {
    const double processor_start = thread_processor_ms();
    const auto start = std::chrono::steady_clock::now();
    lorvane.command(wxID_PREVIEW);
    bench_A.SetIterationTime(seconds_since(start));
    processor_ms += thread_processor_ms() - processor_start;
    wxPreviewFrame* preview = open_preview();
    if (wxPrintPreviewBase* shown = preview ? shown_preview(*preview) : nullptr)
      pages = shown->GetMaxPage();
    else
      bench_A.SkipWithError("no preview opened");
    close_preview();
  }
  bench_A.counters["thread_ms"] =
      benchmark::Counter(processor_ms, benchmark::Counter::kAvgIterations);
  bench_A.counters["pages"] = pages;
}

// Every page of the open preview drawn in turn, as printing draws each page.
void BM_DrawEveryPage(benchmark::State& bench_A, const std::string& session_A) {
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  lorvane.command(wxID_PREVIEW);
  wxPreviewFrame* preview = open_preview();
  wxPrintPreviewBase* shown = preview ? shown_preview(*preview) : nullptr;
  if (!shown) {
    bench_A.SkipWithError("no preview opened");
    return;
  }
  wxPrintPreviewBase& pages = *shown;
  for (auto _ : bench_A) {
    const auto start = std::chrono::steady_clock::now();
    for (int page = pages.GetMinPage(); page <= pages.GetMaxPage(); ++page)
      pages.RenderPage(page);
    bench_A.SetIterationTime(seconds_since(start));
  }
  bench_A.counters["pages"] = pages.GetMaxPage();
  close_preview();
}

// Answers Print when asked whether to print a document wider than the page.
class PrintWideDocuments : public wxModalDialogHook {
public:
  PrintWideDocuments() { Register(); }
  ~PrintWideDocuments() override { Unregister(); }
  PrintWideDocuments(const PrintWideDocuments&) = delete;
  PrintWideDocuments& operator=(const PrintWideDocuments&) = delete;

protected:
  int Enter(wxDialog* dialog_A) override {
    return dynamic_cast<wxMessageDialog*>(dialog_A) ? wxID_OK : wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// File > Print to a PDF file, from the print dialog's Print until the file is written: the layout,
// the pagination and the drawing of every page.
void BM_PrintFindings(benchmark::State& bench_A, const std::string& session_A) {
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  const auto file =
      std::filesystem::temp_directory_path() / ("lv_bench_print_" + session_A + ".pdf");
  int pages = 0;
  for (auto _ : bench_A) {
    std::filesystem::remove(file);
    LVUserWx::HtmlPrintingWx printer("Printing", &lorvane.frame());
    // In the frame's face, as the program's File > Print and Print Preview print.
    printer.set_font_face(lorvane.frame().GetFont().GetFaceName());
    const lvtest::PrintingToFile dialog(*printer.GetPrintData(), file);
    const PrintWideDocuments wide;
    findings_page().controller()->print(printer);
    if (!dialog.printed_from_dialog) {
      bench_A.SkipWithError("the print dialog was not answered");
      return;
    }
    bench_A.SetIterationTime(seconds_since(*dialog.printed_from_dialog));
    pages = lvtest::pdf_pages(file).value_or(0);
    if (pages == 0)
      bench_A.SkipWithError("nothing printed");
  }
  std::filesystem::remove(file);
  bench_A.counters["pages"] = pages;
}

// How soon the progress of a preview or a print shows and how soon a Cancel takes effect, with
// the progress window's answers standing in for the user's: the longest wait between two
// showings of the progress, from the first on (which Cancel may have to wait), and for a Cancel
// in each stage of the work (the layout, the counting of the pages, the printing of the pages, a
// third of the way through), the time from the Cancel until the work has ended.
void measure_response(benchmark::State& bench_A, const std::string& session_A, bool printing_A) {
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  const auto file =
      std::filesystem::temp_directory_path() / ("lv_bench_cancel_" + session_A + ".pdf");
  using clock = std::chrono::steady_clock;
  const auto ms = [](clock::duration span_A) {
    return std::chrono::duration<double, std::milli>(span_A).count();
  };
  // Runs the work, calling it off in the stage whose text begins with stage_A (none: left to end).
  const auto run = [&](const char* stage_A, double& first_shown_A, double& longest_gap_A) {
    std::optional<clock::time_point> last_shown;
    std::optional<clock::time_point> called_off;
    longest_gap_A = 0;
    const auto start = clock::now();
    const LVUserWx::ScopedPrintProgress progress(
        &clock::now, [&](int permille_A, const std::string& text_A) {
          const auto now = clock::now();
          if (last_shown)
            longest_gap_A = std::max(longest_gap_A, ms(now - *last_shown));
          else
            first_shown_A = ms(now - start);
          last_shown = now;
          if (!called_off && stage_A && text_A.starts_with(stage_A) && permille_A >= 333)
            called_off = now;
          return !called_off;
        });
    LVUserWx::HtmlPrintingWx printer("Printing", &lorvane.frame());
    // In the frame's face, as the program's File > Print and Print Preview print.
    printer.set_font_face(lorvane.frame().GetFont().GetFaceName());
    if (printing_A) {
      const lvtest::PrintingToFile dialog(*printer.GetPrintData(), file);
      const PrintWideDocuments wide;
      findings_page().controller()->print(printer);
    } else {
      findings_page().controller()->preview(printer);
    }
    const double after_cancel = called_off ? ms(clock::now() - *called_off) : -1;
    close_preview();
    std::filesystem::remove(file);
    return after_cancel;
  };
  for (auto _ : bench_A) {
    const auto start = std::chrono::steady_clock::now();
    double first_shown = 0;
    double longest_gap = 0;
    run(nullptr, first_shown, longest_gap);
    bench_A.SetIterationTime(seconds_since(start));
    bench_A.counters["first_shown_ms"] = first_shown;
    bench_A.counters["longest_gap_ms"] = longest_gap;
    const struct {
      const char* stage;
      const char* counter;
    } stages[] = {{"Laying out", "cancel_layout_ms"},
                  {"Counting the pages", "cancel_counting_ms"},
                  {"Printing page", "cancel_printing_ms"}};
    for (const auto& stage : stages)
      if (printing_A || std::string_view(stage.stage) != "Printing page")
        bench_A.counters[stage.counter] = run(stage.stage, first_shown, longest_gap);
  }
}

void BM_PreviewResponse(benchmark::State& bench_A, const std::string& session_A) {
  measure_response(bench_A, session_A, false);
}

void BM_PrintResponse(benchmark::State& bench_A, const std::string& session_A) {
  measure_response(bench_A, session_A, true);
}

void register_findings() {
  const struct {
    const char* name;
    void (*run)(benchmark::State&, const std::string&);
    int iterations;
  } benchmarks[] = {{"BM_ViewFindingsFirst/", BM_ViewFindingsFirst, 3},
                    {"BM_ViewFindings/", BM_ViewFindings, 3},
                    {"BM_PreviewFindings/", BM_PreviewFindings, 3},
                    {"BM_DrawEveryPage/", BM_DrawEveryPage, 1},
                    {"BM_PrintFindings/", BM_PrintFindings, 1},
                    {"BM_PreviewResponse/", BM_PreviewResponse, 1},
                    {"BM_PrintResponse/", BM_PrintResponse, 1}};
  for (const char* session : {"d400", "s3200", "d10000", "o40000"})
    for (const auto& bench : benchmarks)
      benchmark::RegisterBenchmark((std::string(bench.name) + session).c_str(), bench.run,
                                   std::string(session))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(bench.iterations);
}

const bool findings_registered = (register_findings(), true);

} // namespace

} // namespace lvtest_file::findings_bench
