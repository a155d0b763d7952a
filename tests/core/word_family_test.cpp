/*
 * Checks a family of word sums kept in order of the spelling of their results. The sums go in
 * through insert_sorted, which returns the place taken, and are then looked up, erased, copied,
 * changed in place or given another element. The expected lists follow from that order, so
 * positions used after sorted insertion refer to sorted places and not to the order in which the
 * sums were added.
 */
#include "src/Core/WordFamily.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lvtest_file::word_family_test {

namespace {

using namespace LVCore;

std::vector<std::string> results(const WordFamily& family_A) {
  std::vector<std::string> forms;
  for (const WordSum& word_sum : family_A.word_sums())
    forms.push_back(word_sum.result()->spelling() + ":" +
                    element_kind_code(word_sum.result()->kind()));
  return forms;
}

// The left side is the same for each sum, so the result alone can decide where it is placed.
WordSum sum_for(const char* result_A) {
  return quick_word_sum_as_written(std::string("x:B -> ") + result_A);
}

TEST(WordFamily, Empty) {
  WordFamily family;
  EXPECT_TRUE(family.empty());
  EXPECT_EQ(family.size(), 0u);
  // A failed lookup gives the size of the family, which is 0 here and so looks like the first
  // place; compare with size before using it.
  EXPECT_EQ(family.index_of_result(quick_piece("a:B")), 0u);
  for (const auto& action : std::initializer_list<std::function<void()>>{
           [&] { family.at(0); }, [&] { std::as_const(family).at(0); }, [&] { family.erase(0); }}) {
    try {
      action();
      ADD_FAILURE() << "nothing thrown";
    } catch (const LVException::LogicError& error) {
      EXPECT_TRUE(error.message().starts_with("src/Core/WordFamily [")) << error.message();
      EXPECT_TRUE(error.message().ends_with("] Container index out of range."));
    }
  }
}

TEST(WordFamily, InsertSorted) {
  WordFamily family;
  EXPECT_EQ(family.insert_sorted(sum_for("b:B")), 0u);
  EXPECT_EQ(family.insert_sorted(sum_for("a:B")), 0u);
  EXPECT_EQ(family.insert_sorted(sum_for("c:B")), 2u);
  // Equal forms go after every member with that form, whatever their kinds.
  EXPECT_EQ(family.insert_sorted(sum_for("b:S")), 2u);
  EXPECT_EQ(family.insert_sorted(sum_for("b:U")), 3u);
  EXPECT_EQ(family.insert_sorted(sum_for("runner:B")), 5u);
  EXPECT_EQ(family.insert_sorted(sum_for("run:B")),
            5u); // a form before every longer form it begins
  // Capitals sort ahead of small letters, so Zoo takes place 0 and the next a:B goes to 2, after
  // Zoo and the first a:B.
  EXPECT_EQ(family.insert_sorted(sum_for("Zoo:B")), 0u);
  EXPECT_EQ(family.insert_sorted(sum_for("a:B")), 2u); // the same sum twice stands twice
  EXPECT_EQ(results(family), (std::vector<std::string>{"Zoo:B", "a:B", "a:B", "b:B", "b:S", "b:U",
                                                       "c:B", "run:B", "runner:B"}));
}

TEST(WordFamily, LookupEraseAndCopies) {
  WordFamily family;
  for (const char* result : {"act:B", "react:B", "acts:B", "act:S"})
    family.insert_sorted(sum_for(result));
  EXPECT_EQ(results(family), (std::vector<std::string>{"act:B", "act:S", "acts:B", "react:B"}));
  EXPECT_EQ(family.index_of_result(quick_piece("act:S")), 1u);
  // Spelling and kind decide the match: the #E after the kind does not matter, but U in place of B
  // does.
  EXPECT_TRUE(family.has_result(quick_piece("acts:B#E")));
  EXPECT_FALSE(family.has_result(quick_piece("acts:U")));
  EXPECT_EQ(family.index_of_result(quick_piece("x:B")), family.size());

  const WordFamily copy = family;
  EXPECT_EQ(copy.at(3).result(), family.at(3).result());
  family.erase(0);
  EXPECT_EQ(results(family), (std::vector<std::string>{"act:S", "acts:B", "react:B"}));
  EXPECT_EQ(copy.size(), 4u);

  // Changed in place, a member keeps its place.
  for (WordSum& word_sum : family.mutable_word_sums())
    word_sum.set_result(quick_lexical_piece("zz:B"));
  family.at(0).set_result(quick_lexical_piece("a:B"));
  EXPECT_EQ(results(family), (std::vector<std::string>{"a:B", "zz:B", "zz:B"}));

  WordFamily other;
  other = copy;
  // By now other holds the four members of the copy, and it trades them for the three left in
  // family.
  other.swap(family);
  EXPECT_EQ(family.size(), 4u);
  EXPECT_EQ(other.size(), 3u);
}

TEST(WordFamily, ReplaceElementReachesEveryMember) {
  const auto act = quick_lexical_piece("act:B");
  WordFamily family;
  family.insert_sorted(WordSum({quick_term("re:P"), WordSumTerm(act, {make_plain_modifier()})},
                               quick_lexical_piece("react:B")));
  family.insert_sorted(
      WordSum({WordSumTerm(act), quick_term("ion:S")}, quick_lexical_piece("action:B")));
  family.insert_sorted(
      WordSum({quick_term("act:B"), quick_term("s:S")}, quick_lexical_piece("acts:B")));

  const auto deed = quick_lexical_piece("deed:B");
  // Replacement goes by the element object and not by its spelling. The first two sums share act
  // and change, while the third was given an act:B of its own and keeps it.
  family.replace_element(act, deed);
  std::vector<std::string> sums;
  for (const WordSum& word_sum : family.word_sums())
    sums.push_back(word_sum.text());
  EXPECT_EQ(sums, (std::vector<std::string>{"deed:B1$ + ion:S1$ -> action:B$",
                                            "act:B1$ + s:S1$ -> acts:B$",
                                            "re:P1 + deed:B1$ -> react:B1$"}));
  EXPECT_EQ(family.at(0).term(0).element(), deed);
  EXPECT_EQ(family.at(2).term(1).element(), deed);
}

} // namespace

} // namespace lvtest_file::word_family_test
