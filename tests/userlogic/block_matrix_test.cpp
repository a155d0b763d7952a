#include "src/UserLogic/BlockMatrix.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/Command.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/CommandHandler.h"

#include "matrix_cells_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::block_matrix_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using Index = LVCore::WordMatrixIndex;
using MakeCommand = std::function<std::unique_ptr<LVSession::Command>(MatrixCells&)>;

std::shared_ptr<LVSession::SessionManager> new_manager() {
  return std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
}

LVCore::WordSum sum_of(const std::vector<Element>& elements_A) {
  std::list<LVCore::WordSumTerm> terms;
  for (const Element& element : elements_A)
    terms.emplace_back(element);
  return LVCore::WordSum(terms, std::make_shared<LVCore::LexicalPiece>());
}

TEST(BlockMatrix, TheAutomaticUpdateDecidesWhatEachCellAllows) {
  enum Place { pivot_cell, other_cell, pivot_element_elsewhere };
  struct Case {
    bool automatic;
    Place place;
    BlockPolicyPtr policy;
    bool add_beside, add_vertical, clear, remove;
  };
  const Case cases[] = {
      {true, pivot_cell, pivot_element_policy(), false, false, true, false},
      {true, other_cell, fixed_block_policy(), false, false, false, false},
      {true, pivot_element_elsewhere, pivot_element_policy(), false, false, false, false},
      {false, pivot_cell, pivot_element_policy(), true, false, true, false},
      {false, other_cell, simple_term_policy(), true, true, true, true},
      {false, pivot_element_elsewhere, pivot_element_policy(), true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.automatic) + " " + std::to_string(c.place));
    MatrixCells f("[x]", "[a,p]");
    f.set_automatic(c.automatic);
    const Index index = c.place == pivot_cell   ? Index()
                        : c.place == other_cell ? Index(1, {0}, 0)
                                                : Index(1, {0}, 1);
    const Block& cell = *f.cell(index);
    EXPECT_EQ(cell.current_state().policy(), c.policy);
    EXPECT_EQ(f.matrix->can_add_beside(cell), c.add_beside);
    EXPECT_EQ(f.matrix->can_add_vertical(cell), c.add_vertical);
    EXPECT_EQ(f.matrix->can_clear(cell), c.clear);
    EXPECT_EQ(f.matrix->can_remove(cell), c.remove);
    // A refused edit is no command, not a failure.
    if (!c.add_beside) {
      EXPECT_EQ(f.matrix->make_add_beside_command(cell, true), nullptr);
    }
    if (!c.add_vertical) {
      EXPECT_EQ(f.matrix->make_add_vertical_command(cell, false, true), nullptr);
    }
    if (!c.remove) {
      EXPECT_EQ(f.matrix->make_remove_command(cell), nullptr);
    }
  }

  // The answers read the flag when asked; the policies follow it at the next refresh.
  MatrixCells f("", "[a]");
  const auto flag = f.matrix->automatic_update_flag();
  EXPECT_TRUE(*flag);
  *flag = false;
  EXPECT_TRUE(f.matrix->can_remove(*f.cell(Index(1, {0}, 0))));
  EXPECT_EQ(f.cell(Index(1, {0}, 0))->current_state().policy(), fixed_block_policy());
  f.matrix->refresh(f.pivot, f.word_matrix);
  EXPECT_EQ(f.cell(Index(1, {0}, 0))->current_state().policy(), simple_term_policy());
}

