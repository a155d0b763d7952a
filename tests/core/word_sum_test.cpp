/*
 * Checks how word sums are read from text, edited, compared, split, sorted and printed. Tests
 * build a sum with quick_word_sum, which works out how neighbouring terms join, or with
 * quick_word_sum_as_written, which keeps the terms as the text gives them, and then compare its
 * printed form. Elements are held by shared pointers, so the tests tell the same element from an
 * equal one: replacing and splitting go by identity, while == goes by content. Refused calls are
 * checked by their message text, and the sum is then looked at again to see that it did not
 * change.
 */
#include "src/Core/WordSum.h"
#include "tests/support/logic_message.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::word_sum_test {

namespace {

using namespace LVCore;

// Turns a list of pieces into their printed forms, in order, so that one comparison covers both
// the content and the order of the list.
std::vector<std::string> texts(const std::list<std::shared_ptr<LexicalPiece>>& elements_A) {
  std::vector<std::string> texts;
  for (const auto& element : elements_A)
    texts.push_back(lexical_piece_text(element));
  return texts;
}

TEST(WordSum, DefaultAndText) {
  const WordSum blank;
  EXPECT_TRUE(blank.is_blank());
  EXPECT_TRUE(blank.expression().empty());
  // With no terms, nothing stands before the arrow. The result of a default word sum is a blank
  // piece, not null, and prints as ":U".
  EXPECT_EQ(blank.text(), " -> :U");
  EXPECT_EQ(blank.concatenated_spelling(), "");

  WordSum word_sum = quick_word_sum_as_written("un:P kind:B ness:S -> unkindness:B");
  EXPECT_EQ(word_sum.expression_text(), "un:P + kind:B + ness:S");
  EXPECT_EQ(word_sum.text(), "un:P + kind:B + ness:S -> unkindness:B");
  // The modifier is added to the term, so it prints after that term's piece as "/no_change" and
  // the other terms keep their text.
  word_sum.term(1).add_modifier(make_plain_modifier());
  EXPECT_EQ(word_sum.text(), "un:P + kind:B/no_change + ness:S -> unkindness:B");
  EXPECT_FALSE(word_sum.is_blank());

  // A sum can be blank and still hold terms: here two blank ones with a blank result.
  // remove_blank_terms() then empties the expression.
  WordSum blanks({WordSumTerm(), WordSumTerm()}, std::make_shared<LexicalPiece>());
  EXPECT_TRUE(blanks.is_blank());
  blanks.remove_blank_terms();
  EXPECT_TRUE(blanks.expression().empty());

  // The message carries a source line number between the brackets, so only the text on either side
  // of it is compared.
  const std::string message = lvtest::logic_message_of([] { WordSum sum({}, nullptr); });
  EXPECT_TRUE(message.starts_with("src/Core/WordSum [")) << message;
  EXPECT_TRUE(message.ends_with("] result_A is null!")) << message;
}

TEST(WordSum, IndexedOperations) {
  WordSum word_sum = quick_word_sum("re:P act:B -> react:B");
  const auto re = word_sum.term(0).element();
  // Each index counts in the expression as it stands at that call: re act, then re act blank, then
  // re act blank ion, and last un re act blank ion.
  word_sum.insert_blank_term(2);
  word_sum.insert_term(3, quick_term("ion:S"));
  word_sum.insert_term(0, quick_term("un:P"));
  EXPECT_EQ(word_sum.expression_text(), "un:P1 + re:P1 + act:B1$ + :U + ion:S1$");
  // Index 3 is the blank term by now. Replacing term 0 afterwards puts the element of re into the
  // sum a second time, and only the new term carries the modifier.
  word_sum.remove_term(3);
  word_sum.replace_term(0, WordSumTerm(re, {make_plain_modifier()}));
  EXPECT_EQ(word_sum.term(0).element(), re);
  EXPECT_EQ(word_sum.expression_text(), "re:P1/no_change + re:P1 + act:B1$ + ion:S1$");

  // Four terms are left, so 0 to 3 name a term, while the inserting calls also take 4, the place
  // after the last. The calls below go one past their own limit, and the last passes the greatest
  // size_t. None may change the sum.
  const std::string before = word_sum.text();
  for (const auto& action : std::initializer_list<std::function<void()>>{
           [&] { word_sum.term(4); },
           [&] { std::as_const(word_sum).term(4); },
           [&] { word_sum.remove_term(4); },
           [&] { word_sum.replace_term(4, WordSumTerm()); },
           [&] { word_sum.insert_term(5, WordSumTerm()); },
           [&] { word_sum.insert_blank_term(5); },
           [&] { word_sum.term(static_cast<std::size_t>(-1)); },
       })
    EXPECT_EQ(lvtest::logic_message_of(action), "Word sum index out of range.");
  EXPECT_EQ(word_sum.text(), before);
  // An index equal to the number of terms appends.
  word_sum.insert_blank_term(4);
  EXPECT_EQ(word_sum.expression().size(), 5u);
}

TEST(WordSum, ResultAndExpression) {
  WordSum word_sum = quick_word_sum("re:P act:B -> react:B");
  const auto result = quick_lexical_piece("reacts:B");
  word_sum.set_result(result);
  EXPECT_EQ(word_sum.result(), result);
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                // A null result is refused before the old one is given up, so the sum is never
                // without a result.
                word_sum.set_result(nullptr);
              }).ends_with("result_A is null!"));
  EXPECT_EQ(word_sum.result(), result);
  word_sum.set_expression({quick_term("act:B"), quick_term("s:S")});
  EXPECT_EQ(word_sum.concatenated_spelling(), "acts");

  // Copies share the result and the term elements; assignment swaps a copy in.
  WordSum copy = word_sum;
  EXPECT_EQ(copy.result(), result);
  EXPECT_EQ(copy.term(0).element(), word_sum.term(0).element());
  // Modifiers belong to the term and not to the shared element, so changing the copy leaves the
  // ending in word_sum empty.
  copy.term(0).add_modifier(make_plain_modifier());
  EXPECT_TRUE(word_sum.term(0).ending().empty());
  WordSum other;
  other = copy;
  EXPECT_EQ(other.text(), copy.text());

  WordSum moved(std::move(copy));
  EXPECT_EQ(copy.result(), result); // a moved-from word sum still has a result
  EXPECT_EQ(moved.text(), other.text());
}

