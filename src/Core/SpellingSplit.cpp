#include "src/Core/SpellingSplit.h"

#include "src/Core/VowellessSpellings.h"

namespace LVCore {

bool split_head_is_vowelless(const std::string& head_A, const std::string& rest_A) noexcept {
  if (rest_A.empty())
    return true;
  return !head_A.empty() && has_no_vowel(head_A);
}

bool split_tail_is_bad(const std::string& front_A, const std::string& tail_A) noexcept {
  if (tail_A.empty())
    return false;
  // With a front in place the rule is the joins' tail rule.
  return front_A.empty() || is_unacceptable_tail(front_A, tail_A);
}

} // namespace LVCore
