/*
 * Runs the commands that change a session on a SessionState and checks what each one changes, what
 * it leaves alone and what its undo gives back. The usual path is to take a Snapshot, do the
 * command, compare the state with the expected result, undo, and compare with the Snapshot again.
 * A Snapshot compares shared objects by address, so an equal copy in the place of an object counts
 * as a change. The replacement tests also look at the children of the composite that a maker
 * returns, which show the parts it is going to edit.
 */
#include "src/Session/CoreCommands.h"

#include "investigation.h"
#include "src/Session/SessionManager.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::core_commands_test {

namespace {

using namespace LVCore;
using namespace LVSession;
using namespace LVSessionTest;

// A SessionManager is built with an observer, but the test that uses it looks only at the state
// and the undo history, so notifications are dropped.
class SilentObserver : public SessionObserver {
public:
  void notify() override {}
};

// Keeps the order of the children, because the comparison with the expected list is also a check
// of the order of the steps.
std::vector<std::string> descriptions(const CompositeCommand& composite_A) {
  std::vector<std::string> found;
  for (const auto& child : composite_A.children())
    found.push_back(child->description());
  return found;
}

// The composite that a replacement maker returns, for a look at its children.
std::unique_ptr<CompositeCommand> as_composite(std::unique_ptr<Command> command_A) {
  // The cast takes no ownership. command_A has to release the object before the new pointer adopts
  // it, or two unique_ptrs would delete the same composite.
  auto* const composite = dynamic_cast<CompositeCommand*>(command_A.get());
  EXPECT_NE(composite, nullptr);
  command_A.release();
  return std::unique_ptr<CompositeCommand>(composite);
}

// The commands are made but not done, so a single state serves all the cases. The values given to
// the edits are unchanged or default ones, since the descriptions do not depend on them.
TEST(CoreCommands, FixedDescriptions) {
  const auto state = std::make_shared<SessionState>(make_new_session_state());
  const Element& pivot = state->pivot_element();
  const std::pair<std::unique_ptr<Command>, const char*> cases[] = {
      {make_automatic_word_matrix_update(state->word_matrix(), state->word_family()),
       "automatic word matrix update"},
      {make_set_user_command(state, "Ada"), "sign on or sign off"},
      {make_new_session_command(state), "new session"},
      {make_element_edit(pivot, *pivot, *pivot), "shared change to element or word"},
      {make_word_family_edit(state->word_family(), WordFamily(), WordFamily()),
       "change to word family"},
      {make_word_matrix_edit(state->word_matrix(), WordMatrix(), WordMatrix()),
       "change to word matrix"},
      {make_word_sum_edit(state->current_word_sum(), WordSum(), WordSum()), "change to word sum"},
      {make_session_data_edit(state, *state, *state), "change to session data"},
      {make_element_replacement(state, pivot, element("act:B"), false), "element replacement"},
      {make_element_replacement_for_piece(state, {}, pivot, true), "element replacement"},
  };
  for (const auto& [command, description] : cases)
    EXPECT_EQ(command->description(), description);

  // The element replaced is the pivot, so a step that sets the pivot stands before the three
  // edits. For an element that is not the pivot that step is left out and three children remain,
  // as OfAnElementHeldNowhere checks.
  auto replacement = as_composite(make_element_replacement(state, pivot, element("act:B"), false));
  EXPECT_EQ(descriptions(*replacement),
            (std::vector<std::string>{"set pivot element", "change to word sum",
                                      "change to word family", "change to word matrix"}));
}

// The makers themselves have to throw: no command here is ever done, so an error raised only on
// running would fail these cases.
TEST(CoreCommands, MakersRefuseEmptyHandles) {
  const auto state = std::make_shared<SessionState>(make_new_session_state());
  const char* const unit = "src/Session/CoreCommands";
  expect_located_error([] { make_automatic_word_matrix_update(nullptr, nullptr); }, unit,
                       "word_matrix_A is null!");
  // The matrix is given this time. With both handles empty the check of word_matrix_A answers
  // first, as in the case above, and the check of word_family_A would not be reached.
  expect_located_error([&] { make_automatic_word_matrix_update(state->word_matrix(), nullptr); },
                       unit, "word_family_A is null!");
  expect_located_error([] { make_set_user_command(nullptr, "Ada"); }, unit, "state_A is null!");
  expect_located_error([] { make_new_session_command(nullptr); }, unit, "state_A is null!");
  expect_located_error(
      [&] { make_element_replacement(nullptr, state->pivot_element(), element("a:B"), true); },
      unit, "state_A is null!");
  expect_located_error(
      [&] { make_element_replacement(state, state->pivot_element(), nullptr, true); }, unit,
      "new_element_A is null!");
  // Another unit is expected here, because the holder of an edit is checked by the code that all
  // edits share and not by this maker.
  expect_located_error([] { make_word_sum_edit(nullptr, WordSum(), WordSum()); },
                       "src/Session/Command", "current_value_holder_A is null!");
}

TEST(CoreCommands, AutomaticUpdateRebuildsFromTheFamilyAtEachDo) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  const std::string built = state.word_matrix()->to_text();
  state.word_matrix()->add_blank_cell_at_pivot(0); // a cell added by hand
  const Snapshot by_hand(state);

