/*
 * Decides whether a text from the user can be taken and words the refusal. Spellings, words and
 * names are tested for length first and then for faults in their characters, while file names are
 * only scanned for characters that change direction. The caller's name for the thing fills each
 * message, so one wording serves them all.
 */
#include "src/UserLogic/EnteredText.h"

#include "kiv/text.h"
#include "src/Core/Piece.h"

#include <boost/format.hpp>

namespace LVUserLogic {

std::string too_long_refusal(const char* what_A) {
  return (boost::format("A %1% can't be longer than %2% characters.\n\nPlease use a shorter %1%.") %
          what_A % LVCore::max_spelling_length)
      .str();
}

namespace {

// The characters other than controls show as nothing, turn the text around or break its line:
// the user learns which one to look for.
std::string refused_character_sentence(const char* what_A, char32_t code_point_A) {
  const std::optional<kiv::refused_character> refusal = kiv::refusal_of(code_point_A);
  // Direction is the fallback wording. It also serves require_file_name, which may pass a
  // direction mark for which refusal_of gives no kind.
  const char* what_it_is = "a character that changes the direction of text";
  if (refusal == kiv::refused_character::noncharacter)
    what_it_is = "which is not a character";
  else if (refusal == kiv::refused_character::separator)
    what_it_is = "a character that breaks the line";
  return (boost::format("A %1% can't contain %2%, %3%.\n\nPlease use a %1% without it.") % what_A %
          kiv::code_point_name(code_point_A) % what_it_is)
      .str();
}

} // namespace

std::optional<std::string> entered_text_refusal(std::string_view text_A, const char* what_A) {
  // Tested first, so a text that is both too long and faulty gets the length message.
  if (LVCore::is_too_long_spelling(text_A))
    return too_long_refusal(what_A);
  const std::optional<kiv::text_fault> fault = kiv::find_text_fault(text_A);
  if (!fault)
    return std::nullopt;
  // A fault without a refused kind means bytes that could not be decoded, so there is no code
  // point to name.
  if (!fault->refused)
    return (boost::format("A %1% can't be read from text that is not UTF-8.\n\nPlease use a %1% "
                          "in UTF-8.") %
            what_A)
        .str();
  if (fault->refused == kiv::refused_character::control)
    return (boost::format("A %1% can't contain a control character, such as a tab or a line "
                          "break.\n\nPlease use a %1% without one.") %
            what_A)
        .str();
  return refused_character_sentence(what_A, fault->code_point);
}

void require_entered_text(std::string_view text_A, const char* what_A) {
  if (const std::optional<std::string> refusal = entered_text_refusal(text_A, what_A))
    throw RefusedText(*refusal);
}

void require_file_name(std::string_view path_A) {
  // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
  // name; "a/b.html" gives "b.html".
  std::string_view name = path_A.substr(path_A.find_last_of('/') + 1);
  while (!name.empty()) {
    // Bytes that are not UTF-8 change no direction; a file system takes them.
    const std::optional<kiv::utf8_character> character = kiv::decode_utf8_character(name);
    if (character && kiv::changes_text_direction(character->code_point))
      throw RefusedText(refused_character_sentence("file name", character->code_point));
    // A byte that cannot be decoded is stepped over alone, so a direction character right after it
    // is still found.
    name.remove_prefix(character ? character->length : 1);
  }
}

} // namespace LVUserLogic
