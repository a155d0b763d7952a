// Saving and loading a large investigation: a family of 200 word sums and a matrix of 500 cells.
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"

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
  // This one pointer serves as the session's working element, the middle term of every sum and the
  // matrix's pivot, so the saved session has many references to a single element.
  const Element pivot = element("struct:B");
  state.set_pivot_element(pivot);
  std::vector<Element> prefixes;
  std::vector<Element> suffixes;
  for (int i = 0; i < 40; ++i) {
    prefixes.push_back(element("pre" + std::to_string(i) + ":P"));
    suffixes.push_back(element("ion" + std::to_string(i) + ":S"));
  }
  // Both indexes depend only on i modulo 40, so the 200 sums use 40 different pairs, five times
  // each. For i = 3 and i = 43 alike the prefix is pre3 and the suffix ion21 (21 % 40 and 301 %
  // 40); only the words, word3 and word43, differ.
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
  // 125 nodes with 2 + 2 cells give the 500, not counting the pivot; the right side stays empty.
  // The child's prefix is one ahead of its parent's and wraps round: for i = 39 the parent takes
  // pre39 and the child pre0.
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
    // A new stream for each save, so that the size is that of one session and not of all saves so
    // far.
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
    // Each load starts from a fresh state. Making it, copying the text into the stream and
    // destroying both are part of the time measured; building and saving the investigation are
    // not.
    LVSession::SessionState state;
    std::istringstream in(text);
    LVSession::load_session(in, state);
    benchmark::DoNotOptimize(state);
  }
  bench_A.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSession)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lvtest_file::session_file_bench
