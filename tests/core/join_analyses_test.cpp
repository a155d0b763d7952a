#include "src/Core/JoinAnalyses.h"
#include "tests/support/logic_message.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/PatternStore.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lvtest_file::join_analyses_test {

namespace {

using namespace LVCore;

std::vector<std::string> texts(const TermLists& analyses_A) {
  std::vector<std::string> result;
  for (const TermList& terms : analyses_A) {
    std::string text;
    for (const WordSumTerm& term : terms)
      text += (text.empty() ? "" : " + ") + term.text();
    result.push_back(text);
  }
  return result;
}

TermLists analyses_of(const char* target_A, const char* element_A) {
  return join_analyses(quick_lexical_piece(target_A), quick_lexical_piece(element_A),
                       make_pattern_store("en-BR"));
}

TEST(JoinAnalysesTest, BuildsTheTargetAroundTheElement) {
  struct Case {
    const char* target;
    const char* element;
    std::vector<std::string> analyses;
  };
  const Case cases[] = {
      // The element begins the target: no prefix.
      {"hoping:B", "hope:B", {"hope:B1E + ing:S"}},
      // The joins find what the letters allow: here a suffix ping, or a doubled p.
      {"hopping:B", "hop:B", {"hop:B1$ + ping:S", "hop:B1$/double_p + ing:S"}},
      // The text before the element is one prefix term, known or not.
      {"unkindness:B", "kind:B", {"un:P + kind:B1$ + ness:S"}},
      {"zokindness:B", "kind:B", {"zo:P + kind:B1$ + ness:S"}},
      // The element ends the target.
      {"react:B", "act:B", {"re:P + act:B1$"}},
      // Not inside, or as long as the target.
      {"react:B", "ion:B", {}},
      {"react:B", "react:B", {}},
  };
  const auto patterns = make_pattern_store("en-BR");
  for (const Case& test : cases) {
    EXPECT_EQ(texts(analyses_of(test.target, test.element)), test.analyses)
        << test.target << " around " << test.element;
    EXPECT_EQ(has_join_analyses(quick_lexical_piece(test.target), quick_lexical_piece(test.element),
                                patterns),
              !test.analyses.empty())
        << test.target << " around " << test.element;
  }
}

// Whether there are analyses is answered at the first join whose proposal refines: the same
// answer as the whole list gives, for words built on short elements in every way the joins know,
// and for words that hold an element that no join builds them from (yd read as id in acids).
TEST(JoinAnalysesTest, TellsWhetherThereAreAnyAsTheListDoes) {
  const auto patterns = make_pattern_store("en-BR");
  const char* elements[] = {"a", "e", "y", "yd", "re", "hop", "hope", "act", "happy", "run", "sit"};
  const char* words[] = {"hopping", "hoped",   "hopeful", "happily", "happiness", "running",
                         "reacted", "actions", "sitting", "rerun",   "yes",       "eye",
                         "area",    "ready",   "hops",    "hope",    "react",     "beauty",
                         "acids",   "braid",   "collide", "acre",    "writable",  "lozenge"};
  std::size_t found = 0;
  std::size_t inside = 0;
  for (const char* word : words)
    for (const char* element : elements) {
      const auto target = make_lexical_piece(make_piece_of_kind(word, base_kind));
      const auto piece = make_lexical_piece(make_piece_of_kind(element, base_kind));
      const bool any = !join_analyses(target, piece, patterns).empty();
      EXPECT_EQ(has_join_analyses(target, piece, patterns), any) << word << " around " << element;
      found += any ? 1 : 0;
      inside += find_piece_in_spelling(piece->piece(), target->piece()) ? 1 : 0;
    }
  // Both answers must be common among the elements found inside the words.
  EXPECT_GT(found, 10u);
  EXPECT_GE(inside, found + 5);
}

TEST(JoinAnalysesTest, KeepsOneOfEachTextInTextOrder) {
  const TermLists analyses = analyses_of("unreadable:B", "read:B");
  const std::vector<std::string> found = texts(analyses);
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
  EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
  // Every analysis holds the same prefix element.
  const auto& head = analyses.front().front().element();
  for (const TermList& terms : analyses)
    EXPECT_EQ(terms.front().element(), head);
}

TEST(JoinAnalysesTest, RefusesMissingArguments) {
  const auto piece = quick_lexical_piece("act:B");
  const auto patterns = make_pattern_store("en-BR");
  const std::function<void(const std::shared_ptr<LexicalPiece>&,
                           const std::shared_ptr<LexicalPiece>&,
                           const std::shared_ptr<const PatternStore>&)>
      queries[] = {[](const auto& target_A, const auto& element_A, const auto& patterns_A) {
                     join_analyses(target_A, element_A, patterns_A);
                   },
                   [](const auto& target_A, const auto& element_A, const auto& patterns_A) {
                     has_join_analyses(target_A, element_A, patterns_A);
                   }};
  for (const auto& query : queries) {
    EXPECT_TRUE(lvtest::logic_message_of([&] {
                  query(nullptr, piece, patterns);
                }).ends_with("] target_A is null!"));
    EXPECT_TRUE(lvtest::logic_message_of([&] {
                  query(piece, nullptr, patterns);
                }).ends_with("] element_A is null!"));
    EXPECT_TRUE(lvtest::logic_message_of([&] {
                  query(piece, piece, nullptr);
                }).ends_with("] patterns_A is null!"));
  }
}

} // namespace

} // namespace lvtest_file::join_analyses_test
