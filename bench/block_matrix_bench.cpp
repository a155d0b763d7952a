// Showing a word matrix of 500 cells: the refresh that makes a cell for every element and the
// control's walk over them that lays the grid out.

#include "src/Core/WordMatrix.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSignals.h"

#include "made_up_family.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

namespace lvtest_file::block_matrix_bench {

namespace {

using namespace LVCore;

// A view that does no drawing, so that the figure is the user logic's own share.
class CountingMatrixControl : public LVUserLogic::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  std::size_t cells = 0;

private:
  void show_matrix(const Cells& cells_A) override {
    LVCommon::for_each_matrix_cell(cells_A, [this](const auto& cell_A) {
      benchmark::DoNotOptimize(cell_A.get());
      ++cells;
    });
  }
  void relayout() override {}
  void clear() override { cells = 0; }
};

void BM_RefreshBlockMatrix(benchmark::State& bench_A) {
  WordMatrix::Body body;
  body.pivot = lvbench::piece("act", base_kind);
  body.left_sub_matrix = lvbench::made_up_matrix_side(prefix_kind, prefix_kind);
  body.right_sub_matrix = lvbench::made_up_matrix_side(suffix_kind, suffix_kind);
  const auto word_matrix = std::make_shared<WordMatrix>(body);
  const auto session = std::make_shared<LVSession::SessionState>();
  session->set_pivot_element(body.pivot);
  session->set_word_matrix(word_matrix);
  const auto matrix = LVUserLogic::make_block_matrix(
      body.pivot, word_matrix,
      LVUserLogic::make_block_context(std::make_shared<LVUserLogic::BlockSignals>()), session);
  const auto control = std::make_shared<CountingMatrixControl>(matrix);
  matrix->attach_control(control);
  for (auto _ : bench_A)
    matrix->refresh(body.pivot, word_matrix);
  bench_A.counters["cells"] = static_cast<double>(control->cells);
}
BENCHMARK(BM_RefreshBlockMatrix)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::block_matrix_bench
