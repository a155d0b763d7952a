/*
 * Checks how words are split into two-piece sums and how the words built on a word are found,
 * mostly against small pools made in memory. The helpers turn spellings into a language store, and
 * turn the returned ranges into plain strings, or into element addresses where a test asks whether
 * two answers share the same objects. An analyser keeps a word's analyses between calls, so the
 * order of calls within a test matters, while no analyser is shared between tests.
 */
#include "src/Core/Analyser.h"
#include "tests/support/logic_message.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::analyser_test {

namespace {

using namespace LVCore;

// A language store whose pool holds the quick pieces given, in that order.
std::shared_ptr<LanguageStore> store_of(const std::vector<std::string>& quick_A) {
  auto pool = std::make_shared<PieceList>();
  for (const std::string& quick : quick_A)
    pool->push_back(resolved_quick_piece(quick));
  return std::make_shared<LanguageStore>(make_pattern_store("en-BR"),
                                         std::make_shared<LexicalStore>(pool));
}

std::shared_ptr<LanguageStore> words_store(const std::vector<std::string>& words_A) {
  std::vector<std::string> quick;
  // Every word is stored as a base, including re, un and ing; a sum that shows re:P or ing:S
  // therefore did not take that kind from the pool.
  for (const std::string& word : words_A)
    quick.push_back(word + ":B");
  return store_of(quick);
}

// The words nest: act lies in react, and react in reacts and reaction, which gives the tests both
// direct and indirect containment.
const std::vector<std::string> small_pool{"ha",   "re",     "un",     "act",    "hop",
                                          "hope", "ing",    "read",   "haha",   "react",
                                          "acts", "hoping", "acting", "reacts", "reaction"};

std::vector<std::string> texts(const WordSumRange& sums_A) {
  std::vector<std::string> result;
  for (const WordSum& sum : sums_A)
    result.push_back(sum.text());
  return result;
}

std::vector<std::string> spellings(const PieceRange& pieces_A) {
  std::vector<std::string> result;
  for (const Piece& piece : pieces_A)
    result.push_back(piece.lemma_form());
  return result;
}

// The element objects of every term, in order.
std::vector<const LexicalPiece*> elements_of(const WordSumRange& sums_A) {
  // Addresses tell shared objects from equal copies, which the texts cannot.
  std::vector<const LexicalPiece*> result;
  for (const WordSum& sum : sums_A)
    for (const WordSumTerm& term : sum.expression())
      result.push_back(term.element().get());
  return result;
}

TEST(AnalyserTest, NamesTheLikelihoodLevels) {
  const char* const names[] = {"imposssible", "very unlikely", "unlikely", "possible",
                               "likely",      "very likely",   "certain"};
  const char* const codes[] = {"N", "VU", "U", "P", "L", "VL", "A"};
  for (int level = 0; level <= 6; ++level) {
    EXPECT_EQ(likelihood_name(level), names[level]);
    EXPECT_EQ(likelihood_code(level), codes[level]);
  }
  // 7 and -1 are the first values outside the valid range of 0 to 6. Only the end of the message
  // is compared, so whatever stands before the bracket may vary.
  EXPECT_TRUE(lvtest::logic_message_of([] {
                likelihood_name(7);
              }).ends_with("] Container index out of range."));
  EXPECT_TRUE(lvtest::logic_message_of([] {
                likelihood_code(-1);
              }).ends_with("] Container index out of range."));
}

TEST(AnalyserTest, IsMadeForAStore) {
  EXPECT_TRUE(lvtest::logic_message_of([] {
                Analyser analyser(nullptr);
              }).ends_with("] reference_A is null!"));
  const auto store = words_store(small_pool);
  EXPECT_EQ(Analyser(store).language_store(), store);
  EXPECT_THROW(make_analyser("fr", LV_FIXTURES_DIR "/lexical/missing/data"),
               LVException::LogicError);
}

TEST(AnalyserTest, DirectAnalysesPairWholePieces) {
  struct Case {
    std::string word;
    std::vector<std::string> analyses;
  };
  const Case cases[] = {
      {"react", {"re:B1$ + act:B1$ -> react:B1$"}},
      // The same piece twice.
      {"haha", {"ha:B1$ + ha:B1$ -> haha:B$"}},
      // The target is no pool word: its own piece is the start.
      {"unreact", {"un:B1$ + react:B1$ -> unreact:B$"}},
      {"readacting", {"read:B1$ + acting:B$ -> readacting:B$"}},
      {"xyz", {}},
      // Nothing is found inside the empty word, and it begins and ends itself.
      {"", {":B1 + :B1 -> :B1"}},
  };
  // One analyser serves all rows in turn, so a row would also fail if results of the word before
  // it were left over.
  Analyser analyser(words_store(small_pool));
  for (const Case& test : cases)
    EXPECT_EQ(texts(analyser.direct_analyses(test.word)), test.analyses) << test.word;
}

TEST(AnalyserTest, DirectAnalysesTakeNoPrefixOrSuffix) {
  Analyser analyser(store_of({"un:P", "ing:S", "act:B", "unact:B", "acting:B"}));
  // un + act spells unact and act + ing spells acting, but un is stored as P and ing as S, so
  // neither counts as a direct pair; joined_analyses accepts the same un + act.
  EXPECT_TRUE(analyser.direct_analyses("unact").empty());
  EXPECT_TRUE(analyser.direct_analyses("acting").empty());
  EXPECT_EQ(texts(analyser.joined_analyses("unact")),
            (std::vector<std::string>{"un:P + act:B1$ -> unact:B$"}));
}

TEST(AnalyserTest, JoinedAnalysesUseThePiecesDirectlyInsideTheWord) {
  Analyser analyser(words_store(small_pool));
  // hope is not part of the spelling hoping, yet it is found, since it loses its e before ing. The
  // third sum takes ing as the base and reads hop in front of it as a prefix.
  EXPECT_EQ(
      texts(analyser.joined_analyses("hoping")),
      (std::vector<std::string>{"hop:B1$ + ing:S -> hoping:B$", "hope:B1E + ing:S -> hoping:B$",
                                "hop:P + ing:B1$ -> hoping:B$"}));
  // reacts holds react and acts directly; act lies below both and is not asked.
  EXPECT_EQ(
      texts(analyser.joined_analyses("reacts")),
      (std::vector<std::string>{"react:B1$ + s:S -> reacts:B$", "re:P + acts:B$ -> reacts:B$"}));
  // Unlike direct_analyses, which answers the empty word with one sum, joined_analyses finds none
  // for it.
  EXPECT_TRUE(analyser.joined_analyses("").empty());
  EXPECT_TRUE(analyser.joined_analyses("xyz").empty());
}

TEST(AnalyserTest, AnalysesAWordOnceAndHandsOutNewWordSums) {
  Analyser analyser(words_store(small_pool));
  const WordSumRange first = analyser.direct_analyses("react");
  const WordSumRange joined = analyser.joined_analyses("react");
  const WordSumRange second = analyser.direct_analyses("react");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(*first.begin() == *second.begin());
  // A new result per call; the elements are the analyser's own, kept from the one analysis.
  EXPECT_NE(first.begin()->result(), second.begin()->result());
  EXPECT_EQ(elements_of(first), elements_of(second));
  EXPECT_EQ(elements_of(joined), elements_of(analyser.joined_analyses("react")));

  // Family words of the same word keep the analyses ...
  analyser.find_family_words("react", true);
  EXPECT_EQ(elements_of(first), elements_of(analyser.direct_analyses("react")));
  // ... those of another word drop them, and the word is analysed again.
  analyser.find_family_words("act", false);
  const WordSumRange again = analyser.direct_analyses("react");
  EXPECT_EQ(texts(again), texts(first));
  // first is still held here, so its elements are alive and the new ones cannot reuse their
  // addresses.
  EXPECT_NE(elements_of(again), elements_of(first));
}

TEST(AnalyserTest, RangesOutliveTheAnalyserAndItsWord) {
  WordSumRange kept;
  PieceRange family;
  {
    Analyser analyser(words_store(small_pool));
    kept = analyser.joined_analyses("hoping");
    family = analyser.find_family_words("act", true);
    // Asking about other words makes the analyser move on from hoping and act before it is
    // destroyed, so the ranges must hold what they show by themselves.
    analyser.joined_analyses("reacts");
    analyser.find_family_words("re", false);
  }
  EXPECT_EQ(texts(kept).size(), 3u);
  EXPECT_EQ(spellings(family),
            (std::vector<std::string>{"acting", "acts", "react", "reaction", "reacts"}));
}

TEST(AnalyserTest, FindsFamilyWordsAboveTheElement) {
  Analyser analyser(words_store(small_pool));
  EXPECT_EQ(spellings(analyser.find_family_words("act", false)),
            (std::vector<std::string>{"acting", "acts", "react"}));
  // With true the search goes on upwards: reaction and reacts hold act only through react or acts,
  // so the call with false leaves them out.
  EXPECT_EQ(spellings(analyser.find_family_words("act", true)),
            (std::vector<std::string>{"acting", "acts", "react", "reaction", "reacts"}));
  EXPECT_EQ(spellings(analyser.find_family_words("hope", true)),
            (std::vector<std::string>{"hoping"}));
  // Nothing holds these; the word is never its own family word.
  EXPECT_TRUE(analyser.find_family_words("reaction", true).empty());
  EXPECT_TRUE(analyser.find_family_words("xyz", true).empty());
  EXPECT_TRUE(analyser.find_family_words("", true).empty());
}

TEST(AnalyserTest, FollowsANewWordPool) {
  const auto store = words_store(small_pool);
  Analyser analyser(store);
  // react is analysed with the old pool first, so the analyser has already worked from it when the
  // pool is replaced; afterwards react has no sum, as neither re nor act is in the new pool.
  EXPECT_EQ(analyser.direct_analyses("react").size(), 1u);
  auto pool = std::make_shared<PieceList>();
  pool->push_back(make_piece_of_kind("ham", base_kind));
  pool->push_back(make_piece_of_kind("let", base_kind));
  store->lexical_store()->set_word_pool(pool);
  EXPECT_EQ(texts(analyser.direct_analyses("hamlet")),
            (std::vector<std::string>{"ham:B1$ + let:B1$ -> hamlet:B$"}));
  EXPECT_TRUE(analyser.direct_analyses("react").empty());
}

// The web holds at most 1000 pool pieces, the first in pool order, as long as the word's own
// piece is among them.
TEST(AnalyserTest, LimitsTheWebToAThousandPieces) {
  std::vector<std::string> words{"act"};
  // Both strings are in alphabetical order, so the generated words are too, and pool order agrees
  // with the alphabetical order in which the family is returned.
  const std::string vowels = "aeiou";
  const std::string consonants = "bdfglmnprtvz";
  for (const char c1 : consonants)
    for (const char v1 : vowels)
      for (const char c2 : consonants)
        for (const char v2 : vowels)
          if (words.size() <= 1200)
            words.push_back(std::string{c1, v1, c2, v2} + "act");
  Analyser analyser(words_store(words));
  const PieceRange family = analyser.find_family_words("act", false);
  // act takes one of the 1000 places as words[0], which leaves words[1] to words[999]: 999 family
  // words, ending with words[999]. The other 201 of the 1201 pool words are cut.
  EXPECT_EQ(family.size(), piece_web_limit - 1);
  EXPECT_EQ(spellings(family).back(), words[piece_web_limit - 1]);
}

// Should the first 1000 candidates cut the word itself, the pieces inside it come before the
// rest, so its analyses are not lost.
TEST(AnalyserTest, KeepsTheWordWhenTheLimitWouldCutIt) {
  std::vector<std::string> words{"act"};
  words.insert(words.end(), 1100, "re");
  Analyser analyser(words_store(words));
  const WordSumRange direct = analyser.direct_analyses("react");
  // The 1000 places go to react, act and 998 of the 1100 copies of re. Equal pieces are not
  // merged, so each copy gives its own sum and 998 equal sums come out.
  EXPECT_EQ(direct.size(), piece_web_limit - 2);
  for (const WordSum& sum : direct)
    EXPECT_EQ(sum.text(), "re:B1$ + act:B1$ -> react:B1$");
}

} // namespace

} // namespace lvtest_file::analyser_test
