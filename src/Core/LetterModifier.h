#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>

namespace LVCore {

// Letter classes. Each test looks at the char value alone: upper-case letters are not letters to
// them.
bool is_vowel(char letter_A) noexcept;
// Everything but a, e, i, o and u: y is both a vowel and a consonant.
bool is_consonant(char letter_A) noexcept;
// The first letters of the doubling table "bbckddffggkkllmmnnpprrssttvvzz".
bool is_doubling_letter(char letter_A) noexcept;
bool is_connecting_vowel(char letter_A) noexcept;
// The letter and what it doubles to: c doubles as ck, every other character as itself.
std::pair<char, char> doubled_letters(char letter_A) noexcept;
// "uoie"
std::string connecting_vowels();

// Kinds of letter modifier. The numbers are kept in session files.
enum LetterModifierKind : int {
  plain_modifier_kind = 0,
  double_modifier_kind = 1,
  remove_modifier_kind = 2,
  replace_modifier_kind = 3,
  terminator_modifier_kind = 4,
};

namespace Detail {

class AbstractLetterModifier {
public:
  virtual ~AbstractLetterModifier() = default;
  virtual char added_letter() const = 0;
  virtual int kind() const = 0;
  virtual std::string description() const = 0;
  virtual char removed_letter() const = 0;
};

// The immutable body of a letter modifier. A default body (kind 0, no letters, no description)
// is what a modifier holds before its state is loaded.
class DefaultLetterModifier : public AbstractLetterModifier {
public:
  DefaultLetterModifier() = default;
  DefaultLetterModifier(std::string description_A, int kind_A, char removed_letter_A,
                        char added_letter_A);

  char added_letter() const override { return added_letter_M; }
  int kind() const override { return kind_M; }
  std::string description() const override { return description_M; }
  char removed_letter() const override { return removed_letter_M; }

private:
  std::string description_M;
  int kind_M = plain_modifier_kind;
  char removed_letter_M = 0;
  char added_letter_M = 0;
};

} // namespace Detail

class PlainModifier : public Detail::DefaultLetterModifier {
public:
  PlainModifier();
};

// Doubles letter_A; a c doubles by adding k. The marker is the letter it was made from.
class DoubleModifier : public Detail::DefaultLetterModifier {
public:
  explicit DoubleModifier(char letter_A);
  char marker() const noexcept { return marker_M; }

private:
  char marker_M;
};

class RemoveModifier : public Detail::DefaultLetterModifier {
public:
  explicit RemoveModifier(char letter_A);
  char marker() const noexcept { return marker_M; }

private:
  char marker_M;
};

class ReplaceModifier : public Detail::DefaultLetterModifier {
public:
  ReplaceModifier(char removed_letter_A, char added_letter_A);
};

class TerminatorModifier : public Detail::DefaultLetterModifier {
public:
  TerminatorModifier();
};

PlainModifier make_plain_modifier();
DoubleModifier make_double_modifier(char letter_A);
RemoveModifier make_remove_modifier(char letter_A);
ReplaceModifier make_replace_modifier(char removed_letter_A, char added_letter_A);
TerminatorModifier make_terminator_modifier();

// One change of letters at the end of an element. A small value: copies share one immutable
// body, and set_state swaps in a new body without touching other holders of the old one.
class LetterModifier : public Detail::AbstractLetterModifier {
public:
  // What a modifier is saved as. Each text is empty or holds exactly one character.
  struct State {
    int kind = plain_modifier_kind;
    std::string marker;
    std::string removed;
    std::string added;

    bool operator==(const State&) const = default;
  };

  // A default body: kind 0, no letters and no description (not the plain modifier, whose
  // description is "no change", although the two compare equal).
  LetterModifier();
  // Copy only: a moved-from modifier would have no body.
  LetterModifier(const LetterModifier&) = default;
  LetterModifier& operator=(const LetterModifier&) = default;
  // Takes a copy of the body, keeping its class (and so a doubling's marker).
  template <class Body>
  requires std::derived_from<Body, Detail::DefaultLetterModifier> LetterModifier(const Body& body_A)
      : body_M(std::make_shared<const Body>(body_A)) {}

  char added_letter() const override { return body_M->added_letter(); }
  int kind() const override { return body_M->kind(); }
  std::string description() const override { return body_M->description(); }
  char removed_letter() const override { return body_M->removed_letter(); }

  bool changes_letters() const noexcept;
  bool is_final_e() const noexcept;

  State get_state() const;
  // Rebuilds the body from a state record; an unknown kind leaves the modifier as it was. A
  // record that lacks the letter its kind needs raises "Unexpected error in setting state for
  // joins." and changes nothing.
  void set_state(const State& state_A);

  // Equal kinds, added letters, removed letters and recorded markers; descriptions play no part.
  bool operator==(const LetterModifier& other_A) const;

  // The body, for kiv::envelope_of.
  const std::shared_ptr<const Detail::DefaultLetterModifier>& letter() const noexcept {
    return body_M;
  }

private:
  std::shared_ptr<const Detail::DefaultLetterModifier> body_M;
};

// The spelling after the modifier: the last letter goes only when it is the removed letter; the
// added letter is appended in any case.
std::string apply_letter_modifier(const LetterModifier& modifier_A, const std::string& spelling_A);
// The short id written in a term's text form, such as "double_n" or "replace_y_by_i".
std::string letter_modifier_id(const LetterModifier& modifier_A);

} // namespace LVCore
