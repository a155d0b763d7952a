#include "src/Core/RefineWordSum.h"

#include "src/Core/Join.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/PatternStore.h"
#include "src/Exception/LocatedError.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace LVCore {

namespace {

constexpr const char* refine_word_sum_unit = "src/Core/RefineWordSum";

std::optional<LetterModifier> first_modifier(const WordSumTerm& term_A) {
  const std::list<LetterModifier> ending = term_A.ending();
  return ending.empty() ? std::nullopt : std::optional<LetterModifier>(ending.front());
}

// Matches one term, and the terms that joins make of it, against the target, depth first with
// the joins in store order. The joins decide from a term's spelling, its element, the next term
// and its ending, and they read the ending no further than its first modifier. Two bounds keep
// the search finite without losing a fit that these joins can reach:
// - a term that comes back to a spelling it had higher up the chain, under the same first
//   modifier, would only try the same joins again, for ever (a final e added, taken off by the
//   reduction of three like letters, added again ...): that way is not followed;
// - no chain can be longer than the target allows. Until a join adds a letter to the term, the
//   joins only take letters off it; once one has, no join takes a letter off again (the
//   reduction of like letters refuses what follows a doubling or a replacement, and after a
//   final e it would only come back round the loop above), so the term can only grow on: it
//   must lie whole among the letters the target has left for it, or it will never fit.
// The chain is kept on a stack of its own, so that a long target cannot exhaust the call stack.
class TermMatcher {
public:
  TermMatcher(const OptionalTerm& next_A, const std::string& target_A, std::size_t end_A,
              const JoinRange& joins_A)
      : next_M(next_A), target_M(target_A), end_M(end_A), joins_M(joins_A) {}

  OptionalTerm match(const WordSumTerm& term_A) {
    std::string spelling = term_A.spelling();
    if (fits(spelling))
      return answer(term_A);

    std::vector<Link> chain;
    chain.push_back({term_A, std::move(spelling), first_modifier(term_A), joins_M.begin()});
    while (!chain.empty()) {
      Link& link = chain.back();
      if (link.untried == joins_M.end()) {
        chain.pop_back();
        continue;
      }
      const Join& join = **link.untried++;
      if (!join.modifies_spelling())
        continue;
      OptionalTermList joined = join.join_terms(link.term, next_M);
      if (!joined)
        continue;
      WordSumTerm& changed = joined->front();
      spelling = changed.spelling();
      std::optional<LetterModifier> first = first_modifier(changed);
      if (is_on_chain(chain, spelling, first))
        continue;
      if (fits(spelling)) {
        // A fit whose junction the plain join refuses is no answer; other joins may still give one.
        if (OptionalTerm found = answer(changed))
          return found;
        continue;
      }
      if (has_grown(changed) && !is_among_letters_left(spelling))
        continue;
      chain.push_back({std::move(changed), std::move(spelling), std::move(first), joins_M.begin()});
    }
    return std::nullopt;
  }

private:
  struct Link {
    WordSumTerm term;
    std::string spelling;
    std::optional<LetterModifier> first;
    JoinRange::iterator untried;
  };

  // Byte for byte: the stretch of the target of the spelling's length that ends at the end.
  bool fits(const std::string& spelling_A) const {
    return spelling_A.size() <= end_M &&
           target_M.compare(end_M - spelling_A.size(), spelling_A.size(), spelling_A) == 0;
  }

  // A term that fits is the answer unless the plain join's letter test refuses its junction.
  OptionalTerm answer(const WordSumTerm& term_A) const {
    if (plain_join_blocked(term_A, next_M))
      return std::nullopt;
    return term_A;
  }

  bool is_among_letters_left(const std::string& spelling_A) const {
    return std::string_view(target_M).substr(0, end_M).find(spelling_A) != std::string_view::npos;
  }

  static bool has_grown(const WordSumTerm& term_A) {
    return std::ranges::any_of(term_A.ending(), [](const LetterModifier& modifier_A) {
      return modifier_A.added_letter() != 0;
    });
  }

  static bool is_on_chain(const std::vector<Link>& chain_A, const std::string& spelling_A,
                          const std::optional<LetterModifier>& first_A) {
    return std::ranges::any_of(chain_A, [&](const Link& link_A) {
      return link_A.spelling == spelling_A && link_A.first == first_A;
    });
  }

  const OptionalTerm& next_M;
  const std::string& target_M;
  const std::size_t end_M;
  const JoinRange& joins_M;
};

} // namespace

