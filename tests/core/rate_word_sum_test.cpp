#include "src/Core/RateWordSum.h"

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Core/RefineWordSum.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

namespace lvtest_file::rate_word_sum_test {

namespace {

using namespace LVCore;

std::shared_ptr<LexicalPieceList> elements(std::initializer_list<const char*> quick_A) {
  auto list = std::make_shared<LexicalPieceList>();
  for (const char* quick : quick_A)
    list->push_back(quick_lexical_piece(quick));
  return list;
}

// Small lists: what the store knows decides the ratings below.
std::shared_ptr<const LanguageStore> rating_store() {
  auto pool = std::make_shared<PieceList>();
  pool->push_back(make_piece_of_kind("cats", base_kind));
  auto lexical = std::make_shared<LexicalStore>(pool);
  lexical->set_known_prefixes(elements({"re:P", "un:P"}));
  lexical->set_known_bases(elements(
      {"act:B", "foot:B", "ball:B", "cat:B", "hope:B", "psych:B", "kind:B", "hop:B", "bus:B"}));
  lexical->set_known_suffixes(
      elements({"s:S", "th:S", "ing:S", "ful:S", "logy:S", "ness:S", "ed:S"}));
  return std::make_shared<const LanguageStore>(make_pattern_store("en-BR"), lexical);
}

struct RatingCase {
  const char* word_sum;
  int level;
};

TEST(RateWordSumTest, RatesByRefinementJunctionsAndKnownElements) {
  const auto store = rating_store();
  const RatingCase cases[] = {
      // The terms do not spell the result, however well they are known.
      {"re:P + act:B -> reacted:B", 1},
      // A first written form without a vowel.
      {"st:B + ing:S -> sting:B", 1},
      // A suffix written without a vowel passes only as s, th or ths.
      {"cat:B + s:S -> cats:B", 5},
      {"kind:B + th:S -> kindth:B", 5},
      {"si:B + ng:S -> sing:B", 1},
      // Two bases, or an element of unknown kind: the known elements decide.
      {"foot:B + ball:B -> football:B", 3},
      {"foot:B + bill:B -> footbill:B", 2},
      {"fot:B + bill:B -> fotbill:B", 1},
      {"foot:B + ball:B + s:S -> footballs:B", 3},
      {"kind:U + ness:S -> kindness:B", 3},
      {"xa:U + kind:B -> xakind:B", 2},
      // One base at most and no unknown kind: the junctions and the unknown elements decide.
      {"re:P + act:B -> react:B", 5},
      {"un:P + kind:B + ness:S -> unkindness:B", 5},
      {"hope:B + ing:S -> hoping:B", 5},
      {"cats:B -> cats:B", 5},
      {"psych:B + o:C + logy:S -> psychology:B", 3},
      {"un:P + psych:B + o:C + logy:S -> unpsychology:B", 3},
      // A doubling due but not made counts once, an unknown element once, a bad written form
      // twice.
      {"hop:B + ed:S -> hoped:B", 2},
      {"grow:B + th:S -> growth:B", 2},
      {"re:P + act:B + e:S -> reacte:B", 2},
      {"bus:B + s:S -> buss:B", 1},
      {"gro:B + xeth:S -> groxeth:B", 1},
  };
  for (const RatingCase& rating : cases)
    EXPECT_EQ(rate_word_sum(quick_word_sum(rating.word_sum), store, nullptr), rating.level)
        << rating.word_sum;
}

TEST(RateWordSumTest, TellsTheReportWhyTheSumDoesNotRefine) {
  const auto store = rating_store();
  RefineWordSumDiagnosis diagnosis;
  EXPECT_EQ(rate_word_sum(quick_word_sum("re:P + act:B -> reacted:B"), store, &diagnosis), 1);
  EXPECT_FALSE(diagnosis.messages().empty());

  RefineWordSumDiagnosis quiet;
  EXPECT_EQ(rate_word_sum(quick_word_sum("re:P + act:B -> react:B"), store, &quiet), 5);
  EXPECT_TRUE(quiet.messages().empty());
  EXPECT_TRUE(quiet.is_valid());

  // A word sum that does not validate.
  EXPECT_EQ(rate_word_sum(WordSum(), store, nullptr), 1);
}

TEST(RateWordSumTest, NeverRatesZeroFourOrSix) {
  const auto store = rating_store();
  const char* const words[] = {"react", "football", "hoping",  "unkindness", "psychology",
                               "cats",  "buses",    "hopeful", "kindth",     "reacted"};
  auto pool = std::make_shared<PieceList>();
  for (const char* piece :
       {"re",     "un",         "act",        "foot",  "ball",  "hope",    "hop",      "kind",
        "ness",   "cat",        "bus",        "psych", "logy",  "react",   "football", "hoping",
        "unkind", "unkindness", "psychology", "cats",  "buses", "hopeful", "kindth",   "reacted"})
    pool->push_back(make_piece_of_kind(piece, base_kind));
  store->lexical_store()->set_word_pool(pool);
  Analyser analyser(std::const_pointer_cast<LanguageStore>(store));
  std::set<int> levels;
  for (const char* word : words) {
    for (const WordSum& sum : analyser.joined_analyses(word))
      levels.insert(rate_word_sum(sum, store, nullptr));
    for (const WordSum& sum : analyser.direct_analyses(word))
      levels.insert(rate_word_sum(sum, store, nullptr));
  }
  EXPECT_GE(levels.size(), 3u);
  for (const int level : levels)
    EXPECT_TRUE(level == 1 || level == 2 || level == 3 || level == 5) << level;
}

TEST(RateWordSumTest, RefusesAMissingStore) {
  try {
    rate_word_sum(quick_word_sum("re:P + act:B -> react:B"), nullptr, nullptr);
    FAIL() << "nothing thrown";
  } catch (const LVException::LogicError& error) {
    EXPECT_TRUE(error.message().ends_with("] store_A is null!"));
  }
}

} // namespace

} // namespace lvtest_file::rate_word_sum_test
