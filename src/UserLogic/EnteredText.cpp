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

std::optional<std::string> entered_text_refusal(std::string_view text_A, const char* what_A) {
  if (LVCore::is_too_long_spelling(text_A))
    return too_long_refusal(what_A);
  const std::optional<kiv::text_fault> fault = kiv::find_text_fault(text_A);
  if (!fault)
    return std::nullopt;
  if (!fault->refused)
    return (boost::format("A %1% can't be read from text that is not UTF-8.\n\nPlease use a %1% "
                          "in UTF-8.") %
            what_A)
        .str();
  // The characters other than controls show as nothing or turn the text around: the user learns
  // which one to look for.
  const char* what_it_is = "";
  switch (*fault->refused) {
  case kiv::refused_character::control:
    return (boost::format("A %1% can't contain a control character, such as a tab or a line "
                          "break.\n\nPlease use a %1% without one.") %
            what_A)
        .str();
  case kiv::refused_character::direction_control:
    what_it_is = "a character that changes the direction of text";
    break;
  case kiv::refused_character::noncharacter: what_it_is = "which is not a character"; break;
  }
  return (boost::format("A %1% can't contain %2%, %3%.\n\nPlease use a %1% without it.") % what_A %
          kiv::code_point_name(fault->code_point) % what_it_is)
      .str();
}

void require_entered_text(std::string_view text_A, const char* what_A) {
  if (const std::optional<std::string> refusal = entered_text_refusal(text_A, what_A))
    throw RefusedText(*refusal);
}

} // namespace LVUserLogic
