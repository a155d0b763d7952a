// Reads any text as a word to analyse (the first line, as a user types it into a cell) and a word
// pool (the rest, white-space separated). The pool's index must find exactly the candidates that
// testing the whole pool finds, and the same pieces for a web of any size; every analysis must make
// up the word, every rating must lie on the scale, and no family word may be the word itself.
#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Core/PoolCandidates.h"
#include "src/Core/RateWordSum.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace LVCore;

void require(bool condition_A) {
  if (!condition_A)
    std::abort();
}

std::string quick_texts(const PieceList& pieces_A) {
  std::string text;
  for (const Piece& piece : pieces_A)
    text += quick_piece_text(piece) + ' ';
  return text;
}

// Joined analyses come refined, so their written forms spell the word; direct analyses are two
// whole pieces side by side, so their lemma forms do.
void check_analyses(const WordSumRange& sums_A, const std::string& word_A, bool refined_A,
                    const std::shared_ptr<const LanguageStore>& store_A) {
  for (const WordSum& sum : sums_A) {
    std::string spelt;
    for (const WordSumTerm& term : sum.expression())
      spelt += refined_A ? term.spelling() : term.lemma_form();
    require(spelt == word_A && sum.result()->spelling() == word_A);
    const int level = rate_word_sum(sum, store_A, nullptr);
    require(level == 1 || level == 2 || level == 3 || level == 5);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  const std::size_t line_end = std::min(text.find('\n'), text.size());
  const std::string word = text.substr(0, line_end);
  std::istringstream rest(text.substr(std::min(line_end + 1, text.size())));
  const std::shared_ptr<PieceList> pool = read_word_list(rest);

  const Piece target = make_piece_of_kind(word, base_kind);
  const PoolCandidateIndex index(pool);
  const PieceList straight = pool_candidates(*pool, target);
  require(quick_texts(index.candidates(target)) == quick_texts(straight));
  for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5},
                                  straight.size() / 2, piece_web_limit})
    require(quick_texts(index.web_candidates(target, limit)) ==
            quick_texts(web_candidates(*pool, target, limit)));

  const auto store = std::make_shared<LanguageStore>(make_pattern_store("en-BR"),
                                                     std::make_shared<LexicalStore>(pool));
  Analyser analyser(store);
  check_analyses(analyser.joined_analyses(word), word, true, store);
  check_analyses(analyser.direct_analyses(word), word, false, store);
  for (const bool reach_all : {false, true}) {
    std::string last;
    for (const Piece& family_word : analyser.find_family_words(word, reach_all)) {
      require(family_word.lemma_form() != word && family_word.lemma_form() >= last);
      last = family_word.lemma_form();
    }
  }
  return 0;
}
