#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <list>
#include <memory>
#include <string>

namespace LVCore {

using PieceList = std::list<Piece>;
using LexicalPieceList = std::list<std::shared_ptr<LexicalPiece>>;

// The readers of the lexical data files in the program's data folder, data_folder_A. A file is
// a sequence of tokens separated by white space, kept in file order with their duplicates: words
// in the two word pools, quick pieces in the three known lists.
//
// Failures of the files are the runtime flavour, with a message that ends in what the failure
// costs and the advice: "\n\nLorvane cannot start without this list. Re-installing Lorvane should
// help." ("The Ideas Probe cannot open without this list." for the example words, which only the
// Ideas Probe reads, when it opens). They are a list that cannot be opened ("Error opening Known
// Base List: couldn't open file "<path>": <the system's reason>."; for the word pool "No words
// found in Word Pool: couldn't open file ..."), a word pool without words ("No words found in
// Word Pool."), a file that fails to read before its end ("Error reading Word Pool.") and a name
// that is no regular file, or a file far larger than any list ("Error reading Word Pool: couldn't
// open file "<path>": it is not a file.", never waited for nor read). A token of a known list's
// file that is not a quick piece fails as a read does ("Error reading Known Prefix List.");
// read_lexical_piece_list itself raises the quick-piece parser's error unchanged.

// "sorted_pool_BR.txt", listed so that a word that occurs within another comes first; at most
// largest_word_pool bytes.
std::shared_ptr<PieceList> read_word_pool(const std::filesystem::path& data_folder_A);
// "example_pool_BR.txt" (the "Example Word Pool"), at most largest_word_pool bytes; it may be
// empty.
std::shared_ptr<PieceList> load_example_pool(const std::filesystem::path& data_folder_A);
// "known_prefixes_BR.txt", "known_bases_BR.txt" and "known_suffixes_BR.txt" (the "Known Prefix
// List", "Known Base List" and "Known Suffix List"), each at most largest_known_list bytes; each
// may be empty.
std::shared_ptr<LexicalPieceList> read_known_prefixes(const std::filesystem::path& data_folder_A);
std::shared_ptr<LexicalPieceList> read_known_bases(const std::filesystem::path& data_folder_A);
std::shared_ptr<LexicalPieceList> read_known_suffixes(const std::filesystem::path& data_folder_A);

// The shipped files are a small part of these bounds; a file far larger is none of them, and
// would take the memory of the whole machine in pieces.
inline constexpr std::size_t largest_word_pool = 4 * 1024 * 1024;
inline constexpr std::size_t largest_known_list = 1024 * 1024;

// Each word token, colons and all, becomes a base piece with its markers decided from the
// spelling. list_name_A names the list in the message of a failed read.
std::shared_ptr<PieceList> read_word_list(std::istream& stream_A,
                                          const std::string& list_name_A = "lexical data");
// Each quick-piece token becomes a new lexical piece in a group of its own, its undecided
// markers decided from the spelling; the kind written in the token is kept.
std::shared_ptr<LexicalPieceList>
read_lexical_piece_list(std::istream& stream_A, const std::string& list_name_A = "lexical data");

// Raises "Error opening <list name>." and the advice when the stream could not be opened.
void check_stream_opened(const std::string& list_name_A, const std::istream& stream_A);

} // namespace LVCore
