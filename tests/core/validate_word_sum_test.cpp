/*
 * Checks how a word sum is judged from the kinds and blankness of its terms and its result. Small
 * helpers build sums from short notation, validate_word_sum runs over them, and what it finds is
 * read back from a report object. One report is the real diagnosis, which turns problems into
 * titled messages and keeps them across calls; the other records the raw calls, so that their
 * order and number can be compared. The report is optional, and the verdict is expected to be the
 * same without it.
 */
#include "src/Core/ValidateWordSum.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::validate_word_sum_test {

namespace {

using namespace LVCore;

// Terms and result in quick-piece notation, markers as written; "" is a blank element of
// unknown kind.
std::shared_ptr<LexicalPiece> element_of(const std::string& text_A) {
  return text_A.empty() ? std::make_shared<LexicalPiece>()
                        : std::make_shared<LexicalPiece>(quick_piece(text_A));
}

// Makes a new element for each text, so a text given twice, such as re:P in a case below, becomes
// two separate elements.
WordSum sum_of(std::initializer_list<std::string> terms_A, const std::string& result_A) {
  std::list<WordSumTerm> terms;
  for (const std::string& term : terms_A)
    terms.emplace_back(element_of(term));
  return WordSum(std::move(terms), element_of(result_A));
}

std::vector<std::string> titles_of(const ValidateWordSumDiagnosis& diagnosis_A) {
  std::vector<std::string> titles;
  for (const DiagnosisMessage& message : diagnosis_A.messages())
    titles.push_back(message.title);
  return titles;
}

// Writes down every call, so that the order and the count of what validation tells show.
class RecordingValidateReport : public virtual ValidateWordSumReport {
public:
  void final_element(ElementKind kind_A) override { add("final_element", kind_A); }
  void initial_element(ElementKind kind_A) override { add("initial_element", kind_A); }
  void element_order(ElementKind before_A, ElementKind after_A) override {
    // The two kind codes stand together without a space, so a prefix before a connecting vowel is
    // recorded as element_order PC.
    calls.push_back("element_order " + element_kind_code(before_A) + element_kind_code(after_A));
  }
  void blank_element() override { calls.push_back("blank_element"); }
  void blank_expression() override { calls.push_back("blank_expression"); }
  void blank_result() override { calls.push_back("blank_result"); }
  void mark_invalid() override { calls.push_back("mark_invalid"); }
  void missing_element(ElementKind kind_A) override { add("missing_element", kind_A); }

