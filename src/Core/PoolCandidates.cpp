#include "src/Core/PoolCandidates.h"

#include "kiv/natural_merge_sort.h"
#include "src/Core/LexicalStore.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

namespace LVCore {

namespace {

constexpr const char* pool_candidates_unit = "src/Core/PoolCandidates";

// Ends every form in the joined text; a match that runs over it is refused by position, so a
// form may hold the character itself.
constexpr char form_end = '\n';

// Pool positions against a spelling, for the halving search of the positions ordered by spelling.
struct SpeltLike {
  const std::vector<const Piece*>& pieces;

  bool operator()(std::uint32_t position_A, const std::string& spelling_A) const {
    return pieces[position_A]->lemma_form() < spelling_A;
  }
  bool operator()(const std::string& spelling_A, std::uint32_t position_A) const {
    return spelling_A < pieces[position_A]->lemma_form();
  }
};

// How a candidate ranks when the web cannot take every candidate and the first ones would leave
// out the target: the pieces that the target's analyses read come first.
enum Rank { equal_to_target, inside_target, other, rank_count };

// Of entries ranked so, in candidate order, those that the web keeps: each rank in turn, earliest
// first, up to the limit.
std::vector<bool> kept_by_rank(const std::vector<Rank>& ranks_A, std::size_t limit_A) {
  std::vector<bool> kept(ranks_A.size(), false);
  std::size_t room = limit_A;
  for (int rank = equal_to_target; rank < rank_count && room > 0; ++rank)
    for (std::size_t position = 0; position < ranks_A.size() && room > 0; ++position)
      if (ranks_A[position] == rank) {
        kept[position] = true;
        --room;
      }
  return kept;
}

// The candidates that the web of the target may hold. Up to the limit, all of them. Beyond it the
// first ones in candidate order, as long as those include every piece equal to the target. When
// they would not, the target would have no vertex and every analysis of it would be silently
// empty; so the pieces that the target's analyses read come first instead: the pieces equal to
// the target, then those before it that lie inside it, then the rest, each group earliest first,
// kept in candidate order. Whenever the first ones hold the target, the two ways choose alike.
PieceList limited_candidates(PieceList candidates_A, const Piece& target_A, std::size_t limit_A) {
  if (candidates_A.size() <= limit_A)
    return candidates_A;
  std::size_t last_target = 0;
  std::size_t at = 0;
  for (const Piece& candidate : candidates_A) {
    if (candidate == target_A)
      last_target = at;
    ++at;
  }
  if (last_target < limit_A) {
    candidates_A.resize(limit_A);
    return candidates_A;
  }

  std::vector<Rank> ranks;
  ranks.reserve(candidates_A.size());
  at = 0;
  for (const Piece& candidate : candidates_A) {
    if (candidate == target_A)
      ranks.push_back(equal_to_target);
    else if (at < last_target && occurs_within(candidate, target_A))
      ranks.push_back(inside_target);
    else
      ranks.push_back(other);
    ++at;
  }
  const std::vector<bool> kept = kept_by_rank(ranks, limit_A);
  PieceList limited;
  at = 0;
  for (Piece& candidate : candidates_A)
    if (kept[at++])
      limited.push_back(std::move(candidate));
  return limited;
}

} // namespace

bool is_pool_candidate(const Piece& pool_piece_A, const Piece& target_A) {
  return find_piece_in_spelling(pool_piece_A, target_A) ||
         find_piece_in_spelling(target_A, pool_piece_A) || pool_piece_A == target_A;
}

PieceList pool_candidates(const PieceList& pool_A, const Piece& target_A) {
  PieceList candidates;
  for (const Piece& piece : pool_A)
    if (is_pool_candidate(piece, target_A))
      candidates.push_back(piece);
  return candidates;
}

PieceList web_candidates(const PieceList& pool_A, const Piece& target_A, std::size_t limit_A) {
  PieceList candidates = pool_candidates(pool_A, target_A);
  if (piece_not_in_list(candidates, target_A))
    insert_in_pool_order(candidates, target_A);
  return limited_candidates(std::move(candidates), target_A, limit_A);
}

PoolCandidateIndex::PoolCandidateIndex(const std::shared_ptr<const PieceList>& pool_A)
    : PoolCandidateIndex(pool_A, nullptr) {}

PoolCandidateIndex::PoolCandidateIndex(const LexicalStore& store_A)
    : PoolCandidateIndex(store_A.word_pool(), &store_A.word_pool_by_spelling()) {}

PoolCandidateIndex::PoolCandidateIndex(const std::shared_ptr<const PieceList>& pool_A,
                                       const std::vector<std::size_t>* by_spelling_A)
    : pool_M(pool_A) {
  LV_REQUIRE_NOT_NULL(pool_candidates_unit, pool_A);
  LV_REQUIRE(pool_candidates_unit, pool_M->size() < std::numeric_limits<Position>::max());
  pieces_M.reserve(pool_M->size());
  form_starts_M.reserve(pool_M->size() + 1);
  for (const Piece& piece : *pool_M) {
    pieces_M.push_back(&piece);
    form_starts_M.push_back(forms_M.size());
    const std::string form = piece.comparison_form();
    longest_form_M = std::max(longest_form_M, form.size());
    forms_M += form;
    forms_M += form_end;
  }
  form_starts_M.push_back(forms_M.size());

  by_form_M.resize(pieces_M.size());
  for (Position position = 0; position < by_form_M.size(); ++position)
    by_form_M[position] = position;
  // The pool comes ordered by the length of its comparison forms, then by spelling: a few
  // thousand sorted stretches by comparison form and a few by spelling, which a merge joins in
  // fewer passes than a sort from scratch takes.
  kiv::natural_merge_sort(
      by_form_M.begin(), by_form_M.end(),
      [&](Position first_A, Position second_A) { return form(first_A) < form(second_A); });
  if (by_spelling_A) {
    LV_REQUIRE(pool_candidates_unit, by_spelling_A->size() == pieces_M.size());
    by_spelling_M.reserve(pieces_M.size());
    for (const std::size_t position : *by_spelling_A)
      by_spelling_M.push_back(static_cast<Position>(position));
  } else {
    by_spelling_M.resize(pieces_M.size());
    for (Position position = 0; position < by_spelling_M.size(); ++position)
      by_spelling_M[position] = position;
    kiv::natural_merge_sort(
        by_spelling_M.begin(), by_spelling_M.end(), [&](Position first_A, Position second_A) {
          return pieces_M[first_A]->lemma_form() < pieces_M[second_A]->lemma_form();
        });
  }
}

std::string_view PoolCandidateIndex::form(Position position_A) const {
  const std::size_t start = form_starts_M[position_A];
  return std::string_view(forms_M).substr(start, form_starts_M[position_A + 1] - start - 1);
}

void PoolCandidateIndex::add_forms_within(std::string_view form_A,
                                          std::vector<Position>& positions_A) const {
  if (form_A.empty())
    return;
  // The empty forms sort first.
  for (auto entry = by_form_M.begin(); entry != by_form_M.end() && form(*entry).empty(); ++entry)
    positions_A.push_back(*entry);

  const std::size_t longest = std::min(longest_form_M, form_A.size() - 1);
  for (std::size_t start = 0; start < form_A.size(); ++start) {
    // The forms that begin with the text from `start`, narrowed letter by letter; once no form
    // begins so, no longer part from here can be a form either.
    auto first = by_form_M.begin();
    auto last = by_form_M.end();
    for (std::size_t length = 1; length <= longest && start + length <= form_A.size(); ++length) {
      const std::string_view part = form_A.substr(start, length);
      first = std::partition_point(first, last, [&](Position position_A) {
        return form(position_A).substr(0, length) < part;
      });
      last = std::partition_point(first, last, [&](Position position_A) {
        return form(position_A).substr(0, length) == part;
      });
      if (first == last)
        break;
      // The form equal to the part sorts before every longer form that begins with it.
      for (auto entry = first; entry != last && form(*entry).size() == length; ++entry)
        positions_A.push_back(*entry);
    }
  }
}

std::optional<PoolCandidateIndex::Position>
PoolCandidateIndex::next_form_holding(std::string_view form_A, std::size_t& from_A) const {
  const char* const text = forms_M.data();
  while (from_A < forms_M.size()) {
    // Every form holds the empty one, so the search stops at once on each form.
    const void* found = form_A.empty() ? text + from_A
                                       : ::memmem(text + from_A, forms_M.size() - from_A,
                                                  form_A.data(), form_A.size());
    if (!found) {
      from_A = forms_M.size();
      return std::nullopt;
    }
    const std::size_t at = static_cast<const char*>(found) - text;
    const auto next_start = std::upper_bound(form_starts_M.begin(), form_starts_M.end(), at);
    const auto position = static_cast<Position>(next_start - form_starts_M.begin() - 1);
    if (at + form_A.size() <= *next_start - 1) {
      from_A = *next_start;
      if (form(position).size() > form_A.size())
        return position;
    } else {
      from_A = at + 1;
    }
  }
  return std::nullopt;
}

void PoolCandidateIndex::add_spelt(const std::string& spelling_A,
                                   std::vector<Position>& positions_A) const {
  const auto [first, last] =
      std::equal_range(by_spelling_M.begin(), by_spelling_M.end(), spelling_A, SpeltLike{pieces_M});
  positions_A.insert(positions_A.end(), first, last);
}

// Walks the candidates of one target in pool order, testing each pool piece only when it is
// reached. The few pieces whose forms lie inside the target's or that are spelt like it are
// looked up and tested at the start; the pieces whose forms hold the target's are searched for in
// the joined forms as the walk goes.
class PoolCandidateIndex::CandidateWalk {
public:
  struct Found {
    Position position;
    bool inside_target;
    bool equal_to_target;
  };

