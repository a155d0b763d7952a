// Generates the word pool, data/sorted_pool_BR.txt, from a British English word list (Debian's
// /usr/share/dict/british-english), the known-base list and a list of words to leave out
// (tools/word_pool_exclusions_BR.txt):
//
//   make_word_pool <word list> <known-base list> <exclusions> <word pool>
//
// The pool holds the word list's lower-case words of letters only, less the excluded ones, and
// every known base that the word list lacks, so that the analyser, which takes its candidate
// bases from the pool alone, can find bound bases such as rupt and struct. Every pool word counts
// as a known base when a proposal is rated, so a letter, an abbreviation or a clipping left in the
// pool turns words of one element into likely-looking splits (o + range); the exclusion list
// names them. A known base is never excluded: the analyser needs it in the pool. The pool is
// searched by halving under occurs_within, so a word must come after every word that occurs within
// it; the words are listed by the length of their comparison forms, then by spelling, and the order
// is checked with occurs_within before the file is written.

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
#include <sstream>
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

// The words of the exclusion list: tokens separated by white space, "#" starting a comment.
std::set<std::string> read_exclusions(const std::string& path_A) {
  std::ifstream file(path_A);
  if (!file)
    throw LVException::RuntimeError("couldn't open the exclusion list \"" + path_A + "\"");
  std::set<std::string> words;
  for (std::string line; std::getline(file, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream tokens(line);
    for (std::string word; tokens >> word;) {
      if (!is_plain_word(word))
        throw LVException::RuntimeError("the exclusion \"" + word +
                                        "\" is not a lower-case word of letters only");
      words.insert(word);
    }
  }
  if (file.bad())
    throw LVException::RuntimeError("couldn't read the exclusion list \"" + path_A + "\"");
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
  if (argc != 5) {
    std::cerr << "usage: make_word_pool <word list> <known-base list> <exclusions> <word pool>\n";
    return 2;
  }
  try {
    std::set<std::string> spellings = read_plain_words(argv[1]);
    const std::size_t listed = spellings.size();
    const std::vector<std::string> known_bases = read_known_base_spellings(argv[2]);
    std::size_t excluded = 0;
    std::string absent;
    for (const std::string& word : read_exclusions(argv[3])) {
      if (std::find(known_bases.begin(), known_bases.end(), word) != known_bases.end())
        throw LVException::RuntimeError("the exclusion \"" + word + "\" is a known base");
      if (spellings.erase(word) == 1)
        ++excluded;
      else
        absent += " " + word;
    }
    // A newer word list may have dropped a word; its entry is harmless but worth a look.
    if (!absent.empty())
      std::cout << "excluded words that the word list lacks:" << absent << '\n';
    const std::size_t kept = spellings.size();
    for (const std::string& base : known_bases)
      spellings.insert(base);
    const std::size_t added = spellings.size() - kept;

    const std::vector<PoolWord> pool = pool_order(spellings);
    check_pool_order(pool);
    std::string text;
    for (const PoolWord& word : pool)
      text += word.piece.lemma_form() + '\n';
    kiv::replace_file(argv[4], text);
    std::cout << listed << " words from the word list, " << excluded << " of them excluded, and "
              << added << " known bases missing from it: " << pool.size() << " words written to "
              << argv[4] << '\n';
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_word_pool: " << error.what() << '\n';
    return 1;
  }
}
