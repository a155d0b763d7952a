/*
 * Decides whether two parts of a word may meet under one spelling rule, and applies the change of
 * letters the rule makes. join_terms is the shared path: is_blocked asks four tests, and only when
 * none refuses is the left term copied and given the rule's letter modifier. split_rest works
 * backwards from a piece and the letters after it: it strips any letter the rule would have added
 * and sends the remainder through that same path, so a split is offered only where the join is
 * allowed. From both, an empty optional means that the rule does not apply.
 */
#include "src/Core/Join.h"

#include "src/Core/VowellessSpellings.h"

namespace LVCore {

namespace {

// A missing right term and an empty one read alike here, so the letter tests need only one check
// for nothing on the right.
std::string right_spelling(const OptionalTerm& right_A) {
  return right_A ? right_A->spelling() : std::string();
}

// The plain and double joins look for marker_true and the terminator join for marker_false, so any
// other value blocks none of them.
int left_final_e_marker(const WordSumTerm& left_A) {
  return left_A.piece().role().final_e_marker();
}

// The ending holds the changes already made to the term. Joins that refuse on this can only be the
// first change; the reduce-triple and terminator joins accept earlier changes unless a final e
// leads them.
bool has_modifiers(const WordSumTerm& left_A) {
  return !left_A.ending().empty();
}

// Once a final e has been restored (the first change of the ending), nothing may follow it
// that would restore or reduce it again.
bool ending_starts_with_final_e(const WordSumTerm& left_A) {
  const std::list<LetterModifier> ending = left_A.ending();
  return !ending.empty() && ending.front().is_final_e();
}

// A prefix, a connecting vowel or a final silent e cannot take a change of letters on its right.
bool left_kind_blocks(const WordSumTerm& left_A) noexcept {
  const ElementKind kind = left_A.kind();
  return kind == prefix_kind || kind == connector_kind || kind == terminator_kind;
}

// Whether the right term, when there is one, has a kind that blocks the i and y replacements.
bool right_kind_blocks_replacement(const OptionalTerm& right_A) noexcept {
  // With no right term the left one ends the word; that case is left to each join's letter test.
  if (!right_A)
    return false;
  const ElementKind kind = right_A->kind();
  return kind == prefix_kind || kind == base_kind || kind == connector_kind ||
         kind == terminator_kind;
}

bool begins_with_vowel(const std::string& text_A) noexcept {
  return !text_A.empty() && is_vowel(text_A.front());
}

// The left term of a split: a new element of its own for the piece, with an empty ending.
WordSumTerm split_left_term(const Piece& left_A) {
  return WordSumTerm(left_A);
}

// The shape most joins share: the left piece joined to the rest read as one suffix.
OptionalTermList join_with_suffix(const Join& join_A, const Piece& left_A,
                                  const std::string& suffix_A) {
  // join_terms applies join_A's own tests, so this gives nothing when the rule refuses the pair.
  return join_A.join_terms(split_left_term(left_A), optional_suffix_term(suffix_A));
}

} // namespace

// Join

WordSumTerm Join::apply_to_term(const WordSumTerm& left_A) const {
  WordSumTerm joined(left_A);
  const LetterModifier modifier = letter_modifier(left_A.spelling());
  // A modifier that changes nothing is not recorded, so an untouched term keeps its empty ending
  // and still passes has_modifiers in a later join.
  if (modifier.changes_letters())
    joined.add_modifier(modifier);
  return joined;
}

// These defaults let everything through: a join that overrides none of them would be allowed
// between any two terms.
bool Join::blocked_by_modifiers(const WordSumTerm&, const OptionalTerm&) const {
  return false;
}

bool Join::blocked_by_mark(const WordSumTerm&, const OptionalTerm&) const {
  return false;
}

bool Join::blocked_by_kinds(const WordSumTerm&, const OptionalTerm&) const {
  return false;
}

bool Join::blocked_by_letters(const WordSumTerm&, const OptionalTerm&) const {
  return false;
}

// One refusal is enough, and the letter test runs only when the other three have passed.
bool Join::is_blocked(const WordSumTerm& left_A, const OptionalTerm& right_A) const {
  return blocked_by_modifiers(left_A, right_A) || blocked_by_kinds(left_A, right_A) ||
         blocked_by_mark(left_A, right_A) || blocked_by_letters(left_A, right_A);
}

// Gives one term when there is nothing on the right and two otherwise; the right term goes through
// unchanged, as a rule alters only the left side.
OptionalTermList Join::join_terms(const WordSumTerm& left_A, const OptionalTerm& right_A) const {
  if (is_blocked(left_A, right_A))
    return std::nullopt;
  std::list<WordSumTerm> terms;
  terms.push_back(apply_to_term(left_A));
  if (right_A)
    terms.push_back(*right_A);
  return terms;
}

// PlainJoin

LetterModifier PlainJoin::letter_modifier(const std::string&) const {
  return make_plain_modifier();
}

OptionalTermList PlainJoin::split_rest(const Piece& left_A, const std::string& rest_A) const {
  return join_with_suffix(*this, left_A, rest_A);
}

bool PlainJoin::blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm&) const {
  return has_modifiers(left_A);
}

