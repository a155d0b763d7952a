/*
 * Keeps a piece's kind and markers in bodies that several handles may share, so a handle changes
 * by pointing at another body, not by editing the one it has. Compact text is parsed into a State,
 * and set_state turns a State into a body, falling back on the kind's shared default when nothing
 * in it is decided. Resolving fills undecided markers from the spelling, the final e before the
 * syllables because the syllable count depends on it. The kind tests at the end judge which pieces
 * may stand inside, beside or in place of one another.
 */
#include "src/Core/PieceCharacter.h"

#include "src/Core/LetterModifier.h"
#include "src/Core/VowellessSpellings.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <array>

namespace LVCore {

namespace {
constexpr const char* piece_character_unit = "src/Core/PieceCharacter";

// Indexed by the kind's number, so both tables must keep the order of the kinds. Codes must stay
// distinct single letters, because quick_piece_character compares one character and moves on by
// one. A marker sign such as F or E must not become a code, since the kind is tried first and
// would swallow it.
constexpr std::array<const char*, element_kind_count> kind_codes{"U", "P", "B", "C", "S", "T"};
constexpr std::array<const char*, element_kind_count> kind_names{
    "unknown type",     "prefix", "base element or word",
    "connecting vowel", "suffix", "final single silent <e>"};

bool is_element_kind(int kind_A) noexcept {
  return kind_A >= unknown_kind && kind_A < element_kind_count;
}

bool is_decided(int marker_A) noexcept {
  return marker_A == marker_false || marker_A == marker_true;
}

// Folds stray marker values into marker_undecided, so that set_state has a single undecided value
// to test for.
int decided_or_undecided(int marker_A) noexcept {
  return is_decided(marker_A) ? marker_A : marker_undecided;
}

std::size_t kind_index(ElementKind kind_A) {
  // A negative kind turns into a huge index, which the check refuses as well.
  LV_CHECK_INDEX(piece_character_unit, static_cast<std::size_t>(kind_A), kind_codes.size(), true);
  return static_cast<std::size_t>(kind_A);
}

using Body = std::shared_ptr<const Detail::DefaultPieceCharacter>;

// The default character of each kind, made once and shared by every handle that needs it.
const Body& default_body(ElementKind kind_A) {
  // Built in kind order, because the kind is the index. Being local to the function, the array is
  // ready even for a handle made while other static objects are still being set up.
  static const std::array<Body, element_kind_count> bodies{
      std::make_shared<const UnknownCharacter>(), std::make_shared<const PrefixCharacter>(),
      std::make_shared<const BaseCharacter>(),    std::make_shared<const ConnectorCharacter>(),
      std::make_shared<const SuffixCharacter>(),  std::make_shared<const TerminatorCharacter>()};
  // A number outside the kinds gets the unknown body here, whereas kind_index refuses it.
  return bodies[is_element_kind(kind_A) ? static_cast<std::size_t>(kind_A) : 0];
}

// Prefix, connector and terminator wholes take only their own kind, so even an unknown part is
// refused there. A suffix refuses just prefixes and bases, and an unknown or base whole refuses
// nothing. syllable_marker_from_spelling also relies on these answers.
bool cannot_lie_within_kind(ElementKind part_A, ElementKind whole_A) noexcept {
  switch (whole_A) {
  case prefix_kind: return part_A != prefix_kind;
  case connector_kind: return part_A != connector_kind;
  case suffix_kind: return part_A == prefix_kind || part_A == base_kind;
  case terminator_kind: return part_A != terminator_kind;
  default: return false;
  }
}

} // namespace

std::string element_kind_code(ElementKind kind_A) {
  return kind_codes[kind_index(kind_A)];
}

std::string element_kind_name(ElementKind kind_A) {
  return kind_names[kind_index(kind_A)];
}

UnknownCharacter::UnknownCharacter() : DefaultPieceCharacter(unknown_kind) {}

// A prefix has no F flag and its final e is settled as absent, so only the syllable marker can
// vary.
PrefixCharacter::PrefixCharacter(int syllable_marker_A)
    : DefaultPieceCharacter(prefix_kind, syllable_marker_A, false, marker_false) {}

BaseCharacter::BaseCharacter(int syllable_marker_A, bool f_flag_A, int final_e_marker_A)
    : DefaultPieceCharacter(base_kind, syllable_marker_A, f_flag_A, final_e_marker_A) {}

ConnectorCharacter::ConnectorCharacter()
    : DefaultPieceCharacter(connector_kind, marker_false, false, marker_false) {}

SuffixCharacter::SuffixCharacter(int syllable_marker_A, int final_e_marker_A)
    : DefaultPieceCharacter(suffix_kind, syllable_marker_A, false, final_e_marker_A) {}

TerminatorCharacter::TerminatorCharacter()
    : DefaultPieceCharacter(terminator_kind, marker_false, false, marker_false) {}

void UnknownCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}
void PrefixCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}
void BaseCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}
void ConnectorCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}
void SuffixCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}
void TerminatorCharacter::accept(PieceCharacterQuery& query_A) const {
  query_A.visit(*this);
}

