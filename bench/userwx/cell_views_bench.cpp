// Showing cells on screen: a container's update of the same cells, which keeps every cell window of
// the last fill, then lays the container out. Measured for the word matrix and the active word
// sum's row; drawing happens later, at idle time, and is not part of the figure.

#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserWx/BlockMatrixControlWx.h"
#include "src/UserWx/BlockSumControlWx.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace lvtest_file::cell_views_bench {

namespace {

using namespace LVCore;

std::shared_ptr<LexicalPiece> piece(const std::string& spelling_A, ElementKind kind_A) {
  return make_lexical_piece(make_piece_of_kind(spelling_A, kind_A));
}

// A shown frame with a scrolled window holding the container's panel, as the main frame has it.
class Screen {
public:
  Screen() {
    frame_M = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(900, 600));
    auto* scroller = new wxScrolledWindow(frame_M);
    scroller->SetSizer(new wxBoxSizer(wxVERTICAL));
    holder_M = new wxPanel(scroller);
    holder_M->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    scroller->GetSizer()->Add(holder_M, 1, wxEXPAND);
    frame_M->Show();
  }
  ~Screen() {
    frame_M->Destroy();
    wxTheApp->ProcessIdle();
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  wxPanel* holder() const noexcept { return holder_M; }

private:
  wxFrame* frame_M;
  wxPanel* holder_M;
};

// Each side: boxes next to the pivot, each with four one-cell boxes beyond it; five cells a box.
MatrixForest matrix_side(std::size_t roots_A, ElementKind kind_A) {
  MatrixForest side;
  for (std::size_t root = 0; root < roots_A; ++root) {
    MatrixForest leaves;
    for (std::size_t leaf = 0; leaf < 4; ++leaf)
      leaves.push_back({piece("far" + std::to_string(root * 4 + leaf), kind_A)});
    side.push_back({piece("near" + std::to_string(root), kind_A)}, leaves);
  }
  return side;
}

void BM_RebuildMatrixCells(benchmark::State& bench_A) {
  const auto cells = static_cast<std::size_t>(bench_A.range(0));
  const Screen screen;
  WordMatrix::Body body;
  body.pivot = piece("act", base_kind);
  body.left_sub_matrix = matrix_side(cells / 10, prefix_kind);
  body.right_sub_matrix = matrix_side(cells / 10, suffix_kind);
  const auto word_matrix = std::make_shared<WordMatrix>(body);
  const auto session = std::make_shared<LVSession::SessionState>();
  session->set_pivot_element(body.pivot);
  session->set_word_matrix(word_matrix);
  const auto matrix = LVUserLogic::make_block_matrix(
      body.pivot, word_matrix,
      LVUserLogic::make_block_context(std::make_shared<LVUserLogic::BlockSignals>()), session);
  matrix->refresh(body.pivot, word_matrix);
  const auto control = LVUserWx::BlockMatrixControlWx::create(matrix, screen.holder());
  for (auto _ : bench_A)
    control->update();
  bench_A.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_RebuildMatrixCells)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RebuildWordSumRow(benchmark::State& bench_A) {
  const auto terms = static_cast<std::size_t>(bench_A.range(0));
  const Screen screen;
  std::list<WordSumTerm> expression;
  for (std::size_t term = 0; term < terms; ++term)
    expression.emplace_back(piece("part" + std::to_string(term), suffix_kind));
  const auto pivot = piece("act", base_kind);
  const auto word_sum = std::make_shared<WordSum>(expression, piece("whole", base_kind));
  const auto row = LVUserLogic::make_block_sum(
      pivot, word_sum,
      LVUserLogic::make_block_context(std::make_shared<LVUserLogic::BlockSignals>()));
  row->refresh(pivot, word_sum);
  const auto control = LVUserWx::BlockSumControlWx::create(row, screen.holder());
  for (auto _ : bench_A)
    control->update();
  bench_A.counters["terms"] = static_cast<double>(terms);
}
BENCHMARK(BM_RebuildWordSumRow)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::cell_views_bench