namespace Detail {

// The join applies to the term rebuilt so far and gives exactly this modifier for its spelling.
bool join_explains_modifier(const Join& join_A, const WordSumTerm& rebuilt_A,
                            const OptionalTerm& right_A, const LetterModifier& modifier_A) {
  return !join_A.is_blocked(rebuilt_A, right_A) &&
         join_A.letter_modifier(rebuilt_A.spelling()) == modifier_A;
}

// Rebuilds the ending one modifier at a time, each one given by some join at that stage.
bool ending_is_unexplained(const WordSumTerm& term_A, const OptionalTerm& right_A,
                           const JoinRange& joins_A) {
  WordSumTerm rebuilt(term_A.element());
  for (const LetterModifier& modifier : term_A.ending()) {
    const bool explained =
        std::any_of(joins_A.begin(), joins_A.end(), [&](const std::shared_ptr<Join>& join_A) {
          return join_explains_modifier(*join_A, rebuilt, right_A, modifier);
        });
    if (!explained)
      return true;
    rebuilt.add_modifier(modifier);
  }
  return false;
}

// Tells the first term, in written order, whose ending is unexplained. True when there was one.
bool check_term_endings(const std::list<WordSumTerm>& terms_A, const PatternStore& pattern_store_A,
                        RefineWordSumReport& report_A) {
  const JoinRange joins = pattern_store_A.joins();
  for (auto term = terms_A.begin(); term != terms_A.end(); ++term) {
    const auto after = std::next(term);
    const OptionalTerm right = after == terms_A.end() ? std::nullopt : OptionalTerm(*after);
    if (ending_is_unexplained(*term, right, joins)) {
      report_A.bad_join(*term, right);
      return true;
    }
  }
  return false;
}

// The term, or a term that joins make of it, whose spelling ends the target at end_A and whose
// junction with the next term (as written) the plain join's letter test allows; the first found
// depth first, joins in store order.
OptionalTerm match_term_at(const WordSumTerm& term_A, const OptionalTerm& next_A,
                           const std::string& target_A, std::size_t end_A,
                           const JoinRange& joins_A) {
  return TermMatcher(next_A, target_A, end_A, joins_A).match(term_A);
}

} // namespace Detail

void RefineWordSumDiagnosis::bad_join(const WordSumTerm& left_A,
                                      const std::optional<WordSumTerm>& right_A) {
  const char* const advice = "Check your joins here.";
  if (right_A) {
    const std::string left = left_A.lemma_form();
    const std::string right = right_A->lemma_form();
    add_message({(boost::format("Bad join %1%+%2%.") % left % right).str(),
                 (boost::format("The join for <%1% + %2%> may be wrong.") % left % right).str(),
                 advice});
  } else {
    add_message(
        {"Bad final join.",
         (boost::format("There's an unexpected join after <%1%>.") % left_A.lemma_form()).str(),
         advice});
  }
}

void RefineWordSumDiagnosis::mismatched_result(const std::string& target_A) {
  add_message({"Mismatched result.",
               (boost::format("The word sum doesn't seem to resolve to <%1%>.") % target_A).str(),
               "Check your spellings or your joins."});
}

std::optional<std::list<WordSumTerm>>
refine_word_sum(const WordSum& word_sum_A,
                const std::shared_ptr<const PatternStore>& pattern_store_A,
                RefineWordSumReport* report_A) {
  LV_REQUIRE_NOT_NULL(refine_word_sum_unit, pattern_store_A);
  RefineWordSumNullReport null_report;
  RefineWordSumReport& report = report_A ? *report_A : null_report;

  if (!validate_word_sum(word_sum_A, &report))
    return std::nullopt;
  const std::list<WordSumTerm>& terms = word_sum_A.expression();
  if (Detail::check_term_endings(terms, *pattern_store_A, report))
    return std::nullopt;

  // From the back: each term must end where the terms after it begin.
  const std::string target = word_sum_A.result()->spelling();
  std::size_t end = target.size();
  const JoinRange joins = pattern_store_A->joins();
  std::list<WordSumTerm> refined;
  for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
    const auto after = term.base();
    const OptionalTerm next = after == terms.end() ? std::nullopt : OptionalTerm(*after);
    OptionalTerm matched = Detail::match_term_at(*term, next, target, end, joins);
    if (!matched) {
      report.mismatched_result(target);
      return std::nullopt;
    }
    end -= matched->spelling().size();
    refined.push_front(std::move(*matched));
  }
  if (end != 0) {
    report.mismatched_result(target);
    return std::nullopt;
  }
  return refined;
}

} // namespace LVCore
