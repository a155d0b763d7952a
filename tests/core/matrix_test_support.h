#pragma once

// Sides of a matrix written as text, both ways: "[a,b]([c] [d]) [e]" is a root holding a and b
// with the children [c] and [d], then a second root holding e. Within one side map, a name stands
// for one object wherever it appears; "x#2" is a second object spelt "x"; "_" is a new blank each
// time it appears and prints as "_".

#include "src/Common/Matrix.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordMatrixBody.h"
#include "src/Exception/BaseException.h"

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace matrix_test {

using Element = std::shared_ptr<LVCore::LexicalPiece>;

// The objects behind the names of one test, all suffixes, so that lexical_piece_less orders them
// by spelling.
class Elements {
public:
  Element operator()(const std::string& name_A) {
    if (name_A == "_")
      return std::make_shared<LVCore::LexicalPiece>();
    auto& element = pool_M[name_A];
    if (!element)
      element = LVCore::quick_lexical_piece_as_written(name_A.substr(0, name_A.find('#')) + ":S");
    return element;
  }

private:
  std::map<std::string, Element> pool_M;
};

template <class T, class MakeCell>
class SideReader {
public:
  SideReader(const std::string& text_A, MakeCell make_cell_A)
      : text_M(text_A), make_cell_M(make_cell_A) {}

  kiv::forest<std::list<T>> read() {
    kiv::forest<std::list<T>> trees = read_trees();
    if (at_ != text_M.size())
      throw std::invalid_argument("unexpected text in side: " + text_M);
    return trees;
  }

private:
  kiv::forest<std::list<T>> read_trees() {
    kiv::forest<std::list<T>> trees;
    while (skip_blanks() == '[') {
      ++at_;
      std::list<T> cells;
      std::string name;
      for (char c; (c = text_M.at(at_++)) != ']';) {
        if (c != ',') {
          name += c;
          continue;
        }
        cells.push_back(make_cell_M(name));
        name.clear();
      }
      if (!name.empty())
        cells.push_back(make_cell_M(name));
      kiv::forest<std::list<T>> children;
      if (at_ < text_M.size() && text_M[at_] == '(') {
        ++at_;
        children = read_trees();
        if (skip_blanks() != ')')
          throw std::invalid_argument("missing ) in side: " + text_M);
        ++at_;
      }
      trees.push_back(cells, children);
    }
    return trees;
  }

  char skip_blanks() {
    while (at_ < text_M.size() && text_M[at_] == ' ')
      ++at_;
    return at_ < text_M.size() ? text_M[at_] : '\0';
  }

  std::string text_M;
  MakeCell make_cell_M;
  std::size_t at_ = 0;
};

inline LVCore::MatrixForest side_of(const std::string& text_A, Elements& elements_A) {
  auto make = [&](const std::string& name_A) { return elements_A(name_A); };
  return SideReader<Element, decltype(make)>(text_A, make).read();
}

template <class T, class CellText>
std::string side_text(const kiv::forest<std::list<T>>& side_A, CellText cell_text_A) {
  std::string text;
  for (const auto& tree : side_A) {
    if (!text.empty())
      text += ' ';
    text += '[';
    for (auto cell = tree.value.begin(); cell != tree.value.end(); ++cell)
      text.append(cell == tree.value.begin() ? "" : ",").append(cell_text_A(*cell));
    text += ']';
    if (!tree.children.empty())
      text += '(' + side_text(tree.children, cell_text_A) + ')';
  }
  return text;
}

inline std::string element_name(const Element& element_A) {
  return element_A->is_blank() ? "_" : element_A->spelling();
}

inline std::string side_text(const LVCore::MatrixForest& side_A) {
  return side_text(side_A, element_name);
}

// The message of the logic-flavour error that action_A raises.
inline std::string message_of(const std::function<void()>& action_A) {
  try {
    action_A();
  } catch (const LVException::LogicError& error) {
    return error.message();
  }
  return "nothing thrown";
}

// Runs action_A on a thread whose stack is far too small for a walk that recurses once per level
// of a deep forest, and rethrows what it throws.
inline void run_on_small_stack(const std::function<void()>& action_A) {
  struct Job {
    const std::function<void()>* action;
    std::exception_ptr failure;
  } job{&action_A, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* job_A) -> void* {
        auto* job = static_cast<Job*>(job_A);
        try {
          (*job->action)();
        } catch (...) {
          job->failure = std::current_exception();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (started != 0)
    throw std::runtime_error("could not start a thread");
  pthread_join(thread, nullptr);
  if (job.failure)
    std::rethrow_exception(job.failure);
}

} // namespace matrix_test
