// Generates the word pool, data/sorted_pool_BR.txt, from a British English word list (Debian's
// /usr/share/dict/british-english) and the known-base list:
//
//   make_word_pool <word list> <known-base list> <word pool>
//
// The pool holds the word list's lower-case words of letters only, and every known base that the
// word list lacks, so that the analyser, which takes its candidate bases from the pool alone, can
// find bound bases such as rupt and struct. The pool is searched by halving under occurs_within,
// so a word must come after every word that occurs within it; the words are listed by the length
// of their comparison forms, then by spelling, and the order is checked with occurs_within
// before the file is written.

#include "kiv/replace_file.h"
#include "src/Core/LexicalData.h"
#include "src/Core/LexicalStore.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace LVCore;

bool is_plain_word(const std::string& text_A) {
  return !text_A.empty() &&
         std::all_of(text_A.begin(), text_A.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::set<std::string> read_plain_words(const std::string& path_A) {
  std::ifstream file(path_A);
  if (!file)
    throw LVException::RuntimeError("couldn't open the word list \"" + path_A + "\"");
  std::set<std::string> words;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (is_plain_word(line))
      words.insert(line);
  }
  if (file.bad())
    throw LVException::RuntimeError("couldn't read the word list \"" + path_A + "\"");
  return words;
}

std::vector<std::string> read_known_base_spellings(const std::string& path_A) {
  std::ifstream file(path_A);
  check_stream_opened("Known Base List", file);
  std::vector<std::string> spellings;
  const auto entries = read_lexical_piece_list(file, "Known Base List");
  for (const auto& entry : *entries) {
    const Piece& piece = entry->piece();
    if (piece.kind() != base_kind && piece.kind() != unknown_kind)
      continue;
    if (!is_plain_word(piece.lemma_form()))
      throw LVException::RuntimeError("the known base \"" + piece.lemma_form() +
                                      "\" is not a lower-case word of letters only");
    spellings.push_back(piece.lemma_form());
  }
  return spellings;
}

struct PoolWord {
  Piece piece;
  std::string form;
};

// Every word of the pool as the pool reader makes it, shorter comparison forms first. A word
// occurs within another only when its comparison form is strictly shorter, so this order is
// compatible with occurs_within.
std::vector<PoolWord> pool_order(const std::set<std::string>& spellings_A) {
  std::vector<PoolWord> pool;
  pool.reserve(spellings_A.size());
  for (const std::string& spelling : spellings_A) {
    Piece piece = make_piece_of_kind(spelling, base_kind);
    std::string form = piece.comparison_form();
    pool.push_back({std::move(piece), std::move(form)});
  }
  std::stable_sort(pool.begin(), pool.end(), [](const PoolWord& a_A, const PoolWord& b_A) {
    return a_A.form.size() < b_A.form.size();
  });
  return pool;
}

// Refuses an order in which a word comes after a word that it occurs within. Only a word whose
// comparison form lies inside another's can occur within it, so each word is checked against the
// words whose forms are its substrings rather than against the whole pool.
void check_pool_order(const std::vector<PoolWord>& pool_A) {
  std::unordered_map<std::string_view, std::vector<std::size_t>> by_form;
  for (std::size_t at = 0; at < pool_A.size(); ++at)
    by_form[pool_A[at].form].push_back(at);
  for (std::size_t at = 0; at < pool_A.size(); ++at) {
    const std::string_view form = pool_A[at].form;
    for (std::size_t length = 1; length < form.size(); ++length) {
      for (std::size_t start = 0; start + length <= form.size(); ++start) {
        const auto found = by_form.find(form.substr(start, length));
        if (found == by_form.end())
          continue;
        for (const std::size_t inner : found->second) {
          if (inner > at && occurs_within(pool_A[inner].piece, pool_A[at].piece))
            throw LVException::LogicError("\"" + pool_A[inner].piece.lemma_form() +
                                          "\" occurs within \"" + pool_A[at].piece.lemma_form() +
                                          "\" but comes after it");
        }
      }
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_word_pool <word list> <known-base list> <word pool>\n";
    return 2;
  }
  try {
    std::set<std::string> spellings = read_plain_words(argv[1]);
    const std::size_t listed = spellings.size();
    for (const std::string& base : read_known_base_spellings(argv[2]))
      spellings.insert(base);
    const std::size_t added = spellings.size() - listed;

    const std::vector<PoolWord> pool = pool_order(spellings);
    check_pool_order(pool);
    std::string text;
    for (const PoolWord& word : pool)
      text += word.piece.lemma_form() + '\n';
    kiv::replace_file(argv[3], text);
    std::cout << listed << " words from the word list and " << added
              << " known bases missing from it: " << pool.size() << " words written to " << argv[3]
              << '\n';
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_word_pool: " << error.what() << '\n';
    return 1;
  }
}
