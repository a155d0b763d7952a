// Showing a word matrix of 500 cells: the refresh that makes a cell for every element and the
// control's walk over them that lays the grid out.

#include "src/Core/WordMatrix.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSignals.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

using namespace LVCore;

// Each side: 50 boxes next to the pivot, each with four boxes of one cell beyond it.
constexpr std::size_t side_roots = 50;
constexpr std::size_t leaves_per_root = 4;

std::shared_ptr<LexicalPiece> piece(const std::string& spelling_A, ElementKind kind_A) {
  return make_lexical_piece(make_piece_of_kind(spelling_A, kind_A));
}

MatrixForest matrix_side(ElementKind kind_A) {
  MatrixForest side;
  for (std::size_t root = 0; root < side_roots; ++root) {
    MatrixForest leaves;
    for (std::size_t leaf = 0; leaf < leaves_per_root; ++leaf)
      leaves.push_back({piece("far" + std::to_string(root * leaves_per_root + leaf), kind_A)});
    side.push_back({piece("near" + std::to_string(root), kind_A)}, leaves);
  }
  return side;
}

// A view that does no drawing, so that the figure is the user logic's own share.
class CountingMatrixControl : public LVUserLogic::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  std::size_t cells = 0;

private:
  void begin_matrix(const Cell&) override { ++cells; }
  void open_sub_matrix(const CellList&, unsigned) override {}
  void close_sub_matrix(const CellList&, unsigned) override {}
  void add_block(const Cell& cell_A, unsigned) override {
    benchmark::DoNotOptimize(cell_A.get());
    ++cells;
  }
  void end_matrix(const Cell&) override {}
  void relayout() override {}
  void clear() override { cells = 0; }
  void update_finished() override {}
};

void BM_RefreshBlockMatrix(benchmark::State& bench_A) {
  WordMatrix::Body body;
  body.pivot = piece("act", base_kind);
  body.left_sub_matrix = matrix_side(prefix_kind);
  body.right_sub_matrix = matrix_side(suffix_kind);
  const auto word_matrix = std::make_shared<WordMatrix>(body);
  const auto matrix = LVUserLogic::make_block_matrix(
      body.pivot, word_matrix,
      LVUserLogic::make_block_context(std::make_shared<LVUserLogic::BlockSignals>()));
  const auto control = std::make_shared<CountingMatrixControl>(matrix);
  matrix->attach_control(control);
  for (auto _ : bench_A)
    matrix->refresh(body.pivot, word_matrix);
  bench_A.counters["cells"] = static_cast<double>(control->cells);
}
BENCHMARK(BM_RefreshBlockMatrix)->Unit(benchmark::kMillisecond);

} // namespace
