#include "src/Core/WordMatrix.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace LVCore {

namespace {
constexpr const char* word_matrix_unit = "src/Core/WordMatrix";

using Element = WordMatrix::Element;

// Every blank that an edit adds is an object of its own.
Element blank_element() {
  return std::make_shared<LexicalPiece>();
}

const Element& checked_pivot(const Element& pivot_A) {
  LV_REQUIRE_NOT_NULL(word_matrix_unit, pivot_A);
  return pivot_A;
}

bool holds_null_cell(const WordMatrix::Body& body_A) {
  bool found = false;
  LVCommon::for_each_matrix_cell<Element>(body_A,
                                          [&](const Element& cell_A) { found = found || !cell_A; });
  return found;
}

// A chain of single-cell nodes, one per element, the last element the root: fed the elements from
// the farthest from the pivot to the nearest.
template <class Iterator>
MatrixForest chain_of(Iterator farthest_A, Iterator end_A) {
  MatrixForest chain;
  for (; farthest_A != end_A; ++farthest_A) {
    MatrixForest nearer;
    Detail::append_cell_tree(nearer, *farthest_A, chain);
    chain.swap(nearer);
  }
  return chain;
}

// Distinct elements that read alike are ordered by where they lie in memory, which differs from
// one run of the program to the next.
bool read_alike(const Element& first_A, const Element& second_A) {
  return first_A->kind() == second_A->kind() && first_A->spelling() == second_A->spelling();
}

// Sorts each run of neighbours whose keys read alike by their texts, and joins the texts.
template <class Item, class Key>
std::string joined_in_order(std::vector<Item> items_A, Key key_A) {
  const auto alike = [&](const Item& first_A, const Item& second_A) {
    return key_A(first_A) && key_A(second_A) && read_alike(key_A(first_A), key_A(second_A));
  };
  for (auto run = items_A.begin(); run != items_A.end();) {
    auto end = std::next(run);
    while (end != items_A.end() && alike(*run, *end))
      ++end;
    std::sort(run, end, [](const Item& first_A, const Item& second_A) {
      return first_A.text < second_A.text;
    });
    run = end;
  }
  std::string text;
  for (const Item& item : items_A)
    text += item.text;
  return text;
}

// A side as the text of its shape and of the objects in every place, the same for two sides that
// differ only in the order of alike elements among their neighbours.
std::string identity_text(const MatrixForest& side_A) {
  struct Placed {
    Element first;
    std::string text;
  };
  struct Cell {
    Element element;
    std::string text;
  };
  const auto first_of = [](const Placed& placed_A) { return placed_A.first; };
  const auto element_of = [](const Cell& cell_A) { return cell_A.element; };
  std::vector<std::vector<Placed>> levels(1);
  LVCommon::walk_forest(
      side_A, [&](const MatrixTree&) { levels.emplace_back(); },
      [&](const MatrixTree& tree_A) {
        const std::string children = joined_in_order(std::move(levels.back()), first_of);
        levels.pop_back();
        std::vector<Cell> cells;
        for (const Element& cell : tree_A.value)
          cells.push_back(
              {cell, std::to_string(reinterpret_cast<std::uintptr_t>(cell.get())) + ','});
        levels.back().push_back(
            {tree_A.value.empty() ? nullptr : tree_A.value.front(),
             '[' + joined_in_order(std::move(cells), element_of) + "](" + children + ')'});
      });
  return joined_in_order(std::move(levels.front()), first_of);
}

} // namespace

WordMatrix::WordMatrix() : body_M(std::make_unique<Body>()) {
  body_M->pivot = blank_element();
}

WordMatrix::WordMatrix(const Element& pivot_A) : body_M(std::make_unique<Body>()) {
  body_M->pivot = checked_pivot(pivot_A);
}

WordMatrix::WordMatrix(Body body_A) : body_M(std::make_unique<Body>()) {
  LV_REQUIRE_NOT_NULL(word_matrix_unit, body_A.pivot);
  LV_REQUIRE(word_matrix_unit, !holds_null_cell(body_A));
  body_M->swap(body_A);
}

