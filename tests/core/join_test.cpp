#include "src/Core/Join.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::join_test {

namespace {

using namespace LVCore;

enum class Rule { plain, twice, triple, i_by_y, y_by_i, connector, terminator };

std::unique_ptr<Join> make(Rule rule_A) {
  switch (rule_A) {
  case Rule::plain: return make_plain_join();
  case Rule::twice: return make_double_join();
  case Rule::triple: return make_reduce_triple_join();
  case Rule::i_by_y: return make_replace_i_by_y_join();
  case Rule::y_by_i: return make_replace_y_by_i_join();
  case Rule::connector: return make_vowel_connector_join();
  case Rule::terminator: return make_vowel_terminator_join();
  }
  return nullptr;
}

// A term of a quick piece, markers exactly as written ("hope:BE" has a final e, "hope:B$" has
// none, "hope:B" leaves it undecided), with an ending.
WordSumTerm term(const std::string& quick_A, std::list<LetterModifier> ending_A = {}) {
  return WordSumTerm(quick_lexical_piece_as_written(quick_A), std::move(ending_A));
}

OptionalTerm right(const char* quick_A) {
  if (quick_A == nullptr)
    return std::nullopt;
  return term(quick_A);
}

// "stopp:B + ing:S", or "none": each term's spelling and kind code.
std::string describe(const OptionalTermList& terms_A) {
  if (!terms_A)
    return "none";
  std::string text;
  for (const WordSumTerm& joined : *terms_A) {
    if (!text.empty())
      text += " + ";
    text += joined.spelling() + ':' + element_kind_code(joined.kind());
  }
  return text;
}

TEST(Join, ConstantsAndModifiers) {
  struct Case {
    Rule rule;
    bool modifies;
    const char* spelling;
    const char* modifier;
  };
  const Case cases[] = {
      {Rule::plain, false, "hop", "no_change"},        {Rule::twice, true, "stop", "double_p"},
      {Rule::twice, true, "picnic", "double_k"},       {Rule::twice, true, "", "no_change"},
      {Rule::triple, true, "dress", "remove_s"},       {Rule::triple, true, "", "no_change"},
      {Rule::i_by_y, true, "di", "replace_i_by_y"},    {Rule::i_by_y, true, "", "no_change"},
      {Rule::y_by_i, true, "happy", "replace_y_by_i"}, {Rule::y_by_i, true, "", "no_change"},
      {Rule::connector, false, "psych", "no_change"},  {Rule::terminator, true, "hop", "final_e"},
      {Rule::terminator, true, "", "final_e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spelling);
    const auto join = make(c.rule);
    EXPECT_EQ(join->modifies_spelling(), c.modifies);
    EXPECT_EQ(letter_modifier_id(join->letter_modifier(c.spelling)), c.modifier);
  }
}

// The rules at a junction, forwards: whether each join is blocked, and the terms it gives.
TEST(Join, JoinTerms) {
  struct Case {
    Rule rule;
    WordSumTerm left;
    const char* right;
    const char* joined;
  };
  const Case cases[] = {
      // Plain: a final e that the stub has lost stays lost only before a vowel.
      {Rule::plain, term("hope:BE"), "ful:S", "none"},
      {Rule::plain, term("hope:BE"), "ing:S", "hop:B + ing:S"},
      {Rule::plain, term("hope:BE"), nullptr, "none"},
      {Rule::plain, term("argue:BE"), "ment:S", "argu:B + ment:S"},
      {Rule::plain, term("hop:B$"), "th:S", "hop:B + th:S"},
      {Rule::plain, term("hop:B$"), "st:S", "none"},
      {Rule::plain, term("hop:B$"), nullptr, "hop:B"},
      {Rule::plain, WordSumTerm(Piece(base_kind)), "ing:S", "none"},
      {Rule::plain, term("hop:B$", {make_double_modifier('p')}), "ing:S", "none"},
      // Double: one vowel before a doubling letter, and a vowel after it.
      {Rule::twice, term("stop:B$"), "ing:S", "stopp:B + ing:S"},
      {Rule::twice, term("beat:B$"), "ing:S", "none"},
      {Rule::twice, term("stop:B$"), "ful:S", "none"},
      {Rule::twice, term("picnic:B$"), "ing:S", "picnick:B + ing:S"},
      {Rule::twice, term("box:B$"), "ing:S", "none"},
      {Rule::twice, term("stop:BE"), "ing:S", "none"},
      {Rule::twice, term("stop:P"), "ing:S", "none"},
      {Rule::twice, term("stop:P"), nullptr, "none"},
      {Rule::twice, term("stop:U"), "ing:S", "stopp:U + ing:S"},
      {Rule::twice, term("stop:B$"), nullptr, "none"},
      {Rule::twice, term("at:B$"), "ing:S", "att:B + ing:S"},
      {Rule::twice, term("stop:B$", {make_terminator_modifier()}), "ing:S", "none"},
      // Reduce triple: three like letters across the junction.
      {Rule::triple, term("dress:B$"), "s:S", "dres:B + s:S"},
      {Rule::triple, term("a:B$"), "aa:S", ":B + aa:S"},
      {Rule::triple, term("a:B$"), "ab:S", "none"},
      {Rule::triple, term("dress:B$"), nullptr, "none"},
      {Rule::triple, term("bee:B$"), "es:S", "be:B + es:S"},
      {Rule::triple, term("be:B$", {make_terminator_modifier()}), "es:S", "none"},
      {Rule::triple, term("dres:B$", {make_double_modifier('s')}), "s:S", "dres:B + s:S"},
      // Replace y by i: after a consonant, never before i.
      {Rule::y_by_i, term("happy:B$"), "ness:S", "happi:B + ness:S"},
      {Rule::y_by_i, term("play:B$"), "ed:S", "none"},
      {Rule::y_by_i, term("happy:B$"), "ing:S", "none"},
      {Rule::y_by_i, term("y:B$"), "es:S", "i:B + es:S"},
      {Rule::y_by_i, term("happy:B$"), "ness:B", "none"},
      {Rule::y_by_i, term("happy:B$"), "ness:U", "happi:B + ness:U"},
      {Rule::y_by_i, term("happy:B$"), nullptr, "none"},
      {Rule::y_by_i, term("happy:P"), "ness:S", "none"},
      // Replace i by y: before i or at the end.
      {Rule::i_by_y, term("die:BE"), "ing:S", "dy:B + ing:S"},
      {Rule::i_by_y, term("die:BE"), nullptr, "dy:B"},
      {Rule::i_by_y, term("die:BE"), "ed:S", "none"},
      {Rule::i_by_y, term("die:BE"), "ing:B", "none"},
      {Rule::i_by_y, term("die:BE"), "ing:C", "none"},
      {Rule::i_by_y, term("die:BE", {make_replace_modifier('e', 'i')}), "ing:S", "none"},
      // Connector: one connecting vowel of kind connector (or unknown).
      {Rule::connector, term("psych:B$"), "o:C", "psych:B + o:C"},
      {Rule::connector, term("psych:B$"), "o:U", "psych:B + o:U"},
      {Rule::connector, term("psych:B$"), "a:C", "none"},
      {Rule::connector, term("psych:B$"), "io:C", "none"},
      {Rule::connector, term("psych:B$"), "o:S", "none"},
      {Rule::connector, term("psych:B$"), nullptr, "none"},
      {Rule::connector, term("o:C"), "o:C", "none"},
      // Terminator: restores the final e, which an undecided marker allows.
      {Rule::terminator, term("hope:BE"), "ful:S", "hope:B + ful:S"},
      {Rule::terminator, term("hope:B"), "ful:S", "hope:B + ful:S"},
      {Rule::terminator, term("stop:B$"), "ful:S", "none"},
      {Rule::terminator, WordSumTerm(Piece(base_kind)), "ful:S", "none"},
      {Rule::terminator, term("hope:BE"), "o:C", "none"},
      {Rule::terminator, term("hope:BE"), "e:T", "none"},
      {Rule::terminator, term("hope:BE"), nullptr, "hope:B"},
      {Rule::terminator, term("hope:P"), nullptr, "none"},
      {Rule::terminator, term("hope:BE", {make_terminator_modifier()}), nullptr, "none"},
      {Rule::terminator, term("hop:BE", {make_double_modifier('p')}), "ing:S", "hoppe:B + ing:S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.text() + " + " + (c.right ? c.right : "(none)"));
    const auto join = make(c.rule);
    const OptionalTerm right_term = right(c.right);
    const OptionalTermList joined = join->join_terms(c.left, right_term);
    EXPECT_EQ(describe(joined), c.joined);
    EXPECT_EQ(join->is_blocked(c.left, right_term), !joined.has_value());
    if (joined) {
      // The left term is copied with its element shared; the right term is copied unchanged.
      EXPECT_EQ(joined->front().element(), c.left.element());
      EXPECT_EQ(joined->size(), right_term ? 2u : 1u);
      if (right_term) {
        EXPECT_EQ(joined->back().element(), right_term->element());
      }
    }
  }
}

TEST(Join, ApplyToTermLeavesTheLeftTermAlone) {
  const WordSumTerm left = term("stop:B$");
  const WordSumTerm joined = make_double_join()->apply_to_term(left);
  EXPECT_EQ(joined.element(), left.element());
  EXPECT_EQ(joined.text(), "stop:B$/double_p");
  EXPECT_EQ(left.text(), "stop:B$");
  // A modifier that changes nothing is not recorded.
  EXPECT_TRUE(make_plain_join()->apply_to_term(left).ending().empty());
  EXPECT_TRUE(make_double_join()->apply_to_term(WordSumTerm()).ending().empty());
}

// Asks the four blocking tests in a fixed order and stops at the first that holds.
TEST(Join, BlockingTestsAskedInOrder) {
  class RecordingJoin : public Join {
  public:
    explicit RecordingJoin(std::string blocking_A) : blocking_M(std::move(blocking_A)) {}
    bool modifies_spelling() const override { return false; }
    LetterModifier letter_modifier(const std::string&) const override {
      return make_plain_modifier();
    }
    OptionalTermList split_rest(const Piece&, const std::string&) const override {
      return std::nullopt;
    }
    bool blocked_by_modifiers(const WordSumTerm&, const OptionalTerm&) const override {
      return asked("modifiers");
    }
    bool blocked_by_mark(const WordSumTerm&, const OptionalTerm&) const override {
      return asked("mark");
    }
    bool blocked_by_kinds(const WordSumTerm&, const OptionalTerm&) const override {
      return asked("kinds");
    }
    bool blocked_by_letters(const WordSumTerm&, const OptionalTerm&) const override {
      return asked("letters");
    }
    mutable std::string log;

  private:
    bool asked(const std::string& test_A) const {
      log += test_A + ' ';
      return test_A == blocking_M;
    }
    std::string blocking_M;
  };
  const struct {
    const char* blocking;
    const char* asked;
  } cases[] = {
      {"modifiers", "modifiers "},
      {"kinds", "modifiers kinds "},
      {"mark", "modifiers kinds mark "},
      {"letters", "modifiers kinds mark letters "},
      {"nothing", "modifiers kinds mark letters "},
  };
  for (const auto& c : cases) {
    RecordingJoin join(c.blocking);
    EXPECT_EQ(join.is_blocked(WordSumTerm(), std::nullopt), std::string(c.blocking) != "nothing");
    EXPECT_EQ(join.log, c.asked);
  }
}

// The rules backwards: the terms that would spell an element followed by the rest of a word.
TEST(Join, SplitRest) {
  struct Case {
    Rule rule;
    const char* left;
    const char* rest;
    const char* terms;
  };
  const Case cases[] = {
      {Rule::twice, "stop:B$", "ping", "stopp:B + ing:S"},
      {Rule::twice, "stop:B$", "ting", "none"},
      {Rule::twice, "picnic:B$", "king", "picnick:B + ing:S"},
      {Rule::twice, "picnic:B$", "cing", "none"},
      {Rule::twice, "stop:B$", "p", "none"},
      {Rule::terminator, "hope:BE", "ful", "hope:B + ul:S"},
      {Rule::terminator, "hope:BE", "xful", "hope:B + ful:S"},
      {Rule::terminator, "hope:BE", "e", "hope:B"},
      {Rule::connector, "psych:B$", "ology", "psych:B + o:C + logy:S"},
      {Rule::connector, "psych:B$", "o", "none"},
      {Rule::connector, "psych:B$", "alogy", "none"},
      {Rule::connector, "psych:B$", "obc", "none"},
      {Rule::connector, "psych:P", "ology", "none"},
      {Rule::plain, "hope:BE", "ing", "hop:B + ing:S"},
      {Rule::plain, "hope:BE", "ful", "none"},
      {Rule::triple, "dress:B$", "s", "dres:B + s:S"},
      {Rule::y_by_i, "happy:B$", "ness", "happi:B + ness:S"},
      {Rule::i_by_y, "die:BE", "ing", "dy:B + ing:S"},
      // An element that ends the word.
      {Rule::plain, "cat:B$", "", "cat:B"},
      {Rule::plain, "hope:BE", "", "none"},
      {Rule::plain, "argue:BE", "", "argu:B"},
      {Rule::plain, "free:BE", "", "fre:B"},
      {Rule::plain, "", "", "none"},
      {Rule::i_by_y, "die:BE", "", "dy:B"},
      {Rule::i_by_y, "semi:P", "", "none"},
      {Rule::i_by_y, "cat:B$", "", "none"},
      {Rule::twice, "stop:B$", "", "none"},
      {Rule::triple, "dress:B$", "", "none"},
      {Rule::y_by_i, "happy:B$", "", "none"},
      {Rule::connector, "psych:B$", "", "none"},
      {Rule::terminator, "hope:BE", "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " | " + c.rest);
    // An empty text stands for a blank base.
    const Piece left = *c.left == '\0' ? Piece(base_kind) : quick_piece(c.left);
    const OptionalTermList terms = make(c.rule)->split_rest(left, c.rest);
    EXPECT_EQ(describe(terms), c.terms);
    // The left term is an element of its own, never shared with a caller's.
    if (terms) {
      EXPECT_EQ(terms->front().piece().role().state(), left.role().state());
    }
  }
}

TEST(Join, Helpers) {
  EXPECT_FALSE(optional_suffix_term(""));
  const OptionalTerm suffix = optional_suffix_term("ful");
  ASSERT_TRUE(suffix);
  EXPECT_EQ(suffix->lemma_form(), "ful");
  EXPECT_EQ(suffix->kind(), suffix_kind);
  EXPECT_TRUE(suffix->ending().empty());
  EXPECT_EQ(suffix->piece().role().state(), PieceCharacter(suffix_kind).state());
  // Each suffix term is an element of its own.
  EXPECT_NE(optional_suffix_term("ful")->element(), suffix->element());

  EXPECT_TRUE(is_plain_join(make_plain_join().get()));
  EXPECT_FALSE(is_plain_join(make_vowel_connector_join().get()));
  EXPECT_FALSE(is_plain_join(nullptr));

  // The plain join's letter test on its own ignores the ending, which the join itself tests.
  const WordSumTerm doubled = term("hop:B$", {make_double_modifier('p')});
  EXPECT_FALSE(plain_join_blocked(doubled, right("ing:S")));
  EXPECT_TRUE(make_plain_join()->is_blocked(doubled, right("ing:S")));
}

} // namespace

} // namespace lvtest_file::join_test