bool PlainJoin::blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const {
  return plain_join_blocked(left_A, right_A);
}

// Looks only at the letters and the marker; PlainJoin adds the check for earlier modifiers. With
// lov marked as having lost its e, ing gets past the marker test and ly is refused. An empty right
// side is no vowel either, so lov cannot end a word.
bool plain_join_blocked(const WordSumTerm& left_A, const OptionalTerm& right_A) {
  const std::string left = left_A.spelling();
  if (left.empty())
    return true;
  const std::string right = right_spelling(right_A);
  // A final e that the stub has lost may stay lost only before a vowel; after u (argue +
  // ment) or where the spelling still ends in e it does not matter.
  if (left_final_e_marker(left_A) == marker_true && !left.ends_with('e') && !left.ends_with('u') &&
      !begins_with_vowel(right))
    return true;
  // With nothing on the right there is no junction to judge.
  return !right.empty() && is_unacceptable_tail(left, right);
}

// DoubleJoin

LetterModifier DoubleJoin::letter_modifier(const std::string& spelling_A) const {
  // back() needs a letter. join_terms never comes here with an empty spelling, as the letter test
  // refuses a left side shorter than two.
  if (spelling_A.empty())
    return make_plain_modifier();
  return make_double_modifier(spelling_A.back());
}

// For run with the rest ning, the stub ends in n; if doubled_letters gives n as the second letter,
// that n is dropped and ing is the suffix. A rest that starts with another letter shows no
// doubling.
OptionalTermList DoubleJoin::split_rest(const Piece& left_A, const std::string& rest_A) const {
  const std::string stub = left_A.spelling_without_final_e();
  if (stub.empty() || rest_A.empty() || rest_A.front() != doubled_letters(stub.back()).second)
    return std::nullopt;
  return join_with_suffix(*this, left_A, rest_A.substr(1));
}

bool DoubleJoin::blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm&) const {
  return has_modifiers(left_A);
}

// A stub that lost its e must not double: hop from hope gives hoping, while hop itself gives
// hopping.
bool DoubleJoin::blocked_by_mark(const WordSumTerm& left_A, const OptionalTerm&) const {
  return left_final_e_marker(left_A) == marker_true;
}

bool DoubleJoin::blocked_by_kinds(const WordSumTerm& left_A, const OptionalTerm&) const {
  return left_kind_blocks(left_A);
}

// run + ing passes if n is a doubling letter and the tail is acceptable: u is the one vowel before
// it and i follows. rain + ing is refused because a second vowel stands before its i, help + ing
// because no vowel precedes the p, and run + s because s is no vowel.
bool DoubleJoin::blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm& right_A) const {
  const std::string left = left_A.spelling();
  const std::string right = right_spelling(right_A);
  const std::size_t size = left.size();
  // The size test comes first so that the last two letters exist when they are read below.
  if (size < 2 || right.empty() || is_unacceptable_tail(left, right))
    return true;
  // One vowel, and only one, before a doubling letter, and a vowel after it.
  const bool doubles = is_doubling_letter(left[size - 1]) && is_vowel(left[size - 2]) &&
                       (size < 3 || is_consonant(left[size - 3])) && is_vowel(right.front());
  return !doubles;
}

// ReduceTripleJoin

LetterModifier ReduceTripleJoin::letter_modifier(const std::string& spelling_A) const {
  if (spelling_A.empty())
    return make_plain_modifier();
  return make_remove_modifier(spelling_A.back());
}

OptionalTermList ReduceTripleJoin::split_rest(const Piece& left_A,
                                              const std::string& rest_A) const {
  // Nothing is cut from the rest, because the letter that disappears belongs to the left piece:
  // full with the rest ly is tried as full + ly and becomes ful + ly.
  return join_with_suffix(*this, left_A, rest_A);
}

