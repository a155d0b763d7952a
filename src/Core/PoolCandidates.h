#pragma once

#include "src/Core/LexicalData.h"
#include "src/Core/Piece.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LVCore {

class LexicalStore;

// Whether a piece of the word pool bears on a target word: it is found inside the target, the
// target is found inside it, or it equals the target (same kind and lemma form), asked in that
// order.
bool is_pool_candidate(const Piece& pool_piece_A, const Piece& target_A);

// The candidates of a target read straight from the pool: every piece that bears on it, in pool
// order. Every pool entry is tested twice with the piece search.
PieceList pool_candidates(const PieceList& pool_A, const Piece& target_A);

// The pieces for a target's piece web of at most limit_A pieces, read straight from the pool: the
// candidates, with the target put in at the place insert_in_pool_order gives it when no candidate
// equals it. Of more than limit_A, the first ones, as long as those include every piece equal to
// the target; else the pieces equal to the target, then those before the last of them that lie
// inside it, then the rest, each group earliest first up to the limit, kept in candidate order.
PieceList web_candidates(const PieceList& pool_A, const Piece& target_A, std::size_t limit_A);

// The same candidates, found through indexes of the pool's comparison forms and spellings, so
// that only pool pieces that can pass are tested. The piece search finds a piece only where its
// comparison form lies inside the longer comparison form of the other piece, so every candidate
// is either a piece whose form is a shorter part of the target's, or a piece whose form holds the
// target's, or a piece spelt like the target. The answers are exactly those of pool_candidates.
class PoolCandidateIndex {
public:
  // A null pool raises "pool_A is null!".
  explicit PoolCandidateIndex(const std::shared_ptr<const PieceList>& pool_A);
  // The index of the store's pool, which takes the store's order of the pool by spelling rather
  // than sorting the pool again.
  explicit PoolCandidateIndex(const LexicalStore& store_A);

  // The pool the index was made for; the index reads it and never changes it.
  const std::shared_ptr<const PieceList>& pool() const noexcept { return pool_M; }

  PieceList candidates(const Piece& target_A) const;
  // The same pieces as web_candidates. The candidates are tested in pool order only as far as
  // the limit needs them, so a target inside many thousands of pool words costs no more than one
  // whose candidates just fill the web.
  PieceList web_candidates(const Piece& target_A, std::size_t limit_A) const;

private:
  using Position = std::uint32_t;
  class CandidateWalk;

  PoolCandidateIndex(const std::shared_ptr<const PieceList>& pool_A,
                     const std::vector<std::size_t>* by_spelling_A);

  std::string_view form(Position position_A) const;
  // Pool positions whose comparison form is a shorter part of form_A.
  void add_forms_within(std::string_view form_A, std::vector<Position>& positions_A) const;
  // The first pool position from offset from_A of the joined forms whose comparison form holds
  // form_A and is longer, with the offset at which to look for the next; none at the end.
  std::optional<Position> next_form_holding(std::string_view form_A, std::size_t& from_A) const;
  // Pool positions spelt exactly as the text.
  void add_spelt(const std::string& spelling_A, std::vector<Position>& positions_A) const;

  std::shared_ptr<const PieceList> pool_M;
  // The entries in pool order.
  std::vector<const Piece*> pieces_M;
  // Every comparison form followed by a line break, in pool order; entry i runs from
  // form_starts_M[i] to form_starts_M[i + 1] less its line break.
  std::string forms_M;
  std::vector<std::size_t> form_starts_M;
  std::size_t longest_form_M = 0;
  // Positions ordered by comparison form, and by lemma form, then by position.
  std::vector<Position> by_form_M;
  std::vector<Position> by_spelling_M;
};

} // namespace LVCore
