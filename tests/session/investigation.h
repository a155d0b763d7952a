#pragma once

#include "src/Session/SessionState.h"

#include <memory>
#include <string>
#include <vector>

namespace LVSessionTest {

using Element = std::shared_ptr<LVCore::LexicalPiece>;

inline Element element(const std::string& quick_piece_A) {
  return LVCore::make_lexical_piece(LVCore::quick_piece(quick_piece_A));
}

inline LVCore::WordSum word_sum(std::vector<Element> elements_A, const std::string& result_A) {
  std::list<LVCore::WordSumTerm> terms;
  for (const Element& term_element : elements_A)
    terms.emplace_back(term_element);
  return LVCore::WordSum(std::move(terms), element(result_A));
}

// A small investigation of the working element act: the active word sum re + act -> react, a
// family of three sums and the matrix built from them. Elements are shared as the program shares
// them: each of re, act, ion and s is one object wherever it stands.
struct Investigation {
  Element re = element("re:P");
  Element act = element("act:B");
  Element ion = element("ion:S");
  Element s = element("s:S");
  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());

  Investigation() {
    state->set_user("Ada");
    state->set_pivot_element(act);
    *state->current_word_sum() = word_sum({re, act}, "react:B");
    state->word_family()->insert_sorted(word_sum({act, ion}, "action:B"));
    state->word_family()->insert_sorted(word_sum({re, act}, "react:B"));
    state->word_family()->insert_sorted(word_sum({re, act, s}, "reacts:B"));
    LVCore::WordMatrix matrix(act);
    matrix.add_word_family(*state->word_family());
    *state->word_matrix() = matrix;
  }
};

inline std::vector<Element> cells(const LVCore::WordMatrix& matrix_A) {
  std::vector<Element> found;
  matrix_A.for_each_cell([&found](const Element& cell_A) { found.push_back(cell_A); });
  return found;
}

inline std::vector<std::string> family_texts(const LVCore::WordFamily& family_A) {
  std::vector<std::string> texts;
  for (const LVCore::WordSum& member : family_A.word_sums())
    texts.push_back(member.text());
  return texts;
}

// Everything a view could read of a state, objects included, so that an undo can be checked to
// give back exactly what was there.
struct Snapshot {
  std::string user;
  Element anchor_word;
  Element pivot_element;
  const void* word_sum_object;
  const void* family_object;
  const void* matrix_object;
  std::string word_sum_text;
  std::vector<Element> word_sum_elements;
  std::vector<std::string> family;
  std::vector<Element> family_elements;
  std::string matrix_shape;
  std::vector<Element> matrix_cells;

  explicit Snapshot(const LVSession::SessionState& state_A)
      : user(state_A.user()), anchor_word(state_A.anchor_word()),
        pivot_element(state_A.pivot_element()), word_sum_object(state_A.current_word_sum().get()),
        family_object(state_A.word_family().get()), matrix_object(state_A.word_matrix().get()),
        word_sum_text(state_A.current_word_sum()->text()),
        family(family_texts(*state_A.word_family())),
        matrix_shape(state_A.word_matrix()->to_text()),
        matrix_cells(cells(*state_A.word_matrix())) {
    for (const LVCore::WordSumTerm& term : state_A.current_word_sum()->expression())
      word_sum_elements.push_back(term.element());
    for (const LVCore::WordSum& member : state_A.word_family()->word_sums())
      for (const LVCore::WordSumTerm& term : member.expression())
        family_elements.push_back(term.element());
  }
  bool operator==(const Snapshot&) const = default;
};

} // namespace LVSessionTest
