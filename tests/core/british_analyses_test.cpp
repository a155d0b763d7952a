// The analyser over the British English data that ships in data/: words of clear structure are
// analysed as English morphology builds them.

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalData.h"
#include "src/Core/RateWordSum.h"

#include "tests/support/shipped_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lvtest_file::british_analyses_test {

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

// The word sums of the table, one a line in the quick notation.
std::vector<std::string> expected_word_sums() {
  std::ifstream file(fs::path(LV_FIXTURES_DIR) / "data" / "expected_word_sums.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty())
      lines.push_back(line);
  }
  return lines;
}

bool is_possible_or_better(const WordSum& analysis_A,
                           const std::shared_ptr<const LanguageStore>& store_A) {
  return rate_word_sum(analysis_A, store_A, nullptr) >= 3;
}

// The analyses with their ratings, for a failure's message.
std::string analyses_text(const WordSumRange& analyses_A,
                          const std::shared_ptr<const LanguageStore>& store_A) {
  std::string text;
  for (const WordSum& analysis : analyses_A)
    text += "\n    " + analysis.text() + "  rated " +
            std::to_string(rate_word_sum(analysis, store_A, nullptr));
  return text.empty() ? "\n    none" : text;
}

// The table was written from English morphology, not from what the analyser returns. A word sum
// matches an analysis when their elements and results are equal; markers and the letter changes
// of the joins play no part.
TEST(BritishAnalyses, WordsOfClearStructureAreAnalysedAsEnglishBuildsThem) {
  const auto analyser = make_analyser("en-BR", lvtest::shipped_data());
  const std::shared_ptr<const LanguageStore> store = analyser->language_store();
  const std::vector<std::string> table = expected_word_sums();
  EXPECT_GE(table.size(), 40u);

  for (const std::string& line : table) {
    const WordSum expected = quick_word_sum(line);
    const std::string word = expected.result()->piece().lemma_form();
    const WordSumRange joined = analyser->joined_analyses(word);
    const WordSumRange direct = analyser->direct_analyses(word);
    const auto holds_expected = [&](const WordSumRange& analyses_A) {
      return std::any_of(analyses_A.begin(), analyses_A.end(), [&](const WordSum& analysis) {
        return analysis == expected && is_possible_or_better(analysis, store);
      });
    };
    EXPECT_TRUE(holds_expected(joined) || holds_expected(direct))
        << line << "\n  joined:" << analyses_text(joined, store)
        << "\n  direct:" << analyses_text(direct, store);
  }
}

// The Ideas Probe offers the example words as words whose structure Quillo can show.
TEST(BritishAnalyses, EveryExampleWordHasAPossibleAnalysis) {
  const auto analyser = make_analyser("en-BR", lvtest::shipped_data());
  const std::shared_ptr<const LanguageStore> store = analyser->language_store();
  const auto examples = load_example_pool(lvtest::shipped_data());
  for (const Piece& word : *examples) {
    const WordSumRange joined = analyser->joined_analyses(word.lemma_form());
    const WordSumRange direct = analyser->direct_analyses(word.lemma_form());
    const auto possible = [&](const WordSum& analysis) {
      return is_possible_or_better(analysis, store);
    };
    EXPECT_TRUE(std::any_of(joined.begin(), joined.end(), possible) ||
                std::any_of(direct.begin(), direct.end(), possible))
        << word.lemma_form() << "\n  joined:" << analyses_text(joined, store)
        << "\n  direct:" << analyses_text(direct, store);
  }
}

} // namespace

} // namespace lvtest_file::british_analyses_test
