/*
 * Tests refinement, which takes a word sum's elements and target spelling and finds the letter
 * changes at each junction that make the terms spell the target. Most cases run through refine(),
 * which calls refine_word_sum once with a diagnosis and once with no report, then hands back the
 * refined terms as text, the message titles and the validity flag. The tables cover sums that
 * refine, sums that are refused with a message, and sums whose final-e chains must come to an end.
 * RecordingReport takes the diagnosis's place where the calls themselves are compared. The pattern
 * store is the one object shared between tests, and it is const.
 */
#include "src/Core/RefineWordSum.h"

#include "src/Core/PatternStore.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lvtest_file::refine_word_sum_test {

namespace {

using namespace LVCore;

// The static local is built on the first call and handed out again afterwards, so the tests share
// one store. Keep it const: a test that could change it would affect the tests run after it.
std::shared_ptr<const PatternStore> en_BR() {
  static const std::shared_ptr<const PatternStore> store = std::make_shared<PatternStore_En_BR>();
  return store;
}

// Each term as its lemma form followed by the ids of its ending: "stop/double_p + ing".
std::string terms_text(const std::list<WordSumTerm>& terms_A) {
  std::string text;
  // The endings come out in list order, so two terms with the same changes in a different order
  // give different texts. A term without an ending shows its lemma form alone.
  for (const WordSumTerm& term : terms_A) {
    if (!text.empty())
      text += " + ";
    text += term.lemma_form();
    for (const LetterModifier& modifier : term.ending())
      text += '/' + letter_modifier_id(modifier);
  }
  return text;
}

std::vector<std::string> titles_of(const RefineWordSumDiagnosis& diagnosis_A) {
  std::vector<std::string> titles;
  for (const DiagnosisMessage& message : diagnosis_A.messages())
    titles.push_back(message.title);
  return titles;
}

// Refines with a diagnosis and with no report, checks that both agree, and answers the refined
// terms' text ("" when there are none) with the diagnosis.
struct Outcome {
  // Holds no value when refinement refuses the sum, which is different from holding an empty text.
  // The tests rely on this: EXPECT_FALSE checks for the missing value, and comparing a missing
  // value with an expected text fails.
  std::optional<std::string> refined;
  std::vector<std::string> titles;
  bool valid = true;
};

Outcome refine(const WordSum& word_sum_A) {
  // Taken before either call and compared after both, so a refinement that wrote its changes into
  // the caller's word sum would show here.
  const std::string before = word_sum_A.text();
  RefineWordSumDiagnosis diagnosis;
  const auto refined = refine_word_sum(word_sum_A, en_BR(), &diagnosis);
  const auto unreported = refine_word_sum(word_sum_A, en_BR(), nullptr);
  EXPECT_EQ(refined.has_value(), unreported.has_value());
  // Both must hold a value before they are dereferenced. If only one does, the check above has
  // already failed and the run goes on without reading an empty optional.
  if (refined && unreported) {
    EXPECT_EQ(terms_text(*refined), terms_text(*unreported));
  }
  EXPECT_EQ(word_sum_A.text(), before);

  Outcome outcome;
  if (refined)
    outcome.refined = terms_text(*refined);
  outcome.titles = titles_of(diagnosis);
  outcome.valid = diagnosis.is_valid();
  return outcome;
}

// Writes down every call, so that the order and the count of what refinement tells show.
class RecordingReport : public virtual RefineWordSumReport {
public:
  // The kinds are dropped and the bare name is recorded, so the expected lists can't tell which
  // kind of element was reported.
  void final_element(ElementKind) override { calls.push_back("final_element"); }
  void initial_element(ElementKind) override { calls.push_back("initial_element"); }
  void element_order(ElementKind, ElementKind) override { calls.push_back("element_order"); }
  void blank_element() override { calls.push_back("blank_element"); }
  void blank_expression() override { calls.push_back("blank_expression"); }
  void blank_result() override { calls.push_back("blank_result"); }
  void mark_invalid() override { calls.push_back("mark_invalid"); }
  void missing_element(ElementKind) override { calls.push_back("missing_element"); }
  void bad_join(const WordSumTerm& left_A, const std::optional<WordSumTerm>& right_A) override {
    // With no right-hand term the entry is the left lemma form alone, as in "bad_join ion"; with
    // one it reads "bad_join act+ion".
    calls.push_back("bad_join " + left_A.lemma_form() +
                    (right_A ? '+' + right_A->lemma_form() : ""));
  }
  void mismatched_result(const std::string& target_A) override {
    calls.push_back("mismatched_result " + target_A);
  }

