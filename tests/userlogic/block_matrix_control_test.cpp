/*
 * Checks the traffic between a matrix control and its model in both directions. Going out to the
 * view, update() and the model's refresh() must produce the same calls and hand over the model's
 * own cells; coming back, each raising method must send its signal along with the matrix it
 * belongs to. A recording control stands in for the view and keeps the calls and the centre cell
 * it was given.
 */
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

namespace lvtest_file::block_matrix_control_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using Calls = std::vector<std::string>;

// The view is handed the model's own cells, its two sides each where it stands, between clearing
// and laying itself out; the matrix's refresh drives the same update.
TEST(BlockMatrixControl, UpdateHandsTheViewTheModelsCellsBetweenClearAndRelayout) {
  // The sides are written as the recorder prints them. An empty left side leaves nothing before
  // the equals sign, so the second case is logged as "show p:  = [a1,a2]([b])".
  const struct {
    std::string left, right;
  } cases[] = {
      {"", ""},
      {"", "[a1,a2]([b])"},
      {"[x]([y]([z]) [w]) [v]", "[a]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left + " = " + c.right);
    MatrixCells f(c.left, c.right);
    const auto control = RecordingMatrixControl::attach(f.matrix);
    const Calls shown{"clear", "show p: " + c.left + " = " + c.right, "relayout"};
    control->update();
    EXPECT_EQ(control->calls, shown);
    // Compares the cell itself, so a copy with the same content would fail.
    EXPECT_EQ(control->pivot, f.matrix->blocks().pivot);
    // The log is emptied so that the refresh is compared on its own and not added to the first
    // update.
    control->calls.clear();
    f.matrix->refresh(f.pivot, f.word_matrix);
    EXPECT_EQ(control->calls, shown);
    EXPECT_EQ(control->pivot, f.matrix->blocks().pivot);
  }

  // A control can be made without a model; the error comes only when update() needs one.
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
  // The order here is also the order expected in the log at the end.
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
  // Makes a slot that logs a name and whether the signal brought this test's matrix. It takes and
  // ignores further arguments, so it fits signals with different parameters.
  auto hear = [&](const std::string& name_A) {
    return [&heard, name_A, matrix = f.matrix](BlockMatrixSignals::MatrixRef matrix_A, auto&&...) {
      heard.push_back(name_A + (matrix_A.lock() == matrix ? " the matrix" : " another matrix"));
    };
  };
  signals->add_word_sum.connect(
      [&](BlockMatrixSignals::MatrixRef matrix_A, const LVCore::WordSum& sum_A) {
        hear("add word sum")(matrix_A);
        // Comparing addresses shows that the word sum arrives by reference and is not copied on
        // the way; the family below is checked in the same way.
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
  // The same raisers run again, now with a slot on each signal, so each must leave exactly one
  // entry.
  for (const auto& raise : raisers)
    raise();
  EXPECT_EQ(heard, (Calls{"add word sum the matrix", "clear the matrix", "isolate the matrix",
                          "simplify the matrix", "update from family the matrix"}));
}

} // namespace

} // namespace lvtest_file::block_matrix_control_test
