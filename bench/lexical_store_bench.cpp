// Loading the lexical data at start-up, and searching the word pool, with a generated pool of
// 100,000 words laid out as the program finds its data: bin/ beside data/.

#include "src/Core/LexicalStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace LVCore;

constexpr std::size_t pool_size = 100'000;

// Made-up words of two to five syllables, in a compatible pool order (by the length of their
// comparison forms), written one per line.
std::vector<std::string> generated_words() {
  const char* syllables[] = {
      "a",  "ab",   "ac", "ad",  "al", "an", "ar", "be", "bi", "bo", "ca",  "ce", "ci", "co", "de",
      "di", "do",   "er", "es",  "fa", "fi", "ga", "ge", "hy", "in", "ing", "is", "ke", "la", "le",
      "li", "lo",   "ly", "ma",  "me", "mi", "mo", "na", "ne", "ni", "no",  "ob", "on", "or", "pa",
      "pe", "pi",   "po", "pro", "ra", "re", "ri", "ro", "sa", "se", "si",  "so", "st", "ta", "te",
      "ti", "tion", "to", "tu",  "un", "ur", "va", "ve", "vi", "wa", "we",  "y"};
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> syllable(0, std::size(syllables) - 1);
  std::uniform_int_distribution<int> length(2, 5);
  std::set<std::string> unique;
  while (unique.size() < pool_size) {
    std::string word;
    for (int count = length(random); count > 0; --count)
      word += syllables[syllable(random)];
    unique.insert(word);
  }
  std::vector<std::pair<std::size_t, std::string>> keyed;
  for (const std::string& word : unique)
    keyed.emplace_back(make_piece_of_kind(word, base_kind).comparison_form().size(), word);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> words;
  for (auto& entry : keyed)
    words.push_back(std::move(entry.second));
  return words;
}

// The data folder, made once for the run and removed at its end; the benchmarks work in its
// bin/ folder.
class DataFolder {
public:
  DataFolder()
      : root_M(fs::temp_directory_path() / ("lv_bench_lexical_" + std::to_string(::getpid()))),
        words_M(generated_words()) {
    fs::create_directories(root_M / "bin");
    fs::create_directories(root_M / "data");
    std::ofstream pool(root_M / "data" / "sorted_pool_BR.txt");
    for (const std::string& word : words_M)
      pool << word << '\n';
    std::ofstream(root_M / "data" / "known_prefixes_BR.txt") << "re:P un:P in:P pro:P ob:P\n";
    std::ofstream(root_M / "data" / "known_bases_BR.txt") << "act:B make:B read:B\n";
    std::ofstream(root_M / "data" / "known_suffixes_BR.txt") << "ing:S tion:S ly:S es:S s:S\n";
    saved_M = fs::current_path();
    fs::current_path(root_M / "bin");
  }
  ~DataFolder() {
    std::error_code ignored;
    fs::current_path(saved_M, ignored);
    fs::remove_all(root_M, ignored);
  }

  const std::vector<std::string>& words() const { return words_M; }

private:
  fs::path root_M;
  fs::path saved_M;
  std::vector<std::string> words_M;
};

DataFolder& data_folder() {
  static DataFolder folder;
  return folder;
}

void BM_ReadWordPool(benchmark::State& state_A) {
  data_folder();
  for (auto _ : state_A)
    benchmark::DoNotOptimize(read_word_pool());
}
BENCHMARK(BM_ReadWordPool)->Unit(benchmark::kMillisecond);

void BM_MakeLexicalStore(benchmark::State& state_A) {
  data_folder();
  for (auto _ : state_A)
    benchmark::DoNotOptimize(make_lexical_store("en-BR"));
}
BENCHMARK(BM_MakeLexicalStore)->Unit(benchmark::kMillisecond);

// One search per iteration, over a fixed sample of pool words and words not in the pool.
void BM_IsInWordPool(benchmark::State& state_A) {
  const std::vector<std::string>& words = data_folder().words();
  const auto store = make_lexical_store("en-BR");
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
