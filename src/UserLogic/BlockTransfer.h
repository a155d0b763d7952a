#pragma once

#include "src/Core/WordSumTerm.h"

#include <cstddef>
#include <string>

// What a cell sends through the clipboard and by drag and drop, and how received bytes read back
// into a term. The bytes come from any program: the reader takes at most the bytes it is given,
// and refuses what it cannot read in the runtime flavour, never in the logic flavour of the
// notation's own reader.
namespace LVUserLogic {

enum class TransferFormat {
  // The program's own: the element in quick-piece notation, which keeps its character.
  cell,
  // Plain text in UTF-8, as other programs offer it.
  text,
};

// The element of the term (not its letter modifiers) in quick-piece notation: the spelling, ":"
// and the character's code.
std::string cell_transfer_text(const LVCore::WordSumTerm& term_A);
// The element's spelling as written, for other programs.
std::string plain_transfer_text(const LVCore::WordSumTerm& term_A);

// A new term read from size_A bytes at data_A, up to the first zero byte if there is one. Text
// becomes an element of unknown kind whose spelling is the whole text; the program's own format
// gives back the element that cell_transfer_text wrote, a blank one or one whose spelling holds
// a colon included. Bytes that do not read raise "Couldn't interpret data in transfer." (runtime
// flavour). A spelling that the user could not type (require_entered_text), and text that holds
// nothing but line breaks, raise RefusedText: "There is no text to take as a spelling.\n\nPlease
// use a text that holds a spelling.".
LVCore::WordSumTerm read_transfer_term(TransferFormat format_A, const char* data_A,
                                       std::size_t size_A);

} // namespace LVUserLogic
