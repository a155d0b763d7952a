// Loading the lexical data at start-up, and searching the word pool, with a generated pool of
// 100,000 words laid out as the program finds its data: bin/ beside data/.

#include "src/Core/LexicalStore.h"

#include "bench/generated_pool.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace lvtest_file::lexical_store_bench {

namespace {

namespace fs = std::filesystem;
using namespace LVCore;

constexpr std::size_t pool_size = 100'000;

// The data folder, made once for the run and removed at its end; the benchmarks work in its
// bin/ folder.
class LexicalDataFolder {
public:
  LexicalDataFolder()
      : root_M(fs::temp_directory_path() / ("lv_bench_lexical_" + std::to_string(::getpid()))),
        words_M(lvbench::generated_words(pool_size)) {
    fs::create_directories(root_M / "data");
    std::ofstream pool(root_M / "data" / "sorted_pool_BR.txt");
    for (const std::string& word : words_M)
      pool << word << '\n';
    std::ofstream(root_M / "data" / "known_prefixes_BR.txt") << "re:P un:P in:P pro:P ob:P\n";
    std::ofstream(root_M / "data" / "known_bases_BR.txt") << "act:B make:B read:B\n";
    std::ofstream(root_M / "data" / "known_suffixes_BR.txt") << "ing:S tion:S ly:S es:S s:S\n";
  }
  ~LexicalDataFolder() {
    std::error_code ignored;
    fs::remove_all(root_M, ignored);
  }

  fs::path data() const { return root_M / "data"; }
  const std::vector<std::string>& words() const { return words_M; }

private:
  fs::path root_M;
  std::vector<std::string> words_M;
};

LexicalDataFolder& data_folder() {
  static LexicalDataFolder folder;
  return folder;
}

void BM_ReadWordPool(benchmark::State& state_A) {
  const fs::path data = data_folder().data();
  for (auto _ : state_A)
    benchmark::DoNotOptimize(read_word_pool(data));
}
BENCHMARK(BM_ReadWordPool)->Unit(benchmark::kMillisecond);

void BM_MakeLexicalStore(benchmark::State& state_A) {
  const fs::path data = data_folder().data();
  for (auto _ : state_A)
    benchmark::DoNotOptimize(make_lexical_store("en-BR", data));
}
BENCHMARK(BM_MakeLexicalStore)->Unit(benchmark::kMillisecond);

// One search per iteration, over a fixed sample of pool words and words not in the pool.
void BM_IsInWordPool(benchmark::State& state_A) {
  const std::vector<std::string>& words = data_folder().words();
  const auto store = make_lexical_store("en-BR", data_folder().data());
  std::vector<Piece> sample;
  for (std::size_t at = 0; at < words.size(); at += words.size() / 500) {
    sample.push_back(make_piece_of_kind(words[at], base_kind));
    sample.push_back(make_piece_of_kind(words[at] + "qu", base_kind));
  }
  std::size_t next = 0;
  for (auto _ : state_A) {
    benchmark::DoNotOptimize(store->is_in_word_pool(sample[next]));
    next = (next + 1) % sample.size();
  }
}
BENCHMARK(BM_IsInWordPool)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace lvtest_file::lexical_store_bench
