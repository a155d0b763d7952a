/*
 * Checks what an enquirer answers about the active word sum, the specimen, the pivot, the word
 * family and the layout on screen. The default enquirer is built over shared models; tests change
 * those models directly and ask again, so the answers must follow without any notice. One helper
 * folds the answers into a line of text, which lets a test compare the whole state at once.
 * MainStateEnquirer forwards each question to a delegate, and gives fixed answers until one is
 * set.
 */
#include "src/UserLogic/MainStateEnquirer.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainLayout.h"

#include "recording_layout_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::main_state_enquirer_test {

namespace {

using namespace LVUserLogic::LVLayout;
using LVUserLogic::AbstractMainStateEnquirer;
using LVUserLogic::MainStateEnquirer;
using LVUserLogicTest::error_of;
using LVUserLogicTest::RecordingLayoutControl;

// A tiny vocabulary keeps the judgements predictable: one prefix, one base and two suffixes are
// known, so a piece such as zz:P is not.
std::shared_ptr<LVCore::LanguageStore> small_store() {
  auto known = [](std::initializer_list<const char*> quick_A) {
    auto list = std::make_shared<LVCore::LexicalPieceList>();
    for (const char* quick : quick_A)
      list->push_back(LVCore::quick_lexical_piece(quick));
    return list;
  };
  auto lexical = std::make_shared<LVCore::LexicalStore>();
  lexical->set_known_prefixes(known({"re:P"}));
  lexical->set_known_bases(known({"act:B"}));
  lexical->set_known_suffixes(known({"ion:S", "s:S"}));
  return std::make_shared<LVCore::LanguageStore>(LVCore::make_pattern_store("en-BR"), lexical);
}

// The yes-or-no answers in question order, then the rating and the family size.
std::string answers_of(const AbstractMainStateEnquirer& enquirer_A) {
  std::string text;
  // A braced list is evaluated from left to right, so a digit's position identifies its question.
  // In 000110000, digits 3 and 4 are the target and the automatic matrix.
  for (bool answer :
       {enquirer_A.specimen_in_word_family(), enquirer_A.has_pivot_element(),
        enquirer_A.has_specimen(), enquirer_A.has_target(), enquirer_A.automatic_matrix_on(),
        enquirer_A.active_word_sum_blank(), enquirer_A.active_word_sum_is_initial(),
        enquirer_A.active_word_sum_validates(), enquirer_A.active_word_sum_has_refinement()})
    text += answer ? '1' : '0';
  return text + " rating " + std::to_string(enquirer_A.active_word_sum_rating()) + " family " +
         std::to_string(enquirer_A.word_family_size());
}

// Each call makes a new piece, so that no two blank cells share one.
LVCore::WordSumTerm blank_term() {
  return LVCore::WordSumTerm(std::make_shared<LVCore::LexicalPiece>());
}

// The base supplies the layout, which is constructed before the members below and can be handed to
// the enquirer. State and flag are declared before the enquirer for the same reason.
struct Investigation : LVUserLogicTest::LayoutWithView {
  Investigation() { layout->view_initial_layout(); }

