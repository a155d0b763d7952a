#include "src/UserWx/FindingsLogControlWx.h"

#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserWx/DrawnBeforeWork.h"
#include "src/UserWx/HtmlPrintingWx.h"
#include "src/UserWx/LongPageHtmlWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace LVUserWx {

namespace {

// A document shorter than this is laid out too quickly for its time to tell the rate.
constexpr std::size_t rate_sample_characters = 100'000;
// A showing expected to take this long shows its progress before the layout starts, within the
// moment it takes to write the document: the frame, its pages held until the page shows, would
// otherwise stand blank with nothing but the pointer saying that the program works. A window that
// showed for less would only flash.
constexpr std::chrono::milliseconds progress_at_once{500};

// The characters of a document laid out before window_A shows it, as far as its time goes.
std::size_t laid_out_before_showing(const wxHtmlWindow& window_A, std::size_t characters_A) {
  return dynamic_cast<const LongPageHtmlWx*>(&window_A)
             ? LongPageHtmlWx::laid_out_before_showing(characters_A)
             : characters_A;
}

// The progress of a showing of the page, in the page's frame. The toolkit's layout tells no share
// of the way, so the bar only moves, and the layout cannot be called off. The frame is held while
// it shows, and its keys with it: the frame's Quit key is kept, and once the progress has gone,
// given to the frame as its Quit command, which asks about unsaved work as always.
class LayoutProgressWx : public LVUserLogic::LongWorkControl {
public:
  explicit LayoutProgressWx(wxWindow& window_A) : window_M(window_A) {}
  ~LayoutProgressWx() override {
    if (!quit_asked_M)
      return;
    // Never past the frame: a command posted to its own handler passes the frame's routing.
    if (wxWindow* frame = wxGetTopLevelParent(&window_M); frame && !frame->IsBeingDeleted())
      frame->GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_MENU, wxID_EXIT));
  }
  LayoutProgressWx(const LayoutProgressWx&) = delete;
  LayoutProgressWx& operator=(const LayoutProgressWx&) = delete;

  bool show_progress(int /*permille_A*/, const std::string& text_A) override {
    const bool first = !progress_M;
    if (first) {
      auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window_M));
      // A page outside any frame has nothing to show the progress in, nor to hold meanwhile.
      if (!frame)
        return true;
      progress_M = std::make_unique<WorkProgressWx>(*frame, "Findings Log",
                                                    wxString::FromUTF8(text_A), 100, 0);
      progress_M->Bind(wxEVT_CHAR_HOOK, [this, quit = quit_key(frame)](wxKeyEvent& event_A) {
        if (quit && event_A.GetKeyCode() == quit->GetKeyCode() &&
            event_A.GetModifiers() == quit->GetFlags())
          quit_asked_M = true;
        else
          event_A.Skip();
      });
    }
    // The progress shows, drawn, before the layout goes on.
    progress_M->pulse();
    if (first)
      progress_M->draw_before_work();
    else
      progress_M->Update();
    return true;
  }
  void hide_progress() override { progress_M.reset(); }

private:
  // The key of frame_A's Quit item, if it has one.
  static std::optional<wxAcceleratorEntry> quit_key(wxWindow* frame_A) {
    const auto* frame = dynamic_cast<wxFrame*>(frame_A);
    const wxMenuBar* menus = frame ? frame->GetMenuBar() : nullptr;
    const wxMenuItem* quit = menus ? menus->FindItem(wxID_EXIT) : nullptr;
    const std::unique_ptr<wxAcceleratorEntry> key(quit ? quit->GetAccel() : nullptr);
    return key ? std::optional(*key) : std::nullopt;
  }

  wxWindow& window_M;
  std::unique_ptr<WorkProgressWx> progress_M;
  bool quit_asked_M = false;
};

// Has a page laid out in pieces call step_A at each tag of its layout while it lives.
class LayoutSteps {
public:
  LayoutSteps(wxHtmlWindow& window_A, std::function<void()> step_A)
      : page_M(dynamic_cast<LongPageHtmlWx*>(&window_A)) {
    if (page_M)
      page_M->set_parse_step(std::move(step_A));
  }
  ~LayoutSteps() {
    if (page_M)
      page_M->set_parse_step(nullptr);
  }
  LayoutSteps(const LayoutSteps&) = delete;
  LayoutSteps& operator=(const LayoutSteps&) = delete;

private:
  LongPageHtmlWx* page_M;
};

} // namespace

LVUserLogic::LongWork::Clock& findings_layout_clock() {
  static LVUserLogic::LongWork::Clock clock = &std::chrono::steady_clock::now;
  return clock;
}

double& first_layout_rate() {
  // About what a machine of today lays out of a Findings document under some load.
  static double rate = 1'500'000;
  return rate;
}

FindingsLogControlWx::FindingsLogControlWx(const std::shared_ptr<LVUserLogic::FindingsLog>& model_A,
                                           FindingsLogWx* page_A)
    : FindingsLogControl(model_A), ControlWxOf(page_A) {}

FindingsLogControlWx::~FindingsLogControlWx() = default;

std::shared_ptr<FindingsLogControlWx>
FindingsLogControlWx::create(const std::shared_ptr<LVUserLogic::FindingsLog>& model_A,
                             FindingsLogWx* page_A) {
  auto self = ControlWxOf::create(model_A, page_A);
  self->graphic().set_controller(self);
  self->update();
  return self;
}

