/*
 * Rates a word sum with a small integer, higher for likelier. The terms are first refined against
 * the written result, and everything later reads the refined terms rather than those given.
 * Spelling checks can then end the rating early; a sum that passes them is weighed on one of two
 * scales, both of which count unknown elements with the same helper.
 */
#include "src/Core/RateWordSum.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/VowellessSpellings.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>

namespace LVCore {

namespace {

constexpr const char* rate_word_sum_unit = "src/Core/RateWordSum";

constexpr int very_unlikely = 1;
constexpr int unlikely = 2;
constexpr int possible = 3;
constexpr int very_likely = 5;

using Terms = std::list<WordSumTerm>;

// Counts terms, not distinct elements: an unknown element that occurs twice counts twice.
std::size_t count_unknown(const Terms& terms_A, const LexicalStore& lexical_A) {
  return static_cast<std::size_t>(
      std::count_if(terms_A.begin(), terms_A.end(), [&](const WordSumTerm& term_A) {
        return !lexical_A.is_known(term_A.piece());
      }));
}

// A suffix (or an element of unknown kind) may be written without a vowel only as s, th or ths;
// any other element needs a vowel.
bool is_bad_junction(const WordSumTerm& left_A, const WordSumTerm& right_A) {
  const std::string right = right_A.spelling();
  const ElementKind kind = right_A.kind();
  if (kind == unknown_kind || kind == suffix_kind)
    return is_unacceptable_tail(left_A.spelling(), right);
  return has_no_vowel(right);
}

int rate_by_known_elements(const Terms& terms_A, const LexicalStore& lexical_A) {
  switch (count_unknown(terms_A, lexical_A)) {
  case 0: return possible;
  case 1: return unlikely;
  default: return very_unlikely;
  }
}

int rate_by_junctions(const Terms& terms_A, const LexicalStore& lexical_A) {
  const std::size_t unknown = count_unknown(terms_A, lexical_A);
  const bool has_connector =
      std::any_of(terms_A.begin(), terms_A.end(),
                  [](const WordSumTerm& term_A) { return term_A.kind() == connector_kind; });
  std::size_t bad = 0;
  std::size_t bad_or_changed = 0;
  for (auto term = terms_A.begin(); term != terms_A.end(); ++term) {
    const auto next = std::next(term);
    // The last term has no right neighbour, yet its status is still asked for and counted.
    const OptionalTerm right = next == terms_A.end() ? std::nullopt : OptionalTerm(*next);
    const int status = lexical_A.junction_status(*term, right);
    // A status of 1 raises both counters, so one alone brings the total below to 2, very unlikely;
    // a lone 2 brings it to 1, unlikely.
    bad += status == 1;
    bad_or_changed += status == 1 || status == 2;
  }
  // A status of 1 weighs twice.
  switch (unknown + bad_or_changed + bad) {
  case 0: return has_connector ? possible : very_likely;
  case 1: return unlikely;
  default: return very_unlikely;
  }
}

} // namespace

int rate_word_sum(const WordSum& word_sum_A, const std::shared_ptr<const LanguageStore>& store_A,
                  RefineWordSumReport* report_A) {
  LV_REQUIRE_NOT_NULL(rate_word_sum_unit, store_A);
  // Only this step gets the report; a low rating from the later checks adds nothing to it.
  const std::optional<Terms> refined =
      refine_word_sum(word_sum_A, store_A->pattern_store(), report_A);
  // An empty list must leave here, since front() and std::next below need a first term.
  if (!refined || refined->empty())
    return very_unlikely;
  if (has_no_vowel(refined->front().spelling()))
    return very_unlikely;
  // Tests each neighbouring pair; with a single term, right starts at the end and nothing is
  // tested.
  for (auto left = refined->begin(), right = std::next(left); right != refined->end();
       ++left, ++right)
    if (is_bad_junction(*left, *right))
      return very_unlikely;

  const LexicalStore& lexical = *store_A->lexical_store();
  const WordSum refined_sum(*refined, word_sum_A.result());
  // An element of known kind may still be missing from the lexical store: one such, with every
  // junction status clear, totals 1 and gives unlikely.
  if (refined_sum.count_kind(unknown_kind) == 0 && !refined_sum.has_several_bases())
    return rate_by_junctions(*refined, lexical);
  return rate_by_known_elements(*refined, lexical);
}

} // namespace LVCore
