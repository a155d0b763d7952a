// Reads any text as a quick word sum, as a user types it into the active word sum, and validates
// and refines it. Refinement must end on every word sum; what it answers must spell the target;
// and wherever the plain depth-first search over the joins ends by itself, refinement must give
// the same answer.
#include "fuzz/fuzz_support.h"
#include "src/Core/Join.h"
#include "src/Core/PatternStore.h"
#include "src/Core/RefineWordSum.h"
#include "src/Exception/BaseException.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace LVCore;

std::string terms_text(const std::list<WordSumTerm>& terms_A) {
  std::string text;
  for (const WordSumTerm& term : terms_A)
    text += term.text() + " + ";
  return text;
}

// The search without bounds, given up after a budget of joined terms or a depth that no word
// of this size needs; given up, it says nothing about the answer.
class PlainSearch {
public:
  PlainSearch(const JoinRange& joins_A, const std::string& target_A)
      : joins_M(joins_A), target_M(target_A) {}

  // Absent when it gave up; otherwise the refined terms, if any.
  std::optional<std::optional<std::list<WordSumTerm>>> refine(const WordSum& word_sum_A) {
    const std::list<WordSumTerm>& terms = word_sum_A.expression();
    std::size_t end = target_M.size();
    std::list<WordSumTerm> refined;
    for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
      const OptionalTerm next =
          term.base() == terms.end() ? std::nullopt : OptionalTerm(*term.base());
      const OptionalTerm matched = match(*term, next, end, 0);
      if (gave_up_M)
        return std::nullopt;
      if (!matched)
        return std::optional<std::list<WordSumTerm>>();
      end -= matched->spelling().size();
      refined.push_front(*matched);
    }
    if (end != 0)
      return std::optional<std::list<WordSumTerm>>();
    return std::optional<std::list<WordSumTerm>>(std::move(refined));
  }

private:
  OptionalTerm match(const WordSumTerm& term_A, const OptionalTerm& next_A, std::size_t end_A,
                     int depth_A) {
    if (gave_up_M || depth_A > 64 || ++visited_M > 20000) {
      gave_up_M = true;
      return std::nullopt;
    }
    const std::string spelling = term_A.spelling();
    if (spelling.size() <= end_A &&
        target_M.compare(end_A - spelling.size(), spelling.size(), spelling) == 0) {
      if (plain_join_blocked(term_A, next_A))
        return std::nullopt;
      return term_A;
    }
    for (const std::shared_ptr<Join>& join : joins_M) {
      if (!join->modifies_spelling())
        continue;
      const OptionalTermList joined = join->join_terms(term_A, next_A);
      if (!joined)
        continue;
      if (OptionalTerm found = match(joined->front(), next_A, end_A, depth_A + 1))
        return found;
      if (gave_up_M)
        return std::nullopt;
    }
    return std::nullopt;
  }

  const JoinRange& joins_M;
  const std::string& target_M;
  int visited_M = 0;
  bool gave_up_M = false;
};

void check(const WordSum& word_sum_A, const std::shared_ptr<const PatternStore>& store_A) {
  const std::string before = word_sum_A.text();
  const std::string target = word_sum_A.result()->spelling();

  ValidateWordSumDiagnosis validation;
  const bool valid = validate_word_sum(word_sum_A, &validation);
  lvfuzz::require(valid == validation.is_valid() && valid == validation.messages().empty());
  lvfuzz::require(validate_word_sum(word_sum_A, nullptr) == valid);

  RefineWordSumDiagnosis diagnosis;
  const auto refined = refine_word_sum(word_sum_A, store_A, &diagnosis);
  const auto unreported = refine_word_sum(word_sum_A, store_A, nullptr);
  lvfuzz::require(refined.has_value() == unreported.has_value());
  lvfuzz::require(word_sum_A.text() == before);

  if (!valid) {
    lvfuzz::require(!refined && !diagnosis.is_valid() &&
                    diagnosis.messages() == validation.messages());
    return;
  }
  lvfuzz::require(diagnosis.is_valid() && diagnosis.messages().size() == (refined ? 0u : 1u));
  if (refined) {
    lvfuzz::require(terms_text(*refined) == terms_text(*unreported));
    lvfuzz::require(refined->size() == word_sum_A.expression().size());
    std::string spelt;
    auto written = word_sum_A.expression().begin();
    for (const WordSumTerm& term : *refined) {
      lvfuzz::require(term.element() == written->element());
      spelt += term.spelling();
      ++written;
    }
    lvfuzz::require(spelt == target);
  }

  if (diagnosis.messages().empty() || diagnosis.messages().front().title == "Mismatched result.") {
    const JoinRange joins = store_A->joins();
    const auto plain = PlainSearch(joins, target).refine(word_sum_A);
    if (plain) {
      lvfuzz::require(plain->has_value() == refined.has_value());
      if (refined)
        lvfuzz::require(terms_text(**plain) == terms_text(*refined));
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  static const std::shared_ptr<const PatternStore> store = std::make_shared<PatternStore_En_BR>();
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  for (const auto reader : {&quick_word_sum, &quick_word_sum_as_written}) {
    WordSum word_sum;
    try {
      word_sum = reader(text);
    } catch (const LVException::LogicError&) {
      continue;
    }
    check(word_sum, store);
  }
  return 0;
}
