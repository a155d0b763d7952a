// The one rule for what a spelling or a name may hold, and the strict reading of UTF-8 beneath
// it: every reader, field, paste and drop of the program relies on these answers.
#include "kiv/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lvtest_file::text_test {

namespace {

using kiv::refused_character;

// Each class of character, written in UTF-8, with what the rule says of it.
TEST(Text, EachClassOfCharacterIsAcceptedOrRefused) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string text;
    char32_t code_point;
    std::optional<refused_character> refused;
  } cases[] = {
      {"a letter", "a", U'a', std::nullopt},
      {"a space", " ", U' ', std::nullopt},
      {"the zero byte", "\0"s, 0, refused_character::control},
      {"a tab", "\t", U'\t', refused_character::control},
      {"a line feed", "\n", U'\n', refused_character::control},
      {"the last C0 control", "\x1F", 0x1F, refused_character::control},
      {"the tilde before DEL", "~", U'~', std::nullopt},
      {"DEL", "\x7F", 0x7F, refused_character::control},
      {"the first C1 control", "\xC2\x80", 0x80, refused_character::control},
      {"next line", "\xC2\x85", 0x85, refused_character::control},
      {"the last C1 control", "\xC2\x9F", 0x9F, refused_character::control},
      // Letters and signs of Latin-1 that words and names hold.
      {"the no-break space", "\xC2\xA0", 0xA0, std::nullopt},
      {"the pound sign", "\xC2\xA3", 0xA3, std::nullopt},
      {"the degree sign", "\xC2\xB0", 0xB0, std::nullopt},
      {"one half", "\xC2\xBD", 0xBD, std::nullopt},
      {"the inverted question mark", "\xC2\xBF", 0xBF, std::nullopt},
      {"e acute", "\xC3\xA9", 0xE9, std::nullopt},
      {"the Arabic letter mark", "\xD8\x9C", 0x061C, std::nullopt},
      {"the left-to-right and right-to-left marks", "\xE2\x80\x8F", 0x200F, std::nullopt},
      {"the line separator", "\xE2\x80\xA8", 0x2028, refused_character::separator},
      {"the paragraph separator", "\xE2\x80\xA9", 0x2029, refused_character::separator},
      {"the first embedding", "\xE2\x80\xAA", 0x202A, refused_character::direction_control},
      {"the right-to-left override", "\xE2\x80\xAE", 0x202E, refused_character::direction_control},
      {"the narrow no-break space", "\xE2\x80\xAF", 0x202F, std::nullopt},
      {"the word joiner", "\xE2\x81\xA0", 0x2060, std::nullopt},
      {"the first isolate", "\xE2\x81\xA6", 0x2066, refused_character::direction_control},
      {"the pop of an isolate", "\xE2\x81\xA9", 0x2069, refused_character::direction_control},
      {"the inhibit-swapping mark", "\xE2\x81\xAA", 0x206A, std::nullopt},
      {"a noncharacter of the Arabic block", "\xEF\xB7\x90", 0xFDD0, std::nullopt},
      {"the replacement character", "\xEF\xBF\xBD", 0xFFFD, std::nullopt},
      {"U+FFFE", "\xEF\xBF\xBE", 0xFFFE, refused_character::noncharacter},
      {"U+FFFF", "\xEF\xBF\xBF", 0xFFFF, refused_character::noncharacter},
      {"a noncharacter of another plane", "\xF0\x9F\xBF\xBF", 0x1FFFF, std::nullopt},
      {"an emoji", "\xF0\x9F\x98\x80", 0x1F600, std::nullopt},
      {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto character = kiv::decode_utf8_character(c.text + "z");
    ASSERT_TRUE(character);
    EXPECT_EQ(character->code_point, c.code_point);
    EXPECT_EQ(character->length, c.text.size());
    EXPECT_EQ(kiv::refusal_of(c.code_point), c.refused);

    std::string written;
    kiv::append_utf8(written, c.code_point);
    EXPECT_EQ(written, c.text);

    // In a text, after a well-formed character, the fault is found where the character begins.
    const auto fault = kiv::find_text_fault("\xC3\xA9" + c.text + "z");
    ASSERT_EQ(fault.has_value(), c.refused.has_value());
    if (fault) {
      EXPECT_EQ(fault->refused, c.refused);
      EXPECT_EQ(fault->code_point, c.code_point);
      EXPECT_EQ(fault->offset, 2u);
      EXPECT_EQ(fault->length, c.text.size());
    }
  }
}

