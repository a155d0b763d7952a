/*
 * Checks which command an edit of a cell becomes, and that undo, refusal and a lost container
 * leave things in order. The choice depends on how many elements of the investigation match the
 * typed piece, on the cell's policy and on whether the user shares the edit. The fixture supplies
 * an investigation with one, two or no matches, and a recording container keeps the terms it is
 * asked to change to.
 */
#include "src/UserLogic/BlockEdit.h"

#include "cell_support.h"
#include "src/Core/LetterModifier.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/CommandHandler.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::block_edit_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_piece;

// An investigation in which "ion:S" and "re:P" are each one element object, "act:B" two objects
// (one in the active word sum, one in the family) and "ing:S" none.
struct BlockEditFixture {
  BlockEditFixture() {
    *state->current_word_sum() = LVCore::quick_word_sum("re:P + act:B + ion:S -> reaction:B");
    // Gives "act:B" its second element object, next to the one in the active word sum.
    state->word_family()->insert_sorted(LVCore::quick_word_sum("act:B + or:S -> actor:B"));
  }
  std::shared_ptr<Block> cell_on_term(const BlockPolicyPtr& policy_A, std::size_t index_A) {
    LVCore::WordSumTerm term = state->current_word_sum()->term(index_A);
    // Serves as a probe: the ending it gives shows later whether the cell's letter modifiers were
    // kept. It is added to a copy, so the word sum's own term stays without it.
    term.add_modifier(LVCore::make_double_modifier('e'));
    return container->make_cell(policy_A, term);
  }
  BlockEditContext context() const { return {state, automatic}; }

  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<bool> automatic = std::make_shared<bool>(true);
  std::shared_ptr<RecordingContainer> container = make_recording_container();
};

// What the command does, in words: its description, or for the container's change of term
// whether the cell takes over an element of the investigation or gets a new one, and whether
// it keeps its letter modifiers.
std::string outcome(const BlockEditFixture& f_A,
                    const std::unique_ptr<LVSession::Command>& command_A,
                    const LVCore::Piece& piece_A) {
  if (!command_A)
    return "no command";
  if (command_A->description() != "change term")
    return command_A->description();
  // The container notes the term when the command is made, so it can be read here although the
  // command has not been run.
  const LVCore::WordSumTerm& term = f_A.container->changed_terms.back();
  // Asks whether the term's element is itself among the matches; a fresh element with the same
  // spelling still counts as new.
  const bool found =
      LVSession::SessionQuery(f_A.state).find_matching_elements(piece_A).count(term.element());
  return (found ? "takes over " : "new ") + term.lemma_form() + ":" +
         LVCore::element_kind_code(term.kind()) +
         (term.ending().empty() ? ", no ending" : ", keeps ending");
}

// Under simple_term_policy exactly one match is taken over, or replaces the element when shared.
// No match and two matches are treated alike: a new element alone, or a shared change. The pivot
// policy does not take over even a single match.
TEST(BlockEdit, TheCommandFollowsTheMatchesThePolicyAndTheShareChoice) {
  struct Case {
    BlockPolicyPtr policy;
    std::string piece;
    bool share;
    std::string expected;
  };
  const std::string shared_edit = "shared change to element or word";
  const std::vector<Case> cases = {
      {simple_term_policy(), "ion:S", false, "takes over ion:S, no ending"},
      {simple_term_policy(), "ion:S", true, "element replacement"},
      {simple_term_policy(), "ion:S1", false, "takes over ion:S, no ending"}, // markers aside
      {pivot_element_policy(), "ion:S", true, shared_edit},
      {pivot_element_policy(), "ion:S", false, "new ion:S, keeps ending"},
      {simple_term_policy(), "act:B", true, shared_edit}, // two matches
      {simple_term_policy(), "act:B", false, "new act:B, keeps ending"},
      {simple_term_policy(), "ing:S", true, shared_edit}, // no match
      {simple_term_policy(), "ing:S", false, "new ing:S, keeps ending"},
      {simple_term_policy(), "re:P", false, "takes over re:P, no ending"}, // its own element
      {simple_term_policy(), "re:P", true, "element replacement"},
  };
  for (const Case& c : cases) {
    BlockEditFixture f;
    // Term 0 is "re:P", so the two "re:P" rows offer the cell its own piece.
    auto cell = f.cell_on_term(c.policy, 0);
    const LVCore::Piece piece = quick_piece(c.piece);
    EXPECT_EQ(outcome(f, make_change_element_command(f.context(), *cell, piece, c.share), piece),
              c.expected)
        << c.piece << (c.share ? " shared" : " alone");
  }
}

TEST(BlockEdit, UndoingASharedEditGivesTheElementBackItsOwnGroup) {
  BlockEditFixture f;
  auto family_member = LVCore::quick_lexical_piece("act:B");
  auto element = std::make_shared<LVCore::LexicalPiece>(*family_member); // joins its group
  auto cell = f.container->make_cell(pivot_element_policy(), LVCore::WordSumTerm(element));
  // A second term on the same element, through which the shared edit must show.
  LVCore::WordSumTerm elsewhere(element);

  auto command = make_shared_element_edit(*cell, quick_piece("run:B"));
  ASSERT_TRUE(command->do_command());
  EXPECT_EQ(elsewhere.lemma_form(), "run");
  ASSERT_TRUE(command->undo_command());
  EXPECT_EQ(elsewhere.lemma_form(), "act");
  // Undo has to restore the group as well as the spelling.
  EXPECT_EQ(element->group(), family_member->group());
  command.reset(); // the old value it kept was a member too
  // The two members left are family_member and element.
  EXPECT_EQ(family_member->group()->member_count(), 2);
}

TEST(BlockEdit, APieceTheElementRefusesMakesNoCommandAndKeepsRedo) {
  BlockEditFixture f;
  auto manager = std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
  const CommandHandler handler(manager);
  // Run and then undone, so that there is a redo entry which a newly executed command would
  // discard.
  handler.execute(LVSession::make_function_command(
      "earlier", [] {}, [] {}));
  manager->undo();

  auto element = LVCore::quick_lexical_piece("act:B");
  // The attached base item is what makes the element refuse to become the prefix "act:P".
  element->set_lexical_item(std::make_shared<const LVCore::LexicalItem>("act", LVCore::base_kind));
  auto cell = f.container->make_cell(simple_term_policy(), LVCore::WordSumTerm(element));
  const LVCore::Piece prefix = quick_piece("act:P");
  EXPECT_EQ(make_local_element_change(*cell, prefix), nullptr);
  // The handler receives null here and must leave the history as it is.
  handler.execute(make_change_element_command(f.context(), *cell, prefix, false));
  EXPECT_TRUE(f.container->changed_terms.empty());
  EXPECT_EQ(manager->next_redo_description(), "earlier");
}

TEST(BlockEdit, ACellWhoseContainerIsGoneGetsNoCommand) {
  BlockEditFixture f;
  auto cell = f.cell_on_term(simple_term_policy(), 2);
  f.container.reset();
  // Where BlockControl's queries answer no for a lost container, making a command throws.
  EXPECT_THROW(make_change_element_command(f.context(), *cell, quick_piece("ing:S"), false),
               std::bad_weak_ptr);
}

} // namespace

} // namespace lvtest_file::block_edit_test
