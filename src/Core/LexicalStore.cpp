/*
 * Answers whether a piece is known, from three lists of elements and a pool of words, and grades
 * the junction of two word-sum terms. set_word_pool derives two indexes from the pool, one in pool
 * order and one by spelling, and is_in_word_pool needs both to match the pool it searches. The
 * pool is ordered by occurs_within, so searches and insertions are halving loops written out here.
 * make_lexical_store fills a store from the data files.
 */
#include "src/Core/LexicalStore.h"

#include "kiv/natural_merge_sort.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace LVCore {

namespace {

constexpr const char* lexical_store_unit = "src/Core/LexicalStore";

// Gives the linked list constant-time access by position, which the halving searches need. The
// pointers aim into the list's own nodes, so the index is good only while the pool lives.
std::vector<const Piece*> index_of(const PieceList& pool_A) {
  std::vector<const Piece*> index;
  index.reserve(pool_A.size());
  for (const Piece& word : pool_A)
    index.push_back(&word);
  return index;
}

// Positions into the pool's index, ordered by spelling and then by position.
struct BySpelling {
  const std::vector<const Piece*>& pool;

  bool operator()(std::size_t first_A, std::size_t second_A) const {
    return pool[first_A]->lemma_form() < pool[second_A]->lemma_form();
  }
  // The two mixed overloads serve std::equal_range, which compares a position with a spelling in
  // both directions.
  bool operator()(std::size_t position_A, const std::string& spelling_A) const {
    return pool[position_A]->lemma_form() < spelling_A;
  }
  bool operator()(const std::string& spelling_A, std::size_t position_A) const {
    return spelling_A < pool[position_A]->lemma_form();
  }
};

// Sorts positions and leaves the pool alone: words spelt "cat", "act", "bat" give 1, 2, 0.
std::vector<std::size_t> by_spelling(const std::vector<const Piece*>& pool_A) {
  std::vector<std::size_t> positions(pool_A.size());
  for (std::size_t at = 0; at < positions.size(); ++at)
    positions[at] = at;
  // The pool lists its words by the length of their comparison forms, then by spelling: a few
  // sorted stretches, merged in linear time.
  kiv::natural_merge_sort(positions.begin(), positions.end(), BySpelling{pool_A});
  return positions;
}

bool agrees(const Piece& entry_A, const Piece& piece_A) {
  return !pieces_differ(entry_A, piece_A);
}

bool list_agrees(const LexicalPieceList& entries_A, const Piece& piece_A) {
  return std::any_of(
      entries_A.begin(), entries_A.end(),
      [&](const std::shared_ptr<LexicalPiece>& entry) { return agrees(entry->piece(), piece_A); });
}

// The letters are a set of single characters, not an ending. The empty test must come first, since
// back() on an empty string is undefined.
bool ends_in_any(const std::string& text_A, const char* letters_A) {
  return !text_A.empty() &&
         std::string_view(letters_A).find(text_A.back()) != std::string_view::npos;
}

// The halving search over the pool's index, in the manner of the standard library's
// partition_point: the first position in [first_A, last_A) where goes_before_A stops holding.
// It is written out because the pool is ordered by occurs_within, which is not a strict weak
// order and may not be handed to the standard algorithms.
template <class GoesBefore>
std::size_t pool_partition_point(const std::vector<const Piece*>& pool_A, std::size_t first_A,
                                 std::size_t last_A, GoesBefore goes_before_A) {
  // The candidates are always the count positions from first_A on. With five words from position
  // 0, the first probe is 2: if the test holds, the search goes on with the 2 words from position
  // 3, otherwise with the 2 from position 0. An empty range returns first_A, and a test that holds
  // at every probe returns last_A.
  std::size_t count = last_A - first_A;
  while (count > 0) {
    const std::size_t half = count / 2;
    const std::size_t middle = first_A + half;
    if (goes_before_A(*pool_A[middle])) {
      first_A = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first_A;
}

// lower_bound and upper_bound with occurs_within as the less-than.
std::size_t pool_lower_bound(const std::vector<const Piece*>& pool_A, std::size_t first_A,
                             std::size_t last_A, const Piece& piece_A) {
  return pool_partition_point(pool_A, first_A, last_A,
                              [&](const Piece& word_A) { return occurs_within(word_A, piece_A); });
}

// Finds where words that contain the piece begin.
std::size_t pool_upper_bound(const std::vector<const Piece*>& pool_A, std::size_t first_A,
                             std::size_t last_A, const Piece& piece_A) {
  return pool_partition_point(pool_A, first_A, last_A,
                              [&](const Piece& word_A) { return !occurs_within(piece_A, word_A); });
}

} // namespace

LexicalStore::LexicalStore() : LexicalStore(std::make_shared<const PieceList>()) {}

LexicalStore::LexicalStore(const std::shared_ptr<const PieceList>& word_pool_A)
    : known_bases_M(std::make_shared<const LexicalPieceList>()),
      known_prefixes_M(std::make_shared<const LexicalPieceList>()),
      known_suffixes_M(std::make_shared<const LexicalPieceList>()) {
  // The known lists start empty rather than null, so queries may dereference them before a setter
  // has run.
  set_word_pool(word_pool_A);
}

void LexicalStore::set_known_bases(const std::shared_ptr<const LexicalPieceList>& known_bases_A) {
  LV_REQUIRE_NOT_NULL(lexical_store_unit, known_bases_A);
  known_bases_M = known_bases_A;
}

void LexicalStore::set_known_prefixes(
    const std::shared_ptr<const LexicalPieceList>& known_prefixes_A) {
  LV_REQUIRE_NOT_NULL(lexical_store_unit, known_prefixes_A);
  known_prefixes_M = known_prefixes_A;
}

void LexicalStore::set_known_suffixes(
    const std::shared_ptr<const LexicalPieceList>& known_suffixes_A) {
  LV_REQUIRE_NOT_NULL(lexical_store_unit, known_suffixes_A);
  known_suffixes_M = known_suffixes_A;
}

// Both indexes are built before a member changes, so a failure leaves the old pool with its own
// indexes. The pool is shared, not copied: a word added to the list later is not found until this
// runs again.
void LexicalStore::set_word_pool(const std::shared_ptr<const PieceList>& word_pool_A) {
  LV_REQUIRE_NOT_NULL(lexical_store_unit, word_pool_A);
  std::vector<const Piece*> index = index_of(*word_pool_A);
  std::vector<std::size_t> spelling_order = by_spelling(index);
  word_pool_M = word_pool_A;
  word_pool_index_M.swap(index);
  word_pool_by_spelling_M.swap(spelling_order);
}

// Only a piece of unknown kind is looked up in all three lists. A connector is known without a
// lookup, and a kind not named here is not known.
bool LexicalStore::is_known_element(const Piece& piece_A) const {
  switch (piece_A.kind()) {
  case unknown_kind:
    return list_agrees(*known_prefixes_M, piece_A) || list_agrees(*known_bases_M, piece_A) ||
           list_agrees(*known_suffixes_M, piece_A);
  case prefix_kind: return list_agrees(*known_prefixes_M, piece_A);
  case base_kind: return list_agrees(*known_bases_M, piece_A);
  case connector_kind: return true;
  case suffix_kind: return list_agrees(*known_suffixes_M, piece_A);
  default: return false;
  }
}

bool LexicalStore::is_in_word_pool(const Piece& piece_A) const {
  // The equal range of the piece, found as the standard library's equal_range finds it.
  const std::vector<const Piece*>& pool = word_pool_index_M;
  std::size_t first = 0;
  std::size_t count = pool.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    const std::size_t middle = first + half;
    // Because occurs_within is no strict weak order, the outcome can depend on which words are
    // probed. Changing the probe positions or the order of these two tests could change the
    // answers.
    if (occurs_within(*pool[middle], piece_A)) {
      first = middle + 1;
      count -= half + 1;
    } else if (occurs_within(piece_A, *pool[middle])) {
      count = half;
    } else {
      // The middle word and the piece do not occur within each other, so the range around it is
      // measured. With five words and a first probe at 2, the lower end is sought in positions 0
      // to 1 and the upper end in 3 to 4.
      const std::size_t lower = pool_lower_bound(pool, first, middle, piece_A);
      const std::size_t upper = pool_upper_bound(pool, middle + 1, first + count, piece_A);
      // Only a word spelt like the piece can agree with it.
      const auto [from, to] =
          std::equal_range(word_pool_by_spelling_M.begin(), word_pool_by_spelling_M.end(),
                           piece_A.lemma_form(), BySpelling{pool});
      // A word of the right spelling still has to lie in the range found above: with lower 1 and
      // upper 4, one at position 4 is passed over. Looking up the spelling first avoids comparing
      // the piece with the whole range.
      return std::any_of(from, to, [&](std::size_t position) {
        return lower <= position && position < upper && agrees(*pool[position], piece_A);
      });
    }
  }
  return false;
}

bool LexicalStore::is_known(const Piece& piece_A) const {
  return is_known_element(piece_A) || is_in_word_pool(piece_A);
}

// The grades are tried in order, so 1 wins over 2, and 3 is what remains. A missing right term is
// taken as an empty spelling.
int LexicalStore::junction_status(const WordSumTerm& left_A, const OptionalTerm& right_A) const {
  const std::string left = left_A.spelling();
  const std::string right = right_A ? right_A->spelling() : std::string();
  if (left.empty() || is_bad_junction_spelling(left, right))
    return 1;

  const Piece left_piece = left_A.piece();
  const std::list<LetterModifier> ending = left_A.ending();
  const bool doubled =
      std::any_of(ending.begin(), ending.end(), [](const LetterModifier& modifier_A) {
        return modifier_A.kind() == double_modifier_kind;
      });
  // Only a single syllable doubles its final consonant.
  if (!doubled && !DoubleJoin().is_blocked(left_A, right_A) &&
      count_vowel_groups(left_piece.lemma_form(), left_piece.role().final_e_marker()) <= 1)
    return 2;
  // Applies only when the right term is spelt exactly "e", not when it merely begins with it.
  if (right_A && right == "e" && left_piece.role().final_e_marker() == marker_true &&
      !VowelConnectorJoin().is_blocked(left_A, right_A))
    return 2;
  return 3;
}

bool LexicalStore::is_bad_junction_spelling(const std::string& left_A,
                                            const std::string& right_A) const {
  // "box" with "es" passes because of its x, while "cat" with "es" is bad. An empty left spelling
  // is bad here too.
  if (right_A == "es")
    return !ends_in_any(left_A, "cgiosxz") && !left_A.ends_with("ch") && !left_A.ends_with("sh");
  // Only a left spelling that is "i" and nothing more is bad before "on".
  if (right_A == "on")
    return left_A == "i";
  if (right_A == "s") {
    if (left_A.ends_with('s'))
      return true;
    if (!left_A.ends_with('e'))
      return false;
    // The letter before the final e decides: "horse" with "s" is bad, "tree" with "s" is not. A
    // lone "e" is bad as well, and testing the size first keeps the index from running below zero.
    return left_A.size() == 1 ||
           std::string_view("cgsxz").find(left_A[left_A.size() - 2]) != std::string_view::npos;
  }
  return false;
}

// The order of the arguments matters: the piece looked for comes first, the one searched second.
bool occurs_within(const Piece& a_A, const Piece& b_A) {
  return find_piece_in_spelling(a_A, b_A).has_value();
}

// Puts the piece before the first word that the halving search finds not to occur within it. With
// four words the first probe is position 2; if that word occurs within the piece, only position 3
// is left to test. Duplicates are not looked for, and an empty pool simply takes the piece.
void insert_in_pool_order(PieceList& pool_A, const Piece& piece_A) {
  auto first = pool_A.begin();
  std::size_t count = pool_A.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    const auto middle = std::next(first, static_cast<std::ptrdiff_t>(half));
    if (occurs_within(*middle, piece_A)) {
      first = std::next(middle);
      count -= half + 1;
    } else {
      count = half;
    }
  }
  pool_A.insert(first, piece_A);
}

// Scans the whole list with ==, so it needs no order and is true for an empty list. The store's
// own lookups use pieces_differ instead.
bool piece_not_in_list(const PieceList& pieces_A, const Piece& piece_A) {
  return std::none_of(pieces_A.begin(), pieces_A.end(),
                      [&](const Piece& entry) { return entry == piece_A; });
}

std::shared_ptr<LexicalStore> make_lexical_store(const std::string& language_code_A,
                                                 const std::filesystem::path& data_folder_A) {
  // Refused before a file is touched.
  if (language_code_A != "en-BR")
    throw LVException::LogicError(
        (boost::format("No lexical data for language %1%.") % language_code_A).str());
  // An empty word pool raises here, whereas the three known lists may be empty. An error from any
  // reader leaves the caller without a store, never with a half-filled one.
  auto store = std::make_shared<LexicalStore>(read_word_pool(data_folder_A));
  store->set_known_prefixes(read_known_prefixes(data_folder_A));
  store->set_known_bases(read_known_bases(data_folder_A));
  store->set_known_suffixes(read_known_suffixes(data_folder_A));
  return store;
}

} // namespace LVCore
