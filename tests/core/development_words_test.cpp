// The hand-written word set that measures Quillo's proposals (tools/measure_proposals) stays
// usable: every line is a word with an analysis in the program's notation that spells it, so a
// slip in the set is caught here rather than skewing the figures.

#include "src/Core/PatternStore.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/WordSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace lvtest_file::development_words_test {

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

bool is_plain_development_word(const std::string& text_A) {
  return !text_A.empty() &&
         std::all_of(text_A.begin(), text_A.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

TEST(DevelopmentWords, EveryWordHasAnAnalysisThatSpellsIt) {
  std::ifstream file(fs::path(LV_FIXTURES_DIR) / "data" / "development_words.txt");
  ASSERT_TRUE(file.is_open());
  const std::shared_ptr<const PatternStore> patterns = make_pattern_store("en-BR");

  std::set<std::string> seen;
  std::size_t whole = 0;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    line.erase(std::min(line.find('#'), line.size()));
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> word))
      continue;
    std::string analysis;
    std::getline(fields >> std::ws, analysis);
    analysis.erase(analysis.find_last_not_of(" \t\r") + 1);
    SCOPED_TRACE("line " + std::to_string(number) + ": " + word + "  " + analysis);

    EXPECT_TRUE(is_plain_development_word(word));
    EXPECT_TRUE(seen.insert(word).second) << "the word repeats";
    if (analysis == "whole") {
      ++whole;
      continue;
    }
    WordSum expected;
    ASSERT_NO_THROW(expected = quick_word_sum(analysis + " -> " + word + ":B"));
    EXPECT_GE(expected.expression().size(), 2u);
    // An element without its kind would match any proposal's element of that spelling.
    for (const WordSumTerm& term : expected.expression())
      EXPECT_NE(term.kind(), unknown_kind) << term.lemma_form();
    EXPECT_TRUE(refine_word_sum(expected, patterns, nullptr)) << "the analysis does not spell it";
  }
  // A set cut short would give figures that look fine and mean little.
  EXPECT_GE(seen.size(), 400u);
  EXPECT_GE(whole, 100u);
}

} // namespace

} // namespace lvtest_file::development_words_test
