#include "src/UserLogic/EnteredText.h"

#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"

#include <boost/format.hpp>

namespace LVUserLogic {

void require_entered_text(std::string_view text_A, const char* what_A) {
  if (LVCore::is_too_long_spelling(text_A))
    throw LVException::RuntimeError(
        (boost::format("A %1% can't be longer than %2% characters.\n\nPlease use a shorter %1%.") %
         what_A % LVCore::max_spelling_length)
            .str());
  if (LVCore::has_control_character(text_A))
    throw LVException::RuntimeError(
        (boost::format("A %1% can't contain a control character, such as a tab or a line "
                       "break.\n\nPlease use a %1% without one.") %
         what_A)
            .str());
}

} // namespace LVUserLogic
