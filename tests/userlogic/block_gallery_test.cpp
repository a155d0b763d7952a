/*
 * Checks which cells a gallery shows for a session state, in what order, and what it tells its
 * view on the way. A fixture fills a new state with four word sums and the matrix made from them;
 * a test refreshes a gallery from that state and reads the result from the cells' elements or from
 * a control that logs its calls. Cells are read only after a refresh, since that is what takes
 * them from the state. One test goes further and drops a term on a cell, then undoes it through a
 * session manager.
 */
#include "src/UserLogic/BlockGallery.h"

#include "cell_support.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lvtest_file::block_gallery_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_term;

std::string name(const Block& cell_A) {
  const auto& element = cell_A.current_state().term().element();
  // A blank element is written as an underscore, so that a blank cell still shows in the joined
  // text.
  return element->is_blank() ? "_" : element->spelling();
}

// Joins the spellings in gallery order with single spaces, so that one string comparison checks
// both which cells there are and how they are sorted.
std::string names(const BlockGallery& gallery_A) {
  std::string text;
  for (const auto& cell : gallery_A.blocks())
    text.append(text.empty() ? "" : " ").append(name(*cell));
  return text;
}

// Logs each call from the gallery as text, so that a test can compare the whole sequence and not
// just the final cells.
class RecordingGalleryControl : public BlockGalleryControl {
public:
  using BlockGalleryControl::BlockGalleryControl;
  Calls calls;

private:
  void add_block(const std::shared_ptr<Block>& cell_A) override {
    calls.push_back("block " + name(*cell_A));
  }
  void relayout() override { calls.push_back("relayout"); }
  void clear() override { calls.push_back("clear"); }
  void update_finished() override { calls.push_back("finished"); }
};

// A family around the working element act, with the word matrix made from it.
struct BlockGalleryFixture {
  BlockGalleryFixture() {
    const auto act = state->pivot_element();
    act->set_piece(LVCore::quick_piece("act:B"));
    // ion and bat are single objects that each stand in two word sums, which lets a test see that
    // a shared element gets one cell.
    const auto ion = LVCore::quick_lexical_piece("ion:S");
    const auto bat = LVCore::quick_lexical_piece("bat:B");
    auto& family = *state->word_family();
    using Terms = std::list<LVCore::WordSumTerm>;
    const auto sum = [](Terms terms_A, const char* result_A) {
      return LVCore::WordSum(std::move(terms_A), LVCore::quick_lexical_piece(result_A));
    };
    // The family keeps its own order, whatever the order of these calls: reaction goes in first,
    // yet the tests find actionist at index 0 and reaction at index 3.
    family.insert_sorted(
        sum(Terms{quick_term("re:P"), LVCore::WordSumTerm(act), LVCore::WordSumTerm(ion)},
            "reaction:B"));
    family.insert_sorted(
        sum(Terms{LVCore::WordSumTerm(act), LVCore::WordSumTerm(ion), quick_term("ist:S")},
            "actionist:B"));
    family.insert_sorted(
        sum(Terms{quick_term("cat:B"), quick_term("o:C"), LVCore::WordSumTerm(bat)}, "catobat:B"));
    family.insert_sorted(sum(Terms{LVCore::WordSumTerm(bat), quick_term("ing:S")}, "bating:B"));
    state->word_matrix()->add_word_family(family);
  }

  // The members are initialised in this order and before the constructor's body runs. The gallery
  // needs state and signals to exist, so it must stay last; it gets the working element before
  // that is spelt act, which works because the body changes the same object.
  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<BlockSignals> signals = std::make_shared<BlockSignals>();
  std::shared_ptr<BlockGallery> gallery =
      make_block_gallery(state->pivot_element(), make_block_context(signals));
};

TEST(BlockGallery, ShowsEachElementOnceByKindThenSpellingWithoutTheWorkingElement) {
  BlockGalleryFixture f;
  auto control = std::make_shared<RecordingGalleryControl>(f.gallery);
  // The control must be attached before the refresh, or its log would miss the calls.
  f.gallery->attach_control(control);
  f.gallery->refresh(f.state);
  // Kinds come in the order P, C, S, B, and spellings are sorted within a kind, as with ing, ion,
  // ist. act is left out as the working element.
  EXPECT_EQ(names(*f.gallery), "re o ing ion ist bat cat");
  // The view is cleared before the first cell arrives, and is laid out once, after the last.
  EXPECT_EQ(control->calls, (Calls{"clear", "block re", "block o", "block ing", "block ion",
                                   "block ist", "block bat", "block cat", "finished", "relayout"}));
  for (const auto& cell : f.gallery->blocks()) {
    EXPECT_EQ(cell->current_state().policy(), gallery_block_policy());
    EXPECT_FALSE(cell->can_clear());
    EXPECT_FALSE(cell->can_remove());
    EXPECT_FALSE(cell->can_add_beside());
    EXPECT_FALSE(cell->can_add_vertical());
  }
}

