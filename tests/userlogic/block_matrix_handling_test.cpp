/*
 * Checks the path from a request on the matrix control to an undoable change of the session's
 * matrix. The fixture connects the control's signals to handlers that share one session manager; a
 * raised signal makes a command of the matrix, which the manager executes and the observer hears
 * of. The tests read the matrix text, the undo stack and the notification count.
 */
#include "src/UserLogic/BlockMatrixHandling.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionManager.h"
#include "src/UserLogic/BlockMatrixSignals.h"

#include "matrix_cells_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace lvtest_file::block_matrix_handling_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;

class CountingObserver : public LVSession::SessionObserver {
public:
  void notify() override { ++notified; }
  int notified = 0;
};

LVCore::WordSum handling_sum_of(const std::list<Element>& elements_A) {
  std::list<LVCore::WordSumTerm> terms(elements_A.begin(), elements_A.end());
  return LVCore::WordSum(terms, std::make_shared<LVCore::LexicalPiece>());
}

// The wiring of start-up: the matrix's control with its signals connected to the handling.
struct Wired : MatrixCells {
  Wired() : MatrixCells("[x]", "[a,b]([c])") {
    // The family's one sum, pivot plus d, is why updating from the family ends with an extra [d].
    family.insert_sorted(handling_sum_of({pivot, elements("d")}));
    // The base and all members are built before this body runs, so the control and the manager
    // already exist here.
    connect_word_matrix_handlers(*control->signals(), manager);
  }

  std::shared_ptr<CountingObserver> observer = std::make_shared<CountingObserver>();
  // Built from observer, so it must stay declared after it: members are initialised in declaration
  // order.
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(observer);
  std::shared_ptr<RecordingMatrixControl> control = RecordingMatrixControl::attach(matrix);
  LVCore::WordFamily family;
};

TEST(BlockMatrixHandling, EachSignalRunsItsCommandOfTheMatrix) {
  struct Case {
    std::string name;
    std::function<void(Wired&)> raise;
    std::string after;
  };
  const Case cases[] = {
      {"add word sum",
       [](Wired& w_A) {
         w_A.control->add_word_sum(handling_sum_of({w_A.pivot, w_A.elements("e")}));
       },
       "[x] = [a,b]([c]) [e]"},
      {"clear", [](Wired& w_A) { w_A.control->clear_matrix(); }, " = "},
      {"isolate", [](Wired& w_A) { w_A.control->isolate_cells(); }, "[x] = [a]([c]) [b]([c])"},
      {"simplify", [](Wired& w_A) { w_A.control->simplify_matrix(); }, "[x] = [a,b]([c])"},
      // Never a rebuild from the pivot alone, even while the matrix follows the family.
      {"update from family", [](Wired& w_A) { w_A.control->update_from_family(w_A.family); },
       "[x] = [a,b]([c]) [d]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps the undo stack and the count down to this one request.
    Wired w;
    c.raise(w);
    EXPECT_EQ(sides(*w.word_matrix), c.after);
    // Simplify leaves the text as it was, yet it must still be recorded and notified once.
    EXPECT_EQ(w.manager->next_undo_description(), "change to word matrix");
    EXPECT_EQ(w.observer->notified, 1);
  }
}

TEST(BlockMatrixHandling, AMatrixThatHasGoneRunsNothing) {
  Wired w;
  const auto signals = w.control->signals();
  // The temporary shared pointer dies with this statement, so the weak pointer has expired before
  // any signal is raised.
  const std::weak_ptr<BlockMatrix> gone = std::make_shared<BlockMatrix>(
      w.pivot, std::make_shared<LVCore::WordMatrix>(w.pivot), w.block_context, w.session);
  signals->add_word_sum(gone, handling_sum_of({w.pivot, w.elements("e")}));
  signals->clear_matrix(gone);
  signals->isolate_cells(gone);
  signals->simplify_matrix(gone);
  signals->update_from_family(gone, w.family);
  EXPECT_FALSE(w.manager->can_undo());
  EXPECT_EQ(w.observer->notified, 0);
}

TEST(BlockMatrixHandling, EveryRequestIsAStepOfItsOwn) {
  Wired w;
  w.control->clear_matrix();
  // Clearing an empty matrix is still a step: the first undo shows no difference, and only the
  // second brings the cells back.
  w.control->clear_matrix();
  w.manager->undo();
  EXPECT_EQ(sides(*w.word_matrix), " = ");
  w.manager->undo();
  EXPECT_EQ(sides(*w.word_matrix), "[x] = [a,b]([c])");
  EXPECT_FALSE(w.manager->can_undo());

  BlockMatrixSignals signals;
  EXPECT_EQ(error_of([&] { connect_word_matrix_handlers(signals, nullptr); }),
            "src/UserLogic/CommandHandler: session_manager_M is null!");
  // The null manager must be reported before any handler is connected.
  EXPECT_TRUE(signals.clear_matrix.empty());
}

} // namespace

} // namespace lvtest_file::block_matrix_handling_test
