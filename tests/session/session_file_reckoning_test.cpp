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
#include <sstream>
#include <string>
#include <string_view>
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

std::string saved(const SessionState& state_A) {
  std::ostringstream out;
  save_session(out, state_A);
  return out.str();
}

std::size_t digits(std::size_t number_A) {
  return std::to_string(number_A).size();
}

constexpr std::string_view object_id = " object_id=\"_";
constexpr std::string_view object_id_reference = " object_id_reference=\"_";

// The digits from at_A on in text_A.
std::size_t digits_at(std::string_view text_A, std::size_t at_A) {
  const std::size_t end = text_A.find_first_not_of("0123456789", at_A);
  return (end == std::string_view::npos ? text_A.size() : end) - at_A;
}

// What the reckoning counts of text_A, a session file or a part of one, with every object id at
// id_digits_A digits: every byte, but for the class information, which it allows for at once for
// the whole file and counts a class reference for where the object has an id (a class number of
// one digit for the element class, 2, two digits for any other). Class information in another form
// than the reckoning allows for stays counted as text.
std::size_t counted_as_the_reckoning_counts(std::string_view text_A, std::size_t id_digits_A) {
  constexpr std::string_view class_id = " class_id=\"";
  std::size_t size = text_A.size();
  std::size_t classes = 0;
  for (std::size_t at = text_A.find(class_id); at != std::string_view::npos;
       at = text_A.find(class_id, at + 1)) {
    const std::size_t number = at + class_id.size();
    const std::size_t tracking = number + digits_at(text_A, number);
    constexpr std::string_view tracking_attribute = "\" tracking_level=\"";
    constexpr std::string_view version_attribute = "\" version=\"";
    if (text_A.substr(tracking, tracking_attribute.size()) != tracking_attribute)
      continue;
    const std::size_t version = tracking + tracking_attribute.size() +
                                digits_at(text_A, tracking + tracking_attribute.size());
    if (text_A.substr(version, version_attribute.size()) != version_attribute)
      continue;
    const std::size_t end = version + version_attribute.size() +
                            digits_at(text_A, version + version_attribute.size()) + 1;
    if (end - at > most_class_information.size())
      continue;
    ++classes;
    size -= end - at;
    if (text_A.substr(end, object_id.size()) == object_id)
      size += std::string_view(" class_id_reference=\"99\"").size() -
              (text_A.substr(number, 2) == "2\"" ? 1 : 0);
  }
  EXPECT_LE(classes, most_session_file_classes);
  for (const std::string_view id : {object_id, object_id_reference})
    for (std::size_t at = text_A.find(id); at != std::string_view::npos;
         at = text_A.find(id, at + 1))
      size += id_digits_A - digits_at(text_A, at + id.size());
  return size;
}

// What the reckoning says of the session whose file holds text_A, found from the text: as it
// counts it, every object id at the digits that the number of objects takes, and the class
// information allowed for.
std::size_t reckoned_from_file(std::string_view text_A) {
  std::size_t objects = 0;
  for (std::size_t at = text_A.find(object_id); at != std::string_view::npos;
       at = text_A.find(object_id, at + 1))
    ++objects;
  return counted_as_the_reckoning_counts(text_A, digits(objects)) + class_information_allowance;
}

// The part of text_A from the first begin_A on to the end_A after it, end_A included.
std::string_view part(std::string_view text_A, std::string_view begin_A, std::string_view end_A) {
  const std::size_t from = text_A.find(begin_A);
  const std::size_t to = text_A.find(end_A, from);
  EXPECT_NE(to, std::string_view::npos);
  return text_A.substr(from, to + end_A.size() - from);
}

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
      Piece(std::string(max_spelling_length - 8, 'x') + escaped, PieceCharacter(prefix_kind)));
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

