#pragma once

// The word matrix of cells over a matrix written as text (see tests/core/matrix_test_support.h:
// "[a,b]([c]) [d]" is a box of a and b with a child box of c, then a box of d), and a view that
// records, in order, the calls the matrix's control receives.

#include "kiv/dynamic_context.h"
#include "src/Core/WordMatrix.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSignals.h"
#include "tests/core/matrix_test_support.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace LVUserLogicTest {

using matrix_test::Element;
using matrix_test::Elements;

inline std::string cell_name(const LVUserLogic::BlockMatrix::Cell& cell_A) {
  return matrix_test::element_name(cell_A->current_state().term().element());
}

// The cells as "left = right", in the notation of the matrix text.
inline std::string cell_sides(const LVUserLogic::BlockMatrix::Cells& cells_A) {
  return matrix_test::side_text(cells_A.left_sub_matrix, cell_name) + " = " +
         matrix_test::side_text(cells_A.right_sub_matrix, cell_name);
}
inline std::string cell_sides(const LVUserLogic::BlockMatrix& matrix_A) {
  return cell_sides(matrix_A.blocks());
}

inline std::string sides(const LVCore::WordMatrix& matrix_A) {
  return matrix_test::side_text(matrix_A.body().left_sub_matrix) + " = " +
         matrix_test::side_text(matrix_A.body().right_sub_matrix);
}

// A session's word matrix with pivot "p" and the block matrix shown from it; the rest of the
// session is new.
struct MatrixCells {
  MatrixCells(const std::string& left_A, const std::string& right_A) {
    LVCore::WordMatrix::Body body;
    body.pivot = pivot;
    body.left_sub_matrix = matrix_test::side_of(left_A, elements);
    body.right_sub_matrix = matrix_test::side_of(right_A, elements);
    word_matrix = std::make_shared<LVCore::WordMatrix>(body);
    session->set_pivot_element(pivot);
    session->set_word_matrix(word_matrix);
    matrix = LVUserLogic::make_block_matrix(pivot, word_matrix, block_context, session);
    matrix->refresh(pivot, word_matrix);
  }

  void set_automatic(bool on_A) {
    *matrix->automatic_update_flag() = on_A;
    matrix->refresh(pivot, word_matrix);
  }

  // The cell at the place the index names in the cells as they now stand.
  const LVUserLogic::BlockMatrix::Cell& cell(const LVCore::WordMatrixIndex& index_A) const {
    const auto& cells = matrix->blocks();
    if (index_A.is_pivot())
      return cells.pivot;
    const auto* trees = &cells.side(index_A.side());
    const LVUserLogic::BlockMatrix::Cells::Tree* tree = nullptr;
    for (auto step : index_A.path()) {
      tree = &*std::next(trees->begin(), step);
      trees = &tree->children;
    }
    return *std::next(tree->value.begin(), index_A.cell());
  }

  Elements elements;
  Element pivot = elements("p");
  std::shared_ptr<LVUserLogic::BlockSignals> signals =
      std::make_shared<LVUserLogic::BlockSignals>();
  std::shared_ptr<kiv::dynamic_context> block_context = LVUserLogic::make_block_context(signals);
  std::shared_ptr<LVCore::WordMatrix> word_matrix;
  std::shared_ptr<LVSession::SessionState> session = std::make_shared<LVSession::SessionState>();
  std::shared_ptr<LVUserLogic::BlockMatrix> matrix;
};

// Each call as one line: "show p: [a,b] = [c]" for the matrix shown, its pivot first.
class RecordingMatrixControl : public LVUserLogic::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;

  static std::shared_ptr<RecordingMatrixControl>
  attach(const std::shared_ptr<LVUserLogic::BlockMatrix>& matrix_A) {
    auto control = std::make_shared<RecordingMatrixControl>(matrix_A);
    matrix_A->attach_control(control);
    return control;
  }

  std::vector<std::string> calls;
  // The pivot's cell last shown.
  std::shared_ptr<LVUserLogic::Block> pivot;

private:
  void show_matrix(const Cells& cells_A) override {
    pivot = cells_A.pivot;
    calls.push_back("show " + cell_name(cells_A.pivot) + ": " + cell_sides(cells_A));
  }
  void relayout() override { calls.push_back("relayout"); }
  void clear() override { calls.push_back("clear"); }
};

} // namespace LVUserLogicTest
