#include "src/UserLogic/BlockTransfer.h"

#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/EnteredText.h"

#include <cstring>
#include <string_view>

namespace LVUserLogic {

namespace {

// Text, ours or another program's, carries no terminating zero byte; the program's own format
// does, and nothing after it counts.
std::string_view up_to_zero(const char* data_A, std::size_t size_A) {
  if (data_A == nullptr)
    return {};
  const void* zero = std::memchr(data_A, '\0', size_A);
  return {data_A,
          zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data_A) : size_A};
}

[[noreturn]] void refuse() {
  throw LVException::RuntimeError("Couldn't interpret data in transfer.");
}

std::string spelling_of(std::string_view text_A) {
  require_entered_text(text_A, "spelling");
  return std::string(text_A);
}

// A line copied whole from another program brings its line break along; no spelling ends in one.
std::string_view without_line_break(std::string_view text_A) {
  while (!text_A.empty() && (text_A.back() == '\n' || text_A.back() == '\r'))
    text_A.remove_suffix(1);
  return text_A;
}

// The writer puts the character code after the last colon, and a code never holds one. The
// notation's own reader splits at every colon instead, so it cannot read back the ":code" of a
// blank element, nor a spelling that holds a colon (as text pasted from elsewhere may).
LVCore::Piece read_cell_text(std::string_view text_A) {
  const std::size_t colon = text_A.rfind(':');
  if (colon == std::string_view::npos)
    refuse();
  try {
    return LVCore::Piece(spelling_of(text_A.substr(0, colon)),
                         LVCore::quick_piece_character(std::string(text_A.substr(colon + 1))));
  } catch (const LVException::LogicError&) {
    // A code we cannot read comes from outside; it is no broken precondition of ours.
    refuse();
  }
}

} // namespace

std::string cell_transfer_text(const LVCore::WordSumTerm& term_A) {
  return LVCore::quick_piece_text(term_A.piece());
}

std::string plain_transfer_text(const LVCore::WordSumTerm& term_A) {
  return term_A.lemma_form();
}

LVCore::WordSumTerm read_transfer_term(TransferFormat format_A, const char* data_A,
                                       std::size_t size_A) {
  const std::string_view text = up_to_zero(data_A, size_A);
  switch (format_A) {
  case TransferFormat::cell: return LVCore::WordSumTerm(read_cell_text(text));
  case TransferFormat::text: {
    const std::string_view line = without_line_break(text);
    // An empty spelling would blank the cell; and text that the toolkit could not decode may
    // arrive as nothing at all.
    if (line.empty())
      throw RefusedText(
          "There is no text to take as a spelling.\n\nPlease use a text that holds a spelling.");
    return LVCore::make_term(spelling_of(line), LVCore::unknown_kind);
  }
  }
  refuse();
}

} // namespace LVUserLogic
