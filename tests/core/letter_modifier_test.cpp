/*
 * Pins down the small values that describe how a spelling changes at its end, and the letter tests
 * that go with them. A modifier is a kind plus an optional letter to remove and one to add;
 * applying it yields a new spelling, and its state lets an equal modifier be rebuilt. The tables
 * follow that path from construction through application and state to equality, then run the
 * letter tests over the whole alphabet.
 */
#include "src/Core/LetterModifier.h"

#include "kiv/envelope.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <string>

namespace lvtest_file::letter_modifier_test {

namespace {

using namespace LVCore;

TEST(LetterModifier, KindsDescriptionsLettersAndIds) {
  struct Case {
    LetterModifier modifier;
    int kind;
    const char* description;
    // Zero means that no letter is removed or added.
    char removed, added;
    const char* id;
  };
  // Doubling c adds k, so the description names the marker c while the id names the added k. A
  // default modifier shares kind 0 and its id with the plain one but has no description, and a
  // kind outside 0 to 4 still gets an id.
  const Case cases[] = {
      {make_plain_modifier(), 0, "no change", 0, 0, "no_change"},
      {make_double_modifier('p'), 1, "double <p>", 0, 'p', "double_p"},
      {make_double_modifier('c'), 1, "double <c>", 0, 'k', "double_k"},
      {make_double_modifier('x'), 1, "double <x>", 0, 'x', "double_x"},
      {make_remove_modifier('l'), 2, "remove <l>", 'l', 0, "remove_l"},
      {make_replace_modifier('y', 'i'), 3, "replace <y> by <i>", 'y', 'i', "replace_y_by_i"},
      {make_terminator_modifier(), 4, "add final <e>", 0, 'e', "final_e"},
      {LetterModifier(), 0, "", 0, 0, "no_change"},
      {Detail::DefaultLetterModifier("odd", 9, 0, 0), 9, "odd", 0, 0, "unknown_modifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.modifier.kind(), c.kind);
    EXPECT_EQ(c.modifier.description(), c.description);
    EXPECT_EQ(c.modifier.removed_letter(), c.removed);
    EXPECT_EQ(c.modifier.added_letter(), c.added);
    EXPECT_EQ(letter_modifier_id(c.modifier), c.id);
    EXPECT_EQ(c.modifier.changes_letters(), c.removed != 0 || c.added != 0);
    EXPECT_EQ(c.modifier.is_final_e(), c.kind == 4);
  }
  EXPECT_EQ(kiv::envelope_of<DoubleModifier>(LetterModifier(make_double_modifier('c')))->marker(),
            'c');
}

// The removed letter goes only if the spelling ends in it, but the added letter is appended either
// way: y to i turns "happy" into "happi", yet "hope" into "hopei".
TEST(LetterModifier, Apply) {
  struct Case {
    LetterModifier modifier;
    const char* spelling;
    const char* result;
  };
  const Case cases[] = {
      {make_replace_modifier('y', 'i'), "happy", "happi"},
      {make_replace_modifier('y', 'i'), "hope", "hopei"},
      {make_remove_modifier('l'), "full", "ful"},
      {make_remove_modifier('l'), "", ""},
      {make_terminator_modifier(), "", "e"},
      {make_plain_modifier(), "make", "make"},
      {make_double_modifier('c'), "picnic", "picnick"},
      {LetterModifier(), "run", "run"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(apply_letter_modifier(c.modifier, c.spelling), c.result)
        << letter_modifier_id(c.modifier) << " on " << c.spelling;
  // No removed letter never matches, not even a NUL at the end of the spelling.
  const std::string with_nul("ab\0", 3);
  EXPECT_EQ(apply_letter_modifier(make_plain_modifier(), with_nul), with_nul);
}

// A state holds the kind, the doubling marker, the removed letter and the added letter, in that
// order. Doubling c needs both its marker c and its added k.
TEST(LetterModifier, StateRoundTrip) {
  using State = LetterModifier::State;
  struct Case {
    LetterModifier modifier;
    State state;
  };
  const Case cases[] = {
      {make_plain_modifier(), {0, "", "", ""}},
      {make_double_modifier('c'), {1, "c", "", "k"}},
      {make_remove_modifier('l'), {2, "", "l", ""}},
      {make_replace_modifier('y', 'i'), {3, "", "y", "i"}},
      {make_terminator_modifier(), {4, "", "", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(letter_modifier_id(c.modifier));
    EXPECT_EQ(c.modifier.get_state(), c.state);
    LetterModifier rebuilt;
    rebuilt.set_state(c.state);
    EXPECT_EQ(rebuilt, c.modifier);
    // Checked apart from equality, which ignores descriptions: a default modifier equals the plain
    // one although their texts differ.
    EXPECT_EQ(rebuilt.description(), c.modifier.description());
  }
}

// An unknown kind such as 7 is ignored without an error, whereas a known kind with missing or
// unusable letters throws. Either way the modifier keeps its old value, so the loop can reuse it.
TEST(LetterModifier, SetStateRefusesWhatItCannotBuild) {
  LetterModifier modifier = make_double_modifier('p');
  // Taken before any change, this is the expected value after the refused kind 7 and later shows
  // that copies are independent.
  const LetterModifier copy = modifier;
  modifier.set_state({7, "", "", ""});
  EXPECT_EQ(modifier, copy);
  EXPECT_EQ(modifier.description(), "double <p>");

  const LetterModifier::State incomplete[] = {
      {1, "", "p", "p"},
      {2, "l", "", ""},
      {3, "", "y", ""},
      {3, "", "", "i"},
      // Only a plain letter can be changed: the lead byte of a longer character would leave
      // a spelling that is not UTF-8.
      {1, "\xE2\x80\xB9", "", ""},
      {3, "", "y", "\xC3\xA9"}};
  for (const auto& state : incomplete) {
    try {
      modifier.set_state(state);
      ADD_FAILURE() << "kind " << state.kind << " was built";
    } catch (const LVException::LogicError& error) {
      EXPECT_EQ(error.message(), "Unexpected error in setting state for joins.");
    }
    EXPECT_EQ(modifier.description(), "double <p>");
  }

  // A change reaches only the modifier changed.
  modifier.set_state({4, "", "", "e"});
  EXPECT_TRUE(modifier.is_final_e());
  EXPECT_EQ(copy.kind(), 1);
}

TEST(LetterModifier, Equality) {
  EXPECT_EQ(LetterModifier(), LetterModifier(make_plain_modifier()));
  EXPECT_EQ(LetterModifier(make_double_modifier('p')), LetterModifier(make_double_modifier('p')));
  EXPECT_NE(LetterModifier(make_double_modifier('p')), LetterModifier(make_double_modifier('t')));
  EXPECT_NE(LetterModifier(make_remove_modifier('e')), LetterModifier(make_plain_modifier()));
  // Same letters, different kinds.
  EXPECT_NE(LetterModifier(make_replace_modifier(0, 'e')),
            LetterModifier(make_terminator_modifier()));
  // A kind-1 body that is no doubling cannot give its marker.
  const LetterModifier forged(Detail::DefaultLetterModifier("", 1, 0, 'p'));
  // The forged modifier matches the real one in kind and both letters, so only the marker could
  // tell them apart, and reading it throws.
  EXPECT_THROW((void)(forged == LetterModifier(make_double_modifier('p'))), kiv::bad_envelope_cast);
  EXPECT_THROW(forged.get_state(), kiv::bad_envelope_cast);
}

TEST(LetterClasses, Tests) {
  const std::string all = "abcdefghijklmnopqrstuvwxyz";
  std::string vowels, consonants, doubling, connecting;
  for (char letter : all) {
    if (is_vowel(letter))
      vowels += letter;
    if (is_consonant(letter))
      consonants += letter;
    if (is_doubling_letter(letter))
      doubling += letter;
    if (is_connecting_vowel(letter))
      connecting += letter;
  }
  // The letter y counts as both vowel and consonant, so the two sets hold 6 and 21 letters out of
  // 26.
  EXPECT_EQ(vowels, "aeiouy");
  EXPECT_EQ(consonants, "bcdfghjklmnpqrstvwxyz");
  EXPECT_EQ(doubling, "bcdfgklmnprstvz");
  EXPECT_EQ(connecting, "eiou");
  EXPECT_FALSE(is_vowel('A'));
  // Anything but a lowercase a, e, i, o or u passes as a consonant, even a capital vowel or a
  // hyphen, so callers need lowercase letters.
  EXPECT_TRUE(is_consonant('A'));
  EXPECT_TRUE(is_consonant('-'));
  // Same set as the loop collected, but in an order of its own, which is fixed here.
  EXPECT_EQ(connecting_vowels(), "uoie");
  EXPECT_EQ(doubled_letters('c'), std::make_pair('c', 'k'));
  // The pair is given even for x, which is not a doubling letter; callers must ask that
  // separately.
  EXPECT_EQ(doubled_letters('x'), std::make_pair('x', 'x'));
}

} // namespace

} // namespace lvtest_file::letter_modifier_test
