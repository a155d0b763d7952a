/*
 * Pins down the small value that describes an element: its kind, a syllable marker, an f flag and
 * a final e marker. The tests cover what each kind keeps of a given state, the short text form in
 * both directions, and dispatch to a query by class. The rest check the rules that fill undecided
 * markers from a spelling and those that say which kinds may contain, contradict or follow one
 * another. Most are tables indexed by the kind numbers 0 to 5, so renumbering the kinds would
 * invalidate them.
 */
#include "src/Core/PieceCharacter.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <string>

namespace lvtest_file::piece_character_test {

namespace {

using namespace LVCore;
using State = PieceCharacter::State;

// States below are written as kind, syllable marker, f flag, final e marker. A true syllable
// marker means more than one syllable.
constexpr int F = marker_false, T = marker_true, U = marker_undecided;

TEST(ElementKind, CodesAndNames) {
  const char* codes[] = {"U", "P", "B", "C", "S", "T"};
  const char* names[] = {"unknown type",     "prefix", "base element or word",
                         "connecting vowel", "suffix", "final single silent <e>"};
  for (ElementKind kind = 0; kind < 6; ++kind) {
    EXPECT_EQ(element_kind_code(kind), codes[kind]);
    EXPECT_EQ(element_kind_name(kind), names[kind]);
  }
  // These are the values just outside the range on either side. Both lookups throw for them
  // instead of returning a fallback.
  for (ElementKind bad : {-1, 6}) {
    try {
      element_kind_name(bad);
      ADD_FAILURE() << bad << " has a name";
    } catch (const LVException::LogicError& error) {
      EXPECT_NE(error.message().find("src/Core/PieceCharacter ["), std::string::npos);
      EXPECT_TRUE(error.message().ends_with("] Container index out of range."));
    }
    EXPECT_THROW(element_kind_code(bad), LVException::LogicError);
  }
}

TEST(PieceCharacter, KindDefaults) {
  // An undecided marker can still be settled later. Connectors and terminators start with both
  // markers false, and a prefix starts with no final e.
  const State defaults[] = {
      {0, U, false, U}, {1, U, false, F}, {2, U, false, U},
      {3, F, false, F}, {4, U, false, U}, {5, F, false, F},
  };
  for (ElementKind kind = 0; kind < 6; ++kind)
    EXPECT_EQ(PieceCharacter(kind).state(), defaults[kind]) << kind;
  EXPECT_EQ(PieceCharacter().state(), defaults[0]);
  // Unlike the name lookup, making a character from a number outside the range gives the unknown
  // kind and does not throw.
  EXPECT_EQ(make_piece_character(9).state(), defaults[0]);
  EXPECT_EQ(make_piece_character(-1).state(), defaults[0]);
}

TEST(PieceCharacter, SetStateKeepsWhatTheKindKeeps) {
  struct Case {
    State given, kept;
  };
  // A state is cut down to what its kind can hold: a base keeps everything, a suffix both markers
  // but no flag, a prefix only its syllable marker, and the other kinds go back to their defaults.
  const Case cases[] = {
      {{0, T, true, T}, {0, U, false, U}},
      {{1, T, true, T}, {1, T, false, F}},
      {{2, T, true, F}, {2, T, true, F}},
      {{3, T, true, T}, {3, F, false, F}},
      {{4, F, true, T}, {4, F, false, T}},
      {{5, T, true, T}, {5, F, false, F}},
      // Markers other than true and false count as undecided.
      {{2, 7, false, -3}, {2, U, false, U}},
  };
  for (const Case& c : cases) {
    PieceCharacter character;
    // The character starts as unknown, so this call has to change the kind as well as the markers.
    character.set_state(c.given);
    EXPECT_EQ(character.state(), c.kept) << c.given.kind;
  }
  PieceCharacter base(base_kind);
  const PieceCharacter copy = base;
  // A kind out of range does not replace the present one, so the character is still a base
  // afterwards.
  base.set_state({6, T, true, T});
  EXPECT_EQ(base.kind(), base_kind);
  base.set_state({4, T, false, T});
  // The copy was taken before both changes and still shows the defaults of a base, so the two
  // share no state that can change.
  EXPECT_EQ(copy.state(), (State{2, U, false, U}));
}

// Records one mark per visit, in order. The base overload also reads the flag, which needs the
// concrete class and not just the kind.
class CountingQuery : public PieceCharacterQuery {
public:
  std::string visits;
  void visit(const UnknownCharacter&) override { visits += 'U'; }
  void visit(const PrefixCharacter&) override { visits += 'P'; }
  void visit(const BaseCharacter& character_A) override {
    visits += character_A.f_flag() ? "BF" : "B";
  }
  void visit(const ConnectorCharacter&) override { visits += 'C'; }
  void visit(const SuffixCharacter&) override { visits += 'S'; }
};

TEST(PieceCharacter, QueryVisitsTheCharactersClass) {
  CountingQuery query;
  for (const char* text : {"U", "P", "BF", "C", "S", "T", "B"})
    quick_piece_character(text).accept(query);
  EXPECT_EQ(query.visits, "UPBFCSB"); // the terminator's visit does nothing by default
}

TEST(QuickPieceCharacter, ReadAndWrittenBack) {
  struct Case {
    const char* text;
    State state;
    const char* written;
  };
  // The text is a kind letter, then # or 1 for the syllable marker, F for the flag, and E or $ for
  // a true or false final e. Parts may be missing but not reordered, and a missing letter means
  // unknown. Parts the kind cannot hold are accepted and dropped: P1E is written back as P1.
  const Case cases[] = {
      {"", {0, U, false, U}, "U"},      {"B#FE", {2, T, true, T}, "B#FE"},
      {"B1$", {2, F, false, F}, "B1$"}, {"P1E", {1, F, false, F}, "P1"},
      {"C#", {3, F, false, F}, "C"},    {"T", {5, F, false, F}, "T$"},
      {"#", {0, U, false, U}, "U"},     {"E", {0, U, false, U}, "U"},
      {"UF", {0, U, false, U}, "U"},    {"S#E", {4, T, false, T}, "S#E"},
      {"S$", {4, U, false, F}, "S$"},   {"BF", {2, U, true, U}, "BF"},
      {"P#", {1, T, false, F}, "P#"},   {"B", {2, U, false, U}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PieceCharacter character = quick_piece_character(c.text);
    EXPECT_EQ(character.state(), c.state);
    EXPECT_EQ(quick_piece_character_text(character), c.written);
    // The written text may differ from the one read, but reading it again must give the same
    // state.
    EXPECT_EQ(quick_piece_character(c.written).state(), c.state);
  }
}

TEST(QuickPieceCharacter, BadTextsNameTheWholeText) {
  // Parts out of order, a second mark for the same marker, lower case and a leading blank are all
  // errors.
  for (const std::string text : {"BE#", "BF#", "b", "X", "B#x", " B", "B#FE$", "EE", "B1#"}) {
    try {
      quick_piece_character(text);
      ADD_FAILURE() << text << " was read";
    } catch (const LVException::LogicError& error) {
      EXPECT_EQ(error.message(), "Bad format \"" + text + "\" for quick_piece_character()");
    }
  }
}

TEST(PieceCharacterRules, FinalEFromSpelling) {
  // A closing e is not enough: toe and rye give false while tie and blue give true. The empty
  // spelling stays undecided.
  const std::pair<const char*, int> cases[] = {
      {"", U},    {"me", F},  {"bee", F}, {"toe", F},  {"rye", F},
      {"tea", F}, {"ate", T}, {"tie", T}, {"blue", T}, {"make", T},
  };
  for (const auto& [spelling, marker] : cases)
    EXPECT_EQ(final_e_from_spelling(spelling), marker) << spelling;
}

TEST(PieceCharacterRules, VowelGroups) {
  // Adjacent vowels count as one group, so the four in queue make 1. A true final e takes one off:
  // make has a and e, 2 - 1 = 1. The count does not drop below zero, as str shows, and y counts as
  // a vowel in rhythm.
  EXPECT_EQ(count_vowel_groups("queue", U), 1);
  EXPECT_EQ(count_vowel_groups("make", T), 1);
  EXPECT_EQ(count_vowel_groups("make", U), 2); // undecided subtracts nothing
  EXPECT_EQ(count_vowel_groups("rhythm", U), 1);
  EXPECT_EQ(count_vowel_groups("str", T), 0);
}

TEST(PieceCharacterRules, SyllableMarkerFromSpelling) {
  struct Case {
    const char* spelling;
    ElementKind kind;
    int final_e, marker;
  };
  // One vowel group usually gives false, and two leave the marker undecided, as in anti; no row
  // gives true. The final e matters: make has one group when it is true and two when it is
  // undecided. The kind matters too, since cats stays undecided as a base despite its single
  // group.
  const Case cases[] = {
      {"cat", base_kind, U, F},    {"cats", base_kind, U, U},       {"ness", suffix_kind, U, U},
      {"ing", suffix_kind, U, F},  {"s", suffix_kind, U, F},        {"anti", prefix_kind, F, U},
      {"re", prefix_kind, F, F},   {"make", base_kind, T, F},       {"make", base_kind, U, U},
      {"ths", unknown_kind, U, U}, {"paths", connector_kind, U, F},
  };
  for (const Case& c : cases)
    EXPECT_EQ(syllable_marker_from_spelling(c.spelling, c.kind, c.final_e), c.marker)
        << c.spelling << " " << c.kind;
}

TEST(PieceCharacterRules, Resolve) {
  struct Case {
    const char* spelling;
    ElementKind kind;
    const char* given;
    State resolved;
  };
  // The final e is settled before the syllables. For make with U it becomes true, which leaves one
  // vowel group and so a false syllable marker; in the other order the marker would stay
  // undecided. The kind argument wins over the given character's kind, which is used only when the
  // argument is unknown, as in the second row.
  const Case cases[] = {
      {"make", base_kind, "U", {2, F, false, T}},
      {"make", unknown_kind, "B", {2, F, false, T}},
      {"make", base_kind, "B#F$", {2, T, false, F}}, // decided markers kept, F cleared
      {"cats", suffix_kind, "P#", {4, T, false, F}}, // only the given markers are read
      {"re", prefix_kind, "U", {1, F, false, F}},
      {"o", connector_kind, "B#FE", {3, F, false, F}},
      {"e", terminator_kind, "U", {5, F, false, F}},
      {"", base_kind, "U", {2, F, false, U}},
      {"xyz", 8, "B#", {0, U, false, U}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spelling) + " " + c.given);
    EXPECT_EQ(resolve_piece_character(c.spelling, c.kind, quick_piece_character(c.given)).state(),
              c.resolved);
  }
  // An unknown kind keeps the given character itself.
  const PieceCharacter unknown = quick_piece_character("U");
  EXPECT_EQ(resolve_piece_character("make", 0, unknown).letter(), unknown.letter());
}

TEST(PieceCharacterRules, LyingWithinAndConflicts) {
  const char* kinds = "UPBCST";
  // Rows: the whole's kind; columns: the part's kind (U P B C S T).
  const char* cannot[] = {"000000", "101111", "000000", "111011", "011000", "111110"};
  for (int whole = 0; whole < 6; ++whole)
    for (int part = 0; part < 6; ++part)
      EXPECT_EQ(cannot_lie_within(PieceCharacter(part), PieceCharacter(whole)),
                cannot[whole][part] == '1')
          << kinds[part] << " in " << kinds[whole];

  // Only two decided values can conflict. An unknown kind or an undecided marker agrees with
  // anything, and a differing f flag is no conflict.
  const auto conflict = [](const char* first, const char* second) {
    return characters_conflict(quick_piece_character(first), quick_piece_character(second));
  };
  EXPECT_FALSE(conflict("U", "B#E"));
  EXPECT_TRUE(conflict("B", "S"));
  EXPECT_TRUE(conflict("B#", "B1"));
  EXPECT_TRUE(conflict("BE", "B$"));
  EXPECT_FALSE(conflict("BF", "B"));
  EXPECT_FALSE(conflict("B#", "B"));
}

TEST(PieceCharacterRules, KindOrder) {
  // Position in the string is the kind number: a prefix or connector cannot end a word, and a
  // connector or suffix cannot begin one.
  const char* bad_final = "010100";
  const char* bad_initial = "000110";
  for (int kind = 0; kind < 6; ++kind) {
    EXPECT_EQ(is_bad_final_kind(kind), bad_final[kind] == '1') << kind;
    EXPECT_EQ(is_bad_initial_kind(kind), bad_initial[kind] == '1') << kind;
  }
  // Rows: the first kind; columns: the second.
  const char* bad_order[] = {"000000", "000111", "000000", "010100", "000000", "000000"};
  for (int first = 0; first < 6; ++first)
    for (int second = 0; second < 6; ++second)
      EXPECT_EQ(is_bad_kind_order(first, second), bad_order[first][second] == '1')
          << first << " then " << second;
}

} // namespace

} // namespace lvtest_file::piece_character_test
