#pragma once

#include "kiv/forest.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace LVCommon {

// A pivot cell with what stands before it (the left side) and after it (the right side). Each
// side is a forest whose nodes hold the cells that stand in one place; a node's children stand one
// step farther from the pivot. Cells are usually shared pointers, so copies of a matrix share the
// cell objects, while the copy-on-write sides share their trees until one copy changes them.
template <class T>
class Matrix {
public:
  using Cell = T;
  using CellList = std::list<T>;
  using Side = kiv::forest<CellList>;
  using Tree = typename Side::node_type;

  Matrix() = default;

  void swap(Matrix& other_A) noexcept {
    using std::swap;
    swap(pivot, other_A.pivot);
    left_sub_matrix.swap(other_A.left_sub_matrix);
    right_sub_matrix.swap(other_A.right_sub_matrix);
  }

  // Side 0 is the left side; any other number names the right side.
  Side& side(unsigned side_A) noexcept { return side_A == 0 ? left_sub_matrix : right_sub_matrix; }
  const Side& side(unsigned side_A) const noexcept {
    return side_A == 0 ? left_sub_matrix : right_sub_matrix;
  }

  T pivot{};
  Side left_sub_matrix;
  Side right_sub_matrix;
};

template <class T>
void swap(Matrix<T>& first_A, Matrix<T>& second_A) noexcept {
  first_A.swap(second_A);
}

// Walks tree_A and everything below it depth first, calling enter_A(tree) before a tree's children
// and leave_A(tree) after them. The walk keeps its own stack, so however deep a matrix grows, the
// walk cannot exhaust the call stack.
template <class T, class Enter, class Leave>
void walk_tree(const kiv::detail::tree_node<T>& tree_A, Enter&& enter_A, Leave&& leave_A) {
  using Tree = kiv::detail::tree_node<T>;
  using Iterator = typename kiv::forest<T>::const_iterator;
  struct Frame {
    const Tree* tree;
    Iterator next_child;
    Iterator end;
  };
  std::vector<Frame> open;
  enter_A(tree_A);
  open.push_back({&tree_A, tree_A.children.begin(), tree_A.children.end()});
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.next_child != top.end) {
      const Tree& child = *top.next_child++;
      enter_A(child);
      open.push_back({&child, child.children.begin(), child.children.end()});
    } else {
      const Tree& done = *top.tree;
      open.pop_back();
      leave_A(done);
    }
  }
}

// walk_tree over every top-level tree of trees_A, in order.
template <class T, class Enter, class Leave>
void walk_forest(const kiv::forest<T>& trees_A, Enter&& enter_A, Leave&& leave_A) {
  for (const auto& tree : trees_A)
    walk_tree(tree, enter_A, leave_A);
}

// The most nodes on a way down from tree_A, tree_A's own included.
template <class T>
std::size_t tree_height(const kiv::detail::tree_node<T>& tree_A) {
  std::size_t open = 0;
  std::size_t height = 0;
  walk_tree(
      tree_A, [&](const auto&) { height = std::max(height, ++open); },
      [&](const auto&) { --open; });
  return height;
}

// The most nodes on a way down from the top level of trees_A; 0 when there are no trees.
template <class T>
std::size_t forest_height(const kiv::forest<T>& trees_A) {
  std::size_t height = 0;
  for (const auto& tree : trees_A)
    height = std::max(height, tree_height(tree));
  return height;
}

// The shape of a matrix, whatever its cells hold: each node as its number of cells with its
// children in parentheses, the number written on the pivot's side of the parentheses, so that
// "(()1)2=1()1()" reads outward from "=" in both directions.
template <class T>
std::string matrix_to_text(const Matrix<T>& matrix_A) {
  std::ostringstream text;
  walk_forest(
      matrix_A.left_sub_matrix, [&](const auto&) { text << '('; },
      [&](const auto& tree_A) { text << ')' << tree_A.value.size(); });
  text << '=';
  walk_forest(
      matrix_A.right_sub_matrix, [&](const auto& tree_A) { text << tree_A.value.size() << '('; },
      [&](const auto&) { text << ')'; });
  return text.str();
}

// What visit_matrix asks of a visitor: visit_pivot answers whether to go on to the sides;
// visit_tree receives one top-level tree of a side with the side's number (0 left, 1 right) and
// alone decides whether and how to go below it.
template <class Visitor, class T>
concept MatrixVisitor = std::copy_constructible<Visitor> &&
    requires(Visitor visitor_A, const T& pivot_A, const typename Matrix<T>::Tree& tree_A,
             unsigned side_A) {
  { visitor_A.visit_pivot(pivot_A) } -> std::convertible_to<bool>;
  visitor_A.visit_tree(tree_A, side_A);
};