// Spellings alike in their first eight bytes, ending within them, or differing in bytes beyond
// ASCII, of two kinds, take the elements' own order.
TEST(BlockGallery, SortsSpellingsAlikeInTheirFirstBytesByKindThenSpelling) {
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  const auto act = state->pivot_element();
  act->set_piece(LVCore::quick_piece("act:B"));
  const auto ing = LVCore::quick_lexical_piece("ing:S");
  // Each prefix is used with kind P and again with kind S. interconnect and intercon share their
  // first eight bytes, so only the rest or the length can order them; intercé fills exactly eight
  // in UTF-8, its é taking two.
  for (const char* prefix : {"interconnecta", "intercé", "z", "interco", "a", "interconnect",
                             "intercom", "é", "inter", "interz", "ab", "intercon"})
    state->word_family()->insert_sorted(
        LVCore::WordSum({quick_term(std::string(prefix) + ":P"), LVCore::WordSumTerm(act),
                         LVCore::WordSumTerm(ing), quick_term(std::string(prefix) + ":S")},
                        LVCore::quick_lexical_piece(std::string(prefix) + "acting:B")));
  const auto gallery =
      make_block_gallery(act, make_block_context(std::make_shared<BlockSignals>()));
  gallery->refresh(state);
  // é starts with a byte above every ASCII letter, so intercé follows interconnecta and é follows
  // z. Comparing bytes as signed values would put them first.
  const std::string prefixes =
      "a ab inter interco intercom intercon interconnect interconnecta intercé interz z é";
  EXPECT_EQ(names(*gallery), prefixes + " a ab ing inter interco intercom intercon interconnect "
                                        "interconnecta intercé interz z é");
}

TEST(BlockGallery, AnInvestigationWithoutOtherElementsShowsOneBlankCell) {
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  auto gallery = make_block_gallery(state->pivot_element(),
                                    make_block_context(std::make_shared<BlockSignals>()));
  gallery->refresh(state); // the working element is the matrix's only cell
  // The size is asserted first because front() on an empty gallery would be undefined.
  ASSERT_EQ(gallery->blocks().size(), 1u);
  EXPECT_EQ(name(*gallery->blocks().front()), "_");
  // The blank cell has an element of its own, so a change to it cannot reach the working element.
  EXPECT_NE(gallery->blocks().front()->current_state().term().element(), state->pivot_element());
}

TEST(BlockGallery, AfterTheWorkingElementChangesTheFormerOneIsAnOrdinaryCell) {
  BlockGalleryFixture f;
  f.gallery->refresh(f.state);
  const auto former = f.state->pivot_element();
  // cat is the last of the seven cells, so back() finds it.
  const auto cat = f.gallery->blocks().back()->current_state().term().element();
  // The gallery was made with act as its working element; the next refresh must take the new one
  // from the state.
  f.state->set_pivot_element(cat);
  f.gallery->refresh(f.state);
  EXPECT_EQ(f.gallery->pivot_element(), cat);
  EXPECT_EQ(names(*f.gallery), "re o ing ion ist act bat");
  for (const auto& cell : f.gallery->blocks())
    EXPECT_EQ(cell->current_state().policy(), gallery_block_policy()) << name(*cell);
  // Comparing pointers shows that the cell holds the former working element itself and not a copy
  // spelt alike.
  EXPECT_EQ(f.gallery->blocks()[5]->current_state().term().element(), former);
}

TEST(BlockGallery, AChangeToACellChangesTheElementEverywhereAsOneStep) {
  BlockGalleryFixture f;
  f.gallery->refresh(f.state);
  auto manager = std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
  // Without this connection the drop signal would have no receiver and the drop below would change
  // nothing.
  connect_drop_handler(*f.signals, {f.state, std::make_shared<bool>(true)},
                       CommandHandler(manager));
  // Index 3 is ion in the order re, o, ing, ion.
  const auto ion = f.gallery->blocks()[3];
  RecordingBlockControl view(ion);
  view.set_signals(ion->signals());

  view.drop_term(quick_term("ation:S"));
  EXPECT_EQ(manager->next_undo_description(), "shared change to element or word");
  const auto& family = *f.state->word_family();
  EXPECT_EQ(family.at(0).term(1).lemma_form(), "ation"); // actionist: act + ation + ist
  EXPECT_EQ(family.at(3).term(2).lemma_form(), "ation"); // reaction
  int matrix_uses = 0;
  f.state->word_matrix()->for_each_cell([&](const std::shared_ptr<LVCore::LexicalPiece>& cell_A) {
    // Counts the matrix cells that hold this very object; each match adds one.
    matrix_uses += cell_A == ion->current_state().term().element();
  });
  EXPECT_EQ(matrix_uses, 1);
  manager->undo();
  // A single undo empties the list, so the change to both word sums and the matrix was one step.
  EXPECT_FALSE(manager->can_undo());
  EXPECT_EQ(family.at(3).term(2).lemma_form(), "ion");
}

TEST(BlockGallery, NeedsAWorkingElementAndAnInvestigation) {
  const auto block_context = make_block_context(std::make_shared<BlockSignals>());
  // A missing working element is refused at construction, a missing state only at refresh.
  EXPECT_EQ(error_of([&] { BlockGallery(nullptr, block_context); }),
            "src/UserLogic/BlockGallery: pivot_element_M is null!");
  auto gallery = make_block_gallery(LVSession::make_default_pivot_element(), block_context);
  EXPECT_EQ(error_of([&] { gallery->refresh(nullptr); }),
            "src/UserLogic/BlockGallery: findings_A is null!");
}

} // namespace

} // namespace lvtest_file::block_gallery_test