// act and twin have equal texts but are two objects. Asking to replace twin therefore changes
// nothing, although an equal piece stands in the sum.
TEST(WordSum, ReplaceElementByIdentity) {
  const auto act = quick_lexical_piece("act:B");
  const auto twin = quick_lexical_piece("act:B");
  WordSum word_sum({WordSumTerm(act, {make_plain_modifier()}), quick_term("ion:S"),
                    WordSumTerm(act, {make_terminator_modifier()})},
                   act);
  word_sum.replace_element(twin, quick_lexical_piece("x:B"));
  EXPECT_EQ(word_sum.term(0).element(), act);

  const auto react = quick_lexical_piece("react:B");
  // Both terms that hold act get the new element and lose their modifiers. The result is left
  // alone, although it is the same object.
  word_sum.replace_element(act, react);
  EXPECT_EQ(word_sum.term(0).element(), react);
  EXPECT_EQ(word_sum.term(2).element(), react);
  EXPECT_TRUE(word_sum.term(0).ending().empty());
  EXPECT_TRUE(word_sum.term(2).ending().empty());
  EXPECT_EQ(word_sum.result(), act);

  // A null replacement fails at the first match, before anything changes.
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                word_sum.replace_element(react, nullptr);
              }).ends_with("element_A is null!"));
  EXPECT_EQ(word_sum.term(0).element(), react);
  word_sum.replace_element(act, nullptr); // nothing holds act any more
}

