/*
 * Checks a word-sum term, which pairs an element with a list of letter modifiers for its ending,
 * mainly through the texts it gives. The stub comes from the element, the spelling is the stub
 * with the modifiers applied in turn, and the text is the element's own text with the modifier
 * names after it. A copy shares the element, a clone gets one of its own, and setting another
 * element or piece empties the ending.
 */
#include "src/Core/WordSumTerm.h"
#include "tests/support/logic_message.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>

namespace lvtest_file::word_sum_term_test {

namespace {

using namespace LVCore;

TEST(WordSumTerm, DefaultTerm) {
  const WordSumTerm term;
  EXPECT_TRUE(term.is_blank());
  EXPECT_TRUE(term.is_default());
  EXPECT_EQ(term.stub(), "");
  EXPECT_EQ(term.spelling(), "");
  EXPECT_EQ(term.text(), ":U");
  EXPECT_EQ(term.kind(), unknown_kind);
  EXPECT_TRUE(term.ending().empty());

  // A blank element alone does not make a term default: one modifier, here adding a final e to an
  // empty stub, ends that.
  WordSumTerm with_ending;
  with_ending.add_modifier(make_terminator_modifier());
  EXPECT_FALSE(with_ending.is_default());
  EXPECT_EQ(with_ending.spelling(), "e");
  EXPECT_FALSE(quick_term("a").is_default());
}

TEST(WordSumTerm, StubAndSpelling) {
  struct Case {
    const char* element;
    std::list<LetterModifier> ending;
    const char* stub;
    const char* spelling;
    const char* text;
  };
  // The stub of hope drops its last e, except in hope:B$, while free, toe, dye and be keep theirs.
  // A replace modifier whose letter is not at the end just adds the new one: hop with x by e gives
  // hope, and citye with y by i gives cityei. Removing a letter that is not there changes nothing.
  const Case cases[] = {
      {"hope", {}, "hop", "hop", "hope:U"},
      {"free", {}, "free", "free", "free:U"},
      {"toe", {}, "toe", "toe", "toe:U"},
      {"dye", {}, "dye", "dye", "dye:U"},
      {"be", {}, "be", "be", "be:U"},
      {"run:BE", {}, "run", "run", "run:BE"},
      {"hope:B$", {}, "hope", "hope", "hope:B$"},
      {"un:P", {}, "un", "un", "un:P"},
      {"run:B", {make_double_modifier('n')}, "run", "runn", "run:B/double_n"},
      {"hop:B", {make_double_modifier('p')}, "hop", "hopp", "hop:B/double_p"},
      {"happy:B", {make_replace_modifier('y', 'i')}, "happy", "happi", "happy:B/replace_y_by_i"},
      {"hope:B", {make_remove_modifier('x')}, "hop", "hop", "hope:B/remove_x"},
      {"hope:B", {make_replace_modifier('x', 'e')}, "hop", "hope", "hope:B/replace_x_by_e"},
      // In list order, each on the result of the one before.
      {"city:B",
       {make_replace_modifier('y', 'i'), make_terminator_modifier()},
       "city",
       "citie",
       "city:B/replace_y_by_i/final_e"},
      {"city:B",
       {make_terminator_modifier(), make_replace_modifier('y', 'i')},
       "city",
       "cityei",
       "city:B/final_e/replace_y_by_i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The maker that keeps the text as written is needed here: the plain one adds marks to the
    // kind, such as make:B1E for make:B, and the expected texts would not match.
    const WordSumTerm term(quick_lexical_piece_as_written(c.element), c.ending);
    EXPECT_EQ(term.stub(), c.stub);
    EXPECT_EQ(term.spelling(), c.spelling);
    EXPECT_EQ(term.text(), c.text);
  }
}

TEST(WordSumTerm, MakersAndElements) {
  EXPECT_EQ(quick_term("make:B").text(), "make:B1E");
  EXPECT_EQ(quick_term_as_written("make:B").text(), "make:B");
  EXPECT_EQ(make_term("ness", suffix_kind).text(), "ness:S");
  EXPECT_EQ(make_term("un", prefix_kind).text(), "un:P");
  EXPECT_EQ(WordSumTerm(quick_piece("act:B")).piece(), quick_piece("act:B"));
  EXPECT_THROW(quick_term("make:B:x"), LVException::LogicError);

  const auto element = quick_lexical_piece("act:B");
  const WordSumTerm term(element);
  const WordSumTerm copy = term;
  EXPECT_EQ(copy.element(), element);
  // The copy holds the same element, so a change made through the pointer shows in it.
  element->set_piece(quick_piece("react:B"));
  EXPECT_EQ(copy.lemma_form(), "react");

  for (const auto& action : std::initializer_list<std::function<void()>>{
           [] { WordSumTerm term(nullptr); },
           [] { WordSumTerm term(nullptr, {make_plain_modifier()}); },
       }) {
    const std::string message = lvtest::logic_message_of(action);
    EXPECT_TRUE(message.starts_with("src/Core/WordSumTerm [")) << message;
    EXPECT_TRUE(message.ends_with("] element_A is null!")) << message;
  }
}

TEST(WordSumTerm, ChangesEmptyTheEnding) {
  const auto element = quick_lexical_piece("run:B");
  WordSumTerm term(element, {make_double_modifier('n')});
  // Even setting the element that the term already has empties the ending.
  term.set_element(element);
  EXPECT_EQ(term.element(), element);
  EXPECT_TRUE(term.ending().empty());

  // A modifier is put back so that the refused null has something to lose; element and ending must
  // both stay.
  term.add_modifier(make_double_modifier('n'));
  const std::string message = lvtest::logic_message_of([&] { term.set_element(nullptr); });
  EXPECT_TRUE(message.ends_with("] element_A is null!")) << message;
  EXPECT_EQ(term.text(), "run:B1$/double_n");

  // The term gets a new element for the piece; the shared one is not altered, as it still reads
  // run further down.
  term.set_piece(quick_piece("act:B"));
  EXPECT_NE(term.element(), element);
  EXPECT_EQ(term.text(), "act:B");

  term.set_ending({make_terminator_modifier(), make_plain_modifier()});
  EXPECT_EQ(term.text(), "act:B/final_e/no_change");
  term.clear();
  EXPECT_TRUE(term.is_default());

  WordSumTerm other(element, {make_double_modifier('n')});
  term.swap(other);
  EXPECT_EQ(term.text(), "run:B1$/double_n");
  EXPECT_TRUE(other.is_default());

  // A moved-from term still has an element.
  WordSumTerm moved(std::move(term));
  EXPECT_EQ(term.element(), element);
  EXPECT_EQ(moved.text(), "run:B1$/double_n");
}

TEST(WordSumTerm, EqualElementsAndClones) {
  // The comparison goes by the content of the elements: these are two objects, and the modifier on
  // the first does not count.
  const WordSumTerm first(quick_lexical_piece("act:B"), {make_plain_modifier()});
  const WordSumTerm second = quick_term_as_written("act:B#");
  EXPECT_TRUE(first.has_equal_element(second));
  EXPECT_FALSE(first.has_equal_element(quick_term("act:S")));

  const WordSumTerm clone = first.clone();
  EXPECT_TRUE(clone.has_equal_element(first));
  // The element and its group are both new, so the change below stays in the clone.
  EXPECT_NE(clone.element(), first.element());
  EXPECT_NE(clone.element()->group(), first.element()->group());
  EXPECT_EQ(clone.text(), first.text());
  clone.element()->set_piece(quick_piece("react:B"));
  EXPECT_EQ(first.lemma_form(), "act");
}

} // namespace

} // namespace lvtest_file::word_sum_term_test
