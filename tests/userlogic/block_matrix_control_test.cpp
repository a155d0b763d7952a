#include "src/UserLogic/BlockMatrixControl.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/BlockMatrixSignals.h"

#include "matrix_cells_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using Calls = std::vector<std::string>;

// What every update calls around the walk of the two sides.
Calls framed(const Calls& walk_A) {
  Calls calls{"clear", "begin p"};
  calls.insert(calls.end(), walk_A.begin(), walk_A.end());
  calls.insert(calls.end(), {"end p", "finished", "relayout"});
  return calls;
}

TEST(BlockMatrixControl, UpdateLaysOutEachBoxAfterItsChildrenAndThenItsCells) {
  struct Case {
    std::string left, right;
    Calls walk;
  };
  const Case cases[] = {
      {"", "", {}},
      // A box A of two cells with one child box B of one cell.
      {"",
       "[a1,a2]([b])",
       {"open a1,a2 1", "open b 1", "close b 1", "add b 1", "close a1,a2 1", "add a1 1",
        "add a2 1"}},
      // The left side, all of it with side 0, before the right; siblings in list order.
      {"[x]([y]([z]) [w]) [v]",
       "[a]",
       {"open x 0", "open y 0", "open z 0", "close z 0", "add z 0", "close y 0", "add y 0",
        "open w 0", "close w 0", "add w 0", "close x 0", "add x 0", "open v 0", "close v 0",
        "add v 0", "open a 1", "close a 1", "add a 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left + " = " + c.right);
    MatrixCells f(c.left, c.right);
    const auto control = RecordingMatrixControl::attach(f.matrix);
    control->update();
    EXPECT_EQ(control->calls, framed(c.walk));
    // The matrix's refresh drives the same update.
    control->calls.clear();
    f.matrix->refresh(f.pivot, f.word_matrix);
    EXPECT_EQ(control->calls, framed(c.walk));
  }

  RecordingMatrixControl without_model(nullptr);
  EXPECT_EQ(error_of([&] { without_model.update(); }),
            "src/UserLogic/BlockMatrixControl: model_M is null!");
}

TEST(BlockMatrixControl, EachRaiserSendsItsSignalWithTheMatrix) {
  MatrixCells f("", "[a]");
  RecordingMatrixControl control(f.matrix);
  const auto signals = control.signals();

  // With nothing connected, raising does nothing.
  const LVCore::WordSum sum;
  const LVCore::WordFamily family;
  const std::vector<std::function<void()>> raisers = {
      [&] { control.add_word_sum(sum); },
      [&] { control.clear_matrix(); },
      [&] { control.isolate_cells(); },
      [&] { control.simplify_matrix(); },
      [&] { control.update_from_family(family); },
  };
  for (const auto& raise : raisers)
    EXPECT_EQ(error_of(raise), "nothing thrown");

  Calls heard;
  auto hear = [&](const std::string& name_A) {
    return [&heard, name_A, matrix = f.matrix](BlockMatrixSignals::MatrixRef matrix_A, auto&&...) {
      heard.push_back(name_A + (matrix_A.lock() == matrix ? " the matrix" : " another matrix"));
    };
  };
  signals->add_word_sum.connect(
      [&](BlockMatrixSignals::MatrixRef matrix_A, const LVCore::WordSum& sum_A) {
        hear("add word sum")(matrix_A);
        EXPECT_EQ(&sum_A, &sum);
      });
  signals->clear_matrix.connect(hear("clear"));
  signals->isolate_cells.connect(hear("isolate"));
  signals->simplify_matrix.connect(hear("simplify"));
  signals->update_from_family.connect(
      [&](BlockMatrixSignals::MatrixRef matrix_A, const LVCore::WordFamily& family_A) {
        hear("update from family")(matrix_A);
        EXPECT_EQ(&family_A, &family);
      });
  for (const auto& raise : raisers)
    raise();
  EXPECT_EQ(heard, (Calls{"add word sum the matrix", "clear the matrix", "isolate the matrix",
                          "simplify the matrix", "update from family the matrix"}));
}

} // namespace
