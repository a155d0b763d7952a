// The Ideas Probe's pages on the program's own data: each page made for a word and written whole
// (every text the dialog asks of its display), for a sample of 500 words of the word pool.

#include "src/Core/Analyser.h"
#include "src/Core/LexicalData.h"
#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeActivateDisplays.h"
#include "src/UserLogic/ProbeAnalyseTargetDisplay.h"
#include "src/UserLogic/ProbeCheckDisplays.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeExploreDisplays.h"
#include "src/UserLogic/ProbeSignpostDisplay.h"
#include "src/UserLogic/ProbeViewFamilyDisplay.h"

#include "bench/word_times.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace lvtest_file::probe_pages_bench {

namespace {

namespace fs = std::filesystem;
using namespace LVUserLogic;

constexpr std::size_t probe_sample_size = 500;

const fs::path probe_source_data = fs::path(LV_SOURCE_DIR) / "data";

// The analyser read from the program's own data, with a sample of every n-th word of the pool.
class ProbeData {
public:
  ProbeData() {
    analyser_M = LVCore::make_analyser("en-BR", probe_source_data);
    example_pool_M = LVCore::load_example_pool(probe_source_data);
    std::ifstream stream(probe_source_data / "sorted_pool_BR.txt");
    std::vector<std::string> pool;
    for (std::string word; stream >> word;)
      pool.push_back(word);
    const std::size_t step = std::max<std::size_t>(1, pool.size() / probe_sample_size);
    for (std::size_t at = 0; at < pool.size() && sample_M.size() < probe_sample_size; at += step)
      sample_M.push_back(pool[at]);
    // The word sum inspected for a word: the analyser's first joined analysis, else the word
    // alone, as the Explore page of the word would offer it.
    for (const std::string& word : sample_M) {
      const LVCore::WordSumRange analyses = analyser_M->joined_analyses(word);
      word_sums_M.push_back(analyses.empty() ? LVCore::quick_word_sum(word + ":B -> " + word + ":B")
                                             : *analyses.begin());
    }
  }
  ProbeData(const ProbeData&) = delete;
  ProbeData& operator=(const ProbeData&) = delete;

