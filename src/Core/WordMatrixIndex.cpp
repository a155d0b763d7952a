/*
 * Makes and steps through places of a word matrix, each held as a side number, a path and a cell
 * number. An empty path alone decides that an index is the pivot, whatever side and cell number go
 * with it.
 */
#include "src/Core/WordMatrixIndex.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <utility>

namespace LVCore {

namespace {
constexpr const char* word_matrix_index_unit = "src/Core/WordMatrixIndex";
} // namespace

WordMatrixIndex::WordMatrixIndex(std::uint32_t side_A, Path path_A, std::uint32_t cell_A)
    : side_M(side_A), bin_M(std::move(path_A)), cell_M(cell_A) {}

WordMatrixIndex& WordMatrixIndex::operator=(WordMatrixIndex other_A) noexcept {
  swap(other_A);
  return *this;
}

void WordMatrixIndex::swap(WordMatrixIndex& other_A) noexcept {
  std::swap(side_M, other_A.side_M);
  bin_M.swap(other_A.bin_M);
  std::swap(cell_M, other_A.cell_M);
}

WordMatrixIndex WordMatrixIndex::first_root(std::uint32_t side_A) {
  return WordMatrixIndex(side_A, Path{0}, 0);
}

std::uint32_t WordMatrixIndex::side() const {
  if (is_pivot())
    throw LVException::LogicError("Invalid matrix side index request.");
  return side_M;
}

WordMatrixIndex WordMatrixIndex::first_child() const {
  WordMatrixIndex result(side_M, bin_M, 0);
  result.bin_M.push_back(0);
  return result;
}

WordMatrixIndex WordMatrixIndex::next_cell() const {
  return WordMatrixIndex(side_M, bin_M, cell_M + 1);
}

WordMatrixIndex WordMatrixIndex::next_sibling() const {
  WordMatrixIndex result(side_M, bin_M, 0);
  // An empty path has size 0 and is refused here, because back() needs a last step. Path [0, 2]
  // becomes [0, 3].
  LV_REQUIRE_NOT_NULL(word_matrix_index_unit, result.bin_M.size());
  ++result.bin_M.back();
  return result;
}

// A root's path has one step, so its parent is the pivot: path [2] becomes empty. The side number
// is carried along, but side() refuses to give it.
WordMatrixIndex WordMatrixIndex::parent() const {
  WordMatrixIndex result(side_M, bin_M, 0);
  if (!result.bin_M.empty())
    result.bin_M.pop_back();
  return result;
}

void WordMatrixIndex::assign(std::uint32_t side_A, Path path_A, std::uint32_t cell_A) {
  WordMatrixIndex other(side_A, std::move(path_A), cell_A);
  swap(other);
}

void WordMatrixIndex::reset() noexcept {
  side_M = 0;
  bin_M.clear();
  cell_M = 0;
}

} // namespace LVCore
