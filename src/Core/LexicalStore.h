#pragma once

#include "src/Core/Join.h"
#include "src/Core/LexicalData.h"
#include "src/Core/Piece.h"
#include "src/Core/WordSumTerm.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LVCore {

// What the program knows of the words and elements of one language: the known prefixes, bases
// and suffixes, and the word pool. The store never changes a list; whoever shares one only reads
// it. None of the lists is ever null.
class LexicalStore {
public:
  // Four empty lists.
  LexicalStore();
  // Holds the pool, which must be listed in an order compatible with occurs_within, and three
  // empty known lists. A null pool raises "word_pool_A is null!".
  explicit LexicalStore(const std::shared_ptr<const PieceList>& word_pool_A);

  // Each replaces its list; a null list raises "<argument> is null!" and keeps the old one.
  void set_known_bases(const std::shared_ptr<const LexicalPieceList>& known_bases_A);
  void set_known_prefixes(const std::shared_ptr<const LexicalPieceList>& known_prefixes_A);
  void set_known_suffixes(const std::shared_ptr<const LexicalPieceList>& known_suffixes_A);
  void set_word_pool(const std::shared_ptr<const PieceList>& word_pool_A);

  const std::shared_ptr<const PieceList>& word_pool() const noexcept { return word_pool_M; }
  // The positions of the pool's entries ordered by lemma form, equal ones in pool order.
  const std::vector<std::size_t>& word_pool_by_spelling() const noexcept {
    return word_pool_by_spelling_M;
  }

  // Whether an entry of the known list of the piece's kind agrees with it (the same lemma form,
  // characters that do not conflict). A piece of unknown kind is looked for among the prefixes,
  // the bases and the suffixes; a connecting vowel is always known, a final e never.
  bool is_known_element(const Piece& piece_A) const;
  // Whether a word of the pool agrees with the piece. Only pieces of unknown or base kind can.
  bool is_in_word_pool(const Piece& piece_A) const;
  // is_known_element, or else is_in_word_pool.
  bool is_known(const Piece& piece_A) const;

  // What the written form at a junction calls for: 1 when it is bad (an empty left spelling, or
  // a bad spelling before es, on or s), 2 when a change of letters is due (a doubling, or a final
  // e meeting the connecting vowel e), 3 otherwise.
  int junction_status(const WordSumTerm& left_A, const OptionalTerm& right_A) const;
  // The written forms before es, on and s that English does not allow: bus + s, cat + es,
  // i + on, race + s. left_A is not empty.
  bool is_bad_junction_spelling(const std::string& left_A, const std::string& right_A) const;

private:
  std::shared_ptr<const LexicalPieceList> known_bases_M;
  std::shared_ptr<const LexicalPieceList> known_prefixes_M;
  std::shared_ptr<const LexicalPieceList> known_suffixes_M;
  std::shared_ptr<const PieceList> word_pool_M;
  // Two views of the pool, made when it is set, that change no answer of the search: its
  // entries in pool order, so that the halving reaches a middle entry at once instead of walking
  // the list to it; and their positions ordered by spelling, so that the words of the range
  // found that may agree with a piece (those spelt like it) are looked up rather than scanned.
  std::vector<const Piece*> word_pool_index_M;
  std::vector<std::size_t> word_pool_by_spelling_M;
};

// Whether piece a occurs within piece b (find_piece_in_spelling finds a inside b). This is not a
// strict weak order: never hand it to the standard library's sorted-range algorithms.
bool occurs_within(const Piece& a_A, const Piece& b_A);
// Inserts a copy of the piece before the first entry, found by halving, that does not occur
// within it; at the end when there is none.
void insert_in_pool_order(PieceList& pool_A, const Piece& piece_A);
// True when no piece of the list equals the piece (same kind and lemma form).
bool piece_not_in_list(const PieceList& pieces_A, const Piece& piece_A);

// The lexical store of a language code, read from the data files in data_folder_A. Only "en-BR"
// has data; any other code raises "No lexical data for language <code>." and reads nothing. The
// files are read in the order word pool, prefixes, bases, suffixes, and the first failure ends the
// reading.
std::shared_ptr<LexicalStore> make_lexical_store(const std::string& language_code_A,
                                                 const std::filesystem::path& data_folder_A);

} // namespace LVCore