bool ReduceTripleJoin::blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm&) const {
  return ending_starts_with_final_e(left_A);
}

bool ReduceTripleJoin::blocked_by_letters(const WordSumTerm& left_A,
                                          const OptionalTerm& right_A) const {
  const std::string left = left_A.spelling();
  const std::string right = right_spelling(right_A);
  if (left.empty() || right.empty() || is_unacceptable_tail(left, right))
    return true;
  // Three like letters across the junction: two on the left and one on the right, or one on
  // the left and two on the right.
  const char last = left.back();
  // A single letter on the left has no neighbour to read, so the right side must bring the other
  // two.
  if (left.size() == 1)
    return !(right.size() >= 2 && right[0] == last && right[1] == last);
  return !(left[left.size() - 2] == last && right.front() == last);
}

// ReplaceIByYJoin

LetterModifier ReplaceIByYJoin::letter_modifier(const std::string& spelling_A) const {
  if (spelling_A.empty())
    return make_plain_modifier();
  // As in di + ing, which becomes dy + ing.
  return make_replace_modifier('i', 'y');
}

OptionalTermList ReplaceIByYJoin::split_rest(const Piece& left_A, const std::string& rest_A) const {
  return join_with_suffix(*this, left_A, rest_A);
}

bool ReplaceIByYJoin::blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm&) const {
  return has_modifiers(left_A);
}

bool ReplaceIByYJoin::blocked_by_kinds(const WordSumTerm& left_A,
                                       const OptionalTerm& right_A) const {
  return left_kind_blocks(left_A) || right_kind_blocks_replacement(right_A);
}

bool ReplaceIByYJoin::blocked_by_letters(const WordSumTerm& left_A,
                                         const OptionalTerm& right_A) const {
  const std::string left = left_A.spelling();
  const std::string right = right_spelling(right_A);
  // An i changes only before another i or at the end of the word: di + ing qualifies, di + ed does
  // not.
  return !(left.ends_with('i') && (right.empty() || right.front() == 'i'));
}

// ReplaceYByIJoin

LetterModifier ReplaceYByIJoin::letter_modifier(const std::string& spelling_A) const {
  if (spelling_A.empty())
    return make_plain_modifier();
  return make_replace_modifier('y', 'i');
}

OptionalTermList ReplaceYByIJoin::split_rest(const Piece& left_A, const std::string& rest_A) const {
  return join_with_suffix(*this, left_A, rest_A);
}

bool ReplaceYByIJoin::blocked_by_modifiers(const WordSumTerm& left_A, const OptionalTerm&) const {
  return has_modifiers(left_A);
}

bool ReplaceYByIJoin::blocked_by_kinds(const WordSumTerm& left_A,
                                       const OptionalTerm& right_A) const {
  return left_kind_blocks(left_A) || right_kind_blocks_replacement(right_A);
}

// happy + ness passes when its tail is acceptable, giving happi + ness. An empty right side is
// refused, so a y that ends the word stays, while the opposite join accepts that case.
bool ReplaceYByIJoin::blocked_by_letters(const WordSumTerm& left_A,
                                         const OptionalTerm& right_A) const {
  const std::string left = left_A.spelling();
  const std::string right = right_spelling(right_A);
  if (left.empty() || right.empty() || is_unacceptable_tail(left, right) || !left.ends_with('y'))
    return true;
  // play + ed keeps its y: only a y after a consonant (or a y on its own) changes.
  const bool after_consonant = left.size() == 1 || !is_vowel(left[left.size() - 2]);
  // An i on the right keeps the y, so cry + ing is refused and cannot become criing.
  return !after_consonant || right.front() == 'i';
}

// VowelConnectorJoin

LetterModifier VowelConnectorJoin::letter_modifier(const std::string&) const {
  return make_plain_modifier();
}

// Gives three terms: for fact with the rest ual, u becomes the connector and al the suffix,
// provided u is a connecting vowel. A rest of one letter would leave no suffix and is refused.
OptionalTermList VowelConnectorJoin::split_rest(const Piece& left_A,
                                                const std::string& rest_A) const {
  if (rest_A.size() < 2)
    return std::nullopt;
  const std::string suffix = rest_A.substr(1);
  const WordSumTerm left = split_left_term(left_A);
  // join_terms sees only the left term and the connector, so the left term and the suffix have to
  // be tested against each other here.
  if (is_unacceptable_tail(left.spelling(), suffix))
    return std::nullopt;
  OptionalTermList terms = join_terms(left, make_term(rest_A.substr(0, 1), connector_kind));
  // The size test above leaves at least one letter in suffix, so the optional holds a term.
  if (terms)
    terms->push_back(*optional_suffix_term(suffix));
  return terms;
}

