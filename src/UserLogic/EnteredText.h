#pragma once

#include <string_view>

namespace LVUserLogic {

// Refuses a text that the user gives as a spelling, a specimen word or a name (typed, pasted or
// dropped) when it has more than LVCore::max_spelling_length characters, before anything changes:
// LVException::RuntimeError "A <what_A> can't be longer than 256 characters.\n\nPlease use a
// shorter <what_A>.".
void require_short_text(std::string_view text_A, const char* what_A);

} // namespace LVUserLogic
