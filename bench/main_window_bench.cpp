// The refresh of every view of the main window after one change of a well-filled investigation
// (200 word sums in the family, a word matrix of 500 cells), with views that draw nothing, so
// that the figure is the user logic's share of the frame: every model rebuilt, every control's
// update walked, the Findings page and the word table written.

#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include "made_up_family.h"
#include "program_folder.h"
#include "quiet_views.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lvtest_file::main_window_bench {

namespace {

using namespace LVUserLogic;

void BM_RefreshMainWindowAfterCommand(benchmark::State& bench_A) {
  lvbench::ProgramFolder folder;
  const auto window = std::make_shared<MainWindow>(make_main_window_context(
      std::make_shared<ProbeDialog>(), std::make_shared<UserConfiguration>(),
      std::make_shared<const ProgramFolders>(folder.folders())));
  *window->session_state() = lvbench::made_up_investigation();
  const lvbench::QuietWindowViews views(window);
  window->update_views();

  bool other = false;
  for (auto _ : bench_A) {
    window->set_specimen_word(other ? "reaction" : "reactivation");
    other = !other;
    window->update_views();
  }
  bench_A.counters["matrix cells"] = static_cast<double>(views.matrix->cells);
  bench_A.counters["gallery cells"] = static_cast<double>(views.gallery->cells);
  bench_A.counters["findings bytes"] = static_cast<double>(views.findings->bytes);
}
BENCHMARK(BM_RefreshMainWindowAfterCommand)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::main_window_bench