  CandidateWalk(const PoolCandidateIndex& index_A, const Piece& target_A)
      : index_M(index_A), target_M(target_A), target_form_M(target_A.comparison_form()) {
    std::vector<Position> positions;
    index_M.add_forms_within(target_form_M, positions);
    index_M.add_spelt(target_M.lemma_form(), positions);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const Position position : positions) {
      const Found found{position,
                        index_M.form(position).size() < target_form_M.size() &&
                            find_piece_in_spelling(piece(position), target_M),
                        piece(position) == target_M};
      // A form spelt like the target's may also hold it, as a longer form; the search of the
      // joined forms then finds it again.
      if (found.inside_target || found.equal_to_target || holds_target(position))
        looked_up_M.push_back(found);
    }
    // An element with an empty spelling is found nowhere.
    if (target_M.lemma_form().empty())
      holding_from_M = index_M.forms_M.size();
    next_holding();
  }

  // The candidates looked up at the start, in pool order: every piece equal to the target and
  // every piece inside it among them.
  const std::vector<Found>& looked_up() const noexcept { return looked_up_M; }
  const Piece& piece(Position position_A) const { return *index_M.pieces_M[position_A]; }

  // The next candidate in pool order; none after the last.
  std::optional<Found> next() {
    while (true) {
      const bool looked_up_left = next_looked_up_M < looked_up_M.size();
      if (!looked_up_left && !holding_M)
        return std::nullopt;
      if (looked_up_left && (!holding_M || looked_up_M[next_looked_up_M].position <= *holding_M)) {
        const Found found = looked_up_M[next_looked_up_M++];
        if (holding_M && found.position == *holding_M)
          next_holding();
        return found;
      }
      const Position position = *holding_M;
      next_holding();
      if (holds_target(position))
        return Found{position, false, false};
    }
  }

private:
  // The piece search finds a piece only inside one with a longer comparison form, so only the
  // test that the lengths allow is asked.
  bool holds_target(Position position_A) const {
    return index_M.form(position_A).size() > target_form_M.size() &&
           find_piece_in_spelling(target_M, piece(position_A));
  }