  auto update = make_automatic_word_matrix_update(state.word_matrix(), state.word_family());
  // The rebuild starts from the family alone, so the blank cell disappears, and undo has to bring
  // it back although the family knows nothing of it.
  ASSERT_TRUE(update->do_command());
  EXPECT_EQ(state.word_matrix()->to_text(), built);
  EXPECT_EQ(state.word_matrix()->pivot(), investigation.act);
  ASSERT_TRUE(update->undo_command());
  EXPECT_TRUE(Snapshot(state) == by_hand);

  // The family is read when the command runs, not when it was made.
  state.word_family()->erase(0);
  ASSERT_TRUE(update->do_command());
  WordMatrix expected(investigation.act);
  expected.add_word_family(*state.word_family());
  EXPECT_EQ(state.word_matrix()->to_text(), expected.to_text());
  // The text of a matrix shows its shape and not which elements fill it; it stays the same when
  // one element takes another's place. The cells are therefore compared as well, by address.
  EXPECT_EQ(cells(*state.word_matrix()), cells(expected));
  ASSERT_TRUE(update->undo_command());
  // Only the matrix is compared. The family lost its first sum outside the command, so undo does
  // not restore it and a whole Snapshot would differ from by_hand.
  EXPECT_EQ(state.word_matrix()->to_text(), by_hand.matrix_shape);
  EXPECT_EQ(cells(*state.word_matrix()), by_hand.matrix_cells);
}

TEST(CoreCommands, SignOnChangesOnlyTheName) {
  Investigation investigation;
  const Snapshot before(*investigation.state);
  auto sign_on = make_set_user_command(investigation.state, "Grace");
  ASSERT_TRUE(sign_on->do_command());
  // Copying the Snapshot and changing one field makes the check cover all the other fields too,
  // the addresses of the word sum, family and matrix among them.
  Snapshot expected = before;
  expected.user = "Grace";
  EXPECT_TRUE(Snapshot(*investigation.state) == expected);
  ASSERT_TRUE(sign_on->undo_command());
  EXPECT_TRUE(Snapshot(*investigation.state) == before);
}

TEST(CoreCommands, SignOffAndNewSessionReplaceTheInvestigation) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Command>(const std::shared_ptr<SessionState>&)> make;
    // Investigation signs on as Ada, so a new session has to keep that name while signing off
    // gives it up.
    const char* user_after;
  };
  const Case cases[] = {
      {"sign off", [](const auto& state_A) { return make_set_user_command(state_A, ""); }, ""},
      {"new session", [](const auto& state_A) { return make_new_session_command(state_A); }, "Ada"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    Investigation investigation;
    // The address is kept to show that the command changes the contents of the state object and
    // does not swap the object. Other holders of the state, such as the reference taken below,
    // then see the new investigation.
    SessionState* const object = investigation.state.get();
    const Snapshot before(*investigation.state);
    auto command = test_case.make(investigation.state);

    ASSERT_TRUE(command->do_command());
    const SessionState& state = *investigation.state;
    EXPECT_EQ(investigation.state.get(), object);
    EXPECT_EQ(state.user(), test_case.user_after);
    EXPECT_TRUE(is_default_word_sum(state));
    EXPECT_TRUE(state.word_family()->empty());
    EXPECT_EQ(state.word_matrix()->pivot(), state.pivot_element());
    EXPECT_NE(state.pivot_element(), investigation.act);
    // A later command changes the new investigation's own objects.
    auto later = make_element_edit(state.pivot_element(), *state.pivot_element(),
                                   LexicalPiece(quick_piece("run:B")));
    ASSERT_TRUE(later->do_command());
    // Taken after the later command, so that it holds the addresses of the new investigation's
    // objects with the edit in place. The redo below matches it only if those same objects come
    // back.
    const Snapshot done(state);

    // Undo goes in the reverse order of doing: the later edit belongs to the new investigation,
    // which the undo of the first command takes off the state.
    ASSERT_TRUE(later->undo_command());
    ASSERT_TRUE(command->undo_command());
    EXPECT_TRUE(Snapshot(state) == before);
    // Done again, the command gives back the very objects the later command holds, so that its
    // redo reaches the investigation on screen.
    ASSERT_TRUE(command->do_command());
    ASSERT_TRUE(later->do_command());
    EXPECT_TRUE(Snapshot(state) == done);
    // The Snapshot holds the pivot by address and would match whatever its spelling, so the effect
    // of the repeated edit is checked on the element itself.
    EXPECT_EQ(state.pivot_element()->spelling(), "run");
  }
}

