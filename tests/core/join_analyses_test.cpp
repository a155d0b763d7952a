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
  for (const Case& test : cases)
    EXPECT_EQ(texts(analyses_of(test.target, test.element)), test.analyses)
        << test.target << " around " << test.element;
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
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                join_analyses(nullptr, piece, patterns);
              }).ends_with("] target_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                join_analyses(piece, nullptr, patterns);
              }).ends_with("] element_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                join_analyses(piece, piece, nullptr);
              }).ends_with("] patterns_A is null!"));
}

} // namespace