  std::vector<std::string> calls;
};

// A word sum in quick notation, markers as written, whose terms carry the endings, in order.
WordSum with_endings(const std::string& text_A, std::vector<std::list<LetterModifier>> endings_A) {
  // The lists go to the terms by position. An empty list holds the place of a term that has no
  // ending, as {{}, {n doubled}} does to reach the second term. Terms beyond the last list are
  // left as parsed, and there must not be more lists than terms.
  WordSum word_sum = quick_word_sum_as_written(text_A);
  for (std::size_t index = 0; index < endings_A.size(); ++index)
    word_sum.term(index).set_ending(std::move(endings_A[index]));
  return word_sum;
}

// Each refined text can be checked by hand. For stopping, stop doubles its p to stopp and ing
// follows; for hoping, hope:BE is written without final_e, so hop + ing; for dress, one s is
// removed and the suffix gives it back, dres + s.
TEST(RefineWordSum, JoinsSupplyTheLetterChanges) {
  // Markers as written: an undecided final-e marker lets the final-e join try its e.
  const struct {
    const char* word_sum;
    const char* refined;
  } cases[] = {
      {"act:B ion:S -> action:B", "act + ion"},
      {"re:P act:B -> react:B", "re + act"},
      {"psych:B o:C logy:S -> psychology:B", "psych + o + logy"},
      {"stop:B ing:S -> stopping:B", "stop/double_p + ing"},
      {"picnic:B ing:S -> picnicking:B", "picnic/double_k + ing"},
      {"hope:BE ful:S -> hopeful:B", "hope/final_e + ful"},
      {"hope:BE ing:S -> hoping:B", "hope + ing"},
      {"happy:B ness:S -> happiness:B", "happy/replace_y_by_i + ness"},
      {"die:BE ing:S -> dying:B", "die/replace_i_by_y + ing"},
      {"dress:B s:S -> dress:B", "dress/remove_s + s"},
      {"un:P do:B -> undo:B", "un + do"},
      // The junction tests see the next term as written: refined, y would be i, before which y
      // may not become i.
      {"happy:B y:S ness:S -> happiiness:B", "happy/replace_y_by_i + y/replace_y_by_i + ness"},
      // Long chains that the target has room for are still followed.
      {"hi:B -> hyeeee:B", "hi/replace_i_by_y/final_e/final_e/final_e/final_e"},
      {"stop:B ed:S -> stoppeeeed:B", "stop/double_p/final_e/final_e/final_e + ed"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.word_sum);
    const Outcome outcome = refine(quick_word_sum_as_written(test.word_sum));
    EXPECT_EQ(outcome.refined, test.refined);
    EXPECT_TRUE(outcome.titles.empty());
    EXPECT_TRUE(outcome.valid);
  }
}

TEST(RefineWordSum, RefinedTermsShareTheElementsAndKeepTheirEndings) {
  WordSum word_sum = quick_word_sum_as_written("stop:B ing:S -> stopping:B");
  // The last term has no junction after it, yet an ending that changes nothing is accepted there
  // and must come back as no_change in the refined text.
  word_sum.term(1).add_modifier(make_plain_modifier());
  const auto refined = refine_word_sum(word_sum, en_BR(), nullptr);
  ASSERT_TRUE(refined);
  ASSERT_EQ(refined->size(), 2u);
  EXPECT_EQ(refined->front().element(), word_sum.term(0).element());
  EXPECT_EQ(refined->back().element(), word_sum.term(1).element());
  EXPECT_EQ(terms_text(*refined), "stop/double_p + ing/no_change");
  // The doubling belongs to the refined copy; the term it was made from still has no ending.
  EXPECT_TRUE(word_sum.term(0).ending().empty());

  // A change already written, and one the joins give, is not made twice.
  word_sum.term(0).add_modifier(make_double_modifier('p'));
  // With the doubled p now written in the sum itself, the result must still show one double_p, not
  // two.
  EXPECT_EQ(refine(word_sum).refined, "stop/double_p + ing/no_change");
}

TEST(RefineWordSum, ProblemsToldToTheLearner) {
  const struct {
    const char* name;
    WordSum word_sum;
    std::vector<std::string> titles;
    // Tells apart the two sorts of refusal. A sum that fails validation clears the flag, while a
    // sum that validates but doesn't refine gives a message and leaves it true.
    bool valid;
  } cases[] = {
      {"invalid: validation alone speaks",
       with_endings("ion:S act:B -> ionact:B", {{make_double_modifier('n')}}),
       {"Initial suffix."},
       false},
      {"the target has letters left before the terms",
       quick_word_sum_as_written("act:B ion:S -> xaction:B"),
       {"Mismatched result."},
       true},
      {"a term that no join makes fit",
       quick_word_sum_as_written("act:B ion:S -> acting:B"),
       {"Mismatched result."},
       true},
      {"a fit whose junction the plain join refuses",
       quick_word_sum_as_written("hope:BE ful:S -> hopful:B"),
       {"Mismatched result."},
       true},
      {"a term longer than the whole target",
       quick_word_sum_as_written("react:B ion:S -> ion:B"),
       {"Mismatched result."},
       true},
      {"an ending no join gives",
       with_endings("act:B ion:S -> action:B", {{make_double_modifier('t')}}),
       {"Bad join act+ion."},
       true},
      {"only the first bad ending is told",
       with_endings("act:B ion:S -> action:B",
                    {{make_remove_modifier('t')}, {make_terminator_modifier()}}),
       {"Bad join act+ion."},
       true},
      {"an ending after the last term",
       with_endings("act:B ion:S -> action:B", {{}, {make_double_modifier('n')}}),
       {"Bad final join."},
       true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Outcome outcome = refine(test.word_sum);
    EXPECT_FALSE(outcome.refined);
    EXPECT_EQ(outcome.titles, test.titles);
    EXPECT_EQ(outcome.valid, test.valid);
  }
}

TEST(RefineWordSum, MessagesAndTheirOrder) {
  // The same diagnosis goes through all the calls below without being cleared, so the messages
  // must pile up in call order.
  RefineWordSumDiagnosis diagnosis;
  refine_word_sum(with_endings("act:B ion:S -> action:B", {{make_double_modifier('t')}}), en_BR(),
                  &diagnosis);
  refine_word_sum(with_endings("act:B ion:S -> action:B", {{}, {make_double_modifier('n')}}),
                  en_BR(), &diagnosis);
  refine_word_sum(quick_word_sum_as_written("act:B ion:S -> acting:B"), en_BR(), &diagnosis);
  const std::vector<DiagnosisMessage> expected = {
      {"Bad join act+ion.", "The join for <act + ion> may be wrong.", "Check your joins here."},
      {"Bad final join.", "There's an unexpected join after <ion>.", "Check your joins here."},
      {"Mismatched result.", "The word sum doesn't seem to resolve to <acting>.",
       "Check your spellings or your joins."},
  };
  EXPECT_EQ(diagnosis.messages(), expected);
  EXPECT_TRUE(diagnosis.is_valid());

  // One list under one flag: a validation problem joins the refinement's messages.
  refine_word_sum(quick_word_sum_as_written("ion:S act:B -> ionact:B"), en_BR(), &diagnosis);
  EXPECT_FALSE(diagnosis.is_valid());
  // Three messages from the refinements above and one from the validation.
  EXPECT_EQ(diagnosis.messages().size(), 4u);

  const struct {
    WordSum word_sum;
    // A sum stops at its first sort of problem. The invalid one says nothing of its doubled t, and
    // the one with target xyz reports the bad join but not the mismatch.
    std::vector<std::string> calls;
  } cases[] = {
      {quick_word_sum_as_written("act:B ion:S -> action:B"), {}},
      {with_endings("o:C act:B -> act:B", {{}, {make_double_modifier('t')}}),
       {"initial_element", "mark_invalid"}},
      {with_endings("act:B ion:S -> xyz:B", {{make_double_modifier('t')}}), {"bad_join act+ion"}},
      {quick_word_sum_as_written("act:B ion:S -> acting:B"), {"mismatched_result acting"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.word_sum.text());
    RecordingReport report;
    refine_word_sum(test.word_sum, en_BR(), &report);
    EXPECT_EQ(report.calls, test.calls);
  }
}

TEST(RefineWordSum, EndsWhereTheFinalEJoinWouldGoOnForEver) {
  // With the final-e marker undecided, the final-e join may follow any first change but one
  // that adds a final e: stopp, stoppe, stoppee ... and, before a suffix in e, the reduction of
  // three like letters takes the last e off again.
  const std::string far(300, 'x');
  for (const std::string& text : std::vector<std::string>{
           "stop:B + ing:S -> stopxing",
           "stop:B ed:S -> stopxed:B",
           "stop:B ed:S -> " + far + "stopxed:B",
           "stop:B ing:S -> " + far + "stopxing:B",
           "re:P stop:B ed:S -> re" + far + "stoppxed:B",
           "hi:B -> hyeeeex:B",
       }) {
    SCOPED_TRACE(text);
    // Nothing here measures time: a chain that never ended would show as a test that hangs, not as
    // a failed check.
    const Outcome outcome = refine(quick_word_sum_as_written(text));
    EXPECT_FALSE(outcome.refined);
    EXPECT_EQ(outcome.titles, std::vector<std::string>{"Mismatched result."});
  }
}

TEST(RefineWordSum, NeedsAPatternStore) {
  try {
    // The report is null as well, which is allowed, so the error must come from the missing store.
    // The sum itself is a plain valid one.
    refine_word_sum(quick_word_sum("act:B -> act:B"), nullptr, nullptr);
    FAIL() << "nothing thrown";
  } catch (const LVException::LogicError& error) {
    const std::string message = error.message();
    // The start and the end of the message are checked separately, which leaves what stands
    // between the brackets free to change.
    EXPECT_TRUE(message.starts_with("src/Core/RefineWordSum [")) << message;
    EXPECT_TRUE(message.ends_with("] pattern_store_A is null!")) << message;
  }
}

} // namespace

} // namespace lvtest_file::refine_word_sum_test
