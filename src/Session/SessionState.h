#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"

#include <memory>
#include <string>

namespace LVSession {

// The whole of one investigation: who is signed on, the specimen word (anchor word), the working
// element (pivot element), the active word sum, the word family and the word matrix.
//
// A value of a name and five handles, none of them ever empty. A copy shares the five objects with
// the state it was copied from: a change made through a handle shows in both, while setting a
// handle in one leaves the other alone. The commands keep such copies and assign them back on
// undo, which is why elements are compared by identity throughout the session.
class SessionState {
public:
  using Element = std::shared_ptr<LVCore::LexicalPiece>;

  // An empty name and five new objects, none shared: blank anchor and pivot pieces of unknown
  // kind, a word sum with no terms, an empty family and a matrix with a blank pivot of its own.
  // A new investigation comes from make_new_session_state instead.
  SessionState();

  std::string user() const { return user_M; }
  bool no_user() const noexcept { return user_M.empty(); }
  const Element& anchor_word() const noexcept { return anchor_word_M; }
  const Element& pivot_element() const noexcept { return pivot_element_M; }
  const std::shared_ptr<LVCore::WordSum>& current_word_sum() const noexcept {
    return current_word_sum_M;
  }
  const std::shared_ptr<LVCore::WordFamily>& word_family() const noexcept { return word_family_M; }
  const std::shared_ptr<LVCore::WordMatrix>& word_matrix() const noexcept { return word_matrix_M; }

  void set_user(const std::string& user_A) { user_M = user_A; }
  // Each re-points one handle only. An empty handle raises "<argument> is null!" and changes
  // nothing: every reader of the state relies on the handles being set.
  void set_anchor_word(const Element& anchor_word_A);
  void set_pivot_element(const Element& pivot_element_A);
  void set_current_word_sum(const std::shared_ptr<LVCore::WordSum>& current_word_sum_A);
  void set_word_family(const std::shared_ptr<LVCore::WordFamily>& word_family_A);
  void set_word_matrix(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A);

  // Reads or writes the state in the session file; defined with the session file.
  template <class Archive>
  void serialize(Archive& archive_A, unsigned version_A);

private:
  std::string user_M;
  Element anchor_word_M;
  Element pivot_element_M;
  std::shared_ptr<LVCore::WordSum> current_word_sum_M;
  std::shared_ptr<LVCore::WordFamily> word_family_M;
  std::shared_ptr<LVCore::WordMatrix> word_matrix_M;
};

// The default pieces of a new investigation; every call makes new objects.
//
// The specimen word: empty spelling, base kind with the F flag set.
std::shared_ptr<LVCore::LexicalPiece> make_default_anchor_word();
// The working element: empty spelling, base kind with the kind's default markers.
std::shared_ptr<LVCore::LexicalPiece> make_default_pivot_element();
// The result of a new word sum: the same as the working element's default.
std::shared_ptr<LVCore::LexicalPiece> make_default_target();

// blank + element + blank -> a new blank base result; the middle term holds element_A itself. A
// null element raises "element_A is null!".
LVCore::WordSum make_default_word_sum(const std::shared_ptr<LVCore::LexicalPiece>& element_A);

// True when the active word sum reads exactly as the default word sum of the working element
// (texts compared, not objects).
bool is_default_word_sum(const SessionState& state_A);

// A new investigation with nobody signed on: a blank specimen word, a blank base as working
// element, which is also the middle term of the active word sum and the pivot of an empty word
// matrix, and an empty family.
SessionState make_new_session_state();

} // namespace LVSession
