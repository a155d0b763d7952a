#pragma once

#include "src/Core/Piece.h"
#include "src/Core/SharedListRange.h"
#include "src/Core/WordSum.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace LVCore {

class LanguageStore;

// What the analyser hands out: lists made for the one call, which the ranges keep alive however
// long they are held and whatever the analyser does next.
using WordSumRange = SharedListRange<WordSum>;
using PieceRange = SharedListRange<Piece>;

// The likelihood scale, from 0 (impossible) to 6 (certain). A level outside it raises
// "Container index out of range.".
std::string likelihood_name(int level_A);
std::string likelihood_code(int level_A);

// The greatest number of pool pieces that one word's piece web holds.
inline constexpr std::size_t piece_web_limit = 1000;

// Proposes word sums for a word from the pieces of the word pool that lie inside it or hold it,
// arranged in a piece web:
// - direct analyses: the word as two whole pieces of unknown or base kind, with no change of
//   spelling between them;
// - joined analyses: the word as an optional prefix, a piece that the web places directly inside
//   it and what the language's joins make of the rest (join_analyses);
// and finds family words: the pieces of the web that hold an element and can be built from it
// with the joins.
//
// The web and the analyses belong to the last word asked about; the analyser works again only
// when the word changes. Word sums handed out for one word share their element objects with one
// another. Not for use from two threads at once.
class Analyser {
public:
  // A null store raises "reference_A is null!".
  explicit Analyser(const std::shared_ptr<LanguageStore>& reference_A);
  Analyser(const Analyser&) = delete;
  Analyser& operator=(const Analyser&) = delete;
  ~Analyser();

  // The language's store, never null.
  const std::shared_ptr<LanguageStore>& language_store() const noexcept { return store_M; }

  // The results share one new result object per call.
  WordSumRange direct_analyses(const std::string& word_A);
  WordSumRange joined_analyses(const std::string& word_A);
  // The family words of the word taken as an element: the pieces that the web places directly
  // above it (reach_all_A false) or anywhere above it (true) and that the joins can build from
  // it; in spelling order, equal spellings in web order. The word is never its own family word.
  PieceRange find_family_words(const std::string& word_A, bool reach_all_A);

private:
  class Implementation;

  std::shared_ptr<LanguageStore> store_M;
  std::unique_ptr<Implementation> implementation_M;
};

// The analyser of a language code, with its language store made and its data read from
// data_folder_A (make_language_store); the store's failure passes through and no analyser is
// made.
std::shared_ptr<Analyser> make_analyser(const std::string& language_code_A,
                                        const std::filesystem::path& data_folder_A);

} // namespace LVCore