WordMatrix::WordMatrix(const WordMatrix& other_A)
    : body_M(std::make_unique<Body>(*other_A.body_M)) {}

WordMatrix& WordMatrix::operator=(const WordMatrix& other_A) {
  WordMatrix copy(other_A);
  swap(copy);
  return *this;
}

WordMatrix::~WordMatrix() = default;

void WordMatrix::set_pivot(const Element& pivot_A) {
  body_M->pivot = checked_pivot(pivot_A);
}

Element& WordMatrix::element_at(const WordMatrixIndex& index_A) {
  if (index_A.is_pivot())
    return body_M->pivot;
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), true);
  return *Detail::find_cell(node.tree->value, index_A.cell(), true);
}

Element WordMatrix::element(const WordMatrixIndex& index_A) const {
  if (index_A.is_pivot())
    return body_M->pivot;
  const MatrixTree& tree = Detail::find_tree(body_M->side(index_A.side()), index_A.path());
  return *Detail::find_cell(tree.value, index_A.cell());
}

std::size_t WordMatrix::cell_count(const WordMatrixIndex& index_A) const {
  if (index_A.is_pivot())
    return 1;
  return Detail::find_tree(body_M->side(index_A.side()), index_A.path()).value.size();
}

void WordMatrix::insert_element(const WordMatrixIndex& index_A, const Element& element_A) {
  LV_REQUIRE_NOT_NULL(word_matrix_unit, element_A);
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), true);
  MatrixCellList& cells = node.tree->value;
  cells.insert(Detail::find_cell(cells, index_A.cell(), false), element_A);
}

void WordMatrix::add_blank_element(const WordMatrixIndex& index_A) {
  insert_element(index_A, blank_element());
}

void WordMatrix::replace_element(const WordMatrixIndex& index_A, const Element& other_A) {
  LV_REQUIRE_NOT_NULL(word_matrix_unit, other_A);
  element_at(index_A) = other_A;
}

void WordMatrix::remove_element(const WordMatrixIndex& index_A) {
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), true);
  MatrixCellList& cells = node.tree->value;
  if (cells.size() >= 2) {
    cells.erase(Detail::find_cell(cells, index_A.cell(), true));
    return;
  }
  // The last cell of a place goes with the place; what stood beyond it is kept, one step nearer.
  node.trees->splice(node.tree, node.tree->children);
  node.trees->erase(node.tree);
}

void WordMatrix::add_blank_branch(const WordMatrixIndex& index_A) {
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), false);
  node.trees->insert(node.tree, MatrixCellList{blank_element()});
}

void WordMatrix::add_blank_cell_outward(const WordMatrixIndex& index_A) {
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), true);
  MatrixForest outward;
  Detail::append_cell_tree(outward, blank_element(), node.tree->children);
  node.tree->children.swap(outward);
}

void WordMatrix::add_blank_cell_inward(const WordMatrixIndex& index_A) {
  const auto node = Detail::find_node(body_M->side(index_A.side()), index_A.path(), true);
  MatrixTree& tree = *node.tree;
  MatrixForest outward;
  Detail::append_tree(outward, tree.value, tree.children);
  MatrixCellList blank{blank_element()};
  tree.value.swap(blank);
  tree.children.swap(outward);
}

void WordMatrix::add_blank_cell_at_pivot(unsigned side_A) {
  MatrixForest& side = body_M->side(side_A);
  MatrixForest beside;
  Detail::append_cell_tree(beside, blank_element(), side);
  side.swap(beside);
}

void WordMatrix::add_terms(const std::list<Element>& before_A, const std::list<Element>& after_A) {
  WordMatrix grown(*this);
  grown.append_chains(before_A, after_A);
  swap(grown);
}

