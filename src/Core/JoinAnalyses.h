#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSumTerm.h"

#include <list>
#include <memory>

namespace LVCore {

class PatternStore;

using TermList = std::list<WordSumTerm>;
using TermLists = std::list<TermList>;

// The word sums that build the target around one element found inside it, as term lists: the
// text before the element becomes one prefix term, and each join of the language, in store
// order, explains the element with the text behind it; a proposal is kept only as the refinement
// against the target rebuilds it. Sorted by expression text, the first of equal texts kept;
// empty when the element is not inside the target or nothing survives. Every proposal of one
// call shares one prefix element. A null argument raises "<argument> is null!".
TermLists join_analyses(const std::shared_ptr<LexicalPiece>& target_A,
                        const std::shared_ptr<LexicalPiece>& element_A,
                        const std::shared_ptr<const PatternStore>& patterns_A);
// Whether join_analyses gives any term list, answered at the first proposal that refines; the
// same refusals of null arguments.
bool has_join_analyses(const std::shared_ptr<LexicalPiece>& target_A,
                       const std::shared_ptr<LexicalPiece>& element_A,
                       const std::shared_ptr<const PatternStore>& patterns_A);

} // namespace LVCore
