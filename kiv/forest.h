#pragma once

#include "src/Exception/LocatedError.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

template <class T>
class forest;

namespace detail {

inline constexpr const char* forest_unit = "kiv/forest";

// One tree: a value and the trees below it. The sub-forest is declared after the value, so a
// node lets go of its children before its value.
template <class T>
struct tree_node {
  tree_node(T value_A, const forest<T>& children_A)
      : value(std::move(value_A)), children(children_A) {}

  T value;
  forest<T> children;
};

// A place in one level of a forest and the end of that level: the frame that the depth-first
// walkers keep on their own stack instead of recursing.
template <class Iterator>
struct forest_iterator_base {
  Iterator position;
  Iterator end;
};

} // namespace detail

// An ordered list of trees, each a value with a forest of its own below it. Copies share their
// trees until one of them changes (copy on write), so values that hold forests copy cheaply.
//
// Reading goes through the const members and never copies anything. The non-const begin, end
// and last hand out changing positions: they first take a private copy of the top level when it
// is shared, and from then on the forest is no longer shareable, because a copy that shared the
// list would see changes made through those positions. A copy of an unshareable forest therefore
// takes its own top level at once; deeper levels are still shared until they change in turn.
template <class T>
class forest {
public:
  using value_type = T;
  using node_type = detail::tree_node<T>;
  using body = std::list<node_type>;
  using iterator = typename body::iterator;
  using const_iterator = typename body::const_iterator;

  forest() : body_M(std::make_shared<body>()) {}

  forest(const forest& other_A)
      : body_M(other_A.shareable_M ? other_A.body_M : std::make_shared<body>(*other_A.body_M)) {}

  forest& operator=(const forest& other_A) {
    forest copy(other_A);
    swap(copy);
    return *this;
  }

  // Lets go of a deep forest level by level: the trees below the tree about to go move up to this
  // level first, so no destructor recurses through the depth of the forest. Levels that another
  // forest still shares are only released.
  ~forest() {
    if (body_M.use_count() != 1)
      return;
    body& trees = *body_M;
    while (!trees.empty()) {
      forest& below = trees.front().children;
      if (below.body_M.use_count() == 1)
        trees.splice(trees.end(), *below.body_M);
      trees.pop_front();
    }
  }

  void swap(forest& other_A) noexcept {
    body_M.swap(other_A.body_M);
    std::swap(shareable_M, other_A.shareable_M);
  }

  // Reading access: no copying, and the forest stays shareable.
  const_iterator begin() const { return body_M->cbegin(); }
  const_iterator end() const { return body_M->cend(); }
  const_iterator cbegin() const { return body_M->cbegin(); }
  const_iterator cend() const { return body_M->cend(); }
  std::size_t size() const { return body_M->size(); }
  bool empty() const { return body_M->empty(); }

  // Takes a private copy of the top level when another forest shares it. The sub-forests of the
  // copied trees are copied as forests, so they go on sharing where they may.
  void unshare() {
    if (body_M.use_count() > 1)
      body_M = std::make_shared<body>(*body_M);
  }

  // Changing positions.
  iterator begin() { return changing_access().begin(); }
  iterator end() { return changing_access().end(); }
  // The last tree; the forest must hold one.
  iterator last() {
    LV_REQUIRE(detail::forest_unit, !empty());
    return std::prev(changing_access().end());
  }

  // Appends a tree holding value_A, with a copy of children_A below it.
  void push_back(T value_A, const forest& children_A = forest()) {
    unshare();
    body_M->emplace_back(std::move(value_A), children_A);
  }

  // Inserts a tree before position_A, a changing position into this forest.
  iterator insert(iterator position_A, T value_A, const forest& children_A = forest()) {
    unshare();
    return body_M->emplace(position_A, std::move(value_A), children_A);
  }

  // Removes the tree at position_A, a changing position into this forest, with everything below
  // it; answers the position of the tree that followed it.
  iterator erase(iterator position_A) {
    unshare();
    return body_M->erase(position_A);
  }

  // Moves every tree of other_A, in order, to just before position_A (a changing position into
  // this forest); other_A is left empty.
  void splice(iterator position_A, forest& other_A) {
    LV_REQUIRE(detail::forest_unit, &other_A != this);
    unshare();
    other_A.unshare();
    body_M->splice(position_A, *other_A.body_M);
  }

private:
  body& changing_access() {
    unshare();
    shareable_M = false;
    return *body_M;
  }

