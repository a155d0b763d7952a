// The refresh of every view of the main window after one change of a well-filled investigation
// (200 word sums in the family, a word matrix of 500 cells), with views that draw nothing, so
// that the figure is the user logic's share of the frame: every model rebuilt, every control's
// update walked, the Findings page and the word table written.

#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserLogic/WordFamilyList.h"

#include "made_up_family.h"
#include "program_folder.h"
#include "quiet_views.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace LVUserLogic;

void BM_RefreshMainWindowAfterCommand(benchmark::State& bench_A) {
  lvbench::ProgramFolder folder;
  const auto window = std::make_shared<MainWindow>(make_main_window_context(
      std::make_shared<ProbeDialog>(), std::make_shared<UserConfiguration>()));
  *window->session_state() = lvbench::made_up_investigation();
  const auto specimen = lvbench::attach_view<lvbench::QuietCell>(window->specimen_block());
  const auto word_sum = lvbench::attach_view<lvbench::QuietWordSum>(window->block_sum());
  const auto family = lvbench::attach_view<lvbench::QuietFamily>(window->word_family_list());
  const auto matrix = lvbench::attach_view<lvbench::QuietMatrix>(window->block_matrix());
  const auto findings = lvbench::attach_view<lvbench::QuietFindings>(window->findings_log());
  const auto gallery = lvbench::attach_view<lvbench::QuietGallery>(window->block_gallery());
  const auto renderer = lvbench::attach_view<lvbench::QuietWindow>(window);
  window->update_views();

  bool other = false;
  for (auto _ : bench_A) {
    window->set_specimen_word(other ? "reaction" : "reactivation");
    other = !other;
    window->update_views();
  }
  bench_A.counters["matrix cells"] = static_cast<double>(matrix->cells);
  bench_A.counters["gallery cells"] = static_cast<double>(gallery->cells);
  bench_A.counters["findings bytes"] = static_cast<double>(findings->bytes);
}
BENCHMARK(BM_RefreshMainWindowAfterCommand)->Unit(benchmark::kMillisecond);

} // namespace