void PieceCharacterQuery::visit(const TerminatorCharacter&) {}

void PieceCharacter::State::swap(State& other_A) noexcept {
  std::swap(kind, other_A.kind);
  std::swap(syllable_marker, other_A.syllable_marker);
  std::swap(f_flag, other_A.f_flag);
  std::swap(final_e_marker, other_A.final_e_marker);
}

PieceCharacter::PieceCharacter() : body_M(default_body(unknown_kind)) {}

PieceCharacter::PieceCharacter(ElementKind kind_A) : body_M(default_body(kind_A)) {}

PieceCharacter::State PieceCharacter::state() const noexcept {
  return State{kind(), syllable_marker(), f_flag(), final_e_marker()};
}

void PieceCharacter::set_state(const State& state_A) {
  // A kind number outside the table leaves the character as it was, without an error.
  if (!is_element_kind(state_A.kind))
    return;
  const int syllable = decided_or_undecided(state_A.syllable_marker);
  const int final_e = decided_or_undecided(state_A.final_e_marker);
  Body body;
  // A body is made only when a marker or flag that the kind keeps is set; otherwise body stays
  // null and the shared default is used. What a kind does not keep is dropped: P1E parses, but the
  // prefix case ignores the final e and the result is written back as P1.
  switch (state_A.kind) {
  case prefix_kind:
    if (syllable != marker_undecided)
      body = std::make_shared<const PrefixCharacter>(syllable);
    break;
  case base_kind:
    if (syllable != marker_undecided || state_A.f_flag || final_e != marker_undecided)
      body = std::make_shared<const BaseCharacter>(syllable, state_A.f_flag, final_e);
    break;
  case suffix_kind:
    if (syllable != marker_undecided || final_e != marker_undecided)
      body = std::make_shared<const SuffixCharacter>(syllable, final_e);
    break;
  default: break; // unknown, connector and terminator keep no markers
  }
  // Only this handle is pointed elsewhere, so others sharing the old body keep their values.
  body_M = body ? std::move(body) : default_body(state_A.kind);
}

PieceCharacter make_piece_character(ElementKind kind_A) {
  return PieceCharacter(kind_A);
}

// Reads a kind letter, a syllable mark, F and a final-e mark, each optional, at most once and in
// that order. B#FE is read whole, while BE# stops before the # and raises the error.
PieceCharacter quick_piece_character(const std::string& text_A) {
  PieceCharacter::State state;
  std::size_t at = 0;
  const std::size_t size = text_A.size();
  if (at < size) {
    for (int kind = unknown_kind; kind < element_kind_count; ++kind) {
      if (text_A[at] == kind_codes[static_cast<std::size_t>(kind)][0]) {
        state.kind = kind;
        ++at;
        break;
      }
    }
  }
  // The sign # stands for more than one syllable and 1 for a single one, so marker_false is the
  // single-syllable answer.
  if (at < size && (text_A[at] == '#' || text_A[at] == '1')) {
    state.syllable_marker = text_A[at] == '#' ? marker_true : marker_false;
    ++at;
  }
  if (at < size && text_A[at] == 'F') {
    state.f_flag = true;
    ++at;
  }
  if (at < size && (text_A[at] == 'E' || text_A[at] == '$')) {
    state.final_e_marker = text_A[at] == 'E' ? marker_true : marker_false;
    ++at;
  }
  if (at != size)
    throw LVException::LogicError("Bad format \"" + text_A + "\" for quick_piece_character()");
  PieceCharacter character;
  character.set_state(state);
  return character;
}

// Writes the signs in the order in which quick_piece_character reads them, and nothing for an
// undecided marker. A connector's markers are fixed by its kind, so it is written as C alone.
std::string quick_piece_character_text(const PieceCharacter& character_A) {
  const ElementKind kind = character_A.kind();
  std::string text = element_kind_code(kind);
  if (kind != connector_kind && kind != terminator_kind) {
    if (character_A.syllable_marker() == marker_true)
      text += '#';
    else if (character_A.syllable_marker() == marker_false)
      text += '1';
  }
  if ((kind == unknown_kind || kind == base_kind) && character_A.f_flag())
    text += 'F';
  if (kind != prefix_kind && kind != connector_kind) {
    if (character_A.final_e_marker() == marker_true)
      text += 'E';
    else if (character_A.final_e_marker() == marker_false)
      text += '$';
  }
  return text;
}

// Guesses a silent e from the last two letters: make gives marker_true, while tree and toe give
// marker_false because their e belongs to a vowel pair. Spellings under three bytes, such as be,
// have none, and an empty one stays undecided.
int final_e_from_spelling(const std::string& spelling_A) {
  if (spelling_A.empty())
    return marker_undecided;
  if (spelling_A.size() < 3 || spelling_A.back() != 'e')
    return marker_false;
  switch (spelling_A[spelling_A.size() - 2]) {
  case 'a':
  case 'e':
  case 'o':
  case 'y': return marker_false;
  default: return marker_true;
  }
}

