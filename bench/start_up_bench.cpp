// Start-up of the user logic on the data that ships with the program, as the application runs it
// before its window first shows: the context made, the main window made (the lexical data read and
// the analyser built), the reference tree read, the command line and configuration files read, the
// saved state applied, the initial layout shown and the first refresh of every view done, with
// views that draw nothing.

#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/UserLogicContext.h"

#include "program_folder.h"
#include "quiet_views.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lvtest_file::start_up_bench {

namespace {

void BM_StartUserLogic(benchmark::State& bench_A) {
  lvbench::ProgramFolder folder;
  const std::string settings = (folder.root() / "settings").string();
  for (auto _ : bench_A) {
    const auto context = LVUserLogic::create_user_logic_context(folder.folders());
    const auto window = context->main_window();
    const lvbench::QuietWindowViews views(window);
    window->reference_tree()->load();
    context->initialise({}, settings);
    context->start();
    window->start();
    window->update_views();
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_StartUserLogic)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::start_up_bench
