// The British English data that ships in data/, read as the program reads it: with its own
// readers, from a bin/ folder beside data/.

#include "kiv/forest.h"
#include "src/Core/LexicalData.h"
#include "src/Core/LexicalStore.h"

#include "tests/support/shipped_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lvtest_file::british_data_test {

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

const fs::path shipped_data = lvtest::shipped_data();

// The tokens of a data file as its reader splits them.
std::vector<std::string> tokens_of(const std::string& file_A) {
  std::ifstream file(shipped_data / file_A);
  std::vector<std::string> tokens;
  std::string token;
  while (file >> token)
    tokens.push_back(token);
  return tokens;
}

bool is_plain_word(const std::string& text_A) {
  return !text_A.empty() &&
         std::all_of(text_A.begin(), text_A.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether every marker written after the kind code is kept by the piece's character; a marker
// that its kind has no place for is dropped without a word (re:PE reads as re:P).
bool keeps_written_markers(const std::string& token_A, const Piece& piece_A) {
  const PieceCharacter& role = piece_A.role();
  const std::string written = token_A.substr(token_A.find(':') + 1);
  return std::all_of(written.begin(), written.end(), [&](char mark) {
    switch (mark) {
    case '#': return role.syllable_marker() == marker_true;
    case '1': return role.syllable_marker() == marker_false;
    case 'F': return role.f_flag();
    case 'E': return role.final_e_marker() == marker_true;
    case '$': return role.final_e_marker() == marker_false;
    default: return true; // the kind code
    }
  });
}

struct KnownList {
  const char* file;
  ElementKind kind;
};

const KnownList known_lists[] = {{"known_prefixes_BR.txt", prefix_kind},
                                 {"known_bases_BR.txt", base_kind},
                                 {"known_suffixes_BR.txt", suffix_kind}};

TEST(BritishData, EveryFileReadsWithTheProgramsOwnReaders) {
  std::shared_ptr<LexicalStore> store;
  ASSERT_NO_THROW(store = make_lexical_store("en-BR", shipped_data));
  std::shared_ptr<PieceList> examples;
  ASSERT_NO_THROW(examples = load_example_pool(shipped_data));

  // The inventory that the analyser and the Ideas Probe rely on; a file cut short falls below it.
  EXPECT_GE(store->word_pool()->size(), 50'000u);
  EXPECT_GE(examples->size(), 200u);
  EXPECT_GE(read_known_prefixes(shipped_data)->size(), 100u);
  EXPECT_GE(read_known_suffixes(shipped_data)->size(), 120u);
  EXPECT_GE(read_known_bases(shipped_data)->size(), 1'500u);
}

// Each entry is a lower-case element of the list's kind that keeps every marker written for it.
// Two entries that read as the same element are a slip; an element listed with its markers and
// again as its spelling decides them is two elements.
TEST(BritishData, KnownListsHoldDistinctElementsOfTheirKind) {
  for (const KnownList& list : known_lists) {
    SCOPED_TRACE(list.file);
    std::map<std::string, std::string> seen;
    for (const std::string& token : tokens_of(list.file)) {
      Piece piece;
      ASSERT_NO_THROW(piece = quick_piece(token)) << token;
      EXPECT_TRUE(keeps_written_markers(token, piece)) << token;
      EXPECT_EQ(piece.kind(), list.kind) << token;
      EXPECT_TRUE(is_plain_word(piece.lemma_form())) << token;
      const auto [at, added] = seen.emplace(quick_piece_text(resolved_quick_piece(token)), token);
      EXPECT_TRUE(added) << token << " repeats " << at->second;
    }
  }
}

// A piece whose markers are decided from its spelling, as every word of the pool, every term of
// a quick word sum and every element the analyser finds inside a word is, agrees only with an entry
// whose written markers say the same. An entry that marks what the spelling gets wrong (recipe:B$,
// lion:B#) therefore needs beside it the element as the spelling decides it, or it is never known.
TEST(BritishData, EveryKnownElementIsKnownAsItsSpellingDecides) {
  const auto store = make_lexical_store("en-BR", shipped_data);
  for (const KnownList& list : known_lists) {
    std::ifstream file(shipped_data / list.file);
    const auto entries = read_lexical_piece_list(file);
    for (const auto& entry : *entries) {
      const Piece& written = entry->piece();
      EXPECT_TRUE(store->is_known_element(written)) << quick_piece_text(written);
      const Piece decided = make_piece_of_kind(written.lemma_form(), written.kind());
      EXPECT_TRUE(store->is_known_element(decided)) << quick_piece_text(decided);
    }
  }
}

TEST(BritishData, ExampleWordsArePlainWordsOfTheWordPool) {
  const auto store = make_lexical_store("en-BR", shipped_data);
  std::set<std::string> seen;
  const auto examples = load_example_pool(shipped_data);
  for (const Piece& word : *examples) {
    EXPECT_TRUE(is_plain_word(word.lemma_form())) << word.lemma_form();
    EXPECT_TRUE(seen.insert(word.lemma_form()).second) << word.lemma_form() << " repeats";
    EXPECT_TRUE(store->is_in_word_pool(word)) << word.lemma_form();
  }
}

// A word occurs within another only when its comparison form lies inside the other's and is
// shorter (find_piece_in_spelling), so checking each word against the words whose comparison
// forms are its substrings checks every pair of the pool.
std::vector<std::string> pool_order_faults(const std::vector<const Piece*>& pool_A) {
  std::vector<std::string> forms;
  forms.reserve(pool_A.size());
  for (const Piece* word : pool_A)
    forms.push_back(word->comparison_form());
  std::unordered_map<std::string_view, std::vector<std::size_t>> by_form;
  for (std::size_t at = 0; at < forms.size(); ++at)
    by_form[forms[at]].push_back(at);

  std::vector<std::string> faults;
  for (std::size_t at = 0; at < forms.size(); ++at) {
    const std::string_view form = forms[at];
    for (std::size_t length = 1; length < form.size(); ++length) {
      for (std::size_t start = 0; start + length <= form.size(); ++start) {
        const auto found = by_form.find(form.substr(start, length));
        if (found == by_form.end())
          continue;
        for (const std::size_t inner : found->second) {
          if (inner > at && occurs_within(*pool_A[inner], *pool_A[at]))
            faults.push_back(pool_A[inner]->lemma_form() + " after " + pool_A[at]->lemma_form());
        }
      }
    }
  }
  return faults;
}

TEST(BritishData, WordPoolIsInCompatibleOrderAndHoldsEveryKnownBase) {
  const auto store = make_lexical_store("en-BR", shipped_data);
  const PieceList& pool = *store->word_pool();

  std::vector<const Piece*> words;
  std::set<std::string> seen;
  for (const Piece& word : pool) {
    EXPECT_TRUE(is_plain_word(word.lemma_form())) << word.lemma_form();
    EXPECT_TRUE(seen.insert(word.lemma_form()).second) << word.lemma_form() << " repeats";
    words.push_back(&word);
  }
  const std::vector<std::string> faults = pool_order_faults(words);
  EXPECT_TRUE(faults.empty()) << faults.size()
                              << " words out of order, the first: " << faults.front();

  // What the order is for: the halving search finds every word of the pool.
  std::size_t missed = 0;
  for (const Piece& word : pool)
    missed += store->is_in_word_pool(word) ? 0 : 1;
  EXPECT_EQ(missed, 0u);

  // The analyser takes its bases from the pool alone: a known base missing there means the pool
  // was not made again after the known bases changed.
  const auto known_bases = read_known_bases(shipped_data);
  for (const auto& entry : *known_bases) {
    const std::string spelling = entry->piece().lemma_form();
    EXPECT_TRUE(store->is_in_word_pool(make_piece_of_kind(spelling, base_kind))) << spelling;
  }
}

// The pool is made without the words of the exclusion list (tools/make_word_pool); a pool made
// without the list, or a known base that the list names, would bring those words back as bases.
TEST(BritishData, WordPoolLeavesOutTheExcludedWords) {
  const auto store = make_lexical_store("en-BR", shipped_data);
  std::set<std::string> known_bases;
  const auto known_base_list = read_known_bases(shipped_data);
  for (const auto& entry : *known_base_list)
    known_bases.insert(entry->piece().lemma_form());

  std::ifstream file(fs::path(LV_SOURCE_DIR) / "tools" / "word_pool_exclusions_BR.txt");
  ASSERT_TRUE(file.is_open());
  std::size_t excluded = 0;
  for (std::string line; std::getline(file, line);) {
    line.erase(std::min(line.find('#'), line.size()));
    std::istringstream words(line);
    for (std::string word; words >> word; ++excluded) {
      EXPECT_FALSE(store->is_in_word_pool(make_piece_of_kind(word, base_kind))) << word;
      EXPECT_EQ(known_bases.count(word), 0u) << word << " is a known base";
    }
  }
  EXPECT_GE(excluded, 100u);
}

// One line of the reference tree, as the gallery reads it: an element where the line holds a
// colon, a heading otherwise.
struct TreeLine {
  std::string text;
  std::optional<Piece> piece;
};

TreeLine tree_line(const std::string& text_A) {
  if (text_A.find(':') == std::string::npos)
    return {text_A, std::nullopt};
  return {text_A, quick_piece(text_A)};
}

// Every line below a top-level heading, with that heading.
void collect_lines(const kiv::forest<TreeLine>& trees_A, const std::string& heading_A,
                   std::vector<std::pair<std::string, TreeLine>>& lines_A) {
  for (const auto& tree : trees_A) {
    lines_A.emplace_back(heading_A, tree.value);
    collect_lines(tree.children, heading_A, lines_A);
  }
}

TEST(BritishData, ReferenceTreeReadsWholeAndListsKnownElementsUnderTheirHeadings) {
  std::ifstream file(shipped_data / "reference_tree_BR.txt");
  ASSERT_TRUE(file.is_open());
  kiv::forest<TreeLine> tree;
  ASSERT_NO_THROW(kiv::read_forest(file, tree, tree_line));

  std::vector<std::string> headings;
  std::vector<std::pair<std::string, TreeLine>> lines;
  for (const auto& top : tree) {
    EXPECT_FALSE(top.value.piece) << top.value.text;
    headings.push_back(top.value.text);
    collect_lines(top.children, top.value.text, lines);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Prefixes", "Suffixes", "Connecting vowels",
                                                "Final silent e", "Bases"}));

  // An empty line ends the reading, and would lose the lines behind it without a word.
  std::ifstream again(shipped_data / "reference_tree_BR.txt");
  std::size_t item_lines = 0;
  for (std::string line; std::getline(again, line);)
    item_lines += !line.empty() && line[0] != '#' ? 1 : 0;
  EXPECT_EQ(headings.size() + lines.size(), item_lines);

  const std::map<std::string, ElementKind> kind_under{{"Prefixes", prefix_kind},
                                                      {"Suffixes", suffix_kind},
                                                      {"Connecting vowels", connector_kind},
                                                      {"Bases", base_kind}};
  const auto store = make_lexical_store("en-BR", shipped_data);
  std::size_t elements = 0;
  for (const auto& [heading, line] : lines) {
    if (!line.piece)
      continue;
    ++elements;
    const Piece& piece = *line.piece;
    EXPECT_TRUE(keeps_written_markers(line.text, piece)) << line.text;
    if (const auto kind = kind_under.find(heading); kind != kind_under.end()) {
      EXPECT_EQ(piece.kind(), kind->second) << line.text << " under " << heading;
    }
    if (piece.kind() != terminator_kind) {
      EXPECT_TRUE(store->is_known_element(piece)) << line.text << " under " << heading;
    }
  }
  EXPECT_GE(elements, 300u);
}

} // namespace

} // namespace lvtest_file::british_data_test