bool VowelConnectorJoin::blocked_by_modifiers(const WordSumTerm& left_A,
                                              const OptionalTerm&) const {
  return has_modifiers(left_A);
}

bool VowelConnectorJoin::blocked_by_kinds(const WordSumTerm& left_A,
                                          const OptionalTerm& right_A) const {
  if (left_kind_blocks(left_A))
    return true;
  // A missing right term passes here but fails the letter test, which wants exactly one letter.
  if (!right_A)
    return false;
  const ElementKind kind = right_A->kind();
  return kind == prefix_kind || kind == base_kind || kind == suffix_kind || kind == terminator_kind;
}

bool VowelConnectorJoin::blocked_by_letters(const WordSumTerm& left_A,
                                            const OptionalTerm& right_A) const {
  const std::string right = right_spelling(right_A);
  return left_A.spelling().empty() || right.size() != 1 || !is_connecting_vowel(right.front());
}

// VowelTerminatorJoin

LetterModifier VowelTerminatorJoin::letter_modifier(const std::string&) const {
  // The e is restored as a change to the left term, so it gets no term of its own, unlike a
  // connecting vowel.
  return make_terminator_modifier();
}

OptionalTermList VowelTerminatorJoin::split_rest(const Piece& left_A,
                                                 const std::string& rest_A) const {
  // The first letter of the rest stands for the restored e; it is not examined.
  if (rest_A.empty())
    return std::nullopt;
  // For lov with the rest ely, ly is the suffix. A rest of e alone leaves no suffix, and the
  // result is the left term with its e restored.
  return join_with_suffix(*this, left_A, rest_A.substr(1));
}

bool VowelTerminatorJoin::blocked_by_modifiers(const WordSumTerm& left_A,
                                               const OptionalTerm&) const {
  return ending_starts_with_final_e(left_A);
}

// Only marker_false refuses, so an undecided marker passes.
bool VowelTerminatorJoin::blocked_by_mark(const WordSumTerm& left_A, const OptionalTerm&) const {
  return left_final_e_marker(left_A) == marker_false;
}

bool VowelTerminatorJoin::blocked_by_kinds(const WordSumTerm& left_A,
                                           const OptionalTerm& right_A) const {
  if (left_kind_blocks(left_A))
    return true;
  return right_A && (right_A->kind() == connector_kind || right_A->kind() == terminator_kind);
}

// The right spelling is not looked at: the restored e may stand before a consonant, a vowel or the
// end of the word.
bool VowelTerminatorJoin::blocked_by_letters(const WordSumTerm& left_A, const OptionalTerm&) const {
  return left_A.spelling().empty();
}

// Makers and helpers

std::unique_ptr<Join> make_plain_join() {
  // The makers hand each join out as its base type, owned by the caller.
  return std::make_unique<PlainJoin>();
}

std::unique_ptr<Join> make_double_join() {
  return std::make_unique<DoubleJoin>();
}

std::unique_ptr<Join> make_reduce_triple_join() {
  return std::make_unique<ReduceTripleJoin>();
}

std::unique_ptr<Join> make_replace_i_by_y_join() {
  return std::make_unique<ReplaceIByYJoin>();
}

std::unique_ptr<Join> make_replace_y_by_i_join() {
  return std::make_unique<ReplaceYByIJoin>();
}

std::unique_ptr<Join> make_vowel_connector_join() {
  return std::make_unique<VowelConnectorJoin>();
}

std::unique_ptr<Join> make_vowel_terminator_join() {
  return std::make_unique<VowelTerminatorJoin>();
}

// Empty text gives no term, so the joins see a missing right side and not a suffix without
// letters.
OptionalTerm optional_suffix_term(const std::string& text_A) {
  if (text_A.empty())
    return std::nullopt;
  return make_term(text_A, suffix_kind);
}

// Null gives false, since dynamic_cast passes a null pointer through; a class derived from
// PlainJoin would count as plain.
bool is_plain_join(const Join* join_A) noexcept {
  return dynamic_cast<const PlainJoin*>(join_A) != nullptr;
}

} // namespace LVCore
