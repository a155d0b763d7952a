#include "src/Session/SessionFileReckoning.h"

#include "investigation.h"
#include "src/Core/LetterModifier.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lvtest_file::session_file_reckoning_test {

namespace {

using namespace LVCore;
using namespace LVSession;
using namespace LVSessionTest;

std::size_t weight(const SessionState& state_A) {
  return session_file_size(state_A).value();
}

// Every character that the file escapes, and some that take several bytes.
const std::string escaped = "&<>\"' \xC3\xA9\xE2\x82\xAC";

WordSumTerm ending_in(const Element& element_A, std::list<LetterModifier> ending_A) {
  return WordSumTerm(element_A, std::move(ending_A));
}

// Something in every part of the file and every class it names: escaped texts of the longest
// spellings, many of them, endings, sums sharing elements, a matrix around another element than the
// working one, boxes within boxes, cells of elements that only the matrix holds and a cell twice.
SessionState everything() {
  SessionState state = make_new_session_state();
  state.set_user("Jo " + escaped);
  const Element act = element("act:B");
  const Element re = element("re:P");
  const Element long_one = make_lexical_piece(
      Piece(std::string(max_spelling_length - 7, 'x') + escaped, PieceCharacter(prefix_kind)));
  state.set_pivot_element(act);
  state.anchor_word()->set_piece(Piece("re" + escaped, PieceCharacter(base_kind)));
  *state.current_word_sum() =
      WordSum({ending_in(re, {LetterModifier(make_double_modifier('t'))}),
               ending_in(act, {LetterModifier(make_replace_modifier('y', 'i')),
                               LetterModifier(make_remove_modifier('e'))}),
               WordSumTerm(long_one)},
              element("reacting:B"));
  state.word_family()->insert_sorted(word_sum({re, act}, "react:B"));
  // Texts that the file escapes, far more of them than the class information allowed for.
  std::vector<Element> escaping;
  for (const char character : std::string("&<>\"'"))
    escaping.push_back(make_lexical_piece(
        Piece(std::string(max_spelling_length, character), PieceCharacter(suffix_kind))));
  state.word_family()->insert_sorted(word_sum(escaping, "escaping:B"));
  state.word_family()->insert_sorted(
      WordSum({WordSumTerm(long_one), ending_in(act, {LetterModifier(make_terminator_modifier())})},
              element("xact:B")));
  WordMatrix::Body body;
  body.pivot = element("other:B");
  MatrixForest innermost;
  innermost.push_back({element("in:S"), act});
  MatrixForest inner;
  inner.push_back({re}, innermost);
  inner.push_back({element("ex:P")});
  body.left_sub_matrix.push_back({re, long_one, re}, inner);
  body.right_sub_matrix.push_back({element("ion:S")});
  state.set_word_matrix(std::make_shared<WordMatrix>(std::move(body)));
  return state;
}

// sums_A sums of a prefix and a suffix of their own around act, each with its own result, and the
// matrix that they make: ids of several digits, as a large session has.
SessionState of_family(std::size_t sums_A) {
  SessionState state = make_new_session_state();
  const Element act = element("act:B");
  state.set_pivot_element(act);
  for (std::size_t number = 0; number < sums_A; ++number) {
    const std::string n = std::to_string(number);
    state.word_family()->insert_sorted(
        word_sum({element("p" + n + ":P"), act, element("s" + n + ":S")}, "w" + n + ":B"));
  }
  WordMatrix matrix(act);
  matrix.add_word_family(*state.word_family());
  *state.word_matrix() = matrix;
  return state;
}

// A chain of boxes as deep as a matrix may go, each of a few cells.
SessionState deep() {
  SessionState state = make_new_session_state();
  MatrixForest chain;
  for (std::size_t level = 0; level + 1 < max_word_matrix_depth; ++level) {
    MatrixForest above;
    above.push_back({element("c" + std::to_string(level) + ":P"), state.pivot_element()}, chain);
    chain = above;
  }
  WordMatrix::Body body;
  body.pivot = state.pivot_element();
  body.left_sub_matrix = chain;
  state.set_word_matrix(std::make_shared<WordMatrix>(std::move(body)));
  return state;
}

// The reckoning never says less than the file takes, so that a session it lets pass saves; and it
// says little more, so that a session is weighed only near the limit.
TEST(SessionFileReckoning, IsNeverLessThanTheFileTakesAndLittleMore) {
  const std::vector<std::pair<std::string, std::function<SessionState()>>> cases = {
      {"new", [] { return make_new_session_state(); }},
      {"everything", everything},
      {"a family of 2000 sums", [] { return of_family(2000); }},
      {"a deep matrix", deep},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const SessionState state = make();
    const std::size_t weighed = weight(state);
    const std::size_t reckoned = reckoned_session_file_size(state);
    EXPECT_GE(reckoned, weighed);
    EXPECT_LE(reckoned, weighed + weighed / 50 + 2048);
  }
}

// What a command says it adds holds for each command that says it. Where nothing follows what it
// changes, it holds as it is said; in a session whose object ids have several digits, with what
// numbering the file's objects again may add. There the active sum lets go of an element that the
// later sums refer to: where the element is first written moves far down the file, and each of
// those sums refers to it with more digits.
TEST(SessionFileReckoning, WhatACommandSaysItAddsHolds) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<Command>(const std::shared_ptr<SessionState>&)> make;
    // Adds more than its own text in the large session: the numbering counts.
    bool renumbers;
  };
  const std::vector<Case> cases = {
      {"the active sum, of everything",
       [](const std::shared_ptr<SessionState>& state_A) {
         const SessionState full = everything();
         return make_word_sum_edit(state_A->current_word_sum(), *state_A->current_word_sum(),
                                   *full.current_word_sum());
       },
       false},
      {"the active sum, a new one",
       [](const std::shared_ptr<SessionState>& state_A) {
         return make_word_sum_edit(state_A->current_word_sum(), *state_A->current_word_sum(),
                                   word_sum({element("new:P")}, "new:B"));
       },
       true},
      {"the active sum, a result of the longest spelling escaped",
       [](const std::shared_ptr<SessionState>& state_A) {
         return make_word_sum_edit(
             state_A->current_word_sum(), *state_A->current_word_sum(),
             word_sum({element("new:P")}, std::string(max_spelling_length, '&') + ":B"));
       },
       false},
      {"an element's spelling",
       [](const std::shared_ptr<SessionState>& state_A) {
         const Element act = state_A->pivot_element();
         return make_element_edit(
             act, *act,
             LexicalPiece(Piece(std::string(max_spelling_length, '&'), PieceCharacter(base_kind))));
       },
       false},
      {"the working element",
       [](const std::shared_ptr<SessionState>& state_A) {
         return std::unique_ptr<Command>(std::make_unique<SetPivotCommand>(
             state_A, state_A->pivot_element(),
             make_lexical_piece(
                 Piece(std::string(max_spelling_length, '"'), PieceCharacter(base_kind)))));
       },
       false},
      {"sign on",
       [](const std::shared_ptr<SessionState>& state_A) {
         return make_set_user_command(state_A, std::string(max_spelling_length, '<'));
       },
       false},
      {"sign off", [](const auto& state_A) { return make_set_user_command(state_A, ""); }, false},
      {"new session", [](const auto& state_A) { return make_new_session_command(state_A); }, false},
  };
  // The later half of the family's sums refer to shared, an element that the active sum writes
  // first.
  const auto large = [] {
    auto state = std::make_shared<SessionState>(of_family(1500));
    const Element shared = element("shared:S");
    *state->current_word_sum() = word_sum({shared, state->pivot_element()}, "sharedact:B");
    std::size_t number = 0;
    for (WordSum& sum : state->word_family()->mutable_word_sums())
      if (number++ >= 750)
        sum.insert_term(0, WordSumTerm(shared));
    return state;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool is_large : {false, true}) {
      const auto state =
          is_large ? large() : std::make_shared<SessionState>(make_new_session_state());
      const std::size_t before = weight(*state);
      std::unique_ptr<Command> command = c.make(state);
      const std::optional<std::size_t> added = command->most_added_bytes();
      ASSERT_TRUE(added);
      ASSERT_TRUE(command->do_command());
      const std::size_t after = weight(*state);
      if (!is_large) {
        EXPECT_LE(after, before + *added);
        continue;
      }
      EXPECT_LE(after, most_file_size_after(before, *added));
      if (c.renumbers) {
        EXPECT_GT(after, before + *added);
      }
    }
  }
}

} // namespace

} // namespace lvtest_file::session_file_reckoning_test
