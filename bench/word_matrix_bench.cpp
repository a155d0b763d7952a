// The automatic word matrix: rebuilding the matrix from a word family of 50 to 1,600 sums as the
// matrix does it, then with the same transforms but simplifying after each sum, and, in the same
// run, with the straight walks that simplified after each sum (tests/core/straight_simplify.h);
// and posting one sum into such a family in the model: the family's change and the matrix's
// automatic update, done as one command.

#include "src/Core/WordMatrix.h"
#include "src/Session/Command.h"
#include "src/Session/CoreCommands.h"

#include "made_up_family.h"
#include "tests/core/straight_simplify.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lvtest_file::word_matrix_bench {

namespace {

using namespace LVCore;

// d: every sum with its own prefix and suffix; s: the sums share 40 prefixes and 40 suffixes.
enum Affixes : std::int64_t { distinct, shared };

WordFamily family_of(const MatrixCell& pivot_A, std::size_t sums_A, std::int64_t affixes_A) {
  WordFamily family;
  if (affixes_A == distinct)
    lvbench::add_made_up_sums(family, pivot_A, sums_A);
  else
    lvbench::add_shared_affix_sums(family, pivot_A, sums_A, 40);
  return family;
}

template <class AddFamily>
void rebuild_matrix(benchmark::State& bench_A, AddFamily add_family_A) {
  const auto pivot = lvbench::piece("act", base_kind);
  const WordFamily family =
      family_of(pivot, static_cast<std::size_t>(bench_A.range(0)), bench_A.range(1));
  std::size_t cells = 0;
  for (auto _ : bench_A) {
    WordMatrix matrix(pivot);
    add_family_A(matrix, family);
    cells = 0;
    matrix.for_each_cell([&](const WordMatrix::Element&) { ++cells; });
  }
  bench_A.counters["cells"] = static_cast<double>(cells);
}

void BM_MatrixFromFamily(benchmark::State& bench_A) {
  rebuild_matrix(bench_A, [](WordMatrix& matrix_A, const WordFamily& family_A) {
    matrix_A.add_word_family(family_A);
  });
}

// The indexed transforms, simplifying after each sum as adding one sum does.
void BM_MatrixFromFamilySumBySum(benchmark::State& bench_A) {
  rebuild_matrix(bench_A, [](WordMatrix& matrix_A, const WordFamily& family_A) {
    for (const WordSum& word_sum : family_A.word_sums())
      matrix_A.add_word_sum(word_sum);
  });
}

void BM_MatrixFromFamilyStraight(benchmark::State& bench_A) {
  rebuild_matrix(bench_A, straight_simplify::add_word_family);
}

void family_sizes(benchmark::internal::Benchmark* bench_A) {
  bench_A->ArgNames({"sums", "shared"});
  for (const std::int64_t affixes : {distinct, shared})
    for (const std::int64_t sums : {50, 200, 800, 1600})
      bench_A->Args({sums, affixes});
  bench_A->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_MatrixFromFamily)->Apply(family_sizes);
BENCHMARK(BM_MatrixFromFamilySumBySum)->Apply(family_sizes);
BENCHMARK(BM_MatrixFromFamilyStraight)->Apply(family_sizes);

void BM_PostIntoFamily(benchmark::State& bench_A) {
  const auto pivot = lvbench::piece("act", base_kind);
  const auto family = std::make_shared<WordFamily>(
      family_of(pivot, static_cast<std::size_t>(bench_A.range(0)), bench_A.range(1)));
  const auto matrix = std::make_shared<WordMatrix>(pivot);
  matrix->add_word_family(*family);
  WordFamily posted = *family;
  lvbench::add_made_up_sums(posted, pivot, 1);
  for (auto _ : bench_A) {
    auto post = LVSession::CompositeCommand::make("add word sum");
    post->add(LVSession::make_word_family_edit(family, *family, posted));
    post->add(LVSession::make_automatic_word_matrix_update(matrix, family));
    post->do_command();
    bench_A.PauseTiming();
    post->undo_command();
    bench_A.ResumeTiming();
  }
}
BENCHMARK(BM_PostIntoFamily)->Apply(family_sizes);

} // namespace

} // namespace lvtest_file::word_matrix_bench
