#pragma once

#include <cstdint>
#include <list>

namespace LVCore {

// One place of a word matrix: the pivot (an empty path), or one cell of one node of one side. The
// path holds the position of a tree among the side's roots, then of a child among that tree's
// children, and so on down to the node; the cell position counts within the node's cell list. An
// index knows no matrix: it may name a place that a matrix lacks, and the matrix refuses it when
// it is used.
class WordMatrixIndex {
public:
  using Path = std::list<std::uint32_t>;

  // The pivot: side 0, empty path, cell position 0.
  WordMatrixIndex() = default;
  WordMatrixIndex(std::uint32_t side_A, Path path_A, std::uint32_t cell_A);
  WordMatrixIndex(const WordMatrixIndex&) = default;
  WordMatrixIndex(WordMatrixIndex&&) noexcept = default;
  // Copy and swap.
  WordMatrixIndex& operator=(WordMatrixIndex other_A) noexcept;
  ~WordMatrixIndex() = default;
  void swap(WordMatrixIndex& other_A) noexcept;

  // The first cell of the first root of the side: path [0], cell position 0.
  static WordMatrixIndex first_root(std::uint32_t side_A);

  bool is_pivot() const noexcept { return bin_M.empty(); }
  // 0 for the left side, any other number for the right. The pivot has no side: asking raises
  // "Invalid matrix side index request.".
  std::uint32_t side() const;
  const Path& path() const noexcept { return bin_M; }
  std::uint32_t cell() const noexcept { return cell_M; }

  // The stepping operations make a new index and never look at a matrix, so they may name a cell
  // or a tree just past the last one: the place where a new one would go.
  // The first cell of the first child.
  WordMatrixIndex first_child() const;
  // The next cell of the same node.
  WordMatrixIndex next_cell() const;
  // The first cell of the next sibling; the pivot has no siblings and raises.
  WordMatrixIndex next_sibling() const;
  // The first cell of the parent node; the pivot stays the pivot.
  WordMatrixIndex parent() const;

  void assign(std::uint32_t side_A, Path path_A, std::uint32_t cell_A);
  // Becomes the pivot index.
  void reset() noexcept;

private:
  std::uint32_t side_M = 0;
  Path bin_M;
  std::uint32_t cell_M = 0;
};

inline void swap(WordMatrixIndex& first_A, WordMatrixIndex& second_A) noexcept {
  first_A.swap(second_A);
}

} // namespace LVCore