TEST(CoreCommands, SessionDataEditRepointsTheSameStateObject) {
  Investigation investigation;
  SessionState* const object = investigation.state.get();
  const SessionState old_value = *investigation.state;
  SessionState new_value = make_new_session_state();
  new_value.set_user("Grace");
  auto edit = make_session_data_edit(investigation.state, old_value, new_value);

  ASSERT_TRUE(edit->do_command());
  EXPECT_EQ(investigation.state.get(), object);
  // Equality includes the addresses of the word sum, family and matrix, so the state must now hold
  // the very objects of new_value and not copies of them.
  EXPECT_TRUE(Snapshot(*investigation.state) == Snapshot(new_value));
  ASSERT_TRUE(edit->undo_command());
  EXPECT_TRUE(Snapshot(*investigation.state) == Snapshot(old_value));
}

TEST(ElementReplacement, OfAnElementHeldNowhere) {
  Investigation investigation;
  const Snapshot before(*investigation.state);
  SessionManager manager(std::make_shared<SilentObserver>());
  // Elements are matched by object, not by spelling. This act:B is a new object, so the act of the
  // investigation stays although it reads the same.
  auto replacement = as_composite(
      make_element_replacement(investigation.state, element("act:B"), element("fact:B"), false));
  EXPECT_EQ(replacement->children().size(), 3u);
  manager.execute(std::move(replacement));
  EXPECT_TRUE(Snapshot(*investigation.state) == before);
  // A replacement that changes nothing still enters the history and takes one undo.
  EXPECT_EQ(manager.next_undo_description(), "element replacement");
  manager.undo();
  EXPECT_TRUE(Snapshot(*investigation.state) == before);
  EXPECT_FALSE(manager.can_undo());
}

// Both ways of treating the matrix, editing it and rebuilding it from the family, have to give the
// same result when no cell was added by hand.
TEST(ElementReplacement, OfThePivotMovesTheWorkingElementFirstAndBackLast) {
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "automatic matrix" : "matrix by hand");
    Investigation investigation;
    SessionState& state = *investigation.state;
    const Snapshot before(state);
    const Element fact = element("fact:B");
    auto replacement = as_composite(
        make_element_replacement(investigation.state, investigation.act, fact, automatic));
    ASSERT_EQ(replacement->children().size(), 4u);
    EXPECT_EQ(replacement->children().front()->description(), "set pivot element");
    EXPECT_TRUE(Snapshot(state) == before); // nothing changes until it is done

    ASSERT_TRUE(replacement->do_command());
    EXPECT_EQ(state.pivot_element(), fact);
    EXPECT_EQ(state.current_word_sum()->text(), "re:P + fact:B -> react:B");
    EXPECT_EQ(family_texts(*state.word_family()),
              (std::vector<std::string>{"fact:B + ion:S -> action:B", "re:P + fact:B -> react:B",
                                        "re:P + fact:B + s:S -> reacts:B"}));
    // The matrix stands on the new element, and the family's sums still meet it: the same cells
    // around it as before.
    EXPECT_EQ(state.word_matrix()->pivot(), fact);
    EXPECT_EQ(state.word_matrix()->to_text(), before.matrix_shape);
    std::vector<Element> expected_cells = before.matrix_cells;
    // The pivot is the first cell visited, so only the front entry changes from act to fact; the
    // other cells must be the same objects as before.
    expected_cells.front() = fact;
    EXPECT_EQ(cells(*state.word_matrix()), expected_cells);
    EXPECT_EQ(investigation.act->spelling(), "act"); // no element object changed

    ASSERT_TRUE(replacement->undo_command());
    EXPECT_TRUE(Snapshot(state) == before);
  }
}

