#pragma once

#include <memory>
#include <string>

namespace LVCore {

// The element kinds, numbered as they are stored: only these six values exist.
using ElementKind = int;
inline constexpr ElementKind unknown_kind = 0;
inline constexpr ElementKind prefix_kind = 1;
inline constexpr ElementKind base_kind = 2;
inline constexpr ElementKind connector_kind = 3;
inline constexpr ElementKind suffix_kind = 4;
inline constexpr ElementKind terminator_kind = 5;
inline constexpr int element_kind_count = 6;

inline constexpr bool is_known_kind(ElementKind kind_A) noexcept {
  return kind_A != unknown_kind;
}

// "U", "P", "B", "C", "S", "T"; and the kinds' names ("base element or word", ...). Any other
// value is a broken precondition.
std::string element_kind_code(ElementKind kind_A);
std::string element_kind_name(ElementKind kind_A);

// The syllable and final-e markers are three-valued. Test them against these values: an
// undecided marker is neither true nor false.
inline constexpr int marker_false = 0;
inline constexpr int marker_true = 1;
inline constexpr int marker_undecided = 2;

class PieceCharacterQuery;

namespace Detail {

// The immutable body of a character: one class per kind, each with its kind's default markers.
class DefaultPieceCharacter {
public:
  virtual ~DefaultPieceCharacter() = default;
  virtual void accept(PieceCharacterQuery& query_A) const = 0;

  int syllable_marker() const noexcept { return syllable_marker_M; }
  bool f_flag() const noexcept { return f_flag_M; }
  int final_e_marker() const noexcept { return final_e_marker_M; }
  ElementKind kind() const noexcept { return kind_M; }

protected:
  DefaultPieceCharacter() = default;
  explicit DefaultPieceCharacter(ElementKind kind_A) : kind_M(kind_A) {}
  DefaultPieceCharacter(ElementKind kind_A, int syllable_marker_A, bool f_flag_A,
                        int final_e_marker_A)
      : syllable_marker_M(syllable_marker_A), f_flag_M(f_flag_A),
        final_e_marker_M(final_e_marker_A), kind_M(kind_A) {}
  DefaultPieceCharacter(const DefaultPieceCharacter&) = default;
  DefaultPieceCharacter& operator=(const DefaultPieceCharacter&) = default;

private:
  int syllable_marker_M = marker_undecided;
  bool f_flag_M = false;
  int final_e_marker_M = marker_undecided;
  ElementKind kind_M = unknown_kind;
};

} // namespace Detail

class UnknownCharacter : public Detail::DefaultPieceCharacter {
public:
  UnknownCharacter();
  void accept(PieceCharacterQuery& query_A) const override;
};

class PrefixCharacter : public Detail::DefaultPieceCharacter {
public:
  explicit PrefixCharacter(int syllable_marker_A = marker_undecided);
  void accept(PieceCharacterQuery& query_A) const override;
};

class BaseCharacter : public Detail::DefaultPieceCharacter {
public:
  explicit BaseCharacter(int syllable_marker_A = marker_undecided, bool f_flag_A = false,
                         int final_e_marker_A = marker_undecided);
  void accept(PieceCharacterQuery& query_A) const override;
};

class ConnectorCharacter : public Detail::DefaultPieceCharacter {
public:
  ConnectorCharacter();
  void accept(PieceCharacterQuery& query_A) const override;
};

class SuffixCharacter : public Detail::DefaultPieceCharacter {
public:
  explicit SuffixCharacter(int syllable_marker_A = marker_undecided,
                           int final_e_marker_A = marker_undecided);
  void accept(PieceCharacterQuery& query_A) const override;
};

class TerminatorCharacter : public Detail::DefaultPieceCharacter {
public:
  TerminatorCharacter();
  void accept(PieceCharacterQuery& query_A) const override;
};

// A visitor over the six character classes; the terminator's visit does nothing unless
// overridden.
class PieceCharacterQuery {
public:
  virtual ~PieceCharacterQuery() = default;
  virtual void visit(const UnknownCharacter& character_A) = 0;
  virtual void visit(const PrefixCharacter& character_A) = 0;
  virtual void visit(const BaseCharacter& character_A) = 0;
  virtual void visit(const ConnectorCharacter& character_A) = 0;
  virtual void visit(const SuffixCharacter& character_A) = 0;
  virtual void visit(const TerminatorCharacter& character_A);
};

// The character of an element: its kind and markers. A value handle over an immutable shared
// body: copying costs a reference count, and a change swaps in a new body, so it never shows in
// another copy. The kinds' default characters are made once and shared.
class PieceCharacter {
public:
  // A plain record of a character's contents.
  struct State {
    ElementKind kind = unknown_kind;
    int syllable_marker = marker_undecided;
    bool f_flag = false;
    int final_e_marker = marker_undecided;

