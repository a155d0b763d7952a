#pragma once

#include <string_view>

namespace LVUserLogic {

// Refuses a text that the user gives as a spelling, a specimen word or a name (typed, pasted or
// dropped), before anything changes, with LVException::RuntimeError:
// - when it has more than LVCore::max_spelling_length characters: "A <what_A> can't be longer
//   than 256 characters.\n\nPlease use a shorter <what_A>.";
// - when it holds a control character (LVCore::has_control_character): "A <what_A> can't contain
//   a control character, such as a tab or a line break.\n\nPlease use a <what_A> without one.".
void require_entered_text(std::string_view text_A, const char* what_A);

} // namespace LVUserLogic
