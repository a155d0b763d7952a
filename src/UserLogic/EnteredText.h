#pragma once

#include "src/Exception/BaseException.h"

#include <optional>
#include <string>
#include <string_view>

namespace LVUserLogic {

// A text that the user gave as a spelling, a specimen word or a name was refused; the message
// says why, in words for the user.
class RefusedText : public LVException::RuntimeError {
public:
  using LVException::RuntimeError::RuntimeError;
};

// Why a text that the user gives as a spelling, a specimen word or a name (typed, pasted or
// dropped) cannot be taken, or nothing when it can:
// - when it has more than LVCore::max_spelling_length characters: too_long_refusal;
// - when it holds a control character: "A <what_A> can't contain a control character, such as a
//   tab or a line break.\n\nPlease use a <what_A> without one.";
// - when it holds a text direction control, a noncharacter or a line or paragraph separator
//   (kiv::refusal_of): "A <what_A> can't contain U+202E, a character that changes the direction
//   of text.", "...U+FFFF, which is not a character." or "...U+2028, a character that breaks the
//   line.", then "\n\nPlease use a <what_A> without it.";
// - when it is not UTF-8: "A <what_A> can't be read from text that is not UTF-8.\n\nPlease use
//   a <what_A> in UTF-8.".
std::optional<std::string> entered_text_refusal(std::string_view text_A, const char* what_A);

// "A <what_A> can't be longer than <LVCore::max_spelling_length> characters.\n\nPlease use a
// shorter <what_A>."
std::string too_long_refusal(const char* what_A);

// Throws RefusedText with entered_text_refusal's message, before anything changes.
void require_entered_text(std::string_view text_A, const char* what_A);

// Refuses, before anything is written, the name of a file that the program is to write (the last
// part of path_A) when it holds a character that changes the direction of text (a direction
// control or a direction mark, kiv::changes_text_direction), which would turn around or reorder
// the window's title and every message that names the file: RefusedText "A file name can't
// contain U+202E, a character that changes the direction of text.\n\nPlease use a file name
// without it." Anything else a file system takes passes, bytes that are not UTF-8 among them.
void require_file_name(std::string_view path_A);

} // namespace LVUserLogic
