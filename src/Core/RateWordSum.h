#pragma once

#include "src/Core/WordSum.h"

#include <memory>

namespace LVCore {

class LanguageStore;
class RefineWordSumReport;

// How likely the word sum is to be a true analysis of its result, on the likelihood scale
// (likelihood_name): 1, 2, 3 or 5, never 0, 4 or 6. A word sum whose terms the joins cannot make
// spell its result is very unlikely (1), and the report, when one is given, hears why. Otherwise
// the refined terms are weighed: a first term without a vowel or a junction whose right-hand
// written form is unlikely gives 1; a sum with an element of unknown kind or several bases is
// rated by how many of its elements the lexical store knows (all 3, all but one 2, fewer 1);
// any other sum by its unknown elements and its junctions (nothing amiss 5, or 3 with a
// connecting vowel; one thing 2; more 1). A null store raises "store_A is null!".
int rate_word_sum(const WordSum& word_sum_A, const std::shared_ptr<const LanguageStore>& store_A,
                  RefineWordSumReport* report_A);

} // namespace LVCore