// Two sums are equal if their results and their terms agree in order, spelling and kind. The marks
// "1", "#E" and "$" and the modifier added to other do not count. The unequal sums differ in the
// kind of the result, the kind of a term, or the number of terms.
TEST(WordSum, Equality) {
  const WordSum word_sum = quick_word_sum_as_written("re:P act:B -> react:B");
  WordSum other = quick_word_sum_as_written("re:P1 act:B#E -> react:B$");
  other.term(1).add_modifier(make_double_modifier('t'));
  EXPECT_EQ(word_sum, other);
  EXPECT_NE(word_sum, quick_word_sum_as_written("re:P act:B -> react:S"));
  EXPECT_NE(word_sum, quick_word_sum_as_written("re:P act:S -> react:B"));
  EXPECT_NE(word_sum, quick_word_sum_as_written("re:P act:B ion:S -> react:B"));
  EXPECT_NE(word_sum, quick_word_sum_as_written("re:P -> react:B"));
}

TEST(WordSum, KindsAndSplit) {
  // The same element stands in terms 1 and 3, which makes two bases and lets split() show which of
  // the places it cuts at.
  const auto pivot = quick_lexical_piece("act:B");
  const WordSum word_sum({quick_term("re:P"), WordSumTerm(pivot), quick_term("ion:S"),
                          WordSumTerm(pivot), quick_term("s:S")},
                         quick_lexical_piece("reactionacts:B"));
  EXPECT_EQ(word_sum.count_kind(suffix_kind), 2u);
  EXPECT_EQ(word_sum.count_kind(connector_kind), 0u);
  EXPECT_TRUE(word_sum.has_several_bases());
  EXPECT_FALSE(quick_word_sum("re:P act:B -> react:B").has_several_bases());

  // The cut is at the first place that holds the pivot. That place goes into neither list, while
  // the second one stays in the part after it.
  auto [before, after] = word_sum.split(pivot);
  EXPECT_EQ(texts(before), (std::vector<std::string>{"re:P1"}));
  EXPECT_EQ(texts(after), (std::vector<std::string>{"ion:S1$", "act:B1$", "s:S1$"}));
  EXPECT_EQ(after.front(), word_sum.term(2).element());

  std::tie(before, after) = word_sum.split(word_sum.term(0).element());
  EXPECT_TRUE(before.empty());
  EXPECT_EQ(after.size(), 4u);

  // An equal piece that is another object is not found. All five elements then land in the first
  // list and the second is empty.
  std::tie(before, after) = word_sum.split(quick_lexical_piece("act:B"));
  EXPECT_EQ(before.size(), 5u);
  EXPECT_TRUE(after.empty());
}

// Sums with the same terms count as duplicates even if their results differ, and the one that came
// first in the list stays: "first:B" is kept and "second:B" goes. Capitals sort before small
// letters, and an expression that begins another one comes before it, so "a:B" precedes "a:B +
// ab:B".
TEST(WordSum, SortUnique) {
  std::list<WordSum> none;
  sort_unique_word_sums(none);
  EXPECT_TRUE(none.empty());

  std::list<WordSum> sums;
  for (const char* text : {"re:P act:B -> first:B", "b:B -> x:B", "re:P act:B -> second:B",
                           "a:B ab:B -> x:B", "a:B -> x:B", "B:B -> x:B"})
    sums.push_back(quick_word_sum_as_written(text));
  sort_unique_word_sums(sums);
  std::vector<std::string> sorted;
  for (const WordSum& word_sum : sums)
    sorted.push_back(word_sum.text());
  EXPECT_EQ(sorted, (std::vector<std::string>{"B:B -> x:B", "a:B -> x:B", "a:B + ab:B -> x:B",
                                              "b:B -> x:B", "re:P + act:B -> first:B"}));
}