// Bytes that write no character: each would let a check in one place read a different text from
// the one another place shows.
TEST(Text, BytesThatAreNoWellFormedCharacterAreNotRead) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"a stray continuation byte", "\x80"},
      {"an overlong two-byte form of \"A\"", "\xC1\x81"},
      {"an overlong two-byte form of the zero byte", "\xC0\x80"},
      {"an overlong three-byte form", "\xE0\x9F\xBF"},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF"},
      {"a surrogate", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
      {"a byte that begins nothing", "\xFF"},
      {"a character cut short", "\xE2\x80"},
      {"a character cut short by a letter", "\xE2\x80z"},
      {"a lead byte at the end", "\xC3"},
      {"a Latin-1 letter", "\xE9"},
      {"a five-byte form", "\xF8\x88\x80\x80\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(kiv::decode_utf8_character(c.bytes));
    EXPECT_EQ(kiv::is_valid_utf8("ok" + c.bytes), c.bytes.empty());
    const auto fault = kiv::find_text_fault("ok" + c.bytes);
    ASSERT_EQ(fault.has_value(), !c.bytes.empty());
    if (fault) {
      EXPECT_FALSE(fault->refused);
      EXPECT_EQ(fault->offset, 2u);
      // Every byte up to the next character, so that a message can name them all.
      EXPECT_EQ(fault->length, std::min(c.bytes.find('z'), c.bytes.size()));
    }
  }
  EXPECT_TRUE(kiv::is_valid_utf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
}

TEST(Text, TheToleratedCharactersPassAndNoOthers) {
  EXPECT_FALSE(kiv::find_text_fault("re\tact\r\n", "\t\n\r"));
  const auto fault = kiv::find_text_fault("re\tact\x7F", "\t\n\r");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->offset, 6u);
  EXPECT_EQ(kiv::code_point_name(0x7F), "U+007F");
  EXPECT_EQ(kiv::code_point_name(0x1FFFF), "U+1FFFF");
}

// Names and file names built from outside texts keep what the rule accepts and lose or mark the
// rest, a byte at a time where the bytes are not UTF-8.
TEST(Text, WhatTheRuleRefusesIsReplacedAndTheRestKept) {
  const auto counted = [](std::string_view bytes_A) {
    return '[' + std::to_string(bytes_A.size()) + ']';
  };
  EXPECT_EQ(kiv::replace_refused("a\xC1\x81"
                                 "b\xE2\x80\xAE"
                                 "c\x7F\xC2\xBD\xC2\xA0\xEF\xBF\xBF",
                                 counted),
            "a[1][1]b[3]c[1]\xC2\xBD\xC2\xA0[3]");
  EXPECT_EQ(kiv::replace_refused("", counted), "");
  EXPECT_EQ(kiv::shown_text("a\tb\xE2\x80\xAE\xC3\xA9\xE9"), "a\\x09b\\xE2\\x80\\xAE\xC3\xA9\\xE9");
}