  std::vector<std::string> calls;

private:
  void add(const std::string& name_A, ElementKind kind_A) {
    calls.push_back(name_A + ' ' + element_kind_code(kind_A));
  }
};

// An empty list of titles means that the sum must be valid; the name serves to trace a failed
// case.
struct ValidationCase {
  const char* name;
  WordSum word_sum;
  std::vector<std::string> titles;
};

TEST(ValidateWordSum, TitlesOfEachProblem) {
  const std::string missing_base = "Missing base element or word element.";
  // The kind of the result decides what is demanded. A suffix result allows ion:S + al:S without a
  // base and with a suffix in first place, and a prefix result allows re:P + un:P with a prefix in
  // last place, while a result of unknown kind still asks for a base. A term of unknown kind,
  // blank or not, is enough to keep the missing base from being told. Titles are expected in a
  // fixed order: blanks, missing base, first element, last element, then at most one bad pair.
  const ValidationCase cases[] = {
      {"base and suffix", sum_of({"act:B", "ion:S"}, "action:B"), {}},
      {"nothing at all", sum_of({}, ""), {"Blank result.", "Blank expression.", missing_base}},
      {"blank result of a known kind",
       WordSum({quick_term_as_written("act:B")}, std::make_shared<LexicalPiece>(Piece(base_kind))),
       {"Blank result."}},
      {"two blank terms", sum_of({"", ""}, "act:B"), {"Blank element."}},
      {"one blank term of unknown kind", sum_of({""}, "act:B"), {"Blank element."}},
      {"blank base beside a suffix",
       WordSum({WordSumTerm(Piece(base_kind)), quick_term_as_written("ion:S")},
               element_of("action:B")),
       {"Blank element."}},
      {"suffix, base, prefix",
       sum_of({"ion:S", "act:B", "re:P"}, "react:B"),
       {"Initial suffix.", "Final prefix."}},
      {"prefix, connector, suffix",
       sum_of({"re:P", "o:C", "ion:S"}, "reoion:B"),
       {missing_base, "A prefix before connecting vowel."}},
      {"only the first bad pair",
       sum_of({"re:P", "un:P", "o:C", "de:P"}, "reunode:B"),
       {missing_base, "Final prefix.", "A prefix before connecting vowel."}},
      {"connector before connector",
       sum_of({"psych:B", "o:C", "i:C", "logy:S"}, "psychoilogy:B"),
       {"A connecting vowel before connecting vowel."}},
      {"prefix before the final e",
       sum_of({"hop:B", "un:P", "e:T"}, "hopune:B"),
       {"A prefix before final single silent <e>."}},
      {"a lone connector",
       sum_of({"o:C"}, "o:B"),
       {missing_base, "Initial connecting vowel.", "Final connecting vowel."}},
      {"suffixes giving a suffix", sum_of({"ion:S", "al:S"}, "ional:S"), {}},
      {"prefixes giving a prefix", sum_of({"re:P", "un:P"}, "reun:P"), {}},
      {"a term of unknown kind", sum_of({"act:U"}, "act:B"), {}},
      {"a result of unknown kind needs a base",
       sum_of({"re:P", "ion:S"}, "reion:U"),
       {missing_base, "A prefix before suffix."}},
  };
  for (const ValidationCase& test : cases) {
    SCOPED_TRACE(test.name);
    ValidateWordSumDiagnosis diagnosis;
    const bool valid = validate_word_sum(test.word_sum, &diagnosis);
    EXPECT_EQ(titles_of(diagnosis), test.titles);
    EXPECT_EQ(valid, test.titles.empty());
    EXPECT_EQ(diagnosis.is_valid(), valid);
    // Passing no report must be accepted and must not change the verdict.
    EXPECT_EQ(validate_word_sum(test.word_sum, nullptr), valid);
  }
}

TEST(ValidateWordSum, TellsInOrderAndOnce) {
  // An invalid sum ends with a single mark_invalid after the detailed calls, and a valid one makes
  // no calls. In the case with a blank between ion:S and re:P no pair is complained of, yet the
  // two ends are still judged by their own kinds.
  const struct {
    WordSum word_sum;
    std::vector<std::string> calls;
  } cases[] = {
      {sum_of({"act:B", "ion:S"}, "action:B"), {}},
      {sum_of({}, ""), {"blank_result", "blank_expression", "missing_element B", "mark_invalid"}},
      {sum_of({""}, "act:B"), {"blank_element", "mark_invalid"}},
      {sum_of({"ion:S", "", "re:P"}, ""),
       {"blank_result", "blank_element", "initial_element S", "final_element P", "mark_invalid"}},
      {sum_of({"re:P", "re:P", "o:C", "re:P"}, "rereore:B"),
       {"missing_element B", "final_element P", "element_order PC", "mark_invalid"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.word_sum.text());
    RecordingValidateReport report;
    validate_word_sum(test.word_sum, &report);
    EXPECT_EQ(report.calls, test.calls);
  }
}

TEST(ValidateWordSum, MessagesCarryExplanationAndAdvice) {
  const std::string order_advice = "Check the order of prefixes, bases, connectors and suffixes.";
  ValidateWordSumDiagnosis diagnosis;
  // The three sums share one diagnosis with no reset between them, so their messages pile up in
  // call order: three from the empty sum, two from the second and one from the last.
  validate_word_sum(sum_of({}, ""), &diagnosis);
  validate_word_sum(sum_of({"ion:S", "re:P", "o:C", "act:B"}, "reoact:B"), &diagnosis);
  validate_word_sum(sum_of({"", "act:B"}, "act:B"), &diagnosis);
  const std::vector<DiagnosisMessage> expected = {
      {"Blank result.", "The word sum target is blank.", "Provide a target for your word sum."},
      {"Blank expression.", "The word sum has no elements.", "Fill in the missing elements."},
      {"Missing base element or word element.",
       "Your word sum doesn't include a base element or word.",
       "Check your element types or your word sum target."},
      {"Initial suffix.", "The first element is a suffix in your word sum.", order_advice},
      {"A prefix before connecting vowel.",
       "A prefix occurs before a connecting vowel in your word sum.", order_advice},
      {"Blank element.", "At least one of the word sum elements is blank.",
       "Remove the blank element or provide a spelling for it."},
  };
  EXPECT_EQ(diagnosis.messages(), expected);

  ValidateWordSumDiagnosis final_kind;
  validate_word_sum(sum_of({"act:B", "o:C"}, "acto:B"), &final_kind);
  // This must stop the test on failure, since front on an empty vector is undefined.
  ASSERT_EQ(final_kind.messages().size(), 1u);
  EXPECT_EQ(final_kind.messages().front(),
            DiagnosisMessage("Final connecting vowel.",
                             "The last element is a connecting vowel in your word sum.",
                             order_advice));
}

TEST(ValidateWordSum, DiagnosisKeepsItsVerdictUntilReset) {
  ValidateWordSumDiagnosis diagnosis;
  EXPECT_TRUE(diagnosis.is_valid());
  EXPECT_TRUE(diagnosis.messages().empty());

  EXPECT_FALSE(validate_word_sum(sum_of({"ion:S", "act:B"}, "ionact:B"), &diagnosis));
  // The return value speaks for this sum alone, while the diagnosis still holds the failure of the
  // sum before, so the two disagree here.
  EXPECT_TRUE(validate_word_sum(sum_of({"act:B", "ion:S"}, "action:B"), &diagnosis));
  EXPECT_FALSE(diagnosis.is_valid());
  EXPECT_EQ(titles_of(diagnosis), std::vector<std::string>{"Initial suffix."});

  // Reset clears the verdict and the messages together; without it the next valid sum would still
  // leave the diagnosis invalid.
  diagnosis.reset();
  EXPECT_TRUE(diagnosis.is_valid());
  EXPECT_TRUE(diagnosis.messages().empty());
  EXPECT_TRUE(validate_word_sum(sum_of({"act:B", "ion:S"}, "action:B"), &diagnosis));
  EXPECT_TRUE(diagnosis.is_valid());
}

} // namespace

} // namespace lvtest_file::validate_word_sum_test