TEST(BlockMatrix, CellEditsChangeTheSessionsMatrixAndUndoTakesThemBack) {
  struct Case {
    std::string name;
    std::string left, right;
    Index cell;
    MakeCommand make;
    std::string after;
  };
  auto before = [](const Index& index_A) -> MakeCommand {
    return [index_A](MatrixCells& f_A) {
      return f_A.matrix->make_add_beside_command(*f_A.cell(index_A), true);
    };
  };
  auto after = [](const Index& index_A) -> MakeCommand {
    return [index_A](MatrixCells& f_A) {
      return f_A.matrix->make_add_beside_command(*f_A.cell(index_A), false);
    };
  };
  auto vertical = [](const Index& index_A, bool above_A, bool box_A) -> MakeCommand {
    return [=](MatrixCells& f_A) {
      return f_A.matrix->make_add_vertical_command(*f_A.cell(index_A), above_A, box_A);
    };
  };
  auto remove = [](const Index& index_A) -> MakeCommand {
    return
        [index_A](MatrixCells& f_A) { return f_A.matrix->make_remove_command(*f_A.cell(index_A)); };
  };
  auto clear = [](const Index& index_A) -> MakeCommand {
    return
        [index_A](MatrixCells& f_A) { return f_A.matrix->make_clear_command(*f_A.cell(index_A)); };
  };
  const Case cases[] = {
      {"before the pivot", "[x]([y])", "[a]", Index(), before(Index()), "[_]([x]([y])) = [a]"},
      {"after the pivot", "[x]", "[a] [b]", Index(), after(Index()), "[x] = [_]([a] [b])"},
      {"before, right side: inward", "", "[a,b]([c])", Index(1, {0}, 1), before(Index(1, {0}, 1)),
       " = [_]([a,b]([c]))"},
      {"after, right side: outward", "", "[a,b]([c])", Index(1, {0}, 0), after(Index(1, {0}, 0)),
       " = [a,b]([_]([c]))"},
      {"before, left side: outward", "[x,y]([z])", "", Index(0, {0}, 0), before(Index(0, {0}, 0)),
       "[x,y]([_]([z])) = "},
      {"after, left side: inward", "[x,y]([z])", "", Index(0, {0}, 1), after(Index(0, {0}, 1)),
       "[_]([x,y]([z])) = "},
      {"after a child box", "", "[a]([b] [c])", Index(1, {0, 1}, 0), after(Index(1, {0, 1}, 0)),
       " = [a]([b] [c]([_]))"},
      {"cell above", "", "[a,b]", Index(1, {0}, 0), vertical(Index(1, {0}, 0), true, false),
       " = [_,a,b]"},
      {"cell below the last", "", "[a,b]", Index(1, {0}, 1),
       vertical(Index(1, {0}, 1), false, false), " = [a,b,_]"},
      {"box above", "", "[a] [b,c]", Index(1, {1}, 1), vertical(Index(1, {1}, 1), true, true),
       " = [a] [_] [b,c]"},
      {"box below, among children", "", "[a]([b,c] [d])", Index(1, {0, 0}, 0),
       vertical(Index(1, {0, 0}, 0), false, true), " = [a]([b,c] [_] [d])"},
      {"remove the only cell of a box", "[x]([y] [z])", "", Index(0, {0}, 0),
       remove(Index(0, {0}, 0)), "[y] [z] = "},
      {"remove one of two", "", "[a,b]([c])", Index(1, {0}, 1), remove(Index(1, {0}, 1)),
       " = [a]([c])"},
      {"clear a cell", "", "[a,b]", Index(1, {0}, 0), clear(Index(1, {0}, 0)), " = [_,b]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixCells f(c.left, c.right);
    f.set_automatic(false);
    const std::string original = sides(*f.word_matrix);
    const auto manager = new_manager();
    auto command = c.make(f);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->description(), "change to word matrix");
    EXPECT_EQ(sides(*f.word_matrix), original);
    manager->execute(std::move(command));
    EXPECT_EQ(sides(*f.word_matrix), c.after);
    EXPECT_EQ(f.word_matrix->pivot(), f.pivot);
    f.matrix->refresh(f.pivot, f.word_matrix);
    EXPECT_EQ(cell_sides(*f.matrix), c.after);
    manager->undo();
    EXPECT_EQ(sides(*f.word_matrix), original);
  }
}

TEST(BlockMatrix, AChangeOfTermPutsTheElementObjectInTheCellsPlaceAlone) {
  MatrixCells f("[a]", "[a,b]");
  f.set_automatic(false);
  LVCore::WordSumTerm term(f.elements("c"));
  const auto manager = new_manager();
  manager->execute(f.matrix->make_change_term_command(*f.cell(Index(1, {0}, 0)), term));
  EXPECT_EQ(sides(*f.word_matrix), "[a] = [c,b]");
  EXPECT_EQ(f.word_matrix->element(Index(1, {0}, 0)), term.element());
  EXPECT_EQ(f.word_matrix->element(Index(0, {0}, 0)), f.elements("a"));
}

