#include "src/UserLogic/BlockMatrixControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixSignals.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_matrix_control_unit = "src/UserLogic/BlockMatrixControl";
} // namespace

BlockMatrixControl::BlockMatrixControl(const std::shared_ptr<BlockMatrix>& model_A)
    : BasicControlOf<BlockMatrix>(model_A), signals_M(std::make_shared<BlockMatrixSignals>()) {}

BlockMatrixControl::~BlockMatrixControl() = default;

void BlockMatrixControl::update() {
  const std::shared_ptr<BlockMatrix> matrix = model();
  if (!matrix)
    ::raise_located_error(block_matrix_control_unit, __LINE__, "model_M is null!");
  // The copy shares the model's trees, so it costs little; and should a toolkit call run a
  // refresh of the model, the cells the view was handed stay alive until it is done with them.
  const Cells cells = matrix->blocks();
  clear();
  show_matrix(cells);
  relayout();
}

void BlockMatrixControl::add_word_sum(const LVCore::WordSum& sum_A) {
  signals_M->add_word_sum(matrix(), sum_A);
}

void BlockMatrixControl::clear_matrix() {
  signals_M->clear_matrix(matrix());
}

void BlockMatrixControl::isolate_cells() {
  signals_M->isolate_cells(matrix());
}

void BlockMatrixControl::simplify_matrix() {
  signals_M->simplify_matrix(matrix());
}

void BlockMatrixControl::update_from_family(const LVCore::WordFamily& family_A) {
  signals_M->update_from_family(matrix(), family_A);
}

} // namespace LVUserLogic