  // The active word sum from the quick notation, with a blank cell put before each term.
  void set_active(const std::string& quick_A, bool with_blank_cells_A) {
    LVCore::WordSum written = LVCore::quick_word_sum(quick_A);
    // For two terms the list becomes blank, re, blank, act. The finished sum is assigned into the
    // session's existing object, because the enquirer looks at that session.
    std::list<LVCore::WordSumTerm> terms;
    for (const auto& term : written.expression()) {
      if (with_blank_cells_A)
        terms.push_back(blank_term());
      terms.push_back(term);
    }
    *state->current_word_sum() = LVCore::WordSum(terms, written.result());
  }

  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<bool> automatic = std::make_shared<bool>(true);
  std::shared_ptr<AbstractMainStateEnquirer> enquirer =
      LVUserLogic::make_main_state_enquirer(state, small_store(), layout, automatic);
};

TEST(MainStateEnquirer, AnswersFollowTheSessionAsItChanges) {
  Investigation i;
  // specimen in family, pivot, specimen, target, automatic, blank, initial, validates, refines
  EXPECT_EQ(answers_of(*i.enquirer), "000011100 rating 1 family 0");

  *i.state->current_word_sum() =
      LVCore::WordSum({blank_term(), blank_term()}, LVCore::quick_lexical_piece("react:B"));
  // Two blank cells and a target are enough to end both the blank and the initial state, though
  // the rating stays at 1.
  EXPECT_EQ(answers_of(*i.enquirer), "000110000 rating 1 family 0");

  i.set_active("re:P + act:B -> react:B", false);
  *i.state->pivot_element() = *LVCore::quick_lexical_piece("act:B");
  *i.state->anchor_word() = *LVCore::quick_lexical_piece("react:B");
  *i.automatic = false;
  // Pivot, specimen and target are now present, and the sum validates and has a refinement. Digit
  // 4 is 0 because the automatic flag was cleared.
  EXPECT_EQ(answers_of(*i.enquirer), "011100011 rating 5 family 0");

  // The first sum results in react, the specimen word, which turns the first digit to 1; the
  // second just raises the family size to 2.
  i.state->word_family()->insert_sorted(LVCore::quick_word_sum("re:P + act:B -> react:B"));
  i.state->word_family()->insert_sorted(LVCore::quick_word_sum("act:B + ion:S -> action:B"));
  EXPECT_EQ(answers_of(*i.enquirer), "111100011 rating 5 family 2");
}

TEST(MainStateEnquirer, BlankCellsDoNotChangeTheJudgementOfTheWordSum) {
  // The cases cover a matching sum, a result that re and act do not spell, a sum with a suffix,
  // and a prefix missing from the vocabulary.
  for (const std::string quick : {"re:P + act:B -> react:B", "re:P + act:B -> reacted:B",
                                  "act:B + s:S -> acts:B", "zz:P + act:B -> zzact:B"}) {
    Investigation plain;
    plain.set_active(quick, false);
    Investigation spaced;
    spaced.set_active(quick, true);
    EXPECT_EQ(answers_of(*spaced.enquirer), answers_of(*plain.enquirer)) << quick;
    // The enquirer has to judge without the blank cells yet leave them in the session: two terms
    // still make four cells after the questions.
    EXPECT_EQ(LVCore::WordSum(*spaced.state->current_word_sum()).expression().size(),
              2 * plain.state->current_word_sum()->expression().size())
        << "the session's word sum keeps its blank cells";
  }
}

TEST(MainStateEnquirer, LayoutAnswersComeFromTheLayoutAndItsView) {
  Investigation i;
  EXPECT_TRUE(i.enquirer->is_current_layout(initial_layout));
  EXPECT_FALSE(i.enquirer->is_current_layout(word_matrix));
  EXPECT_TRUE(i.enquirer->page_shown(welcome_page));
  EXPECT_FALSE(i.enquirer->page_shown(word_matrix_page));
  i.layout->view_layout(word_matrix);
  EXPECT_TRUE(i.enquirer->is_current_layout(word_matrix));
  EXPECT_TRUE(i.enquirer->page_shown(word_matrix_page));

  // Forwarded unchanged, arguments included.
  const MainStateEnquirer forwarding(i.enquirer);
  // The two pages need opposite answers, so a forwarder that dropped or fixed the page argument
  // would fail one of these checks.
  EXPECT_TRUE(forwarding.page_shown(word_matrix_page));
  EXPECT_FALSE(forwarding.page_shown(welcome_page));
  EXPECT_EQ(answers_of(forwarding), answers_of(*i.enquirer));
}

TEST(MainStateEnquirer, WithoutADelegateTheFixedAnswersApply) {
  // Of the yes-or-no answers, only the one about the automatic matrix is yes here.
  const std::string fixed = "000010000 rating 1 family 0";
  EXPECT_EQ(answers_of(*LVUserLogic::make_null_main_state_enquirer()), fixed);
  MainStateEnquirer enquirer;
  EXPECT_EQ(answers_of(enquirer), fixed);
  for (int n = 0; n < 5; ++n)
    EXPECT_FALSE(enquirer.is_current_layout(MainLayoutNumber(n)));
  for (int page = 0; page < 12; ++page)
    EXPECT_FALSE(enquirer.page_shown(MainPageNumber(page)));

  Investigation i;
  enquirer.set_delegate(i.enquirer);
  // A refused null must leave the earlier delegate in place. The next check shows this, since the
  // fixed answers say that the word sum is not blank.
  EXPECT_EQ(error_of([&] { enquirer.set_delegate(nullptr); }),
            "src/UserLogic/MainStateEnquirer: delegate_A is null!");
  EXPECT_TRUE(enquirer.active_word_sum_blank());
  EXPECT_EQ(error_of([] { MainStateEnquirer empty(nullptr); }),
            "src/UserLogic/MainStateEnquirer: delegate_M is null!");
}

TEST(MainStateEnquirer, TheDefaultNeedsAllFourModels) {
  Investigation i;
  const std::string unit = "src/UserLogic/MainStateEnquirer: ";
  // With everything null, the first argument is the one reported. The calls below supply one more
  // model each time, so each check is reached in turn.
  EXPECT_EQ(
      error_of([&] { LVUserLogic::make_main_state_enquirer(nullptr, nullptr, nullptr, nullptr); }),
      unit + "state_A is null!");
  EXPECT_EQ(error_of([&] {
              LVUserLogic::make_main_state_enquirer(i.state, nullptr, i.layout, i.automatic);
            }),
            unit + "reference_A is null!");
  EXPECT_EQ(error_of([&] {
              LVUserLogic::make_main_state_enquirer(i.state, small_store(), nullptr, nullptr);
            }),
            unit + "layout_A is null!");
  EXPECT_EQ(error_of([&] {
              LVUserLogic::make_main_state_enquirer(i.state, small_store(), i.layout, nullptr);
            }),
            unit + "automatic_matrix_state_A is null!");
}

} // namespace

} // namespace lvtest_file::main_state_enquirer_test
