#pragma once

#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/UserLog.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/FindingsLogWx.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace LVUserWx {

class HtmlPrintingWx;

// The characters a second that a Findings page is expected to lay out until it has laid out a long
// document, whose time then tells: a document expected to take half a second or longer until it
// shows says so in a progress window before the toolkit lays it out. A test may put another value
// in its place.
double& first_layout_rate();
// The clock that times a showing of the page: a showing that takes longer than a second, though
// it was not expected to, shows the progress window once it has taken that long, and the time of a
// long document's layout tells the rate of the next. A test may put another in its place.
LVUserLogic::LongWork::Clock& findings_layout_clock();

// The Findings log's control: shows the document and the section choices on the Findings page,
// and previews, prints and exports the latest document.
class FindingsLogControlWx
    : public LVUserLogic::FindingsLogControl,
      public ControlWxOf<FindingsLogControlWx, LVUserLogic::FindingsLog, FindingsLogWx> {
public:
  // Use create.
  FindingsLogControlWx(const std::shared_ptr<LVUserLogic::FindingsLog>& model_A,
                       FindingsLogWx* page_A);
  ~FindingsLogControlWx() override;

  // The control of the log on the page, attached to the log, kept by the page and showing the
  // document at once.
  static std::shared_ptr<FindingsLogControlWx>
  create(const std::shared_ptr<LVUserLogic::FindingsLog>& model_A, FindingsLogWx* page_A);

  // The latest document, written now if it waits. The page shows it once it is on screen: the
  // document of a page hidden among the frame's pages is written, and the page set, when
  // show_waiting_document finds it shown.
  const std::string& text();
  void show_waiting_document();
  // Whether the page does not show the latest document yet.
  bool is_waiting() const noexcept { return waiting_document_M || document_M.is_waiting(); }

  // Each raises "graphic_M is null!" once the page has gone. A long document shows its progress
  // while its pages are made; a preview the user calls off then opens nothing.
  // The preview's progress of a document expected to take long shows before the document is
  // written and before printer_A makes the print engine.
  void preview(const std::function<HtmlPrintingWx&()>& printer_A);
  void preview(HtmlPrintingWx& printer_A);
  void print(HtmlPrintingWx& printer_A);
  // Asks where to save the document, offering the folder of session_file_A (the investigation's
  // file, "" when it has none), then saves it. Answers true when it was saved; a file that cannot
  // be written is said so in an error box, and the file there stays as it was. What came of it
  // (saved, cancelled or failed) is a line on log_A.
  bool export_to_file(const std::string& session_file_A, LVUserLogic::UserLog& log_A);

protected:
  void set_remember_enabled(bool enabled_A) override;
  void update_finished() override;
  void set_html(const std::function<std::string()>& render_A) override;
  void set_show_check(std::size_t index_A, bool checked_A) override;

private:
  // Writes the waiting document, if one waits, and lays the latest out on the page if the page
  // shows and does not show it yet: a long one with its progress.
  void take_waiting_document(wxHtmlWindow& window_A);

  DeferredHtmlPage document_M;
  double layout_rate_M = first_layout_rate();
  // Writes the latest document while it waits to be written; empty once it has been.
  std::function<std::string()> waiting_document_M;
};

} // namespace LVUserWx