TEST(ElementReplacement, AReplacedTermLosesItsEnding) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  state.current_word_sum()->term(0).add_modifier(make_double_modifier('e'));
  const std::string with_ending = state.current_word_sum()->text();
  // Makes sure that the ending shows in the text. Otherwise the comparison after the undo could
  // pass with the ending lost.
  ASSERT_NE(with_ending, "re:P + act:B -> react:B");
  const Element ex = element("ex:P");
  auto replacement = make_element_replacement(investigation.state, investigation.re, ex, false);
  ASSERT_TRUE(replacement->do_command());
  EXPECT_EQ(state.current_word_sum()->text(), "ex:P + act:B -> react:B");
  // Cell 0 is the pivot act, and cell 1 held re before the replacement.
  EXPECT_EQ(cells(*state.word_matrix()).at(1), ex);
  ASSERT_TRUE(replacement->undo_command());
  EXPECT_EQ(state.current_word_sum()->text(), with_ending);
  EXPECT_EQ(state.current_word_sum()->term(0).element(), investigation.re);
}

TEST(ElementReplacement, TheAutomaticMatrixDropsCellsAddedByHand) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  const std::string built = state.word_matrix()->to_text();
  state.word_matrix()->add_blank_cell_at_pivot(1);
  const Snapshot before(state);
  auto replacement =
      make_element_replacement(investigation.state, investigation.ion, element("ive:S"), true);
  ASSERT_TRUE(replacement->do_command());
  // The shape is the one first built, without the blank cell: ive stands where ion stood, and a
  // change of element does not show in this text.
  EXPECT_EQ(state.word_matrix()->to_text(), built);
  EXPECT_EQ(state.word_matrix()->pivot(), investigation.act);
  ASSERT_TRUE(replacement->undo_command());
  EXPECT_TRUE(Snapshot(state) == before);
}

TEST(ElementReplacement, OfASet) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  // A duplicate of re in the active word sum, and the merge of both into one new element.
  const Element re_twin = element("re:P");
  *state.current_word_sum() = word_sum({re_twin, investigation.act}, "react:B");
  const Element merged = element("re:P");

  {
    const Snapshot before(state);
    auto nothing =
        as_composite(make_element_replacement_for_piece(investigation.state, {}, merged, false));
    // An empty set cannot hold the pivot, so there is no step to set it, but the three edits are
    // still made.
    EXPECT_EQ(nothing->children().size(), 3u);
    ASSERT_TRUE(nothing->do_command());
    EXPECT_TRUE(Snapshot(state) == before);
  }
  {
    state.word_matrix()->add_blank_cell_at_pivot(1);
    auto rebuilt = make_element_replacement_for_piece(investigation.state, {}, merged, true);
    // An empty set leaves the family as it is, so the expected matrix can be built before the
    // command runs.
    WordMatrix expected(investigation.act);
    expected.add_word_family(*state.word_family());
    ASSERT_TRUE(rebuilt->do_command());
    EXPECT_EQ(state.word_matrix()->to_text(), expected.to_text());
  }
  {
    // The rebuild above is not undone, so this block needs a Snapshot of its own.
    const Snapshot before(state);
    auto replacement = make_element_replacement_for_piece(
        investigation.state, {investigation.re, re_twin}, merged, false);
    ASSERT_TRUE(replacement->do_command());
    const SessionQuery query(investigation.state);
    // The search goes by spelling, and re, re_twin and merged all read re:P. Finding merged alone
    // shows that both old objects are gone from the whole state.
    EXPECT_EQ(query.find_matching_elements(quick_piece("re:P")), ElementSet{merged});
    EXPECT_EQ(query.count_element_uses(investigation.re), 0);
    EXPECT_EQ(state.pivot_element(), investigation.act);
    ASSERT_TRUE(replacement->undo_command());
    EXPECT_TRUE(Snapshot(state) == before);
  }
}

// Merging a set that holds the working element moves the working element to the new one, and the
// automatic matrix follows it.
TEST(ElementReplacement, OfASetHoldingThePivot) {
  Investigation investigation;
  SessionState& state = *investigation.state;
  const Element act_twin = element("act:B");
  auto replacement = as_composite(
      make_element_replacement_for_piece(investigation.state, {investigation.act}, act_twin, true));
  ASSERT_EQ(replacement->children().size(), 4u);
  // Taken before the command runs. The sums of the family then hold act_twin wherever they held
  // act, so they meet the new pivot in the same places and the shape must not change.
  const std::string shape = state.word_matrix()->to_text();
  ASSERT_TRUE(replacement->do_command());
  EXPECT_EQ(state.pivot_element(), act_twin);
  EXPECT_EQ(state.word_matrix()->pivot(), act_twin);
  EXPECT_EQ(state.word_matrix()->to_text(), shape);
}

} // namespace

} // namespace lvtest_file::core_commands_test
