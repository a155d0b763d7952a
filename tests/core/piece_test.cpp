/*
 * Exercises a spelling joined with its character: reading and writing it as text, deciding its
 * markers, deriving its forms, comparing it, and finding it inside a longer word. Most cases are
 * written as "spelling:character" and read by quick_piece, so a fault in that reader shows up
 * across many tests. A piece read this way keeps its markers undecided unless the text gives them,
 * while make_piece_of_kind and resolved_quick_piece fill them from the spelling. Several
 * expectations depend on that difference.
 */
#include "src/Core/Piece.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace LVCore {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpellingSplit. The quotes keep an empty head or tail visible in a failure message.
void PrintTo(const SpellingSplit& split_A, std::ostream* out_A) {
  *out_A << '"' << split_A.head << "\" | \"" << split_A.tail << '"';
}
} // namespace LVCore

namespace lvtest_file::piece_test {

namespace {

using namespace LVCore;
using State = PieceCharacter::State;

// The State rows below give kind, syllable marker, f flag and final e marker, in that order.
constexpr int F_marker = marker_false, T_marker = marker_true, U_marker = marker_undecided;

// Returns "read" when no error is raised, so a text that is wrongly accepted fails the comparison
// with the expected message.
std::string error_of(const std::string& text_A) {
  try {
    quick_piece(text_A);
  } catch (const LVException::LogicError& error) {
    return error.message();
  }
  return "read";
}

TEST(QuickPiece, Reading) {
  struct Case {
    const char* text;
    const char* lemma;
    State state;
  };
  // Empty tokens between colons are skipped, so the first non-empty token is the spelling and the
  // second the character: ":B" is the spelling B with no character. Blanks and tabs belong to the
  // token they stand in.
  const Case cases[] = {
      {"make:BE", "make", {2, U_marker, false, T_marker}},
      {"make", "make", {0, U_marker, false, U_marker}},
      {"", "", {0, U_marker, false, U_marker}},
      {":B", "B", {0, U_marker, false, U_marker}},
      {"make::B", "make", {2, U_marker, false, U_marker}},
      {"::make:B:", "make", {2, U_marker, false, U_marker}},
      {"a b:B", "a b", {2, U_marker, false, U_marker}},
      {"e:T", "e", {5, F_marker, false, F_marker}},
      {"\t:P#", "\t", {1, T_marker, false, F_marker}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Piece piece = quick_piece(c.text);
    EXPECT_EQ(piece.lemma_form(), c.lemma);
    EXPECT_EQ(piece.role().state(), c.state);
  }
  EXPECT_EQ(quick_piece("make::B"), quick_piece("make:B"));
}

TEST(QuickPiece, BadTexts) {
  EXPECT_EQ(error_of("make:B:x"), "Bad format for quick_piece()");
  EXPECT_EQ(error_of("a:B:C:D"), "Bad format for quick_piece()");
  EXPECT_EQ(error_of("make:Q"), "Bad format \"Q\" for quick_piece_character()");
  EXPECT_EQ(error_of("make: B"), "Bad format \" B\" for quick_piece_character()");
  // The character text is read before the third token is noticed.
  EXPECT_EQ(error_of("make:Q:x"), "Bad format \"Q\" for quick_piece_character()");
}

TEST(QuickPiece, Writing) {
  // A character is written even when it is unknown, and a terminator's false final e appears as $.
  EXPECT_EQ(quick_piece_text(Piece("e", make_piece_character(terminator_kind))), "e:T$");
  EXPECT_EQ(quick_piece_text(Piece()), ":U");
  EXPECT_EQ(quick_piece_text(quick_piece("abc")), "abc:U");
  for (const char* text : {"make:B#FE", "un:P1", "ness:S$", "o:C", "a b:B"})
    EXPECT_EQ(quick_piece_text(quick_piece(text)), text);
}

// Characters are counted, not bytes; bytes that begin no character cannot pass a long text.
TEST(Piece, SpellingLengthBound) {
  const auto repeated = [](const std::string& text_A, std::size_t count_A) {
    std::string result;
    for (std::size_t i = 0; i < count_A; ++i)
      result += text_A;
    return result;
  };
  // The limit is 256 characters. With at most four bytes to a character, 1024 bytes can still be
  // within it, as the four-byte row shows. The last row holds 1025 continuation bytes, which begin
  // no character, so only the limit on bytes can reject it.
  const struct {
    const char* name;
    std::string text;
    bool too_long;
  } cases[] = {
      {"empty", "", false},
      {"256 letters", std::string(256, 'a'), false},
      {"257 letters", std::string(257, 'a'), true},
      {"256 two-byte characters", repeated("\xC3\xA9", 256), false},
      {"257 two-byte characters", repeated("\xC3\xA9", 257), true},
      {"256 four-byte characters", repeated("\xF0\x9F\x98\x80", 256), false},
      {"bytes beyond four a character", std::string(1025, '\x80'), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_too_long_spelling(c.text), c.too_long) << c.name;
}

TEST(Piece, MakersDecideMarkersFromTheSpelling) {
  // With no final e, cats gets false there, but its syllable marker remains undecided because the
  // spelling does not settle it.
  EXPECT_EQ(make_piece_of_kind("cats", base_kind).role().state(),
            (State{2, U_marker, false, F_marker}));
  EXPECT_EQ(make_piece_of_kind("make", base_kind).role().state(),
            (State{2, F_marker, false, T_marker}));
  // Without a known kind the spelling is not consulted, and a number out of range counts as
  // unknown.
  EXPECT_EQ(make_piece_of_kind("make", unknown_kind).role().state(),
            (State{0, U_marker, false, U_marker}));
  EXPECT_EQ(make_piece_of_kind("make", 42).role().state(), (State{0, U_marker, false, U_marker}));
  EXPECT_EQ(resolved_quick_piece("make:B").role().state(), (State{2, F_marker, false, T_marker}));
  // Markers given in the text win over what the spelling suggests, even for the same word.
  EXPECT_EQ(resolved_quick_piece("make:B#F$").role().state(),
            (State{2, T_marker, false, F_marker}));
  EXPECT_EQ(Piece(suffix_kind).role().state(), (State{4, U_marker, false, U_marker}));
  EXPECT_TRUE(Piece(suffix_kind).lemma_form().empty());
}

TEST(Piece, ChangesAndSwap) {
  Piece piece = quick_piece("make:B");
  Piece other = quick_piece("ness:S");
  piece.swap(other);
  EXPECT_EQ(quick_piece_text(piece), "ness:S");
  EXPECT_EQ(quick_piece_text(other), "make:B");
  piece.set_spelling("ful");
  piece.set_character(quick_piece_character("S1"));
  EXPECT_EQ(quick_piece_text(piece), "ful:S1");
  piece.clear();
  EXPECT_EQ(quick_piece_text(piece), ":U");
}

TEST(Piece, Forms) {
  struct Case {
    const char* text;
    const char* without_final_e;
    const char* comparison;
    const char* hyphenated;
  };
  // A decided marker overrules the spelling: make:B$ keeps its e, and run:BE has none to lose. The
  // comparison form turns c into k and y into i, and is not just the first form with its letters
  // changed, since bye keeps its e there but compares as bi. Hyphens show the sides on which the
  // kind attaches.
  const Case cases[] = {
      {"city", "city", "kiti", "city"},    {"make:BE", "mak", "mak", "make"},
      {"make:B$", "make", "make", "make"}, {"bye", "bye", "bi", "bye"},
      {"un:P", "un", "un", "un-"},         {"o:C", "o", "o", "-o-"},
      {"ness:S", "ness", "ness", "-ness"}, {"e:T", "e", "e", "e"},
      {"hope:SE", "hop", "hop", "-hope"},  {"run:BE", "run", "run", "run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Piece piece = quick_piece(c.text);
    EXPECT_EQ(piece.spelling_without_final_e(), c.without_final_e);
    EXPECT_EQ(piece.comparison_form(), c.comparison);
    EXPECT_EQ(piece.hyphenated_spelling(), c.hyphenated);
  }
  EXPECT_EQ(Piece(suffix_kind).hyphenated_spelling(), "");
  EXPECT_EQ(comparison_letters("cycle"), "kikle");
  // This drops a closing e without asking whether it is a final silent one; that decision belongs
  // to has_final_e, where the spelling counts only if the marker is undecided.
  EXPECT_EQ(drop_final_e("be"), "b");
  EXPECT_EQ(drop_final_e(""), "");
  EXPECT_TRUE(has_final_e("x", T_marker));
  EXPECT_FALSE(has_final_e("make", F_marker));
  EXPECT_TRUE(has_final_e("make", U_marker));
}

TEST(Piece, SingleSyllable) {
  // A decided marker answers at once, so a:B# is not single despite its one vowel. Otherwise the
  // spelling must settle it: cat does, while cats is left undecided and counts as not single.
  EXPECT_TRUE(quick_piece("strength:B1").is_single_syllable());
  EXPECT_FALSE(quick_piece("a:B#").is_single_syllable());
  EXPECT_TRUE(quick_piece("cat:B").is_single_syllable());
  EXPECT_FALSE(quick_piece("cats:B").is_single_syllable());
  EXPECT_FALSE(quick_piece("anti:P").is_single_syllable());
  EXPECT_TRUE(quick_piece("make:BE").is_single_syllable());
}

TEST(Piece, EqualityAndDifference) {
  // Equality looks at spelling and kind and ignores markers. pieces_differ asks whether two pieces
  // contradict each other, so an unknown kind passes there although it makes the pieces unequal.
  EXPECT_EQ(quick_piece("make:B"), quick_piece("make:B#E"));
  EXPECT_NE(quick_piece("make:B"), quick_piece("make:S"));
  EXPECT_NE(quick_piece("make:B"), quick_piece("make:U"));
  EXPECT_FALSE(pieces_differ(quick_piece("make:B"), quick_piece("make:U")));
  EXPECT_TRUE(pieces_differ(quick_piece("make:B#"), quick_piece("make:B1")));
  EXPECT_TRUE(pieces_differ(quick_piece("make:B"), quick_piece("made:B")));
}

TEST(Piece, FindInSpelling) {
  struct Case {
    const char* element;
    const char* word;
    // No value means not found. A found element leaves the text before and after it, either of
    // which may be empty.
    std::optional<SpellingSplit> split;
  };
  // Matching uses comparison letters, so city is found in cities with es left over. What remains
  // on a side must be empty, contain a vowel or be an allowed ending such as s or d: string fails
  // on str, and runt on t. A final e is dropped first, so make becomes mak and leaves ing in
  // making. A suffix is searched from the back, which is why ab in abab splits differently for U
  // and S.
  const Case cases[] = {
      {"make:BE", "making", SpellingSplit("", "ing")},
      {"agree:B", "agreed", SpellingSplit("", "d")},
      {"run:B", "runs", SpellingSplit("", "s")},
      {"run:B", "runt", std::nullopt},
      {"ness:S", "kindness", SpellingSplit("kind", "")},
      {"ing:S", "string", std::nullopt},
      {"city:B", "cities", SpellingSplit("", "es")},
      {"kity:B", "city", std::nullopt}, // the same comparison form
      {"un:P", "ness:S", std::nullopt}, // a prefix never lies inside a suffix
      {":U", "make", std::nullopt},     // a blank element is never found
      {"act:B", "react", SpellingSplit("re", "")},
      {"s:S", "cats", SpellingSplit("cat", "")},
      {"make:BE", "make:BE", std::nullopt},
      // The element's own final e must give way to a vowel, or meet a final e of the word.
      {"hope:BE", "hopful", std::nullopt},
      {"hope:BE", "hoping", SpellingSplit("", "ing")},
      {"hope:BE", "unhope:BE", SpellingSplit("un", "e")},
      {"hope:BE", "unhope", std::nullopt},       // undecided is not true
      {"ab:U", "abab", SpellingSplit("", "ab")}, // from the front
      {"ab:S", "abab", SpellingSplit("ab", "")}, // from the back
      {"ee:S", "beet", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " in " + c.word);
    // The element comes first and the word second; swapping them would ask the opposite question.
    EXPECT_EQ(find_piece_in_spelling(quick_piece(c.element), quick_piece(c.word)), c.split);
  }
  // A blank element is never found, not even from the back in front of a dropped final e.
  EXPECT_EQ(find_piece_in_spelling(Piece(suffix_kind), quick_piece("make")), std::nullopt);
  EXPECT_EQ(find_piece_in_spelling(Piece(terminator_kind), quick_piece("hope")), std::nullopt);
  EXPECT_EQ(find_piece_in_spelling(Piece(), Piece()), std::nullopt);
}

} // namespace

} // namespace lvtest_file::piece_test
