#include "src/Core/PoolCandidates.h"

#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace LVCore {

namespace {

constexpr const char* unit = "src/Core/PoolCandidates";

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

PoolCandidateIndex::PoolCandidateIndex(const std::shared_ptr<const PieceList>& pool_A)
    : pool_M(pool_A) {
  LV_REQUIRE_NOT_NULL(unit, pool_A);
  LV_REQUIRE(unit, pool_M->size() < std::numeric_limits<Position>::max());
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
  by_spelling_M = by_form_M;
  std::stable_sort(by_form_M.begin(), by_form_M.end(), [&](Position first_A, Position second_A) {
    return form(first_A) < form(second_A);
  });
  std::stable_sort(by_spelling_M.begin(), by_spelling_M.end(),
                   [&](Position first_A, Position second_A) {
                     return pieces_M[first_A]->lemma_form() < pieces_M[second_A]->lemma_form();
                   });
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

void PoolCandidateIndex::add_forms_holding(std::string_view form_A,
                                           std::vector<Position>& positions_A) const {
  if (form_A.empty()) {
    for (Position position = 0; position < pieces_M.size(); ++position)
      if (!form(position).empty())
        positions_A.push_back(position);
    return;
  }
  const char* const text = forms_M.data();
  std::size_t from = 0;
  while (from < forms_M.size()) {
    const void* found = ::memmem(text + from, forms_M.size() - from, form_A.data(), form_A.size());
    if (!found)
      return;
    const std::size_t at = static_cast<const char*>(found) - text;
    const auto next_start = std::upper_bound(form_starts_M.begin(), form_starts_M.end(), at);
    const auto position = static_cast<Position>(next_start - form_starts_M.begin() - 1);
    const std::size_t form_size = form(position).size();
    if (at + form_A.size() <= *next_start - 1) {
      if (form_size > form_A.size())
        positions_A.push_back(position);
      from = *next_start;
    } else {
      from = at + 1;
    }
  }
}

void PoolCandidateIndex::add_spelt(const std::string& spelling_A,
                                   std::vector<Position>& positions_A) const {
  const auto [first, last] =
      std::equal_range(by_spelling_M.begin(), by_spelling_M.end(), spelling_A, SpeltLike{pieces_M});
  positions_A.insert(positions_A.end(), first, last);
}

PieceList PoolCandidateIndex::candidates(const Piece& target_A) const {
  const std::string target_form = target_A.comparison_form();
  std::vector<Position> positions;
  add_forms_within(target_form, positions);
  // An element with an empty spelling is found nowhere.
  if (!target_A.lemma_form().empty())
    add_forms_holding(target_form, positions);
  add_spelt(target_A.lemma_form(), positions);
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

  // The piece search finds a piece only inside one with a longer comparison form, so of the
  // first two tests of is_pool_candidate only the one that the lengths allow is asked.
  PieceList candidates;
  for (const Position position : positions) {
    const Piece& piece = *pieces_M[position];
    const std::size_t size = form(position).size();
    if ((size < target_form.size() && find_piece_in_spelling(piece, target_A)) ||
        (size > target_form.size() && find_piece_in_spelling(target_A, piece)) || piece == target_A)
      candidates.push_back(piece);
  }
  return candidates;
}

} // namespace LVCore
