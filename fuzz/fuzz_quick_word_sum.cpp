// Reads any text as a quick word sum, as a user types it. Bad texts must fail with the notation's
// own messages; good ones must write back a text that reads again to the same text, and the
// word sum's queries must hold up whatever the terms are.
#include "fuzz/fuzz_support.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool has_blank_piece(const LVCore::WordSum& word_sum_A) {
  if (word_sum_A.result()->is_blank())
    return true;
  for (const LVCore::WordSumTerm& term : word_sum_A.expression())
    if (term.is_blank())
      return true;
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  for (const auto reader : {&LVCore::quick_word_sum, &LVCore::quick_word_sum_as_written}) {
    LVCore::WordSum word_sum;
    try {
      word_sum = reader(text);
    } catch (const LVException::LogicError& error) {
      lvfuzz::require(lvfuzz::is_quick_word_sum_error(error.message()));
      continue;
    }

    // Blank pieces write as ":code", which reads back as a lemma form; everything else reads
    // back to the same text and an equal word sum.
    const std::string written = word_sum.text();
    if (!has_blank_piece(word_sum)) {
      const LVCore::WordSum again = LVCore::quick_word_sum_as_written(written);
      lvfuzz::require(again.text() == written);
      lvfuzz::require(again == word_sum);
    }

    (void)word_sum.concatenated_spelling();
    (void)word_sum.has_several_bases();
    const std::size_t size = word_sum.expression().size();
    if (size > 0) {
      const auto [before, after] = word_sum.split(word_sum.term(size / 2).element());
      lvfuzz::require(before.size() + after.size() + 1 == size || before.size() == size);
      word_sum.replace_element(word_sum.term(0).element(), word_sum.result());
      lvfuzz::require(word_sum.term(0).element() == word_sum.result());
    }
    word_sum.insert_blank_term(size);
    word_sum.remove_blank_terms();
    lvfuzz::require(!word_sum.is_blank() || word_sum.expression().empty());
  }
  return 0;
}
