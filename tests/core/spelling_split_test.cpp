/*
 * Checks the rules that judge whether a spelling may be divided into a head and a tail, and the
 * small value type that holds such a pair. The vowel and ending helpers are tried first on plain
 * strings, then the two split predicates that take both halves. Empty halves get cases of their
 * own because the helpers and the predicates treat them differently.
 */
#include "src/Core/SpellingSplit.h"
#include "src/Core/VowellessSpellings.h"

#include <gtest/gtest.h>

#include <string>

namespace lvtest_file::spelling_split_test {

namespace {

using namespace LVCore;

TEST(VowellessSpellings, TextTests) {
  EXPECT_EQ(vowelless_spellings.size(), 3u);
  for (const char* text : {"", "th", "TH", "str"})
    EXPECT_TRUE(has_no_vowel(text)) << text;
  // The letter y counts as a vowel here, so rhythm fails although it has no a, e, i, o or u.
  for (const char* text : {"ion", "rhythm"})
    EXPECT_FALSE(has_no_vowel(text)) << text;

  struct TailCase {
    const char* head;
    const char* tail;
    bool unacceptable;
  };
  const TailCase tails[] = {
      {"act", "s", false},   {"act", "th", false}, {"act", "ths", false}, {"act", "st", true},
      {"act", "ion", false}, {"act", "TH", true},  {"", "ion", true},     {"act", "", true},
  };
  for (const TailCase& c : tails)
    EXPECT_EQ(is_unacceptable_tail(c.head, c.tail), c.unacceptable) << c.head << "|" << c.tail;

  for (const char* text : {"s", "th", "", "act", "actS"})
    EXPECT_TRUE(outside_vowelless_endings(text)) << text;
  // A text falls inside when a listed ending has something before it: ths is th followed by s,
  // while s or th alone stays outside.
  for (const char* text : {"ths", "acts", "path", "months"})
    EXPECT_FALSE(outside_vowelless_endings(text)) << text;
}

TEST(VowellessSpellings, EndsWith) {
  EXPECT_TRUE(ends_with("s", "cats"));
  EXPECT_FALSE(ends_with("s", "s"));
  EXPECT_FALSE(ends_with("s", "cat"));
  EXPECT_TRUE(ends_with("th", "bath"));
  EXPECT_FALSE(ends_with("th", "th"));
  EXPECT_TRUE(ends_with("", "a"));
  EXPECT_FALSE(ends_with("", ""));
  EXPECT_FALSE(ends_with("ths", "s"));
}

TEST(SpellingSplit, Tests) {
  EXPECT_TRUE(split_head_is_vowelless("tr", "act"));
  EXPECT_FALSE(split_head_is_vowelless("re", "act"));
  EXPECT_FALSE(split_head_is_vowelless("", "act"));
  EXPECT_TRUE(split_head_is_vowelless("re", ""));
  EXPECT_TRUE(split_head_is_vowelless("", ""));

  // An empty tail passes here, unlike in is_unacceptable_tail, which refuses it after the same
  // head.
  for (const char* tail : {"s", "th", "ths", "ion", ""})
    EXPECT_FALSE(split_tail_is_bad("act", tail)) << tail;
  for (const char* tail : {"r", "st", "TH"})
    EXPECT_TRUE(split_tail_is_bad("act", tail)) << tail;
  EXPECT_TRUE(split_tail_is_bad("", "r"));
  EXPECT_FALSE(split_tail_is_bad("", ""));
}

TEST(SpellingSplit, Value) {
  SpellingSplit split("re", "ion");
  SpellingSplit other;
  EXPECT_EQ(other, SpellingSplit("", ""));
  other = split;
  EXPECT_EQ(other, split);
  const SpellingSplit& same = split;
  split = same;
  EXPECT_EQ(split.head, "re");
  EXPECT_EQ(split.tail, "ion");
  // The argument is evaluated first, so other already holds a and b when the swap hands them to
  // split.
  split.swap(other = SpellingSplit("a", "b"));
  EXPECT_EQ(split, SpellingSplit("a", "b"));
  EXPECT_EQ(other, SpellingSplit("re", "ion"));
}

} // namespace

} // namespace lvtest_file::spelling_split_test
