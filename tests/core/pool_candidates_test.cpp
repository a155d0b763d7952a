#include "src/Core/PoolCandidates.h"

#include "src/Core/Analyser.h"
#include "src/Core/LexicalStore.h"
#include "src/Exception/BaseException.h"

#include "tests/core/made_up_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace lvtest_file::pool_candidates_test {

namespace {

using namespace LVCore;
using made_up_pool::made_up_words;
using made_up_pool::pool_of;

std::string candidate_spellings(const PieceList& pieces_A) {
  std::string text;
  for (const Piece& piece : pieces_A)
    text += piece.lemma_form() + ' ';
  return text;
}

// Kinds and markers too: the target put in among the candidates is the word as a base.
std::string quick_texts(const PieceList& pieces_A) {
  std::string text;
  for (const Piece& piece : pieces_A)
    text += quick_piece_text(piece) + ' ';
  return text;
}

// Targets that the pool holds and that it does not: every n-th word, the words grown at either
// end or cut short, single letters, the empty word and texts no word is made of.
std::vector<std::string> targets_for(const std::vector<std::string>& words_A, std::size_t step_A) {
  std::vector<std::string> targets{"",   "a",  "e",  "s",    "y",    "c",      "ee", "ye",
                                   "ck", "th", "\n", "a\nb", "un\n", "ca\nke", "xyz"};
  for (std::size_t at = 0; at < words_A.size(); at += step_A) {
    const std::string& word = words_A[at];
    targets.push_back(word);
    targets.push_back(word + "s");
    targets.push_back("re" + word);
    targets.push_back(word + "e");
    targets.push_back(word.substr(0, word.size() / 2 + 1));
    targets.push_back(word.substr(word.size() / 2));
  }
  return targets;
}

// Limits of the web: none, small ones that cut most targets' candidates (the target put in, or
// its own pieces ranked first, before or beyond the limit), and the analyser's own.
constexpr std::size_t web_limits[] = {0, 1, 2, 3, 5, 12, 40, piece_web_limit};

// The index's candidates against the straight reading, and so are the pieces of the target's web
// for every limit. Reading the pool straight is slow, so the straight web reads the straight
// candidates, which hold the same candidates of the target as the pool.
void expect_same_candidates(const std::shared_ptr<const PieceList>& pool_A,
                            const std::vector<std::string>& targets_A,
                            std::span<const std::size_t> limits_A = web_limits) {
  const PoolCandidateIndex index(pool_A);
  // The analyser's index, which takes the store's order of the pool by spelling.
  const LexicalStore store(pool_A);
  const PoolCandidateIndex store_index(store);
  std::size_t found = 0;
  std::size_t cut = 0;
  for (const std::string& spelling : targets_A) {
    const Piece target = make_piece_of_kind(spelling, base_kind);
    const PieceList straight = pool_candidates(*pool_A, target);
    for (const PoolCandidateIndex* made : {&index, &store_index}) {
      const char* way = made == &index ? "from the pool" : "from the store";
      ASSERT_EQ(candidate_spellings(made->candidates(target)), candidate_spellings(straight))
          << "target \"" << spelling << "\", index " << way;
      for (const std::size_t limit : limits_A) {
        const PieceList web = web_candidates(straight, target, limit);
        ASSERT_EQ(quick_texts(made->web_candidates(target, limit)), quick_texts(web))
            << "target \"" << spelling << "\", limit " << limit << ", index " << way;
        cut += made == &index && web.size() < straight.size() ? 1 : 0;
      }
    }
    found += straight.size();
  }
  // The sample must be one in which candidates are found at all, and often cut by the limits.
  EXPECT_GT(found, targets_A.size());
  EXPECT_GE(2 * cut, targets_A.size());
}

TEST(PoolCandidatesTest, IndexFindsWhatTheStraightReadingFinds) {
  const std::vector<std::string> words = made_up_words(1500, 7);
  expect_same_candidates(pool_of(words), targets_for(words, 13));
}

TEST(PoolCandidatesTest, IndexFindsWhatTheStraightReadingFindsInAnyPoolOrder) {
  std::vector<std::string> words = made_up_words(800, 11);
  std::shuffle(words.begin(), words.end(), std::mt19937(3));
  // Duplicates, line breaks inside words and forms that hold the joined text's separator.
  words.insert(words.begin() + 10, words[20]);
  words.push_back("ab\nce");
  words.push_back("e");
  words.push_back("e");
  expect_same_candidates(pool_of(words), targets_for(words, 9));
}

// hope:B$ keeps its final e in its comparison form, so it both equals the target hope and holds
// it.
TEST(PoolCandidatesTest, PoolsOfOtherKindsAndMarkers) {
  auto pool = std::make_shared<PieceList>();
  for (const char* quick : {"re:P", "act:B", "s:S", "ing:S", "acte:BE", "hope:B", "hop:B$", "ion:U",
                            "o:C", "e:T", "hope:B$", "react:B", "reacts:B"})
    pool->push_back(quick_piece(quick));
  expect_same_candidates(
      pool, {"react", "reacts", "acting", "hoping", "hopes", "hope", "e", "o", "actes"});
}

TEST(PoolCandidatesTest, RealWordPool) {
  const std::filesystem::path file =
      std::filesystem::path(LV_SOURCE_DIR) / "data/sorted_pool_BR.txt";
  std::ifstream stream(file);
  if (!stream)
    GTEST_SKIP() << "no word pool in " << file;
  std::vector<std::string> words;
  for (std::string word; stream >> word;)
    words.push_back(word);
  ASSERT_FALSE(words.empty());
  // The straight reading tests the whole pool twice per target, and the straight web its
  // candidates for each limit: a sample and two limits keep it quick.
  const std::size_t limits[] = {5, piece_web_limit};
  expect_same_candidates(pool_of(words), targets_for(words, words.size() / 40 + 1), limits);
}

// Short targets lie inside thousands of these words, so even the analyser's limit cuts their
// candidates.
TEST(PoolCandidatesTest, LargePoolInWhichTheLimitCutsShortTargets) {
  const std::vector<std::string> words = made_up_words(10'000, 17);
  const std::shared_ptr<const PieceList> pool = pool_of(words);
  ASSERT_GT(pool_candidates(*pool, make_piece_of_kind("a", base_kind)).size(), piece_web_limit);
  std::vector<std::string> targets{"a", "re", "ing", "ab", "ce", "st", "tion", "ly", "ye", "ty"};
  for (std::size_t at = 0; at < words.size(); at += 500)
    targets.push_back(words[at]);
  expect_same_candidates(pool, targets);
}

TEST(PoolCandidatesTest, RefusesAMissingPool) {
  try {
    PoolCandidateIndex index(nullptr);
    FAIL() << "nothing thrown";
  } catch (const LVException::LogicError& error) {
    EXPECT_TRUE(error.message().ends_with("] pool_A is null!"));
  }
}

} // namespace

} // namespace lvtest_file::pool_candidates_test