// Every form that the file gives a part of a session: an element of every kind, the unknown one
// included, written whole in each place that holds elements (the specimen word, the working
// element, a term, a result, the matrix's pivot, a cell) and referred to from a term, the
// specimen word among them, and from cells; every kind of ending modifier and the default one, its
// texts empty; a sum of no terms and sums of terms with and without endings; a user's name and
// spellings with every character that the file escapes; a family, boxes with and without cells
// and boxes within them. A new session holds the family and the sides of the matrix empty.
SessionState every_form() {
  SessionState state = make_new_session_state();
  state.set_user("Jo " + escaped);
  std::vector<Element> kinds;
  for (ElementKind kind = unknown_kind; kind < element_kind_count; ++kind)
    kinds.push_back(
        make_lexical_piece(Piece("k" + std::to_string(kind) + escaped, PieceCharacter(kind))));
  const Element act = element("act:B");
  state.set_pivot_element(act);
  state.anchor_word()->set_piece(Piece("anchor" + escaped, PieceCharacter(connector_kind)));
  *state.current_word_sum() =
      WordSum({ending_in(kinds[1], {LetterModifier(make_double_modifier('t')), LetterModifier()}),
               ending_in(act, {LetterModifier(make_replace_modifier('y', 'i')),
                               LetterModifier(make_remove_modifier('e')),
                               LetterModifier(make_plain_modifier()),
                               LetterModifier(make_terminator_modifier())}),
               WordSumTerm(state.anchor_word())},
              element("reacting:B"));
  state.word_family()->insert_sorted(WordSum({}, element("empty:B")));
  state.word_family()->insert_sorted(word_sum(kinds, "kinds:B"));
  state.word_family()->insert_sorted(word_sum({kinds[3], act}, "act:B"));
  WordMatrix::Body body;
  body.pivot = element("other:B");
  MatrixForest innermost;
  innermost.push_back({element("in:S"), act, kinds[0]});
  MatrixForest inner;
  inner.push_back({state.pivot_element()}, innermost);
  inner.push_back({});
  body.left_sub_matrix.push_back({element("ex:P"), kinds[2], element("ex:P")}, inner);
  body.right_sub_matrix.push_back({body.pivot});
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

// The reckoning counts every byte that the writer writes but for what it allows for at once, the
// class information, and the digits that an object id may take beyond its own: so a part of a
// session that the writer writes and the reckoning leaves out, whether in every object of a
// class or once in a file, shows here, however little the reckoning says beyond the file.
TEST(SessionFileReckoning, CountsEveryPartThatTheWriterWrites) {
  const std::vector<std::pair<std::string, std::function<SessionState()>>> cases = {
      {"new", [] { return make_new_session_state(); }},
      {"every form", every_form},
      {"everything", everything},
      {"a family of 300 sums", [] { return of_family(300); }},
      {"a deep matrix", deep},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const SessionState state = make();
    EXPECT_EQ(reckoned_session_file_size(state), reckoned_from_file(saved(state)));
  }
}

// What a command says that a word sum or an element adds is what the file writes of it, every
// element written whole and every object id at the most digits that the ids of a file can take:
// as many as the number of objects of the least text that a file has room for takes.
TEST(SessionFileReckoning, CountsAWordSumAndAnElementAsTheWriterWritesThem) {
  SessionState state = make_new_session_state();
  const SessionState full = everything();
  const WordSum sum = *full.current_word_sum();
  *state.current_word_sum() = sum;
  const std::string text = saved(state);
  const std::string_view element = part(part(text, "<result>", "</result>"), "<px", "</px>\n");
  const std::size_t most_digits =
      reckoned_element_bytes(*sum.result()) - counted_as_the_reckoning_counts(element, 0);
  const std::size_t least_object = counted_as_the_reckoning_counts(
      part(part(text, "<anchor_word", "</anchor_word>"), "<px", "</px>\n"), 1);
  EXPECT_EQ(most_digits, digits(max_session_file_size / least_object));
  const std::string_view written = part(text, "<current_word_sum", "</current_word_sum>\n");
  const std::size_t ids =
      counted_as_the_reckoning_counts(written, 1) - counted_as_the_reckoning_counts(written, 0);
  EXPECT_EQ(ids, sum.expression().size() + 2);
  EXPECT_EQ(reckoned_word_sum_bytes(sum),
            counted_as_the_reckoning_counts(written, 0) + ids * most_digits);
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
