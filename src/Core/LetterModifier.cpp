/*
 * Describes a change at the end of a spelling as at most one letter removed and one letter added,
 * with 0 standing for no letter. Each kind of modifier fills in these two letters when it is
 * built, so apply_letter_modifier can work from them without asking for the kind. The kind matters
 * where modifiers are compared, named or turned into a state of plain texts and back. The letter
 * tests at the top work on single lower-case bytes.
 */
#include "src/Core/LetterModifier.h"

#include "kiv/envelope.h"
#include "src/Exception/BaseException.h"

namespace LVCore {

// The letter y passes both this test and is_consonant, so the two are not opposites and neither
// can be replaced by negating the other.
bool is_vowel(char letter_A) noexcept {
  switch (letter_A) {
  case 'a':
  case 'e':
  case 'i':
  case 'o':
  case 'u':
  case 'y': return true;
  default: return false;
  }
}

// Whatever is not one of the five vowels passes, including y, capitals, digits and the bytes of
// longer UTF-8 characters.
bool is_consonant(char letter_A) noexcept {
  switch (letter_A) {
  case 'a':
  case 'e':
  case 'i':
  case 'o':
  case 'u': return false;
  default: return true;
  }
}

// Narrower than is_consonant: h, j, q, w, x and y are refused here.
bool is_doubling_letter(char letter_A) noexcept {
  switch (letter_A) {
  case 'b':
  case 'c':
  case 'd':
  case 'f':
  case 'g':
  case 'k':
  case 'l':
  case 'm':
  case 'n':
  case 'p':
  case 'r':
  case 's':
  case 't':
  case 'v':
  case 'z': return true;
  default: return false;
  }
}

bool is_connecting_vowel(char letter_A) noexcept {
  return letter_A == 'u' || letter_A == 'o' || letter_A == 'i' || letter_A == 'e';
}

// The first letter is the one already in the spelling, the second the one to append: p gives p and
// p, so stop becomes stopp, while c gives c and k, so picnic becomes picnick.
std::pair<char, char> doubled_letters(char letter_A) noexcept {
  return {letter_A, letter_A == 'c' ? 'k' : letter_A};
}

// Holds the same four letters that is_connecting_vowel accepts; a change to one must be made in
// the other.
std::string connecting_vowels() {
  return "uoie";
}

namespace Detail {

DefaultLetterModifier::DefaultLetterModifier(std::string description_A, int kind_A,
                                             char removed_letter_A, char added_letter_A)
    : description_M(std::move(description_A)), kind_M(kind_A), removed_letter_M(removed_letter_A),
      added_letter_M(added_letter_A) {}

} // namespace Detail

namespace {

// "text <x>" and "text <x> by <y>": the descriptions' placeholders each take one letter.
std::string described(const char* text_A, char letter_A) {
  std::string description(text_A);
  description += " <";
  description += letter_A;
  description += '>';
  return description;
}

// One constant body serves every default-made modifier. It is built on the first call, which the
// language makes safe between threads.
const std::shared_ptr<const Detail::DefaultLetterModifier>& default_body() {
  static const std::shared_ptr<const Detail::DefaultLetterModifier> body =
      std::make_shared<const Detail::DefaultLetterModifier>();
  return body;
}

std::string one_letter_text(char letter_A) {
  return std::string(1, letter_A);
}

} // namespace

PlainModifier::PlainModifier() : DefaultLetterModifier("no change", plain_modifier_kind, 0, 0) {}

// The body stores only the letter to append, which for c is k, so the marker is what remembers the
// letter being doubled.
DoubleModifier::DoubleModifier(char letter_A)
    : DefaultLetterModifier(described("double", letter_A), double_modifier_kind, 0,
                            doubled_letters(letter_A).second),
      marker_M(letter_A) {}

RemoveModifier::RemoveModifier(char letter_A)
    : DefaultLetterModifier(described("remove", letter_A), remove_modifier_kind, letter_A, 0),
      marker_M(letter_A) {}

ReplaceModifier::ReplaceModifier(char removed_letter_A, char added_letter_A)
    : DefaultLetterModifier(described("replace", removed_letter_A) +
                                described(" by", added_letter_A),
                            replace_modifier_kind, removed_letter_A, added_letter_A) {}

TerminatorModifier::TerminatorModifier()
    : DefaultLetterModifier("add final <e>", terminator_modifier_kind, 0, 'e') {}

PlainModifier make_plain_modifier() {
  return PlainModifier();
}

DoubleModifier make_double_modifier(char letter_A) {
  return DoubleModifier(letter_A);
}

RemoveModifier make_remove_modifier(char letter_A) {
  return RemoveModifier(letter_A);
}

ReplaceModifier make_replace_modifier(char removed_letter_A, char added_letter_A) {
  return ReplaceModifier(removed_letter_A, added_letter_A);
}

TerminatorModifier make_terminator_modifier() {
  return TerminatorModifier();
}

LetterModifier::LetterModifier() : body_M(default_body()) {}

// Tells what the modifier may do, not whether a given spelling would differ: a removal counts even
// for a spelling that lacks the letter.
bool LetterModifier::changes_letters() const noexcept {
  return body_M->removed_letter() != 0 || body_M->added_letter() != 0;
}

bool LetterModifier::is_final_e() const noexcept {
  return body_M->kind() == terminator_modifier_kind;
}

// Doubling c gives the marker "c" and the added text "k"; a text is set only when its letter
// exists.
LetterModifier::State LetterModifier::get_state() const {
  State state;
  state.kind = kind();
  if (state.kind == double_modifier_kind)
    state.marker = one_letter_text(kiv::envelope_of<DoubleModifier>(*this)->marker());
  if (added_letter() != 0)
    state.added = one_letter_text(added_letter());
  if (removed_letter() != 0)
    state.removed = one_letter_text(removed_letter());
  return state;
}

// Reads only the letters that the kind needs. A doubling is rebuilt from its marker, because an
// added k could come from c or from k. A refused letter throws before the assignment, and an
// unknown kind does nothing, so in both cases the old modifier stays.
void LetterModifier::set_state(const State& state_A) {
  // A letter change works on one byte of a UTF-8 spelling, so only a plain (ASCII) letter can
  // be one: the first byte of a longer character would leave a spelling that is not UTF-8.
  const auto required_letter = [](const std::string& text_A) {
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    if (text_A.empty() || static_cast<unsigned char>(text_A.front()) >= 0x80)
      throw LVException::LogicError("Unexpected error in setting state for joins.");
    return text_A.front();
  };
  switch (state_A.kind) {
  case plain_modifier_kind: *this = PlainModifier(); break;
  case double_modifier_kind: *this = DoubleModifier(required_letter(state_A.marker)); break;
  case remove_modifier_kind: *this = RemoveModifier(required_letter(state_A.removed)); break;
  case replace_modifier_kind: {
    const char added = required_letter(state_A.added);
    *this = ReplaceModifier(required_letter(state_A.removed), added);
    break;
  }
  case terminator_modifier_kind: *this = TerminatorModifier(); break;
  default: break;
  }
}

bool LetterModifier::operator==(const LetterModifier& other_A) const {
  if (kind() != other_A.kind() || added_letter() != other_A.added_letter() ||
      removed_letter() != other_A.removed_letter())
    return false;
  // Only a doubling records a marker; reading it checks that the body really is a doubling.
  if (kind() != double_modifier_kind)
    return true;
  // Doubling c and doubling k both add k and remove nothing, so the marker alone tells them apart.
  return kiv::envelope_of<DoubleModifier>(*this)->marker() ==
         kiv::envelope_of<DoubleModifier>(other_A)->marker();
}

// The removal depends on the last letter, but the addition does not. Replacing y by i turns happy
// into happi, yet would turn hop into hopi; an empty spelling gets just the added letter.
std::string apply_letter_modifier(const LetterModifier& modifier_A, const std::string& spelling_A) {
  std::string result = spelling_A;
  // No removed letter (0) never matches, not even a stray NUL at the end of the spelling.
  if (const char removed = modifier_A.removed_letter();
      removed != 0 && !result.empty() && result.back() == removed)
    result.pop_back();
  if (const char added = modifier_A.added_letter(); added != 0)
    result.push_back(added);
  return result;
}

std::string letter_modifier_id(const LetterModifier& modifier_A) {
  switch (modifier_A.kind()) {
  case plain_modifier_kind: return "no_change";
  // Named by the letter added, so doubling c gives double_k, as doubling k does.
  case double_modifier_kind: return "double_" + one_letter_text(modifier_A.added_letter());
  case remove_modifier_kind: return "remove_" + one_letter_text(modifier_A.removed_letter());
  case replace_modifier_kind:
    return "replace_" + one_letter_text(modifier_A.removed_letter()) + "_by_" +
           one_letter_text(modifier_A.added_letter());
  case terminator_modifier_kind: return "final_e";
  default: return "unknown_modifier";
  }
}

} // namespace LVCore