// A name or a text from outside, as a title, a box or the log shows it: what would turn the line
// around or break it, what would not be seen (each kind of Unicode's format and default-ignorable
// characters), and bytes that are not UTF-8, show as their bytes; the rest, the joiners and the
// neighbours of those characters among it, as it is; and no two texts show alike.
TEST(Text, TheShownFormMakesVisibleWhatWouldTurnOrBreakTheLine) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"a plain name", "caf\xC3\xA9 / x.xlv", "caf\xC3\xA9 / x.xlv"},
      {"a direction control",
       "ab\xE2\x80\xAE"
       "cd.xlv",
       "ab\\xE2\\x80\\xAEcd.xlv"},
      {"a tab and a line break", "re\tact\r\n", "re\\x09act\\x0D\\x0A"},
      {"bytes that are not UTF-8", "caf\xE9\xFF", "caf\\xE9\\xFF"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\\xE2\\x80\\xA8b\\xE2\\x80\\xA9"},
      {"direction marks",
       "a\xE2\x80\x8E"
       "b\xE2\x80\x8F"
       "c\xD8\x9C",
       "a\\xE2\\x80\\x8Eb\\xE2\\x80\\x8Fc\\xD8\\x9C"},
      {"a space with no width", "a\xE2\x80\x8B", "a\\xE2\\x80\\x8B"},
      {"a soft hyphen, a word joiner and an invisible operator",
       "k\xC2\xADm\xE2\x81\xA0n\xE2\x81\xA1z", "k\\xC2\\xADm\\xE2\\x81\\xA0n\\xE2\\x81\\xA1z"},
      {"a byte order mark and a Mongolian vowel separator", "k\xEF\xBB\xBFm\xE1\xA0\x8Ez",
       "k\\xEF\\xBB\\xBFm\\xE1\\xA0\\x8Ez"},
      {"the language tag and the tag characters",
       "k\xF3\xA0\x80\x81m\xF3\xA0\x80\xA0n\xF3\xA0\x81\xBFz",
       "k\\xF3\\xA0\\x80\\x81m\\xF3\\xA0\\x80\\xA0n\\xF3\\xA0\\x81\\xBFz"},
      {"variation selectors", "k\xE1\xA0\x8Bm\xEF\xB8\x8Fn\xF3\xA0\x84\x80z",
       "k\\xE1\\xA0\\x8Bm\\xEF\\xB8\\x8Fn\\xF3\\xA0\\x84\\x80z"},
      {"Hangul fillers", "k\xE1\x85\x9Fm\xE3\x85\xA4n\xEF\xBE\xA0z",
       "k\\xE1\\x85\\x9Fm\\xE3\\x85\\xA4n\\xEF\\xBE\\xA0z"},
      {"signs written before the digits they span", "k\xD8\x80m\xDB\x9Dn\xF0\x91\x82\xBDz",
       "k\\xD8\\x80m\\xDB\\x9Dn\\xF0\\x91\\x82\\xBDz"},
      {"a combining grapheme joiner", "k\xCD\x8Fz", "k\\xCD\\x8Fz"},
      {"the other format controls",
       "k\xEF\xBF\xB9m\xF0\x93\x90\xB0n\xF0\x9B\xB2\xA0p\xF0\x9D\x85\xB3z",
       "k\\xEF\\xBF\\xB9m\\xF0\\x93\\x90\\xB0n\\xF0\\x9B\\xB2\\xA0p\\xF0\\x9D\\x85\\xB3z"},
      {"code points kept for more of the class", "k\xE2\x81\xA5m\xEF\xBF\xB0n\xF3\xA0\xBF\xBFz",
       "k\\xE2\\x81\\xA5m\\xEF\\xBF\\xB0n\\xF3\\xA0\\xBF\\xBFz"},
      {"the neighbours of the class",
       "k\xC2\xACm\xC2\xAEn\xD8\x86p\xE2\x81\xB0q\xEF\xB8\x90r\xF0\x93\x91\x80s\xF3\xA1\x80\x80z",
       "k\xC2\xACm\xC2\xAEn\xD8\x86p\xE2\x81\xB0q\xEF\xB8\x90r\xF0\x93\x91\x80s\xF3\xA1\x80\x80z"},
      {"the joiners, which some scripts need",
       "a\xE2\x80\x8C"
       "b\xE2\x80\x8D",
       "a\xE2\x80\x8C"
       "b\xE2\x80\x8D"},
      {"a backslash doubles", "C:\\work\\x.xlv", "C:\\\\work\\\\x.xlv"},
      {"a name that reads as a shown tab", "a\\x09b", "a\\\\x09b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kiv::shown_text(c.text), c.shown) << c.name;
  EXPECT_NE(kiv::shown_text("a\\x09b"), kiv::shown_text("a\tb"));
}

// Unicode's format and default-ignorable characters, as its own data lists them.
struct unseen_class {
  std::set<char32_t> code_points;
  // As the data's first line names it ("DerivedCoreProperties-15.0.0.txt").
  std::string version;
};

// The code points of "XXXX" or "XXXX..YYYY" (hexadecimal, up to blanks), added to code_points_A.
void add_code_points(const std::string& range_A, std::set<char32_t>& code_points_A) {
  std::size_t end = 0;
  const auto first = std::stoul(range_A, &end, 16);
  const auto last =
      range_A.compare(end, 2, "..") == 0 ? std::stoul(range_A.substr(end + 2), 0, 16) : first;
  for (auto code_point = first; code_point <= last; ++code_point)
    code_points_A.insert(static_cast<char32_t>(code_point));
}

// The class as Debian's unicode-data package (which scripts/setup.sh installs) lists it: the
// default-ignorable code points of DerivedCoreProperties.txt and the general category Cf of
// UnicodeData.txt; or why the files cannot be read.
std::variant<unseen_class, std::string> read_unseen_class() {
  const std::string folder = "/usr/share/unicode/";
  unseen_class unseen;
  std::string line;
  std::ifstream properties(folder + "DerivedCoreProperties.txt");
  // "2060..206F    ; Default_Ignorable_Code_Point # Cf   [5] WORD JOINER..INVISIBLE PLUS"
  const std::string property = "; Default_Ignorable_Code_Point ";
  while (std::getline(properties, line)) {
    if (unseen.version.empty() && line.rfind("# DerivedCoreProperties-", 0) == 0)
      unseen.version = line.substr(2);
    if (const auto at = line.find(property); at != line.npos && line[0] != '#')
      add_code_points(line.substr(0, at), unseen.code_points);
  }
  const std::size_t ignorable = unseen.code_points.size();
  std::ifstream characters(folder + "UnicodeData.txt");
  std::size_t formats = 0;
  // "200B;ZERO WIDTH SPACE;Cf;0;BN;;;;;N;;;;;"
  while (std::getline(characters, line))
    if (const auto name_end = line.find(';', line.find(';') + 1);
        name_end != line.npos && line.compare(name_end, 4, ";Cf;") == 0) {
      add_code_points(line, unseen.code_points);
      ++formats;
    }
  if (!properties.eof() || !characters.eof() || ignorable == 0 || formats == 0)
    return "cannot read the format and default-ignorable characters from " + folder +
           "DerivedCoreProperties.txt and UnicodeData.txt: install Debian's unicode-data package "
           "(scripts/setup.sh does)";
  return unseen;
}

// Every code point that the rule lets through, the surrogates aside (no UTF-8 writes them), shows
// by its bytes when Unicode lists it as a format or default-ignorable character, the joiners
// U+200C and U+200D aside, and as it is otherwise: the whole class, the neighbours of each of its
// ranges, and every code point far from them. What the rule refuses, the two separators and the
// backslash are shown otherwise, by the test above.
TEST(Text, TheShownFormHidesNoCharacterOfUnicodesUnseenClass) {
  const auto read = read_unseen_class();
  ASSERT_TRUE(std::holds_alternative<unseen_class>(read)) << std::get<std::string>(read);
  const unseen_class& unicode = std::get<unseen_class>(read);
  const auto escaped = [](std::string_view bytes_A) {
    std::string shown;
    for (const char byte : bytes_A) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
      shown += hex;
    }
    return shown;
  };
  std::vector<std::string> shown_raw, hidden;
  for (char32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    if ((code_point >= 0xD800 && code_point <= 0xDFFF) || kiv::refusal_of(code_point) ||
        code_point == 0x2028 || code_point == 0x2029 || code_point == U'\\')
      continue;
    std::string text;
    kiv::append_utf8(text, code_point);
    const bool unseen =
        unicode.code_points.count(code_point) && code_point != 0x200C && code_point != 0x200D;
    const std::string shown = kiv::shown_text(text);
    if (unseen && shown != escaped(text))
      shown_raw.push_back(kiv::code_point_name(code_point));
    else if (!unseen && shown != text)
      hidden.push_back(kiv::code_point_name(code_point));
  }
  const auto first_of = [](const std::vector<std::string>& names_A) {
    std::string list;
    for (std::size_t at = 0; at < std::min<std::size_t>(names_A.size(), 20); ++at)
      list += " " + names_A[at];
    return list + (names_A.size() > 20 ? " ..." : "");
  };
  EXPECT_TRUE(shown_raw.empty()) << "of the class, shown as they are (" << shown_raw.size()
                                 << "):" << first_of(shown_raw)
                                 << "; the data: " << unicode.version;
  EXPECT_TRUE(hidden.empty()) << "outside the class, shown by their bytes (" << hidden.size()
                              << "):" << first_of(hidden) << "; the data: " << unicode.version;
}

} // namespace

} // namespace lvtest_file::text_test
