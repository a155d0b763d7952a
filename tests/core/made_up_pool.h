#pragma once

// Word pools of made-up words for the tests of the pool's candidates and of the piece web.

#include "src/Core/LexicalData.h"
#include "src/Core/Piece.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace made_up_pool {

// Made-up words from syllables that exercise the comparison forms (c read as k, y as i, a final
// silent e dropped), in a compatible pool order: by the length of their comparison forms.
inline std::vector<std::string> made_up_words(std::size_t count_A, unsigned seed_A) {
  const char* syllables[] = {"a",   "ab", "ac",  "ca",  "ka",   "ce",  "ke",  "ci", "ki", "cy",
                             "e",   "re", "act", "ing", "s",    "th",  "ths", "y",  "ly", "i",
                             "ion", "un", "ee",  "ye",  "able", "ate", "ope", "st", "ck", "es"};
  std::mt19937 random(seed_A);
  std::uniform_int_distribution<std::size_t> syllable(0, std::size(syllables) - 1);
  std::uniform_int_distribution<int> length(1, 4);
  std::set<std::string> unique;
  while (unique.size() < count_A) {
    std::string word;
    for (int count = length(random); count > 0; --count)
      word += syllables[syllable(random)];
    unique.insert(word);
  }
  std::vector<std::string> words(unique.begin(), unique.end());
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return LVCore::make_piece_of_kind(a, LVCore::base_kind).comparison_form().size() <
           LVCore::make_piece_of_kind(b, LVCore::base_kind).comparison_form().size();
  });
  return words;
}

// The words as base pieces, in the order given.
inline std::shared_ptr<const LVCore::PieceList> pool_of(const std::vector<std::string>& words_A) {
  auto pool = std::make_shared<LVCore::PieceList>();
  for (const std::string& word : words_A)
    pool->push_back(LVCore::make_piece_of_kind(word, LVCore::base_kind));
  return pool;
}

} // namespace made_up_pool
