#pragma once

#include "src/Core/LetterModifier.h"
#include "src/Core/Piece.h"
#include "src/Core/WordSumTerm.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace LVCore {

using OptionalTerm = std::optional<WordSumTerm>;
using OptionalTermList = std::optional<std::list<WordSumTerm>>;

// One spelling rule for the junction of two elements of a word sum. Forwards, a join says
// whether it applies to a left term and an optional right term and adds its letter modifier to
// the left term's ending; backwards, it explains the text that follows an element in a word as
// the terms that would spell it. Joins have no state: one object serves every caller.
//
// L below is the left term's spelling (its stub with its ending applied) and R the right term's
// spelling, or the empty text when there is no right term.
class Join {
public:
  virtual ~Join() = default;
  Join(const Join&) = delete;
  Join& operator=(const Join&) = delete;

  // Whether the join changes letters at all.
  virtual bool modifies_spelling() const = 0;
  // A copy of the term (sharing its element) with the join's modifier for its spelling appended
  // to the ending, when that modifier changes letters. The term itself is left alone.
  virtual WordSumTerm apply_to_term(const WordSumTerm& left_A) const;
  // The modifier that the join applies to a left spelling.
  virtual LetterModifier letter_modifier(const std::string& spelling_A) const = 0;
  // The terms that spell the element left_A followed by rest_A through this join: the left term
  // (with the join's modifier) and one suffix term, or a connecting vowel and a suffix; or
  // nothing when the join cannot explain the rest.
  virtual OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const = 0;

  // The four tests that can stop a join; each answers true when it blocks.
  virtual bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const;
  virtual bool blocked_by_mark(const WordSumTerm& left_A, const OptionalTerm& right_A) const;
  virtual bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const;
  virtual bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const;

  // The tests asked in the order modifiers, kinds, mark, letters; the first that holds decides.
  bool is_blocked(const WordSumTerm& left_A, const OptionalTerm& right_A) const;
  // Nothing when blocked; otherwise apply_to_term of the left term, then a copy of the right
  // term when there is one.
  OptionalTermList join_terms(const WordSumTerm& left_A, const OptionalTerm& right_A) const;

protected:
  Join() = default;
};

// No change of letters. Refuses to leave a final silent e dropped before a consonant or at the
// end of the word (the final-e join restores it).
class PlainJoin : public Join {
public:
  bool modifies_spelling() const override { return false; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// Doubles the final consonant after a single vowel before a vowel: stop + ing, picnic + ing
// (c doubles as ck).
class DoubleJoin : public Join {
public:
  bool modifies_spelling() const override { return true; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_mark(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// Three like letters become two: dress + s.
class ReduceTripleJoin : public Join {
public:
  bool modifies_spelling() const override { return true; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// A final i becomes y before i or at the end: die + ing spelt dying.
class ReplaceIByYJoin : public Join {
public:
  bool modifies_spelling() const override { return true; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// A final y after a consonant becomes i, except before i: happy + ness spelt happiness.
class ReplaceYByIJoin : public Join {
public:
  bool modifies_spelling() const override { return true; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// A connecting vowel (u, o, i or e) between the left element and what follows: psych + o + logy.
class VowelConnectorJoin : public Join {
public:
  bool modifies_spelling() const override { return false; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

// Restores the final silent e of the left element: hope + ful.
class VowelTerminatorJoin : public Join {
public:
  bool modifies_spelling() const override { return true; }
  LetterModifier letter_modifier(const std::string& spelling_A) const override;
  OptionalTermList split_rest(const Piece& left_A, const std::string& rest_A) const override;
  bool blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_mark(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
  bool blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const override;
};

std::unique_ptr<Join> make_plain_join();
std::unique_ptr<Join> make_double_join();
std::unique_ptr<Join> make_reduce_triple_join();
std::unique_ptr<Join> make_replace_i_by_y_join();
std::unique_ptr<Join> make_replace_y_by_i_join();
std::unique_ptr<Join> make_vowel_connector_join();
std::unique_ptr<Join> make_vowel_terminator_join();

// The plain join's letter test, which the refinement of word sums also asks on its own: true
// when L is empty; when the left element has a final silent e (marker true) that L has lost,
// L ends in neither e nor u and R is empty or begins with a consonant; otherwise, when R is not
// empty and L and R are an implausible split.
bool plain_join_blocked(const WordSumTerm& left_A, const OptionalTerm& right_A);

// Nothing for the empty text; otherwise a suffix term of the text, a new element of its own
// with the suffix kind's default character and an empty ending.
OptionalTerm optional_suffix_term(const std::string& text_A);

// True when join_A points to a PlainJoin; false for any other join and for null.
bool is_plain_join(const Join* join_A) noexcept;

} // namespace LVCore
