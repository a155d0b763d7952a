/*
 * Pins down what each kind of block policy answers, as tables of expected values. A shared list of
 * kinds feeds the tests: one packs the yes/no answers into a string per kind, one compares texts
 * and styles for chosen terms, and one checks how default terms are made and recognised. The first
 * two pick kinds by position, so the list's order is part of the tests.
 */
#include "src/UserLogic/BlockPolicy.h"

#include "src/Core/LetterModifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lvtest_file::block_policy_test {

namespace {

using namespace LVUserLogic;
using LVCore::make_term;
using LVCore::quick_term;
using LVCore::WordSumTerm;

struct Kind {
  const char* name;
  // A function rather than a policy, so a test can ask twice and see that the same instance comes
  // back.
  BlockPolicyPtr (*policy)();
};

// Positions matter: the expected answers are matched by index, and the text cases pick entries 0
// to 3, 5 and 6. A new kind goes at the end, or those indexes must move with it.
const std::vector<Kind> all_kinds = {
    {"simple term", simple_term_policy}, {"specimen word", anchor_word_policy},
    {"target word", target_word_policy}, {"working element", pivot_element_policy},
    {"fixed block", fixed_block_policy}, {"gallery", gallery_block_policy},
    {"reference", reference_term_policy}};

// The answers in the order can_set_role, can_set_sharing, is_editable, changes_through_container,
// links_element, shares_edits, is_word, emphasis.
std::string answers(const BlockPolicy& policy_A) {
  // Only emphasis takes a term; the other seven answers depend on the policy alone.
  const WordSumTerm term = quick_term("act:B");
  std::string text;
  for (bool answer : {policy_A.can_set_role(), policy_A.can_set_sharing(), policy_A.is_editable(),
                      policy_A.changes_through_container(), policy_A.links_element(),
                      policy_A.shares_edits(), policy_A.is_word()})
    text += answer ? '1' : '0';
  // Emphasis is a number, put last after seven digits. The working element's "10100101" thus
  // reads: role can be set, editable, shares edits, emphasis 1, and no to the rest.
  return text + std::to_string(policy_A.emphasis(term));
}

TEST(BlockPolicy, TheYesNoAnswersOfEveryKind) {
  // One string for each entry of all_kinds, in the same order. The loop runs to the size of
  // all_kinds, so a shorter list here would be read past its end.
  const std::vector<std::string> expected = {"11111000", "00100011", "00100010", "10100101",
                                             "00001000", "10101100", "00000000"};
  for (std::size_t i = 0; i < all_kinds.size(); ++i)
    EXPECT_EQ(answers(*all_kinds[i].policy()), expected[i]) << all_kinds[i].name;
}

TEST(BlockPolicy, TheTextsAndStylesOfEachKind) {
  struct Case {
    Kind kind;
    WordSumTerm term;
    std::string description, role_name, title, empty_text;
    int style;
  };
  // Joined to the working element's descriptions only; its role names, titles and empty texts
  // stand without it.
  const std::string working = " - build your word family from this";
  const Kind simple = all_kinds[0], anchor = all_kinds[1], target = all_kinds[2],
             pivot = all_kinds[3], gallery = all_kinds[5], reference = all_kinds[6];
  // Blank terms are paired with filled ones because the style can depend on the content: a blank
  // working element has style 0, while act as a base has 2 and un as a prefix has 1.
  const std::vector<Case> cases = {
      {simple, make_term("", 0), "unknown type - try to decide if it's a prefix, base or suffix",
       "unknown type", "", "", 1},
      {simple, quick_term("act:B"), "base element or word", "base", "", "", 2},
      {simple, quick_term("e:T"), "final single silent <e>", "unexpected role!", "", "", 1},
      {gallery, quick_term("ness:S"), "suffix", "suffix", "", "", 1},
      {reference, quick_term("o:C"), "connecting vowel", "connecting vowel", "", "", 1},
      {pivot, make_term("", 0), "working element" + working, "working element", "Working Element",
       "working element", 0},
      {pivot, quick_term("act:B"), "working base element or word" + working, "working base",
       "Working Base", "working base", 2},
      {pivot, quick_term("un:P"), "working prefix" + working, "working prefix", "Working Prefix",
       "working prefix", 1},
      {pivot, quick_term("e:T"), "working final single silent <e>" + working, "unexpected role!",
       "Working Element!", "unexpected role!", 1},
      {anchor, make_term("", 2), "specimen word - your starting point for investigation",
       "specimen word", "Specimen Word", "START HERE!", 0},
      {anchor, quick_term("react:B"), "specimen word - your starting point for investigation",
       "specimen word", "Specimen Word", "START HERE!", 2},
      {target, make_term("", 2), "result of word sum", "target word", "Word Sum Result",
       "target word", 0},
      {target, quick_term("react:B"), "result of word sum", "target word", "Word Sum Result",
       "target word", 3},
  };
  for (const Case& c : cases) {
    const BlockPolicyPtr policy = c.kind.policy();
    SCOPED_TRACE(std::string(c.kind.name) + " " + c.term.text());
    EXPECT_EQ(policy->description(c.term), c.description);
    // The role name and the empty text get just the term's kind, so they can't vary with its
    // letters; the description, title and style get the whole term.
    EXPECT_EQ(policy->role_name(c.term.kind()), c.role_name);
    EXPECT_EQ(policy->title(c.term), c.title);
    EXPECT_EQ(policy->empty_text(c.term.kind()), c.empty_text);
    EXPECT_EQ(policy->style(c.term), c.style);
  }
}

TEST(BlockPolicy, ADefaultTermIsRecognisedByValueNotByObject) {
  for (const Kind& kind : all_kinds) {
    SCOPED_TRACE(kind.name);
    const BlockPolicyPtr policy = kind.policy();
    EXPECT_EQ(kind.policy(), policy); // one instance per kind
    const WordSumTerm first = policy->default_term();
    const WordSumTerm second = policy->default_term();
    // Each call makes a new element object, so recognising a default by comparing pointers would
    // fail on the very next line.
    EXPECT_NE(first.element(), second.element());
    EXPECT_TRUE(policy->is_default_term(first));
    EXPECT_TRUE(policy->is_default_term(second.clone()));

    WordSumTerm modified = first;
    // A single modifier is enough to stop a term from counting as the default, even though it
    // began as one.
    modified.add_modifier(LVCore::make_double_modifier('t'));
    EXPECT_FALSE(policy->is_default_term(modified));
    EXPECT_FALSE(policy->is_default_term(quick_term("act:B")));
  }
  // A blank base is not the plain kinds' default, a blank unknown is not the specimen word's.
  EXPECT_FALSE(simple_term_policy()->is_default_term(make_term("", 2)));
  EXPECT_FALSE(anchor_word_policy()->is_default_term(make_term("", 0)));
}

} // namespace

} // namespace lvtest_file::block_policy_test