    void swap(State& other_A) noexcept;
    bool operator==(const State&) const = default;
  };

  // The unknown character.
  PieceCharacter();
  // The kind's default character; a value outside 1 to 5 gives the unknown character.
  explicit PieceCharacter(ElementKind kind_A);
  // Copy only: a moved-from handle would have no body.
  PieceCharacter(const PieceCharacter&) = default;
  PieceCharacter& operator=(const PieceCharacter&) = default;
  virtual ~PieceCharacter() = default;

  ElementKind kind() const noexcept { return body_M->kind(); }
  int syllable_marker() const noexcept { return body_M->syllable_marker(); }
  bool f_flag() const noexcept { return body_M->f_flag(); }
  int final_e_marker() const noexcept { return body_M->final_e_marker(); }

  State state() const noexcept;
  // Builds a character of the state's kind, keeping only the markers that kind keeps. A kind
  // outside 0 to 5 leaves the handle unchanged; a marker other than true or false counts as
  // undecided.
  void set_state(const State& state_A);
  void swap(PieceCharacter& other_A) noexcept { body_M.swap(other_A.body_M); }
  void accept(PieceCharacterQuery& query_A) const { body_M->accept(query_A); }

  // The body, for kiv::envelope_of.
  const std::shared_ptr<const Detail::DefaultPieceCharacter>& letter() const noexcept {
    return body_M;
  }

private:
  std::shared_ptr<const Detail::DefaultPieceCharacter> body_M;
};

PieceCharacter make_piece_character(ElementKind kind_A);

// The character notation: an optional kind code, then "#" or "1", then "F", then "E" or "$".
// A text that breaks it raises "Bad format "<text>" for quick_piece_character()".
PieceCharacter quick_piece_character(const std::string& text_A);
std::string quick_piece_character_text(const PieceCharacter& character_A);

// Decisions from a spelling.
int final_e_from_spelling(const std::string& spelling_A);
int count_vowel_groups(const std::string& spelling_A, int final_e_marker_A);
// Never true: one vowel group at most and no ending s, th or ths after a letter gives false.
int syllable_marker_from_spelling(const std::string& spelling_A, ElementKind kind_A,
                                  int final_e_marker_A);
// The character of kind_A (0: the given character's kind) for the spelling, taking the given
// character's decided markers and deciding the others from the spelling.
PieceCharacter resolve_piece_character(const std::string& spelling_A, ElementKind kind_A,
                                       const PieceCharacter& character_A);

// True when a piece of the part's kind can never lie inside a piece of the whole's kind.
bool cannot_lie_within(const PieceCharacter& part_A, const PieceCharacter& whole_A) noexcept;
// True when known kinds differ or decided markers of the same sort differ.
bool characters_conflict(const PieceCharacter& first_A, const PieceCharacter& second_A) noexcept;

// Kind tests for the order of elements in a word sum.
bool is_bad_final_kind(ElementKind kind_A) noexcept;
bool is_bad_initial_kind(ElementKind kind_A) noexcept;
bool is_bad_kind_order(ElementKind first_A, ElementKind second_A) noexcept;

} // namespace LVCore