  // The word of the sample as the specimen word, and the active word sum given.
  ProbeContext context(std::size_t at_A, const LVCore::WordSum& active_A) const {
    return make_probe_context(
        analyser_M,
        LVCore::make_lexical_piece(LVCore::make_piece_of_kind(sample_M[at_A], LVCore::base_kind)),
        LVCore::make_lexical_piece(LVCore::Piece()), std::make_shared<LVCore::WordSum>(active_A));
  }
  const std::shared_ptr<LVCore::PieceList>& example_pool() const { return example_pool_M; }
  const std::shared_ptr<ProbeRandom>& random() const { return random_M; }
  const std::vector<std::string>& sample() const { return sample_M; }
  const std::vector<LVCore::WordSum>& word_sums() const { return word_sums_M; }

private:
  std::shared_ptr<LVCore::Analyser> analyser_M;
  std::shared_ptr<LVCore::PieceList> example_pool_M;
  std::shared_ptr<ProbeRandom> random_M = std::make_shared<ProbeRandom>(1);
  std::vector<std::string> sample_M;
  std::vector<LVCore::WordSum> word_sums_M;
};

ProbeData& probe_data() {
  static ProbeData data;
  return data;
}

// Every text of a page, as the dialog writes it and lists it, with the options' texts of a
// choice page.
template <class Display>
std::size_t write_display(Display& display_A) {
  std::size_t size = display_A.option_id().size() + display_A.title().size() +
                     display_A.label().size() + display_A.option_phrase().size() +
                     display_A.intro().size() + display_A.write_body().size() +
                     display_A.footer().size() + display_A.write_instruction().size();
  if constexpr (std::is_base_of_v<ProbeChoiceDisplay, Display>) {
    for (const auto& option : *display_A.options())
      size += option->label().size() + option->option_id().size();
    size += display_A.after_options().size();
  }
  return size;
}

// Makes the display of one sample word (its index) and writes its page.
using PageOfWord = std::function<std::size_t(const ProbeData&, std::size_t)>;

void probe_page_bench(benchmark::State& state_A, const PageOfWord& page_A) {
  const ProbeData& data = probe_data();
  lvbench::WordTimes times;
  for (auto _ : state_A)
    for (std::size_t at = 0; at < data.sample().size(); ++at)
      times.time([&] { benchmark::DoNotOptimize(page_A(data, at)); });
  times.report(state_A, data.sample().size());
}

// The page of one word of the sample on its own: the word that lies inside the most pool words
// makes the slowest pages. The analyser keeps the web of the last word it was asked about, so
// another word's page, untimed, comes before each.
void probe_page_of_word_bench(benchmark::State& state_A, const PageOfWord& page_A,
                              const std::string& word_A) {
  const ProbeData& data = probe_data();
  const auto found = std::find(data.sample().begin(), data.sample().end(), word_A);
  if (found == data.sample().end()) {
    state_A.SkipWithError("The word is not in the sample.");
    return;
  }
  const auto at = static_cast<std::size_t>(found - data.sample().begin());
  const std::size_t other = (at + 1) % data.sample().size();
  for (auto _ : state_A) {
    state_A.PauseTiming();
    benchmark::DoNotOptimize(page_A(data, other));
    state_A.ResumeTiming();
    benchmark::DoNotOptimize(page_A(data, at));
  }
}

template <class Display, class... Flag>
PageOfWord piece_page(const char* character_A, Flag... flag_A) {
  return [character_A, flag_A...](const ProbeData& data_A, std::size_t at_A) {
    Display display({}, data_A.context(at_A, data_A.word_sums()[at_A]),
                    LVCore::quick_piece(data_A.sample()[at_A] + ":" + character_A), flag_A...);
    return write_display(display);
  };
}

template <class Display>
PageOfWord word_sum_page() {
  return [](const ProbeData& data_A, std::size_t at_A) {
    // The active word sum is another one, so the activate page writes all it can.
    Display display({}, data_A.context(at_A, LVCore::WordSum()), data_A.word_sums()[at_A]);
    return write_display(display);
  };
}

// The signpost of an investigation whose specimen word is the word and whose active word sum is
// its analysis.
PageOfWord signpost_page() {
  return [](const ProbeData& data_A, std::size_t at_A) {
    SignpostDisplay display({}, data_A.example_pool(),
                            data_A.context(at_A, data_A.word_sums()[at_A]), data_A.random());
    return write_display(display);
  };
}

[[maybe_unused]] const bool probe_pages_registered = [] {
  if (!fs::exists(probe_source_data / "sorted_pool_BR.txt"))
    return false;
  const std::pair<const char*, PageOfWord> pages[] = {
      {"BM_ProbePage/inspect_element", piece_page<CheckUnknownRoleDisplay>("U")},
      {"BM_ProbePage/inspect_affix", piece_page<CheckAffixDisplay>("S")},
      {"BM_ProbePage/inspect_connector", piece_page<CheckConnectorDisplay>("C")},
      {"BM_ProbePage/inspect_word_sum", word_sum_page<CheckWordSumDisplay>()},
      {"BM_ProbePage/activate_word_sum", word_sum_page<ActivateWordSumDisplay>()},
      {"BM_ProbePage/view_family", piece_page<ViewFamilyDisplay>("B")},
      {"BM_ProbePage/inspect_word", piece_page<CheckWordDisplay>("B")},
      {"BM_ProbePage/inspect_base", piece_page<CheckBaseDisplay>("B")},
      {"BM_ProbePage/activate_base", piece_page<ActivateBaseDisplay>("B")},
      {"BM_ProbePage/analyse_target", piece_page<AnalyseTargetDisplay>("B")},
      {"BM_ProbePage/explore_base", piece_page<ExploreBaseDisplay>("B", false)},
      {"BM_ProbePage/explore_word_sum", word_sum_page<ExploreWordSumDisplay>()},
      {"BM_ProbePage/signpost", signpost_page()},
  };
  for (const auto& [name, page] : pages)
    benchmark::RegisterBenchmark(name, probe_page_bench, page)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ProbePageOfWord/view_family/a", probe_page_of_word_bench,
                               piece_page<ViewFamilyDisplay>("B"), std::string("a"))
      ->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace

} // namespace lvtest_file::probe_pages_bench