namespace Detail {

// Carries the side's number beside the visitor through kiv::for_each_tree.
template <class Visitor>
struct SideVisitor {
  Visitor visitor;
  unsigned side;

  template <class Tree>
  void step(const Tree& tree_A) {
    visitor.visit_tree(tree_A, side);
  }
};

} // namespace Detail

// Hands the pivot to the visitor and, when it answers yes, every top-level tree of the left side
// and then of the right side. Each tree goes to a fresh copy of the visitor (taken after the pivot
// visit), so state that must outlive one tree belongs behind shared pointers.
template <class T, class Visitor>
requires MatrixVisitor<Visitor, T>
void visit_matrix(const Matrix<T>& matrix_A, Visitor visitor_A) {
  if (!visitor_A.visit_pivot(matrix_A.pivot))
    return;
  kiv::for_each_tree(matrix_A.left_sub_matrix, Detail::SideVisitor<Visitor>{visitor_A, 0});
  kiv::for_each_tree(matrix_A.right_sub_matrix, Detail::SideVisitor<Visitor>{visitor_A, 1});
}

// Calls cell_function_A with every cell exactly once: the pivot, then the left side, then the
// right side; within a side a node's own cells, in order, before those of its children. One
// function object sees every cell.
template <class T, class CellFunction>
void for_each_matrix_cell(const Matrix<T>& matrix_A, CellFunction cell_function_A) {
  std::invoke(cell_function_A, matrix_A.pivot);
  kiv::for_each_element(matrix_A.left_sub_matrix, std::ref(cell_function_A));
  kiv::for_each_element(matrix_A.right_sub_matrix, std::ref(cell_function_A));
}

// The visitor behind build_block_matrix: builds a grid of the source's shape whose cells are the
// cell function's results. Every copy (one per top-level tree) fills the same grid through the
// same stack of collected children and calls the same function object.
template <class Source, class Target, class CellFunction>
class MatrixConverter {
public:
  using SourceTree = typename Matrix<Source>::Tree;
  using TargetSide = typename Matrix<Target>::Side;

  explicit MatrixConverter(CellFunction cell_function_A)
      : grid_M(std::make_shared<Matrix<Target>>()),
        collected_M(std::make_shared<std::deque<TargetSide>>()),
        cell_function_M(std::make_shared<CellFunction>(std::move(cell_function_A))) {}

  bool visit_pivot(const Source& pivot_A) {
    grid_M->pivot = std::invoke(*cell_function_M, pivot_A);
    return true;
  }

  // Children are converted before their parent is placed, so the cell function sees a node's
  // descendants before the node's own cells.
  void visit_tree(const SourceTree& tree_A, unsigned side_A) {
    walk_tree(
        tree_A, [this](const SourceTree&) { collected_M->emplace_back(); },
        [this, side_A](const SourceTree& done_A) { visit_node(done_A, side_A); });
  }

  const std::shared_ptr<Matrix<Target>>& grid() const noexcept { return grid_M; }

private:
  // Places one converted node, with its converted children, after its converted elder siblings.
  void visit_node(const SourceTree& tree_A, unsigned side_A) {
    TargetSide children;
    children.swap(collected_M->back());
    collected_M->pop_back();
    TargetSide& target = collected_M->empty() ? grid_M->side(side_A) : collected_M->back();
    typename Matrix<Target>::CellList cells;
    for (const Source& cell : tree_A.value)
      cells.push_back(std::invoke(*cell_function_M, cell));
    target.push_back(std::move(cells), children);
  }

  std::shared_ptr<Matrix<Target>> grid_M;
  std::shared_ptr<std::deque<TargetSide>> collected_M;
  std::shared_ptr<CellFunction> cell_function_M;
};

// Makes destination_A a grid of source_A's shape whose every cell, pivot included, is
// cell_function_A's result for the cell in the same place. The destination changes only at the
// end: when the cell function fails, it keeps its previous cells.
template <class Source, class Target, class CellFunction>
void build_block_matrix(const Matrix<Source>& source_A, Matrix<Target>& destination_A,
                        CellFunction cell_function_A) {
  MatrixConverter<Source, Target, CellFunction> converter(std::move(cell_function_A));
  visit_matrix(source_A, converter);
  destination_A.swap(*converter.grid());
}

} // namespace LVCommon
