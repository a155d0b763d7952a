#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Texts are UTF-8. What comes in from outside (a file, the clipboard, a drop, the keyboard, the
// command line) is read here one character at a time, strictly, and tested against the one rule
// for what a spelling or a name may hold.
namespace kiv {

// A character read from UTF-8: its code point and the number of bytes that wrote it.
struct utf8_character {
  char32_t code_point;
  std::size_t length;
};

// The character that bytes_A begin with, or nothing when they do not begin with a well-formed
// one: no bytes, a stray continuation byte, a byte that begins no character, a character cut
// short, an overlong form, a surrogate (U+D800 to U+DFFF) or a code point past U+10FFFF.
std::optional<utf8_character> decode_utf8_character(std::string_view bytes_A) noexcept;

// True when the bytes are well-formed characters from start to end.
bool is_valid_utf8(std::string_view bytes_A) noexcept;

// Appends code_point_A, which must be at most U+10FFFF and no surrogate, as UTF-8.
void append_utf8(std::string& text_A, char32_t code_point_A);

// "U+" and the code point's hexadecimal digits, at least four: "U+202E".
std::string code_point_name(char32_t code_point_A);

// Why a character may stand in no spelling or name.
enum class refused_character {
  // U+0000 to U+001F, U+007F and U+0080 to U+009F: a label shows one as a box or not at all,
  // and a zero byte ends the text wherever it is taken as a C string. U+00A0 and above ("£",
  // "°", the no-break space) are letters and signs like any other.
  control,
  // The embeddings and overrides U+202A to U+202E and the isolates U+2066 to U+2069: one turns
  // the text around it, and all that follows it in a window title or a page, so that it reads
  // as something else.
  direction_control,
  // U+FFFE and U+FFFF, which XML may not hold: a session saved with one would not open again.
  // The other noncharacters (U+FDD0 to U+FDEF, the last two of every other plane) pass: XML
  // holds them, they change nothing around them, and a label shows them as it shows any code
  // point that names no character yet.
  noncharacter,
  // U+2028 and U+2029, the line and paragraph separators: a label, a title or a heading breaks
  // its line at one, as at a line feed, so that one text shows as two.
  separator,
};

// Why code_point_A may stand in no spelling or name, or nothing when it may.
std::optional<refused_character> refusal_of(char32_t code_point_A) noexcept;

// Whether code_point_A changes the direction of text: a direction control (above), or one of the
// marks U+061C, U+200E and U+200F (Arabic letter, left-to-right and right-to-left), which turn
// nothing around but carry a direction that the signs and blanks beside them take, so that a
// bracket or a "." near one shows elsewhere. The rule lets the marks pass in a spelling (a
// session file may hold them); the shown form shows each of the class by its bytes, and a file
// that the program writes may have none in its name.
bool changes_text_direction(char32_t code_point_A) noexcept;

// The first thing in a text that a spelling or a name may not hold.
struct text_fault {
  // Bytes that are not UTF-8 (code_point is then 0), or the refused character's kind.
  std::optional<refused_character> refused;
  char32_t code_point;
  // Where it begins, in bytes.
  std::size_t offset;
  // How many bytes it takes: the refused character's, or every byte up to the next well-formed
  // character, so that a message can name all the bytes that could not be read there.
  std::size_t length;
};

// The first fault of text_A, or nothing when every character may stand in a spelling or a name.
// The characters in tolerated_A pass (a file may hold tabs and line breaks between its texts).
std::optional<text_fault> find_text_fault(std::string_view text_A,
                                          std::string_view tolerated_A = {}) noexcept;

// text_A with every character that no spelling or name may hold, and every byte that is not UTF-8,
// replaced by what replace_A answers for its bytes; the rest as it is.
std::string replace_refused(std::string_view text_A,
                            const std::function<std::string(std::string_view)>& replace_A);

// text_A as a title, a box or the log shows it, whatever it holds: every byte of a character that
// no spelling or name may hold, of a format or default-ignorable character (Unicode's class: the
// direction controls and marks, the space and the word joiner of no width, the soft hyphen, the
// variation selectors and the tag characters among them), of the line and paragraph separators
// U+2028 and U+2029, and every byte that is not UTF-8, as "\xHH"; a backslash as two; the rest as
// it is. A name or a text from outside can then neither turn around what follows it (a direction
// control) nor break the line that shows it (a tab, a line break) nor hide a character in it, what
// it holds can still be read, and two texts that differ never show alike ("a\x09b" shows as
// "a\\x09b"). The joiners U+200C and U+200D show as they are: some scripts need them to be drawn
// right.
std::string shown_text(std::string_view text_A);

// The fault fault_A of text_A as a reading failure names it: "a control character (U+0009)", "a
// text direction control (U+202E)", "a noncharacter (U+FFFF)", "a line or paragraph separator
// (U+2028)", or "bytes that are not UTF-8 (FF FE)", at most eight of them named ("... " after
// them).
std::string text_fault_words(const text_fault& fault_A, std::string_view text_A);

// A reason as the system words it ("No space left on device"), to stand within a sentence: its
// first letter in lower case. The program never sets the locale's messages, so the reasons are the
// C library's own, which begin with a capital and go on in small letters.
std::string within_sentence(std::string reason_A);

} // namespace kiv
