// The tests' own watchdog over modal windows: a window that a test leaves unanswered fails that
// test and is closed, so that a run never hangs in it.
#include "tests/support/temporary_folder.h"
#include "tests/userwx/modal_watchdog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace lvtest_file::modal_watchdog_test {

namespace {

// The toolkit's file chooser, which runs in the toolkit's modal loop, and a message box, which
// runs in GTK's own. Should the watchdog not close a window, the test closes it with OK, later.
TEST(ModalWatchdog, AModalWindowThatNoTestAnswersFailsTheTestAndIsClosed) {
  struct Patience {
    std::chrono::milliseconds before =
        std::exchange(lvtest::ModalWatchdog::patience, std::chrono::milliseconds(300));
    ~Patience() { lvtest::ModalWatchdog::patience = before; }
  } const patience;
  // The chooser reads its folder while it shows, and closed a moment later it leaves what it was
  // reading of a large one (the working folder of a build) to LeakSanitizer: an empty one it
  // reads at once.
  const lvtest::TemporaryFolder folder;
  const struct {
    const char* name;
    std::function<std::unique_ptr<wxDialog>()> make;
  } cases[] = {
      {"file chooser",
       [&] {
         return std::make_unique<wxFileDialog>(nullptr, "Unanswered chooser",
                                               folder.path().string());
       }},
      {"message box",
       [] { return std::make_unique<wxMessageDialog>(nullptr, "Unanswered text", "Caption"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<wxDialog> dialog = c.make();
    wxTimer late;
    late.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (dialog->IsModal())
        dialog->EndModal(wxID_OK);
      else
        gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), GTK_RESPONSE_OK);
    });
    late.StartOnce(5000);
    int answer = wxID_NONE;
    EXPECT_NONFATAL_FAILURE(answer = dialog->ShowModal(), "Unanswered");
    EXPECT_EQ(answer, wxID_CANCEL);
  }
}

} // namespace

} // namespace lvtest_file::modal_watchdog_test
