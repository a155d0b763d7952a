// Writing the Findings page of a well-filled investigation: 200 word sums in the family and a word
// matrix of 500 cells, every section shown.

#include "src/Core/WordMatrix.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include "made_up_family.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace LVCore;
using lvbench::piece;
using lvbench::spelling;

constexpr std::size_t family_size = 200;
// Each side: 50 nodes next to the pivot, each with four leaves beyond it.
constexpr std::size_t side_roots = 50;
constexpr std::size_t leaves_per_root = 4;

MatrixForest matrix_side(ElementKind near_kind_A, ElementKind far_kind_A) {
  MatrixForest side;
  for (std::size_t root = 0; root < side_roots; ++root) {
    MatrixForest leaves;
    for (std::size_t leaf = 0; leaf < leaves_per_root; ++leaf)
      leaves.push_back({piece(spelling(root * leaves_per_root + leaf), far_kind_A)});
    side.push_back({piece(spelling(root), near_kind_A)}, leaves);
  }
  return side;
}

LVSession::SessionState investigation() {
  auto state = LVSession::make_new_session_state();
  state.set_user("Ada Learner");
  const auto pivot = piece("act", base_kind);
  state.set_pivot_element(pivot);
  state.set_anchor_word(piece("reactivation", base_kind));

  auto family = std::make_shared<WordFamily>();
  lvbench::add_made_up_sums(*family, pivot, family_size);
  state.set_word_family(family);

  WordMatrix::Body body;
  body.pivot = pivot;
  body.left_sub_matrix = matrix_side(prefix_kind, prefix_kind);
  body.right_sub_matrix = matrix_side(suffix_kind, suffix_kind);
  state.set_word_matrix(std::make_shared<WordMatrix>(body));
  return state;
}

void BM_WriteFindingsDocument(benchmark::State& state_A) {
  const auto session = investigation();
  const std::vector<bool> show_all(LVUserLogic::findings_section_count, true);
  std::size_t bytes = 0;
  for (auto _ : state_A) {
    std::ostringstream out;
    LVUserLogic::write_findings_document(out, session, show_all);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state_A.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteFindingsDocument)->Unit(benchmark::kMillisecond);

} // namespace