  std::shared_ptr<body> body_M;
  bool shareable_M = true;
};

template <class T>
void swap(forest<T>& a_A, forest<T>& b_A) noexcept {
  a_A.swap(b_A);
}

// Hands each top-level tree, in order, to the step of a fresh copy of the visitor:
// `visitor.step(tree)`. The step decides whether and when to walk the tree's own sub-forest,
// usually by calling for_each_tree on it with itself, so it chooses the order of a tree and its
// children. The const forest gives read-only trees; the other gives changeable ones and so
// unshares the level it walks.
template <class T, class Visitor>
void for_each_tree(const forest<T>& trees_A, const Visitor& visitor_A) {
  for (const auto& tree : trees_A) {
    Visitor fresh(visitor_A);
    fresh.step(tree);
  }
}

template <class T, class Visitor>
void for_each_tree(forest<T>& trees_A, const Visitor& visitor_A) {
  for (auto position = trees_A.begin(), end = trees_A.end(); position != end; ++position) {
    Visitor fresh(visitor_A);
    fresh.step(*position);
  }
}

namespace detail {

template <class Forest, class Function>
void for_each_element_in(Forest& trees_A, Function& function_A) {
  using iterator = decltype(trees_A.begin());
  std::vector<forest_iterator_base<iterator>> stack;
  stack.push_back({trees_A.begin(), trees_A.end()});
  while (!stack.empty()) {
    auto& level = stack.back();
    if (level.position == level.end) {
      stack.pop_back();
      continue;
    }
    auto& tree = *level.position++;
    for (auto& element : tree.value)
      function_A(element);
    stack.push_back({tree.children.begin(), tree.children.end()});
  }
}

} // namespace detail

// For a forest whose values are lists: applies function_A to every element of every tree's list,
// depth first in pre-order (a tree's own elements in list order, then its sub-forest's).
template <class T, class Function>
void for_each_element(forest<T>& trees_A, Function function_A) {
  detail::for_each_element_in(trees_A, function_A);
}

template <class T, class Function>
void for_each_element(const forest<T>& trees_A, Function function_A) {
  detail::for_each_element_in(trees_A, function_A);
}

// The failure of read_forest: "unexpected blank line", "irregular indents" or "unexpected error".
class forest_read_error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Reads the next line that holds a tree into line_A and its indentation into indentation_A,
// passing over comment lines. False at the end of the text: the end of the input, a failed read
// or an empty line. A trailing carriage return is dropped, so text written on Windows reads the
// same. A line of blanks and tabs alone throws forest_read_error.
bool read_tree_line(std::istream& in_A, std::string& line_A, std::size_t& indentation_A);

} // namespace detail

// Reads indented text and appends one tree per line to trees_A; convert_A turns the text of a
// line, without its indentation, into a T.
//
// A line as deep as the open level adds a sibling; a deeper line, however much deeper, opens one
// new level below the last tree; a shallower line closes levels until one lines up with it
// exactly. Blanks and tabs count one column each. "#" in the first column starts a comment. An
// empty line ends the text. On failure the trees read so far stay in trees_A; exceptions from
// convert_A pass through.
template <class T, class Convert>
void read_forest(std::istream& in_A, forest<T>& trees_A, Convert convert_A) {
  struct level {
    std::size_t indentation;
    forest<T>* trees;
  };
  std::vector<level> open{{0, &trees_A}};
  bool read_any = false;
  std::string line;
  std::size_t indentation = 0;
  while (detail::read_tree_line(in_A, line, indentation)) {
    if (indentation > open.back().indentation) {
      // An indented first line has no tree to go below.
      if (!read_any)
        throw forest_read_error("irregular indents");
      open.push_back({indentation, &open.back().trees->last()->children});
    } else {
      while (open.back().indentation > indentation) {
        open.pop_back();
        if (open.empty())
          throw forest_read_error("unexpected error");
      }
      if (open.back().indentation != indentation)
        throw forest_read_error("irregular indents");
    }
    line.erase(0, indentation);
    open.back().trees->push_back(std::invoke(convert_A, std::as_const(line)));
    read_any = true;
  }
}

} // namespace kiv