void WordMatrix::append_chains(const std::list<Element>& before_A,
                               const std::list<Element>& after_A) {
  for (const Element& element : before_A)
    LV_REQUIRE_NOT_NULL(word_matrix_unit, element);
  for (const Element& element : after_A)
    LV_REQUIRE_NOT_NULL(word_matrix_unit, element);
  // Before the pivot the last element stands nearest to it; after the pivot the first does.
  for (const MatrixTree& tree : chain_of(before_A.begin(), before_A.end()))
    Detail::append_tree(body_M->left_sub_matrix, tree.value, tree.children);
  for (const MatrixTree& tree : chain_of(after_A.rbegin(), after_A.rend()))
    Detail::append_tree(body_M->right_sub_matrix, tree.value, tree.children);
}

void WordMatrix::append_word_sum(const WordSum& word_sum_A) {
  auto [before, after] = word_sum_A.split(body_M->pivot);
  // An empty cell of the word sum holds no element, so it gives the matrix no cell.
  const auto is_blank = [](const Element& element_A) { return element_A->is_blank(); };
  before.remove_if(is_blank);
  after.remove_if(is_blank);
  append_chains(before, after);
}

void WordMatrix::add_word_sum(const WordSum& word_sum_A) {
  WordMatrix simple = with_word_sum(word_sum_A).simplified();
  swap(simple);
}

void WordMatrix::add_word_family(const WordFamily& family_A) {
  WordMatrix simple = with_word_family(family_A).simplified();
  swap(simple);
}

WordMatrix WordMatrix::with_word_sum(const WordSum& word_sum_A) const {
  WordMatrix grown(*this);
  grown.append_word_sum(word_sum_A);
  return grown;
}

WordMatrix WordMatrix::with_word_family(const WordFamily& family_A) const {
  // A simplified side depends only on the readings of the side it was made from (every path of
  // elements outward from the pivot), and it has those readings itself. So simplifying once after
  // every chain has gone in gives what simplifying after each sum gives, at a fraction of the
  // cost in a large family.
  WordMatrix grown(*this);
  for (const WordSum& word_sum : family_A.word_sums())
    grown.append_word_sum(word_sum);
  return grown;
}

bool WordMatrix::is_made_by(const WordFamily& family_A) const {
  WordMatrix made(body_M->pivot);
  made.add_word_family(family_A);
  return identity_text(made.body_M->left_sub_matrix) == identity_text(body_M->left_sub_matrix) &&
         identity_text(made.body_M->right_sub_matrix) == identity_text(body_M->right_sub_matrix);
}

void WordMatrix::replace_element_everywhere(const Element& old_element_A,
                                            const Element& new_element_A) {
  LV_REQUIRE_NOT_NULL(word_matrix_unit, new_element_A);
  Body replaced;
  LVCommon::build_block_matrix<Element, Element>(*body_M, replaced, [&](const Element& cell_A) {
    return cell_A == old_element_A ? new_element_A : cell_A;
  });
  body_M->swap(replaced);
}

WordMatrix WordMatrix::transformed(const SideTransform& transform_A) const {
  WordMatrix result(body_M->pivot);
  MatrixForest left = transform_A(body_M->left_sub_matrix);
  MatrixForest right = transform_A(body_M->right_sub_matrix);
  result.body_M->left_sub_matrix.swap(left);
  result.body_M->right_sub_matrix.swap(right);
  return result;
}

WordMatrix WordMatrix::simplified() const {
  return transformed(Detail::simplify_side);
}

WordMatrix WordMatrix::isolated() const {
  return transformed(Detail::isolate_side);
}

std::size_t WordMatrix::isolated_cell_count() const {
  const std::size_t left = Detail::isolated_cell_count(body_M->left_sub_matrix);
  const std::size_t right = Detail::isolated_cell_count(body_M->right_sub_matrix);
  return right > std::numeric_limits<std::size_t>::max() - left
             ? std::numeric_limits<std::size_t>::max()
             : left + right;
}

std::string WordMatrix::to_text() const {
  return LVCommon::matrix_to_text<Element>(*body_M);
}

void WordMatrix::for_each_cell(const CellFunction& cell_function_A) const {
  LVCommon::for_each_matrix_cell<Element>(*body_M, std::cref(cell_function_A));
}

} // namespace LVCore
