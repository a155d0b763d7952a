// The refresh of every view of the main window after one change of a well-filled investigation
// (200 word sums in the family, a word matrix of 500 cells), with views that draw nothing, so
// that the figure is the user logic's share of the frame: every model rebuilt, every control's
// update walked, the Findings page and the word table written.

#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/MainWindowRenderer.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserLogic/WordFamilyList.h"
#include "src/UserLogic/WordFamilyListControl.h"

#include "made_up_family.h"
#include "program_folder.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace LVUserLogic;

class QuietCell : public BlockControl {
public:
  using BlockControl::BlockControl;

private:
  void end_editing() override {}
  void after_update() override {}
  void refresh() override {}
  void set_detail(const std::string&) override {}
  void set_colour_style(int) override {}
  void set_status_text(const std::string&) override {}
  void set_label(const std::string&) override {}
  void set_text_style(int) override {}
  void set_wide(bool) override {}
};

class QuietWordSum : public BlockSumControl {
public:
  using BlockSumControl::BlockSumControl;

private:
  void add_plus() override {}
  void add_target_block(const std::shared_ptr<Block>&) override {}
  void add_arrow() override {}
  void add_block(const std::shared_ptr<Block>& cell_A) override {
    benchmark::DoNotOptimize(cell_A.get());
  }
  void relayout() override {}
  void clear() override {}
  void update_finished() override {}
};

class QuietFamily : public WordFamilyListControl {
public:
  using WordFamilyListControl::WordFamilyListControl;

private:
  void update_finished() override {}
  void set_lines(const std::vector<std::string>& lines_A) override {
    benchmark::DoNotOptimize(lines_A.data());
  }
};

class QuietMatrix : public BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  std::size_t cells = 0;

private:
  void begin_matrix(const Cell&) override { cells = 1; }
  void open_sub_matrix(const CellList&, unsigned) override {}
  void close_sub_matrix(const CellList&, unsigned) override {}
  void add_block(const Cell&, unsigned) override { ++cells; }
  void end_matrix(const Cell&) override {}
  void relayout() override {}
  void clear() override {}
  void update_finished() override {}
};

class QuietFindings : public FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;
  std::size_t bytes = 0;

private:
  void set_remember_enabled(bool) override {}
  void update_finished() override {}
  void set_html(const std::string& html_A) override { bytes = html_A.size(); }
  void set_show_check(std::size_t, bool) override {}
};

class QuietGallery : public BlockGalleryControl {
public:
  using BlockGalleryControl::BlockGalleryControl;
  std::size_t cells = 0;

private:
  void add_block(const std::shared_ptr<Block>&) override { ++cells; }
  void relayout() override {}
  void clear() override { cells = 0; }
  void update_finished() override {}
};

class QuietWindow : public Detail::MainWindowRenderer {
public:
  using MainWindowRenderer::MainWindowRenderer;

private:
  void request_refresh() override {}
  void complete_update() override {}
  void set_session_file_name(const std::string&) override {}
  void set_session_file_known(bool) override {}
  void set_session_modified(bool) override {}
  void set_redo_text(const std::string&) override {}
  void set_undo_text(const std::string&) override {}
  void set_title(const std::string& title_A) override { benchmark::DoNotOptimize(title_A.data()); }
  void update_word_sum_buttons() override {}
  void set_word_table(const std::string& html_A) override {
    benchmark::DoNotOptimize(html_A.data());
  }
};

template <class Control, class Model>
std::shared_ptr<Control> attach(const std::shared_ptr<Model>& model_A) {
  auto control = std::make_shared<Control>(model_A);
  model_A->attach_control(control);
  return control;
}

void BM_RefreshMainWindowAfterCommand(benchmark::State& bench_A) {
  lvbench::ProgramFolder folder;
  const auto window = std::make_shared<MainWindow>(make_main_window_context(
      std::make_shared<ProbeDialog>(), std::make_shared<UserConfiguration>()));
  *window->session_state() = lvbench::made_up_investigation();
  const auto specimen = attach<QuietCell>(window->specimen_block());
  const auto word_sum = attach<QuietWordSum>(window->block_sum());
  const auto family = attach<QuietFamily>(window->word_family_list());
  const auto matrix = attach<QuietMatrix>(window->block_matrix());
  const auto findings = attach<QuietFindings>(window->findings_log());
  const auto gallery = attach<QuietGallery>(window->block_gallery());
  const auto renderer = attach<QuietWindow>(window);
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
