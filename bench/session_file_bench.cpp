// Saving and loading a large investigation: a family of 200 word sums and a matrix of 500 cells;
// weighing and reckoning generated investigations of up to nearly 16 MiB, as the size check of
// each command does.
#include "src/Session/SessionFile.h"
#include "src/Session/SessionFileReckoning.h"
#include "src/Session/SessionState.h"

#include "generated_session.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace lvtest_file::session_file_bench {

namespace {

using Element = std::shared_ptr<LVCore::LexicalPiece>;

Element element(const std::string& quick_piece_A) {
  return LVCore::make_lexical_piece(LVCore::quick_piece(quick_piece_A));
}

// Each family sum joins one of 40 prefixes and one of 40 suffixes to the working element; the
// matrix's left side holds 125 nodes of two cells, each with a child of two cells.
LVSession::SessionState large_investigation() {
  LVSession::SessionState state = LVSession::make_new_session_state();
  const Element pivot = element("struct:B");
  state.set_pivot_element(pivot);
  std::vector<Element> prefixes;
  std::vector<Element> suffixes;
  for (int i = 0; i < 40; ++i) {
    prefixes.push_back(element("pre" + std::to_string(i) + ":P"));
    suffixes.push_back(element("ion" + std::to_string(i) + ":S"));
  }
  for (int i = 0; i < 200; ++i) {
    std::list<LVCore::WordSumTerm> terms;
    terms.emplace_back(prefixes[i % 40]);
    terms.emplace_back(pivot, std::list<LVCore::LetterModifier>{LVCore::make_double_modifier('t')});
    terms.emplace_back(suffixes[(i * 7) % 40]);
    state.word_family()->insert_sorted(
        LVCore::WordSum(std::move(terms), element("word" + std::to_string(i) + ":B")));
  }
  LVCore::WordMatrix::Body body;
  body.pivot = pivot;
  for (int i = 0; i < 125; ++i) {
    LVCore::MatrixForest child;
    child.push_back({prefixes[(i + 1) % 40], element('x' + std::to_string(i) + ":P")});
    body.left_sub_matrix.push_back({prefixes[i % 40], element('y' + std::to_string(i) + ":P")},
                                   child);
  }
  *state.word_matrix() = LVCore::WordMatrix(std::move(body));
  return state;
}

void BM_SaveSession(benchmark::State& bench_A) {
  const LVSession::SessionState state = large_investigation();
  std::size_t size = 0;
  for (auto _ : bench_A) {
    std::ostringstream out;
    LVSession::save_session(out, state);
    size = out.view().size();
    benchmark::DoNotOptimize(size);
  }
  bench_A.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMillisecond);

void BM_LoadSession(benchmark::State& bench_A) {
  std::ostringstream out;
  LVSession::save_session(out, large_investigation());
  const std::string text = out.str();
  for (auto _ : bench_A) {
    LVSession::SessionState state;
    std::istringstream in(text);
    LVSession::load_session(in, state);
    benchmark::DoNotOptimize(state);
  }
  bench_A.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSession)->Unit(benchmark::kMillisecond);

// What the whole file of the generated investigation takes, weighed by writing it without keeping
// it (LVSession::session_file_size) or reckoned from the investigation.
void weigh_session(benchmark::State& bench_A, const std::string& name_A,
                   std::size_t (*weigh_A)(const LVSession::SessionState&)) {
  const auto [kind, sums] = lvbench::session_name(name_A);
  const LVSession::SessionState state =
      lvbench::generated_session(kind, sums, LV_SOURCE_DIR "/data");
  std::size_t size = 0;
  for (auto _ : bench_A) {
    size = weigh_A(state);
    benchmark::DoNotOptimize(size);
  }
  bench_A.counters["bytes"] = static_cast<double>(size);
}

void BM_WeighSession(benchmark::State& bench_A, const std::string& name_A) {
  weigh_session(bench_A, name_A, [](const LVSession::SessionState& state_A) {
    return LVSession::session_file_size(state_A).value();
  });
}
void BM_ReckonSession(benchmark::State& bench_A, const std::string& name_A) {
  weigh_session(bench_A, name_A, &LVSession::reckoned_session_file_size);
}
BENCHMARK_CAPTURE(BM_WeighSession, s3200, "s3200")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WeighSession, d16000, "d16000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReckonSession, s3200, "s3200")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReckonSession, d16000, "d16000")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::session_file_bench
