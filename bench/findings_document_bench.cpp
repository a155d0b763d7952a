// Writing the Findings page of a well-filled investigation: 200 word sums in the family and a word
// matrix of 500 cells, every section shown.

#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include "made_up_family.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::findings_document_bench {

namespace {

void BM_WriteFindingsDocument(benchmark::State& state_A) {
  const auto session = lvbench::made_up_investigation();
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

} // namespace lvtest_file::findings_document_bench