  void next_holding() { holding_M = index_M.next_form_holding(target_form_M, holding_from_M); }

  const PoolCandidateIndex& index_M;
  const Piece& target_M;
  const std::string target_form_M;
  std::vector<Found> looked_up_M;
  std::size_t next_looked_up_M = 0;
  std::size_t holding_from_M = 0;
  std::optional<Position> holding_M;
};

PieceList PoolCandidateIndex::candidates(const Piece& target_A) const {
  CandidateWalk walk(*this, target_A);
  PieceList candidates;
  while (const auto found = walk.next())
    candidates.push_back(walk.piece(found->position));
  return candidates;
}

// Which pieces the limit keeps depends on little beyond the first candidates: whether there are
// more than the limit, where the pieces equal to the target lie and, when none does, where the
// target goes among the candidates, which the pieces inside it decide. Those pieces are all looked
// up before the walk, so the walk stops at the limit, unless the target must be put in
// among pieces inside it that do not all come first.
PieceList PoolCandidateIndex::web_candidates(const Piece& target_A, std::size_t limit_A) const {
  using Found = CandidateWalk::Found;
  CandidateWalk walk(*this, target_A);
  std::size_t equal_count = 0;
  std::size_t inside_count = 0;
  Position last_equal = 0;
  for (const Found& found : walk.looked_up()) {
    if (found.equal_to_target) {
      ++equal_count;
      last_equal = found.position;
    }
    if (found.inside_target)
      ++inside_count;
  }

  std::vector<Found> first;
  bool all_read = false;
  const auto read = [&](std::size_t count_A) {
    while (!all_read && first.size() < count_A) {
      if (const std::optional<Found> found = walk.next())
        first.push_back(*found);
      else
        all_read = true;
    }
  };
  read(equal_count > 0 ? limit_A : std::max(limit_A, inside_count));
  const auto pieces_of = [&](const std::vector<Found>& found_A) {
    PieceList pieces;
    for (const Found& found : found_A)
      pieces.push_back(walk.piece(found.position));
    return pieces;
  };

  if (equal_count > 0) {
    // All the candidates when they are fewer than the limit, else the first ones, as long as
    // they hold every piece equal to the target.
    if (!first.empty() && last_equal <= first.back().position)
      return pieces_of(first);
    // The pieces ranked first are all looked up; those ranked last that the room takes all lie
    // among the first candidates, which fill the limit.
    const auto ranked_first = [&](const Found& found_A) {
      return found_A.equal_to_target || (found_A.inside_target && found_A.position < last_equal);
    };
    std::vector<Found> entries;
    std::copy_if(walk.looked_up().begin(), walk.looked_up().end(), std::back_inserter(entries),
                 ranked_first);
    const auto looked_up_end = static_cast<std::ptrdiff_t>(entries.size());
    std::copy_if(first.begin(), first.end(), std::back_inserter(entries),
                 [&](const Found& found_A) { return !ranked_first(found_A); });
    std::inplace_merge(entries.begin(), entries.begin() + looked_up_end, entries.end(),
                       [](const Found& first_A, const Found& second_A) {
                         return first_A.position < second_A.position;
                       });
    std::vector<Rank> ranks;
    for (const Found& found : entries)
      ranks.push_back(found.equal_to_target ? equal_to_target
                      : ranked_first(found) ? inside_target
                                            : other);
    const std::vector<bool> kept = kept_by_rank(ranks, limit_A);
    std::vector<Found> limited;
    for (std::size_t at = 0; at < entries.size(); ++at)
      if (kept[at])
        limited.push_back(entries[at]);
    return pieces_of(limited);
  }

  // No candidate equals the target, which goes in where halving the candidates finds the end of
  // the pieces inside it: at once after them when they come first, however many candidates
  // follow; else only the whole list tells.
  std::size_t target_at = 0;
  if (std::all_of(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(inside_count),
                  [](const Found& found_A) { return found_A.inside_target; })) {
    target_at = inside_count;
  } else {
    read(std::numeric_limits<std::size_t>::max());
    for (std::size_t count = first.size(); count > 0;) {
      const std::size_t half = count / 2;
      if (first[target_at + half].inside_target) {
        target_at += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
  }

  PieceList pieces;
  // Fewer candidates than the limit are all read: they and the target fit whole.
  if (first.size() < limit_A || target_at < limit_A) {
    for (std::size_t at = 0; at <= first.size() && pieces.size() < limit_A; ++at) {
      if (at == target_at)
        pieces.push_back(target_A);
      if (at < first.size() && pieces.size() < limit_A)
        pieces.push_back(walk.piece(first[at].position));
    }
    return pieces;
  }
  // The target's place lies beyond the limit: the room goes to the target, then to the pieces
  // inside it, which all come before it, then to the first of the rest; in candidate order the
  // target comes last.
  if (limit_A == 0)
    return pieces;
  std::vector<Rank> ranks;
  for (std::size_t at = 0; at < first.size(); ++at)
    ranks.push_back(at < target_at && first[at].inside_target ? inside_target : other);
  const std::vector<bool> kept = kept_by_rank(ranks, limit_A - 1);
  for (std::size_t at = 0; at < first.size(); ++at)
    if (kept[at])
      pieces.push_back(walk.piece(first[at].position));
  pieces.push_back(target_A);
  return pieces;
}

} // namespace LVCore