TEST(BlockMatrix, AChangeOfTermThatChangesNothingMakesNoCommandAndKeepsRedo) {
  MatrixCells f("", "[a]");
  f.set_automatic(false);
  const auto manager = new_manager();
  const CommandHandler handler(manager);
  handler.execute(f.matrix->make_clear_matrix_command());
  manager->undo();
  f.matrix->refresh(f.pivot, f.word_matrix);
  ASSERT_TRUE(manager->can_redo());

  const Block& pivot_cell = *f.cell(Index());
  const Block& a_cell = *f.cell(Index(1, {0}, 0));
  EXPECT_EQ(f.matrix->make_change_term_command(pivot_cell, LVCore::WordSumTerm(f.elements("c"))),
            nullptr);
  EXPECT_EQ(f.matrix->make_change_term_command(a_cell, LVCore::WordSumTerm(f.elements("a"))),
            nullptr);
  handler.execute(f.matrix->make_change_term_command(pivot_cell, LVCore::WordSumTerm(f.pivot)));
  EXPECT_TRUE(manager->can_redo());
  EXPECT_EQ(sides(*f.word_matrix), " = [a]");

  // An equal element that is another object is a change.
  EXPECT_NE(f.matrix->make_change_term_command(a_cell, LVCore::WordSumTerm(f.elements("a#2"))),
            nullptr);
}

TEST(BlockMatrix, CellEditsAfterAnUnshownChangeOfShapeAreRefused) {
  MatrixCells f("", "[a]([b])");
  f.set_automatic(false);
  const auto manager = new_manager();
  const auto stale = f.cell(Index(1, {0}, 0));
  manager->execute(f.matrix->make_add_vertical_command(*stale, false, false));
  ASSERT_EQ(sides(*f.word_matrix), " = [a,_]([b])");

  const std::vector<std::function<void()>> edits = {
      [&] { f.matrix->make_add_beside_command(*stale, true); },
      [&] { f.matrix->make_add_vertical_command(*stale, true, true); },
      [&] { f.matrix->make_remove_command(*stale); },
      [&] { f.matrix->make_change_term_command(*stale, LVCore::WordSumTerm(f.elements("c"))); },
  };
  for (const auto& edit : edits)
    EXPECT_EQ(error_of(edit), "Screen doesn't match current word matrix.");
  EXPECT_EQ(manager->next_undo_description(), "change to word matrix");
  EXPECT_EQ(sides(*f.word_matrix), " = [a,_]([b])");

  // Undo brings the shape back, so the cells on screen fit again.
  manager->undo();
  EXPECT_NE(f.matrix->make_remove_command(*stale), nullptr);

  // A change that keeps the shape passes the check; a cell of an earlier refresh is no cell of
  // the matrix any more.
  manager->execute(f.matrix->make_change_term_command(*f.cell(Index(1, {0, 0}, 0)),
                                                      LVCore::WordSumTerm(f.elements("c"))));
  EXPECT_NE(f.matrix->make_remove_command(*stale), nullptr);
  f.matrix->refresh(f.pivot, f.word_matrix);
  EXPECT_EQ(error_of([&] { f.matrix->make_remove_command(*stale); }), "find_index() failed!!!");
  MatrixCells other("", "[a]([b])");
  other.set_automatic(false);
  EXPECT_EQ(error_of([&] { f.matrix->make_remove_command(*other.cell(Index(1, {0}, 0))); }),
            "find_index() failed!!!");
}

// "[_]([_](...))": boxes one beyond another, each holding a blank of its own.
std::string chain_of_boxes(std::size_t boxes_A) {
  std::string text = "[_]";
  for (std::size_t box = 1; box < boxes_A; ++box)
    text += "([_]";
  return text + std::string(boxes_A - 1, ')');
}