void FindingsLogControlWx::set_remember_enabled(bool enabled_A) {
  if (wxButton* button = graphic().remember_button())
    button->Enable(enabled_A);
}

void FindingsLogControlWx::update_finished() {}

void FindingsLogControlWx::set_html(const std::function<std::string()>& render_A) {
  if (!graphic().html_window())
    return;
  // Writing the document of a large investigation takes longer than a command may: a page hidden
  // among the frame's pages has it written only when it shows, or when it is previewed or printed.
  waiting_document_M = render_A;
  show_waiting_document();
}

const std::string& FindingsLogControlWx::text() {
  if (waiting_document_M && has_graphic())
    if (wxHtmlWindow* window = graphic().html_window())
      take_waiting_document(*window);
  return document_M.text();
}

void FindingsLogControlWx::show_waiting_document() {
  wxHtmlWindow* window = graphic().html_window();
  if (window && is_waiting() && is_shown_in_frame(*window))
    take_waiting_document(*window);
}

void FindingsLogControlWx::take_waiting_document(wxHtmlWindow& window_A) {
  // The pointer says so at once, wherever over the program's windows, until the page shows.
  const wxBusyCursor busy;
  LayoutProgressWx progress(window_A);
  const LVUserLogic::LongWork::Clock& clock = findings_layout_clock();
  LVUserLogic::LongWork work(progress, clock);
  const std::string laying_out = "Laying out the Findings log.";
  bool progress_shown = false;
  // Shows the progress if a document of characters_A is expected to take long to lay out.
  const auto expect = [&](std::size_t characters_A) {
    const std::chrono::duration<double> expected(
        static_cast<double>(laid_out_before_showing(window_A, characters_A)) / layout_rate_M);
    if (progress_shown || expected < progress_at_once)
      return;
    progress_shown = true;
    work.step_now(0, 0, laying_out);
  };
  if (waiting_document_M) {
    // Writing a long document takes a moment of its own, which its progress covers when the page
    // shows a document shorter than the least the new one takes: one that could prove the same
    // as the page's would have its progress only flash.
    if (document_M.text().size() < model()->least_size() && is_shown_in_frame(window_A))
      expect(model()->expected_size());
    // A document that fails to be written still waits.
    std::string document = waiting_document_M();
    waiting_document_M = nullptr;
    document_M.keep(std::move(document));
  }
  // A document written while the page was hidden (to be previewed, say) is laid out as it shows.
  if (!document_M.is_waiting() || !is_shown_in_frame(window_A))
    return;
  const std::size_t laid_out = laid_out_before_showing(window_A, document_M.text().size());
  expect(document_M.text().size());
  // A page laid out in pieces tells at each tag of the layout before it shows: one whose first
  // piece is far longer than expected (a table of many thousand cells is never cut) shows its
  // progress once it has taken a second after all.
  const LayoutSteps steps(window_A, [&] { work.step(0, 0, laying_out); });
  const auto start = clock();
  document_M.show_waiting(window_A);
  const std::chrono::duration<double> took = clock() - start;
  if (laid_out >= rate_sample_characters && took.count() > 0)
    layout_rate_M = static_cast<double>(laid_out) / took.count();
}

void FindingsLogControlWx::set_show_check(std::size_t index_A, bool checked_A) {
  if (wxCheckBox* check = graphic().section_check(index_A))
    check->SetValue(checked_A);
}

void FindingsLogControlWx::preview(const std::function<HtmlPrintingWx&()>& printer_A) {
  graphic();
  // A document still to be written is judged by the least it takes: never longer than it will be,
  // so that a short one shows no progress it does not need.
  const std::size_t expected =
      waiting_document_M ? model()->least_size() : document_M.text().size();
  BegunPreview begun(printing_title, expected, &graphic());
  const std::string& html = text();
  printer_A().preview_html(html, std::move(begun));
}

void FindingsLogControlWx::preview(HtmlPrintingWx& printer_A) {
  preview([&]() -> HtmlPrintingWx& { return printer_A; });
}

void FindingsLogControlWx::print(HtmlPrintingWx& printer_A) {
  graphic();
  printer_A.print_html(text());
}

bool FindingsLogControlWx::export_to_file(const std::string& session_file_A,
                                          LVUserLogic::UserLog& log_A) {
  const std::string path = choose_file_path(graphic().GetParent(), "Export Findings Log",
                                            session_file_A, model()->default_file_name(),
                                            "HTML files (*.html; *.htm)|*.html; *.htm", true);
  // The log tells what came of the request, which its line before the chooser cannot: the chooser
  // may be left, at its question whether to replace a file among other places.
  if (path.empty()) {
    log_A.write_action("Findings log not saved: cancelled.");
    return false;
  }
  // Appended rather than "\"" + the name: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651), a warning that fails the Release build.
  std::string file = "\"";
  file.append(kiv::shown_text(path)).append("\"");
  // A failed export must never pass for a saved one: the box says so, and the log says it once,
  // in the log's own words.
  try {
    model()->save(path);
  } catch (const LVUserLogic::FindingsNotWritten& error) {
    // The cause names the file already.
    log_A.write_failure("Findings log not saved: " + error.cause() + ".");
    show_error_box(error.message());
    return false;
  } catch (const LVException::RuntimeError& error) {
    const std::string message = error.message();
    log_A.write_failure("Findings log not saved to " + file + ": " +
                        message.substr(0, message.find('\n')));
    show_error_box(message);
    return false;
  }
  log_A.write_action("Findings log saved to " + file + ".");
  return true;
}

} // namespace LVUserWx