TEST(QuickWordSum, Reading) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Plus signs before the arrow are skipped wherever they stand, and a token without a colon gets
  // the kind U. A text may start with the arrow, which gives an empty expression.
  const Case cases[] = {
      {"+ a:P + + b:B -> ab:B", "a:P + b:B -> ab:B"},
      {"a:P b:B -> ab:B", "a:P + b:B -> ab:B"},
      {"  a:P   ->  ab:B  ", "a:P -> ab:B"},
      {"-> x:B", " -> x:B"},
      {"a->b -> c", "a->b:U -> c:U"},     // arrows must stand between blanks
      {"a\t:B -> x\n", "a\t:B -> x\n:U"}, // only the blank separates
      {"a -> ->", "a:U -> ->:U"},         // after the arrow any token is the result
      {"a -> +", "a:U -> +:U"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quick_word_sum_as_written(c.text).text(), c.written) << c.text;

  const WordSum resolved = quick_word_sum("make:B ing:S -> making:B");
  // Resolving the join before "ing" drops the final e of "make": the printed piece keeps its full
  // form and shows the change as "1E", while the term is spelled "mak".
  EXPECT_EQ(resolved.text(), "make:B1E + ing:S1$ -> making:B$");
  EXPECT_EQ(resolved.term(0).spelling(), "mak");
  // Equal texts give distinct, equal elements.
  const WordSum twice = quick_word_sum("a:B a:B -> aa:B");
  EXPECT_NE(twice.term(0).element(), twice.term(1).element());
  EXPECT_TRUE(twice.term(0).has_equal_element(twice.term(1)));
}

TEST(QuickWordSum, BadTexts) {
  const std::string no_result = "Bad format for quick_word_sum() - no result";
  const std::string extra = "Bad format for quick_word_sum() - extra text";
  struct Case {
    const char* text;
    std::string message;
  };
  // Reading goes from left to right and the first failure gives the message, so a bad piece is
  // reported ahead of a missing arrow or of extra text that comes later.
  const Case cases[] = {
      {"", no_result},
      {"   ", no_result},
      {"a:P b:B", no_result},
      {"a:P b:B ->", no_result},
      {"a:P b:B ->   ", no_result},
      {"a:P -> x:B y:B", extra},
      {"a:P -> x:B +", extra},
      // The second arrow reads as the result (a piece with lemma form "->"); x:B is then extra.
      {"a:P -> -> x:B", extra},
      {"a:P:x -> x:B", "Bad format for quick_piece()"},
      {"a:P b:Q", "Bad format \"Q\" for quick_piece_character()"}, // before the missing arrow
      {"a:P -> x:Q y", "Bad format \"Q\" for quick_piece_character()"},
      {"a:B->b:B -> c", "Bad format \"B->b\" for quick_piece_character()"},
      {"run:B/double_n -> runner:B", "Bad format \"B/double_n\" for quick_piece_character()"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lvtest::logic_message_of([&] { quick_word_sum(c.text); }), c.message) << c.text;
    // Both readers must fail in the same way, since joining the terms only matters once the text
    // has been read.
    EXPECT_EQ(lvtest::logic_message_of([&] { quick_word_sum_as_written(c.text); }), c.message)
        << c.text;
  }
}

TEST(QuickWordSum, TextReadsBack) {
  for (const char* text : {"un:P + kind:B + ness:S -> unkindness:B", "-> x:B",
                           "hope:B + ing:S -> hoping:B", "o:C + e:T -> oe:U"}) {
    const WordSum word_sum = quick_word_sum(text);
    // The printed text already shows the resolved joins, so it is read back as written. The texts
    // are compared as well as the sums because == ignores the join marks and would not notice if
    // one were lost.
    EXPECT_EQ(quick_word_sum_as_written(word_sum.text()).text(), word_sum.text()) << text;
    EXPECT_EQ(quick_word_sum_as_written(word_sum.text()), word_sum) << text;
  }
}

} // namespace

} // namespace lvtest_file::word_sum_test
