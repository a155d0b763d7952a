// The analyser as the Ideas Probe uses it: made once for "en-BR" from a data folder, then asked for
// the joined and the direct analyses of one word after another. Run on a generated pool of
// 100,000 words and, when the source tree holds it, on the program's own word pool; the known
// lists are the program's own in both.

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PoolCandidates.h"
#include "src/Core/RateWordSum.h"

#include "bench/generated_pool.h"
#include "bench/word_times.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace lvtest_file::analyser_bench {

namespace {

namespace fs = std::filesystem;
using namespace LVCore;

constexpr std::size_t generated_pool_size = 100'000;
constexpr std::size_t sample_size = 500;
// Reading the whole pool for each word is slow; a smaller sample shows it well enough.
constexpr std::size_t straight_sample_size = 50;

const fs::path source_data = fs::path(LV_SOURCE_DIR) / "data";

// A data folder, made on first use and removed at the end of the run: the word pool given and the
// program's known lists.
class DataFolder {
public:
  DataFolder(const std::string& name_A, const std::vector<std::string>& pool_A)
      : root_M(fs::temp_directory_path() /
               ("lv_bench_analyser_" + name_A + '_' + std::to_string(::getpid()))) {
    fs::create_directories(root_M / "data");
    std::ofstream pool(root_M / "data" / "sorted_pool_BR.txt");
    for (const std::string& word : pool_A)
      pool << word << '\n';
    for (const char* list :
         {"known_prefixes_BR.txt", "known_bases_BR.txt", "known_suffixes_BR.txt"})
      fs::copy_file(source_data / list, root_M / "data" / list,
                    fs::copy_options::overwrite_existing);
    // Every step-th word of the pool, which lists its words shortest first.
    const std::size_t step = std::max<std::size_t>(1, pool_A.size() / sample_size);
    for (std::size_t at = 0; at < pool_A.size() && sample_M.size() < sample_size; at += step)
      sample_M.push_back(pool_A[at]);
  }
  ~DataFolder() {
    std::error_code ignored;
    fs::remove_all(root_M, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  fs::path data() const { return root_M / "data"; }
  const std::vector<std::string>& sample() const { return sample_M; }

private:
  fs::path root_M;
  std::vector<std::string> sample_M;
};

std::vector<std::string> real_pool() {
  std::ifstream stream(source_data / "sorted_pool_BR.txt");
  std::vector<std::string> words;
  for (std::string word; stream >> word;)
    words.push_back(word);
  return words;
}

DataFolder& data_folder(const std::string& name_A) {
  static std::map<std::string, std::unique_ptr<DataFolder>> folders;
  std::unique_ptr<DataFolder>& folder = folders[name_A];
  if (!folder)
    folder = std::make_unique<DataFolder>(
        name_A, name_A == "real" ? real_pool() : lvbench::generated_words(generated_pool_size));
  return *folder;
}

using lvbench::WordTimes;

void make_analyser_bench(benchmark::State& state_A, const std::string& data_A) {
  const fs::path data = data_folder(data_A).data();
  for (auto _ : state_A)
    benchmark::DoNotOptimize(make_analyser("en-BR", data));
}

// What the Ideas Probe asks for a target: its joined analyses, then its direct analyses.
void analyse_words_bench(benchmark::State& state_A, const std::string& data_A) {
  const std::vector<std::string>& sample = data_folder(data_A).sample();
  const std::shared_ptr<Analyser> analyser = make_analyser("en-BR", data_folder(data_A).data());
  WordTimes times;
  for (auto _ : state_A)
    for (const std::string& word : sample)
      times.time([&] {
        benchmark::DoNotOptimize(analyser->joined_analyses(word));
        benchmark::DoNotOptimize(analyser->direct_analyses(word));
      });
  times.report(state_A, sample.size());
}

// The same, with every analysis rated, as the Analyse page does before it sorts them.
void rate_analyses_bench(benchmark::State& state_A, const std::string& data_A) {
  const std::vector<std::string>& sample = data_folder(data_A).sample();
  const std::shared_ptr<Analyser> analyser = make_analyser("en-BR", data_folder(data_A).data());
  const std::shared_ptr<const LanguageStore> store = analyser->language_store();
  WordTimes times;
  for (auto _ : state_A)
    for (const std::string& word : sample)
      times.time([&] {
        int total = 0;
        for (const WordSum& sum : analyser->joined_analyses(word))
          total += rate_word_sum(sum, store, nullptr);
        for (const WordSum& sum : analyser->direct_analyses(word))
          total += rate_word_sum(sum, store, nullptr);
        benchmark::DoNotOptimize(total);
      });
  times.report(state_A, sample.size());
}

enum class CandidateReading { straight, indexed, web };

// The pool's candidates for a word: read straight from the pool, through its index, and through
// its index as far as the piece web's limit needs them.
void pool_candidates_bench(benchmark::State& state_A, const std::string& data_A,
                           CandidateReading reading_A) {
  const std::vector<std::string>& sample = data_folder(data_A).sample();
  const std::shared_ptr<const PieceList> pool =
      make_lexical_store("en-BR", data_folder(data_A).data())->word_pool();
  const PoolCandidateIndex index(pool);
  const std::size_t step = sample.size() / straight_sample_size;
  std::vector<Piece> targets;
  for (std::size_t at = 0; at < sample.size(); at += step)
    targets.push_back(make_piece_of_kind(sample[at], base_kind));
  WordTimes times;
  for (auto _ : state_A)
    for (const Piece& target : targets)
      times.time([&] {
        switch (reading_A) {
        case CandidateReading::straight:
          benchmark::DoNotOptimize(pool_candidates(*pool, target));
          break;
        case CandidateReading::indexed: benchmark::DoNotOptimize(index.candidates(target)); break;
        case CandidateReading::web:
          benchmark::DoNotOptimize(index.web_candidates(target, piece_web_limit));
          break;
        }
      });
  times.report(state_A, targets.size());
}

// Registered for each data set at start-up; the real data only when the source tree holds it.
[[maybe_unused]] const bool analyser_registered = [] {
  std::vector<std::string> data_sets{"generated"};
  if (fs::exists(source_data / "sorted_pool_BR.txt"))
    data_sets.push_back("real");
  for (const std::string& data : data_sets) {
    benchmark::RegisterBenchmark(("BM_MakeAnalyser/" + data).c_str(), make_analyser_bench, data)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_AnalyseWords/" + data).c_str(), analyse_words_bench, data)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_RateAnalyses/" + data).c_str(), rate_analyses_bench, data)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [name, reading] :
         {std::pair{"straight", CandidateReading::straight},
          std::pair{"indexed", CandidateReading::indexed}, std::pair{"web", CandidateReading::web}})
      benchmark::RegisterBenchmark(("BM_PoolCandidates/" + data + '/' + name).c_str(),
                                   pool_candidates_bench, data, reading)
          ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

} // namespace

} // namespace lvtest_file::analyser_bench
