#pragma once

#include "src/Common/Matrix.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordMatrixBody.h"
#include "src/Core/WordMatrixIndex.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace LVCore {

class WordFamily;
class WordSum;

// The working element (the pivot) with the elements that stand before it in the words of an
// investigation on the left and those after it on the right, so that many word sums that share
// the pivot read as one chart. Cells are the very element objects of the word sums, the family
// and the session, never copies; places are compared by identity.
//
// Every edit changes this matrix in place and checks everything before it changes anything, so a
// failed edit leaves the matrix as it was. Copies are cheap (the sides share their trees until one
// copy changes), which is how callers keep the old value of an edit.
class WordMatrix {
public:
  using Element = std::shared_ptr<LexicalPiece>;
  // Its fields are the pivot, left_sub_matrix and right_sub_matrix; the pivot and every cell are
  // never null.
  class Body : public LVCommon::Matrix<Element> {};
  using SideTransform = std::function<MatrixForest(const MatrixForest&)>;
  using CellFunction = std::function<void(const Element&)>;

  // A new blank pivot; both sides empty.
  WordMatrix();
  // Both sides empty. A null pivot raises "pivot_A is null!".
  explicit WordMatrix(const Element& pivot_A);
  // Takes a body that was read back from a file. A null pivot or cell is refused (raising
  // "body_A.pivot is null!" or "!holds_null_cell(body_A) failed!"), so that no edit or walk ever
  // meets one.
  explicit WordMatrix(Body body_A);
  // The same pivot object and the same cells; the sides are shared until one copy changes.
  WordMatrix(const WordMatrix& other_A);
  // Copy and swap: the old body goes only once the copy has succeeded.
  WordMatrix& operator=(const WordMatrix& other_A);
  ~WordMatrix();
  void swap(WordMatrix& other_A) noexcept { body_M.swap(other_A.body_M); }

  const Body& body() const noexcept { return *body_M; }
  Element pivot() const { return body_M->pivot; }
  // A null pivot raises "pivot_A is null!". The sides stay as they are.
  void set_pivot(const Element& pivot_A);

  // Place lookups. An index with an empty path names the pivot; any other must name an existing
  // tree and cell, or the lookup raises "Container index out of range.".
  Element& element_at(const WordMatrixIndex& index_A);
  Element element(const WordMatrixIndex& index_A) const;
  // The number of cells of the node at the index; 1 for the pivot.
  std::size_t cell_count(const WordMatrixIndex& index_A) const;

  // Edits of one place. Those that work on a side refuse the pivot index ("Invalid matrix side
  // index request.").
  //
  // Puts the element before the cell at the index; the cell position may be one past the last,
  // which appends. A null element raises "element_A is null!".
  void insert_element(const WordMatrixIndex& index_A, const Element& element_A);
  void add_blank_element(const WordMatrixIndex& index_A);
  // Only this place changes; other places holding the old object keep it. The pivot index
  // replaces the pivot. A null element raises "other_A is null!".
  void replace_element(const WordMatrixIndex& index_A, const Element& other_A);
  // Removes the cell, or, when it is its node's only cell, the node, whose children then take its
  // place among its siblings: what stood beyond moves one step nearer to the pivot.
  void remove_element(const WordMatrixIndex& index_A);
  // A new node with one blank cell, inserted before the tree that the path names; the last step
  // may be one past the last sibling, which appends.
  void add_blank_branch(const WordMatrixIndex& index_A);
  // A blank cell one step farther from the pivot than the indexed node, between it and what stood
  // beyond it.
  void add_blank_cell_outward(const WordMatrixIndex& index_A);
  // A blank cell in the indexed node's place; the node's cells, with what stood beyond them, move
  // one step farther out.
  void add_blank_cell_inward(const WordMatrixIndex& index_A);
  // A blank cell directly beside the pivot (side 0 left, any other right); what stood on that side
  // moves one step farther out.
  void add_blank_cell_at_pivot(unsigned side_A);
  // One new chain of single-cell nodes per side, nearest to the pivot first; each list is in word
  // order. A null element raises "element is null!" before anything changes.
  void add_terms(const std::list<Element>& before_A, const std::list<Element>& after_A);

  // Adds the word sum's elements around the first term that holds the pivot object (all of them
  // before the pivot when none does), then simplifies. Blank terms add nothing.
  void add_word_sum(const WordSum& word_sum_A);
  // Adds every word sum of the family in order, then simplifies; the matrix changes only when all
  // of them have been added.
  void add_word_family(const WordFamily& family_A);
  // What add_word_sum and add_word_family simplify: a copy with the chains added and not yet
  // simplified, so that a caller can weigh the simplification (isolated_cell_count) first.
  WordMatrix with_word_sum(const WordSum& word_sum_A) const;
  WordMatrix with_word_family(const WordFamily& family_A) const;
  // True when this matrix is the one that adding the family's sums to its pivot alone makes, as
  // the automatic update does: the same boxes holding the same objects. Distinct elements that
  // read alike (same kind and spelling) are ordered by where they lie in memory, which a session
  // file does not keep, so boxes and cells of such elements may stand in either order among
  // their alike neighbours.
  bool is_made_by(const WordFamily& family_A) const;
  // Every cell and the pivot that are the very object old_element_A become new_element_A; equal
  // but distinct objects stay. The shape never changes. A null new element raises
  // "new_element_A is null!".
  void replace_element_everywhere(const Element& old_element_A, const Element& new_element_A);

  // A new matrix with the same pivot object and each side replaced by the transform's result.
  WordMatrix transformed(const SideTransform& transform_A) const;
  // Trees holding the same element merged, alternatives with equal continuations grouped.
  WordMatrix simplified() const;
  // One node per cell. Simplifying isolates first.
  WordMatrix isolated() const;
  // The number of cells of both sides of isolated(), worked out without making it: a cell counts
  // once for every way to it through one cell of each box nearer to the pivot, so boxes of
  // several cells one beyond another multiply it (Detail::isolated_cell_count).
  std::size_t isolated_cell_count() const;

  // The shape text of the body (LVCommon::matrix_to_text).
  std::string to_text() const;

  // The pivot, then every cell of the left side and then of the right side, each node's cells
  // before its children's.
  void for_each_cell(const CellFunction& cell_function_A) const;

  // The pivot and every top-level tree of both sides to the visitor (LVCommon::visit_matrix).
  template <class Visitor>
  void accept(Visitor visitor_A) const {
    LVCommon::visit_matrix<Element>(*body_M, std::move(visitor_A));
  }

  // Makes destination_A a grid of this matrix's shape holding cell_function_A's result for the
  // pivot and for every cell; the destination keeps its previous cells when the function fails.
  template <class Cell, class ElementToCell>
  void make_cell_matrix(LVCommon::Matrix<Cell>& destination_A,
                        ElementToCell cell_function_A) const {
    LVCommon::Matrix<Cell> grid;
    LVCommon::build_block_matrix<Element>(*body_M, grid, std::move(cell_function_A));
    destination_A.swap(grid);
  }

private:
  // add_terms without the copy that keeps the matrix as it was when it fails.
  void append_chains(const std::list<Element>& before_A, const std::list<Element>& after_A);
  // add_word_sum without the simplification.
  void append_word_sum(const WordSum& word_sum_A);

  std::unique_ptr<Body> body_M;
};

inline void swap(WordMatrix& first_A, WordMatrix& second_A) noexcept {
  first_A.swap(second_A);
}

} // namespace LVCore