// A session file holds a matrix only so deep: a box goes beside a cell only while the ways out
// from the pivot that it would lengthen stay within the bound, and a matrix at the bound saves
// and opens again. The deep way lies on either side in turn.
TEST(BlockMatrix, BoxesGoOutwardOnlyAsFarAsASessionFileHolds) {
  const std::size_t bound = LVSession::max_word_matrix_depth;
  for (const std::uint32_t deep : {0u, 1u}) {
    SCOPED_TRACE(deep == 0 ? "deep on the left" : "deep on the right");
    const std::uint32_t other = 1 - deep;
    const auto outermost = [deep](std::size_t boxes_A) {
      return Index(deep, Index::Path(boxes_A, 0), 0);
    };
    const std::string chain = chain_of_boxes(bound - 1) + " [s]";
    MatrixCells f(deep == 0 ? chain : "[r]", deep == 0 ? "[r]" : chain);
    f.set_automatic(false);
    const auto manager = new_manager();
    ASSERT_TRUE(f.matrix->can_add_beside(*f.cell(outermost(bound - 1))));
    manager->execute(f.matrix->make_add_beside_command(*f.cell(outermost(bound - 1)), deep == 0));
    f.matrix->refresh(f.pivot, f.word_matrix);

    // On the full way, the pivot's cell too, whose one answer serves both sides.
    for (const Index& full : {Index(), outermost(1), outermost(bound / 2), outermost(bound)}) {
      SCOPED_TRACE(full.path().size());
      const Block& cell = *f.cell(full);
      EXPECT_FALSE(f.matrix->can_add_beside(cell));
      EXPECT_EQ(f.matrix->make_add_beside_command(cell, true), nullptr);
      EXPECT_EQ(f.matrix->make_add_beside_command(cell, false), nullptr);
    }
    // Off it, and beside each other at any depth, boxes still go.
    EXPECT_TRUE(f.matrix->can_add_beside(*f.cell(Index(deep, {1}, 0))));
    EXPECT_TRUE(f.matrix->can_add_beside(*f.cell(Index(other, {0}, 0))));
    EXPECT_TRUE(f.matrix->can_add_vertical(*f.cell(outermost(bound))));

    LVSession::SessionState state = LVSession::make_new_session_state();
    state.set_pivot_element(f.pivot);
    state.set_word_matrix(f.word_matrix);
    std::ostringstream out;
    LVSession::save_session(out, state);
    LVSession::SessionState back;
    std::istringstream in(out.str());
    LVSession::load_session(in, back);
    EXPECT_EQ(back.word_matrix()->to_text(), f.word_matrix->to_text());

    manager->undo();
    f.matrix->refresh(f.pivot, f.word_matrix);
    EXPECT_TRUE(f.matrix->can_add_beside(*f.cell(Index())));
  }
}

// The sums p+d and x+p+a+e.
LVCore::WordFamily family_of(MatrixCells& f_A) {
  LVCore::WordFamily family;
  family.insert_sorted(sum_of({f_A.pivot, f_A.elements("d")}));
  family.insert_sorted(
      sum_of({f_A.elements("x"), f_A.pivot, f_A.elements("a"), f_A.elements("e")}));
  return family;
}

TEST(BlockMatrix, CommandsOfTheWholeMatrix) {
  struct Case {
    std::string name;
    MakeCommand make;
    std::string after;
  };
  // Each case starts from "[x] = [a,b]([c])".
  const Case cases[] = {
      {"add a word sum",
       [](MatrixCells& f_A) {
         return f_A.matrix->make_add_word_sum_command(
             sum_of({f_A.elements("y"), f_A.pivot, f_A.elements("a"), f_A.elements("e")}));
       },
       "[x,y] = [a]([c,e]) [b]([c])"},
      {"clear", [](MatrixCells& f_A) { return f_A.matrix->make_clear_matrix_command(); }, " = "},
      {"isolate cells", [](MatrixCells& f_A) { return f_A.matrix->make_isolate_cells_command(); },
       "[x] = [a]([c]) [b]([c])"},
      {"update from the family, keeping the matrix",
       [](MatrixCells& f_A) {
         return f_A.matrix->make_update_from_family_command(family_of(f_A), false);
       },
       "[x] = [a]([c,e]) [b]([c]) [d]"},
      {"update from the family, rebuilt",
       [](MatrixCells& f_A) {
         return f_A.matrix->make_update_from_family_command(family_of(f_A), true);
       },
       "[x] = [a]([e]) [d]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixCells f("[x]", "[a,b]([c])");
    const auto manager = new_manager();
    auto command = c.make(f);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->description(), "change to word matrix");
    // All but Clear may leave a far larger matrix: the session is weighed after them.
    EXPECT_EQ(command->is_large(), c.name != "clear");
    manager->execute(std::move(command));
    EXPECT_EQ(sides(*f.word_matrix), c.after);
    EXPECT_EQ(f.word_matrix->pivot(), f.pivot);
    manager->undo();
    EXPECT_EQ(sides(*f.word_matrix), "[x] = [a,b]([c])");
  }

  // Simplifying gathers what isolating spread out.
  MatrixCells f("", "[a]([c]) [b]([c])");
  const auto manager = new_manager();
  auto simplify = f.matrix->make_simplify_command();
  EXPECT_TRUE(simplify->is_large());
  manager->execute(std::move(simplify));
  EXPECT_EQ(sides(*f.word_matrix), " = [a,b]([c])");
}

