// Reads any text as the lexical data files are read: as a word list and as a list of quick
// pieces. Words then go through the pool's ordered insertion, its search and the junction status,
// and every join splits and joins them, since the analyser does the same with words of the pool.
#include "fuzz/fuzz_support.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Exception/BaseException.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  using namespace LVCore;
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);

  std::istringstream pieces_stream(text);
  try {
    const auto elements = read_lexical_piece_list(pieces_stream);
    for (const auto& element : *elements)
      lvfuzz::require(element != nullptr);
  } catch (const LVException::LogicError& error) {
    lvfuzz::require(lvfuzz::is_quick_piece_error(error.message()));
  }

  std::istringstream words_stream(text);
  const auto words = read_word_list(words_stream);
  auto pool = std::make_shared<PieceList>();
  for (const Piece& word : *words) {
    lvfuzz::require(word.kind() == base_kind && !word.lemma_form().empty());
    insert_in_pool_order(*pool, word);
  }
  lvfuzz::require(pool->size() == words->size());

  const LexicalStore store(pool);
  const JoinRange joins = make_join_range_en_BR();
  const Piece* previous = nullptr;
  for (const Piece& word : *words) {
    (void)store.is_known(word);
    if (previous != nullptr) {
      const WordSumTerm left(*previous);
      const OptionalTerm right = optional_suffix_term(word.lemma_form());
      const int status = store.junction_status(left, right);
      lvfuzz::require(status >= 1 && status <= 3);
      for (const std::shared_ptr<Join>& join : joins) {
        (void)join->split_rest(*previous, word.lemma_form());
        (void)join->join_terms(left, right);
      }
    }
    previous = &word;
  }
  return 0;
}