int count_vowel_groups(const std::string& spelling_A, int final_e_marker_A) {
  int groups = 0;
  bool in_group = false;
  for (const char letter : spelling_A) {
    const bool vowel = is_vowel(letter);
    if (vowel && !in_group)
      ++groups;
    in_group = vowel;
  }
  // A silent e forms a group of its own but no syllable: make has the groups a and e, less one
  // makes 1. The zero test keeps a spelling without vowels from going negative.
  if (groups != 0 && final_e_marker_A == marker_true)
    --groups;
  return groups;
}

// Can show that a spelling has one syllable but does not answer marker_true: two or more vowel
// groups, as in reading, only leave the marker undecided.
int syllable_marker_from_spelling(const std::string& spelling_A, ElementKind kind_A,
                                  int final_e_marker_A) {
  if (count_vowel_groups(spelling_A, final_e_marker_A) > 1)
    return marker_undecided;
  // True for prefixes, connectors and terminators, which therefore skip the test of vowelless
  // endings that unknown, base and suffix spellings must pass.
  if (cannot_lie_within_kind(suffix_kind, kind_A))
    return marker_false;
  return outside_vowelless_endings(spelling_A) ? marker_false : marker_undecided;
}

PieceCharacter resolve_piece_character(const std::string& spelling_A, ElementKind kind_A,
                                       const PieceCharacter& character_A) {
  // The kind asked for wins; the character's own kind serves only when that is unknown. If both
  // are unknown, the character comes back unchanged, its markers not resolved.
  const ElementKind kind = kind_A == unknown_kind ? character_A.kind() : kind_A;
  PieceCharacter::State state;
  state.kind = kind;
  switch (kind) {
  case unknown_kind: return character_A;
  case prefix_kind:
    // A prefix keeps no final e, so its last e counts as a vowel: fore has two groups and stays
    // undecided, pre has one and is a single syllable.
    state.syllable_marker =
        is_decided(character_A.syllable_marker())
            ? character_A.syllable_marker()
            : syllable_marker_from_spelling(spelling_A, prefix_kind, marker_false);
    break;
  case base_kind:
  case suffix_kind:
    // Must come before the syllable marker, which is worked out from it. Were the final e of make
    // still undecided, its two vowel groups would leave the syllables undecided too.
    state.final_e_marker = is_decided(character_A.final_e_marker())
                               ? character_A.final_e_marker()
                               : final_e_from_spelling(spelling_A);
    state.syllable_marker =
        is_decided(character_A.syllable_marker())
            ? character_A.syllable_marker()
            : syllable_marker_from_spelling(spelling_A, kind, state.final_e_marker);
    break;
  case connector_kind:
  case terminator_kind: break;
  default: return PieceCharacter();
  }
  PieceCharacter resolved;
  resolved.set_state(state);
  return resolved;
}

bool cannot_lie_within(const PieceCharacter& part_A, const PieceCharacter& whole_A) noexcept {
  return cannot_lie_within_kind(part_A.kind(), whole_A.kind());
}

// Only decided markers can clash, and the F flag is not compared. Agreement does not carry over: a
// base with undecided syllables agrees with both B1 and B#, yet those two conflict, so this cannot
// serve to sort or group pieces.
bool characters_conflict(const PieceCharacter& first_A, const PieceCharacter& second_A) noexcept {
  const bool kinds_differ = is_known_kind(first_A.kind()) && is_known_kind(second_A.kind()) &&
                            first_A.kind() != second_A.kind();
  const bool syllables_differ = is_decided(first_A.syllable_marker()) &&
                                is_decided(second_A.syllable_marker()) &&
                                first_A.syllable_marker() != second_A.syllable_marker();
  const bool final_es_differ = is_decided(first_A.final_e_marker()) &&
                               is_decided(second_A.final_e_marker()) &&
                               first_A.final_e_marker() != second_A.final_e_marker();
  return kinds_differ || syllables_differ || final_es_differ;
}

bool is_bad_final_kind(ElementKind kind_A) noexcept {
  return kind_A == prefix_kind || kind_A == connector_kind;
}

bool is_bad_initial_kind(ElementKind kind_A) noexcept {
  return kind_A == connector_kind || kind_A == suffix_kind;
}

// Judges two neighbours only. A prefix may be followed by a prefix, a base or an unknown piece, a
// connector by anything but a prefix or another connector. After any other kind everything passes,
// even a base after a suffix.
bool is_bad_kind_order(ElementKind first_A, ElementKind second_A) noexcept {
  if (first_A == prefix_kind)
    return second_A == connector_kind || second_A == suffix_kind || second_A == terminator_kind;
  if (first_A == connector_kind)
    return second_A == prefix_kind || second_A == connector_kind;
  return false;
}

} // namespace LVCore