// A side whose isolated form holds exactly cells_A cells, in a few dozen: a box of two blanks
// doubles what lies beyond it, and a one-blank box beside it adds one.
std::string spreading_to(std::size_t cells_A) {
  std::string single = cells_A % 2 == 1 ? "[_]" : "";
  const std::size_t doubled = cells_A - cells_A % 2;
  if (doubled == 0)
    return single;
  const std::string beyond = spreading_to((doubled - 2) / 2);
  return "[_,_]" + (beyond.empty() ? "" : "(" + beyond + ")") + (single.empty() ? "" : " ") +
         single;
}

// Boxes of several cells one beyond another give Expand and every simplification a cell for each
// way through them. A command whose spread-out form would pass the bound, or that would leave a
// session larger than a session file may be, the whole session counted, is refused with a message
// before anything changes, naming as the most cells what the rest of the session leaves room for;
// one that fits is made, and what it leaves saves. Expand leaves the spread-out form; the others
// leave it simplified, which here takes little room.
TEST(BlockMatrix, CommandsThatSpreadTheMatrixOutStopAtWhatAFileKeeps) {
  const std::size_t bound = LVSession::max_isolated_word_matrix_cells;
  const auto refusal = [](std::size_t most_A) {
    return ": it would be spread out to more than " + std::to_string(most_A) +
           " cells, one for every way through the boxes that hold several cells, and a session "
           "file can't keep that many.\n\nRemove some cells from those boxes, then try again.";
  };
  // What the rest of the fixture's session leaves, each box at the least a box takes.
  const std::size_t room = [] {
    MatrixCells f("", "");
    const std::optional<std::size_t> rest = LVSession::session_file_size(*f.session);
    return (LVSession::max_session_file_size - rest.value()) /
           LVSession::Detail::smallest_matrix_box.size();
  }();
  ASSERT_LT(room, bound);
  struct Case {
    std::string name;
    MakeCommand make;
    // The cells that the command's own sum or family adds, one box each.
    std::size_t adds;
    std::string refused;
    // The most cells that the command spreads the matrix out to and is still made.
    std::size_t most;
  };
  const Case cases[] = {
      {"expand", [](MatrixCells& f_A) { return f_A.matrix->make_isolate_cells_command(); }, 0,
       "Can't expand the word matrix", room - room / 20},
      {"simplify", [](MatrixCells& f_A) { return f_A.matrix->make_simplify_command(); }, 0,
       "Can't simplify the word matrix", bound},
      {"add a word sum",
       [](MatrixCells& f_A) {
         return f_A.matrix->make_add_word_sum_command(sum_of({f_A.pivot, f_A.elements("d")}));
       },
       1, "Can't add the word sum to the word matrix", bound},
      {"update from the family, keeping the matrix",
       [](MatrixCells& f_A) {
         LVCore::WordFamily family;
         family.insert_sorted(sum_of({f_A.pivot, f_A.elements("d")}));
         return f_A.matrix->make_update_from_family_command(family, false);
       },
       1, "Can't update the word matrix from the word family", bound},
      // Made of the family alone, as the automatic update makes it.
      {"update from the family, rebuilt",
       [](MatrixCells& f_A) {
         return f_A.matrix->make_update_from_family_command(LVCore::WordFamily(), true);
       },
       0, "", bound + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Well within the room; past it, a spread-out form that the bound allows; at the bound; past
    // the bound, which no file could keep whatever else the session held.
    for (const std::size_t spread : {room - room / 20, room, room + 1, bound, bound + 1}) {
      SCOPED_TRACE(spread);
      MatrixCells f("[a]", spreading_to(spread - c.adds - 1));
      f.set_automatic(false);
      ASSERT_EQ(f.word_matrix->isolated_cell_count() + c.adds, spread);
      const std::string before = sides(*f.word_matrix);
      if (spread > c.most) {
        try {
          c.make(f);
          ADD_FAILURE() << "made";
        } catch (const LVException::RuntimeError& error) {
          // Never more than the cells that the matrix would be spread out to.
          EXPECT_EQ(error.message(), c.refused + refusal(std::min(room, spread - 1)));
        }
        EXPECT_EQ(sides(*f.word_matrix), before);
      } else {
        auto command = c.make(f);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(sides(*f.word_matrix), before);
        new_manager()->execute(std::move(command));
        EXPECT_TRUE(LVSession::session_file_size(*f.session));
      }
    }
  }
}

TEST(BlockMatrix, TheAutomaticUpdateReadsTheFamilyWhenItIsDone) {
  MatrixCells f("[x]", "[a]");
  const auto family = std::make_shared<LVCore::WordFamily>();
  auto command = f.matrix->make_automatic_update_command(family);
  EXPECT_EQ(command->description(), "automatic word matrix update");
  family->insert_sorted(sum_of({f.pivot, f.elements("d")}));
  const auto manager = new_manager();
  manager->execute(std::move(command));
  EXPECT_EQ(sides(*f.word_matrix), " = [d]");
  manager->undo();
  EXPECT_EQ(sides(*f.word_matrix), "[x] = [a]");
}

TEST(BlockMatrix, ARefreshRebuildsEveryCellFromTheSession) {
  MatrixCells f("[x]", "[a]([b])");
  EXPECT_EQ(cell_sides(*f.matrix), "[x] = [a]([b])");
  const std::weak_ptr<Block> old_cell = f.cell(Index(1, {0}, 0));
  for (const auto& cell : {f.cell(Index()), f.cell(Index(1, {0, 0}, 0))}) {
    EXPECT_EQ(cell->container(), f.matrix);
    EXPECT_EQ(cell->signals(), f.signals);
  }

  // A new pivot element: the cells holding it take the working element's policy.
  const Element new_pivot = f.elements("a");
  const auto new_matrix = std::make_shared<LVCore::WordMatrix>(*f.word_matrix);
  new_matrix->set_pivot(new_pivot);
  f.matrix->refresh(new_pivot, new_matrix);
  EXPECT_TRUE(old_cell.expired());
  EXPECT_EQ(f.cell(Index())->current_state().term().element(), new_pivot);
  EXPECT_EQ(f.cell(Index())->current_state().policy(), pivot_element_policy());
  EXPECT_EQ(f.cell(Index(1, {0}, 0))->current_state().policy(), pivot_element_policy());
  EXPECT_EQ(f.cell(Index(0, {0}, 0))->current_state().policy(), fixed_block_policy());

  // Its commands now edit the new matrix object, around the new pivot.
  const auto manager = new_manager();
  manager->execute(f.matrix->make_clear_matrix_command());
  EXPECT_EQ(sides(*new_matrix), " = ");
  EXPECT_EQ(new_matrix->pivot(), new_pivot);
  EXPECT_EQ(sides(*f.word_matrix), "[x] = [a]([b])");

  // With a live control each refresh updates it once; without one the cells change silently.
  auto control = RecordingMatrixControl::attach(f.matrix);
  f.matrix->refresh(new_pivot, new_matrix);
  EXPECT_EQ(control->calls, (std::vector<std::string>{"clear", "show a:  = ", "relayout"}));
  control.reset();
  f.matrix->refresh(f.pivot, f.word_matrix);
  EXPECT_EQ(cell_sides(*f.matrix), "[x] = [a]([b])");
}

TEST(BlockMatrix, MissingPiecesAreReportedAndChangeNothing) {
  MatrixCells f("", "[a]");
  const auto cells_before = f.matrix->blocks().pivot;
  const auto block_context = f.block_context;
  const auto pivot = f.pivot;
  const auto word_matrix = f.word_matrix;
  const auto session = f.session;
  struct Case {
    std::function<void()> action;
    std::string error;
  };
  const Case cases[] = {
      {[&] { BlockMatrix(pivot, word_matrix, nullptr, session); },
       "src/UserLogic/BlockContainer: block_context_M is null!"},
      {[&] { BlockMatrix(nullptr, word_matrix, block_context, session); },
       "src/UserLogic/BlockMatrix: pivot_element_M is null!"},
      {[&] { BlockMatrix(pivot, nullptr, block_context, session); },
       "src/UserLogic/BlockMatrix: word_matrix_M is null!"},
      {[&] { BlockMatrix(pivot, word_matrix, block_context, nullptr); },
       "src/UserLogic/BlockMatrix: session_state_M is null!"},
      {[&] { f.matrix->refresh(nullptr, std::make_shared<LVCore::WordMatrix>()); },
       "src/UserLogic/BlockMatrix: pivot_element_A is null!"},
      {[&] { f.matrix->refresh(f.elements("a"), nullptr); },
       "src/UserLogic/BlockMatrix: word_matrix_A is null!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_of(c.action), c.error);
  EXPECT_EQ(f.matrix->blocks().pivot, cells_before);
  const auto manager = new_manager();
  manager->execute(f.matrix->make_clear_matrix_command());
  EXPECT_EQ(sides(*f.word_matrix), " = ");
  EXPECT_EQ(f.word_matrix->pivot(), f.pivot);
}

} // namespace

} // namespace lvtest_file::block_matrix_test
