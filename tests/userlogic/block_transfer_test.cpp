// A cell's element as it travels between programs: what a cell sends, and what any received bytes
// read back into.
#include "src/UserLogic/BlockTransfer.h"

#include "src/Core/LetterModifier.h"
#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/EnteredText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lvtest_file::block_transfer_test {

namespace {

using LVUserLogic::TransferFormat;

// The term read from exactly the given bytes, in a buffer of their size only, so that the
// sanitizer sees a read past them; or the runtime message it raises.
std::string read(TransferFormat format_A, const std::string& bytes_A) {
  // A std::string keeps a zero byte behind its contents, which would hide a read one byte too far.
  // This buffer has no such byte, and for empty input it is a valid pointer with nothing to read.
  const auto buffer = std::make_unique<char[]>(bytes_A.size());
  bytes_A.copy(buffer.get(), bytes_A.size());
  try {
    return LVUserLogic::read_transfer_term(format_A, buffer.get(), bytes_A.size()).text();
  } catch (const LVException::RuntimeError& error) {
    // Returning the message in place of a term lets one column of the table hold both outcomes.
    // Exceptions of other types are not caught and fail the test.
    return error.message();
  }
}

// Expected where the bytes of a cell do not end in a known code after a colon, as with "act",
// "act:Q" and no bytes at all.
const std::string refused = "Couldn't interpret data in transfer.";
// The limit counts the spelling alone: 256 letters followed by ":B" are accepted, 257 are not.
const std::string transfer_too_long =
    "A spelling can't be longer than 256 characters.\n\nPlease use a shorter spelling.";
// Also the answer when the text holds bytes but no spelling is left of them, as with a lone line
// break or a zero byte at the start.
const std::string no_text =
    "There is no text to take as a spelling.\n\nPlease use a text that holds a spelling.";
const std::string not_utf8 =
    "A spelling can't be read from text that is not UTF-8.\n\nPlease use a spelling in UTF-8.";
// A line break at the end is dropped before this check, so "act\r\n" reads as "act", while the
// break inside "act\nion" is refused.
const std::string transfer_control_refused =
    "A spelling can't contain a control character, such as a tab "
    "or a line break.\n\nPlease use a spelling without one.";

TEST(BlockTransfer, ReceivedBytesReadIntoATermOrAreRefused) {
  using namespace std::string_literals;
  // A cell's bytes are split at the last colon, so "a:b:U" is the spelling "a:b" with the code U,
  // and an empty code reads as U. Text is never split: "re:P" becomes a spelling of four
  // characters with the code U. Both formats stop at the first zero byte. Inputs with a zero byte
  // inside need the s suffix, because a plain literal would be cut off there when it is converted
  // to a string.
  const struct {
    const char* name;
    TransferFormat format;
    std::string bytes;
    std::string term;
  } cases[] = {
      {"a cell, with its zero byte", TransferFormat::cell, "act:B\0"s, "act:B"},
      {"a cell without one", TransferFormat::cell, "make:B#FE", "make:B#FE"},
      {"nothing after the zero byte counts", TransferFormat::cell, "ness:S\0re:P"s, "ness:S"},
      {"a blank cell", TransferFormat::cell, ":B\0"s, ":B"},
      {"a spelling with a colon", TransferFormat::cell, "a:b:U", "a:b:U"},
      {"an empty code", TransferFormat::cell, "act:", "act:U"},
      {"a code we do not know", TransferFormat::cell, "act:Q", refused},
      {"no code at all", TransferFormat::cell, "act", refused},
      {"no bytes", TransferFormat::cell, "", refused},
      {"text is taken whole", TransferFormat::text, "re:P", "re:P:U"},
      {"text with spaces and a zero byte", TransferFormat::text, "two words\0x"s, "two words:U"},
      {"text in UTF-8", TransferFormat::text, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9:U"},
      // A drop of text that the toolkit could not decode may come as nothing at all.
      {"no text", TransferFormat::text, "", no_text},
      {"nothing but a line break", TransferFormat::text, "\r\n", no_text},
      {"nothing before the zero byte", TransferFormat::text, "\0act"s, no_text},
      // Spellings as long as they may be, and one character longer.
      {"a long cell", TransferFormat::cell, std::string(256, 'a') + ":B",
       std::string(256, 'a') + ":B"},
      {"a cell too long", TransferFormat::cell, std::string(257, 'a') + ":B", transfer_too_long},
      {"long text", TransferFormat::text, std::string(256, 'a'), std::string(256, 'a') + ":U"},
      {"text too long", TransferFormat::text, std::string(257, 'a'), transfer_too_long},
      // Control characters would show as boxes.
      {"a line copied with its line break", TransferFormat::text, "act\r\n", "act:U"},
      {"text with a line break within", TransferFormat::text, "act\nion", transfer_control_refused},
      {"text with an escape", TransferFormat::text, "\x1B[31mact", transfer_control_refused},
      {"a cell with a control character", TransferFormat::cell, "a\x01:B",
       transfer_control_refused},
      // Whatever the user could not type as a spelling, the transfer refuses the same way.
      {"text with a direction control", TransferFormat::text, "\xE2\x80\xAEtca",
       "A spelling can't contain U+202E, a character that changes the direction of text.\n\n"
       "Please use a spelling without it."},
      {"a cell with a noncharacter", TransferFormat::cell, "act\xEF\xBF\xBE:B",
       "A spelling can't contain U+FFFE, which is not a character.\n\n"
       "Please use a spelling without it."},
      {"text with a line separator", TransferFormat::text, "act\xE2\x80\xA8ion",
       "A spelling can't contain U+2028, a character that breaks the line.\n\n"
       "Please use a spelling without it."},
      {"text that is not UTF-8", TransferFormat::text, "ba\xFF\xFEng", not_utf8},
      {"a cell that is not UTF-8", TransferFormat::cell, "caf\xE9:B", not_utf8},
      {"text of Latin-1 signs in UTF-8", TransferFormat::text, "1\xC2\xBD\xC2\xB0 \xC2\xA3",
       "1\xC2\xBD\xC2\xB0 \xC2\xA3:U"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.format, c.bytes), c.term) << c.name;
  // Called directly because the helper above never passes a null pointer. Null with a length of
  // zero counts as having no text and raises the refusal meant for the user.
  EXPECT_THROW(LVUserLogic::read_transfer_term(TransferFormat::text, nullptr, 0),
               LVUserLogic::RefusedText);
}

TEST(BlockTransfer, ACellSendsItsElementWithoutTheLetterModifiersAndReadsBackAsSent) {
  const struct {
    const char* name;
    LVCore::WordSumTerm term;
    std::string cell_text;
    std::string plain_text;
  } cases[] = {
      {"a base", LVCore::quick_term_as_written("act:B"), "act:B", "act"},
      {"a blank element", LVCore::WordSumTerm(LVCore::Piece(LVCore::suffix_kind)), ":S", ""},
      {"a spelling with a colon", LVCore::make_term("a:b", LVCore::unknown_kind), "a:b:U", "a:b"},
  };
  for (const auto& c : cases) {
    LVCore::WordSumTerm term = c.term;
    // The modifier goes onto a copy of the term, so c.term remains the plain one that the received
    // term is compared with.
    term.add_modifier(LVCore::make_double_modifier('t'));
    const std::string sent = LVUserLogic::cell_transfer_text(term);
    EXPECT_EQ(sent, c.cell_text) << c.name;
    EXPECT_EQ(LVUserLogic::plain_transfer_text(term), c.plain_text) << c.name;
    // The added one takes in the zero byte that c_str puts at the end, so the reader gets the
    // cell's text together with its terminator.
    const LVCore::WordSumTerm received =
        LVUserLogic::read_transfer_term(TransferFormat::cell, sent.c_str(), sent.size() + 1);
    EXPECT_EQ(received.piece(), c.term.piece()) << c.name;
    // The doubled letter belonged to the term and not to its element, so it is not in the bytes
    // and the received term has no ending.
    EXPECT_TRUE(received.ending().empty()) << c.name;
    // Only the spelling and the kind travel, not the identity of the element. A change to the
    // received element therefore can't reach the one it was sent from.
    EXPECT_NE(received.element(), c.term.element()) << c.name << ": a new element";
  }
}

} // namespace

} // namespace lvtest_file::block_transfer_test
