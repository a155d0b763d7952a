#include "src/Core/JoinAnalyses.h"

#include "src/Core/Join.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/PatternStore.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/WordSum.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace LVCore {

namespace {

constexpr const char* join_analyses_unit = "src/Core/JoinAnalyses";

// The expression text that a word sum of these terms would write.
std::string expression_text(const TermList& terms_A) {
  std::string text;
  bool first = true;
  for (const WordSumTerm& term : terms_A) {
    if (!first)
      text += " + ";
    text += term.text();
    first = false;
  }
  return text;
}

// Hands the terms of each proposal that survives its refinement to found_A, joins in store
// order, until found_A answers false.
template <class Found>
void refined_proposals(const std::shared_ptr<LexicalPiece>& target_A,
                       const std::shared_ptr<LexicalPiece>& element_A,
                       const std::shared_ptr<const PatternStore>& patterns_A, Found&& found_A) {
  LV_REQUIRE_NOT_NULL(join_analyses_unit, target_A);
  LV_REQUIRE_NOT_NULL(join_analyses_unit, element_A);
  LV_REQUIRE_NOT_NULL(join_analyses_unit, patterns_A);

  const Piece element = element_A->piece();
  const std::optional<SpellingSplit> split = find_piece_in_spelling(element, target_A->piece());
  if (!split)
    return;
  // A caller that stops early must still be refused a store with a missing join.
  for (const std::shared_ptr<Join>& join : patterns_A->joins())
    LV_REQUIRE_NOT_NULL(join_analyses_unit, join);
  // However long, the text before the element stays one prefix: whether it is a likely one is
  // for the rating to say.
  std::optional<WordSumTerm> head;
  if (!split->head.empty())
    head = make_term(split->head, prefix_kind);

  for (const std::shared_ptr<Join>& join : patterns_A->joins()) {
    OptionalTermList proposal = join->split_rest(element, split->tail);
    if (!proposal)
      continue;
    if (head)
      proposal->push_front(*head);
    const WordSum word_sum(std::move(*proposal), target_A);
    std::optional<TermList> terms = refine_word_sum(word_sum, patterns_A, nullptr);
    if (terms && !found_A(std::move(*terms)))
      return;
  }
}

} // namespace

TermLists join_analyses(const std::shared_ptr<LexicalPiece>& target_A,
                        const std::shared_ptr<LexicalPiece>& element_A,
                        const std::shared_ptr<const PatternStore>& patterns_A) {
  std::vector<std::pair<std::string, TermList>> refined;
  refined_proposals(target_A, element_A, patterns_A, [&](TermList terms_A) {
    std::string text = expression_text(terms_A);
    refined.emplace_back(std::move(text), std::move(terms_A));
    return true;
  });

  std::stable_sort(refined.begin(), refined.end(), [](const auto& first_A, const auto& second_A) {
    return first_A.first < second_A.first;
  });
  TermLists results;
  const std::string* last_text = nullptr;
  for (auto& [text, terms] : refined) {
    if (last_text && *last_text == text)
      continue;
    last_text = &text;
    results.push_back(std::move(terms));
  }
  return results;
}

bool has_join_analyses(const std::shared_ptr<LexicalPiece>& target_A,
                       const std::shared_ptr<LexicalPiece>& element_A,
                       const std::shared_ptr<const PatternStore>& patterns_A) {
  bool found = false;
  refined_proposals(target_A, element_A, patterns_A, [&](TermList) {
    found = true;
    return false;
  });
  return found;
}

} // namespace LVCore
