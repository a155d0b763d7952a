/*
 * Checks the store of known elements and pool words, the junction rules, and the stores made from
 * data files. The pool search is compared with a plain second implementation, which must agree
 * with it even on pools that are out of order. Smaller tests build their lists from quick
 * spellings such as act:B, while the last ones read fixture folders and check which error is
 * reported first. A pool normally has to be ordered by the length of the comparison forms, so the
 * helpers either sort it or take words already in order.
 */
#include "src/Core/LexicalStore.h"
#include "tests/support/logic_message.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/PatternStore.h"
#include "src/Exception/BaseException.h"

#include "tests/support/shipped_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace lvtest_file::lexical_store_test {

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

// Words as the pool reader makes them, in the order given.
std::shared_ptr<PieceList> words(std::initializer_list<const char*> spellings_A) {
  auto list = std::make_shared<PieceList>();
  for (const char* spelling : spellings_A)
    list->push_back(make_piece_of_kind(spelling, base_kind));
  return list;
}

std::shared_ptr<LexicalPieceList> store_elements(std::initializer_list<const char*> quick_A) {
  auto list = std::make_shared<LexicalPieceList>();
  for (const char* quick : quick_A)
    list->push_back(quick_lexical_piece(quick));
  return list;
}

// Joins the words with single spaces, so that one string comparison checks both the content and
// the order of a pool.
std::string store_spellings(const PieceList& words_A) {
  std::string text;
  for (const Piece& word : words_A)
    text += (text.empty() ? "" : " ") + word.lemma_form();
  return text;
}

// A pool in a compatible order: by the length of the words' comparison forms.
std::shared_ptr<PieceList> sorted_pool(std::vector<std::string> spellings_A) {
  auto list = std::make_shared<PieceList>();
  for (const std::string& spelling : spellings_A)
    list->push_back(make_piece_of_kind(spelling, base_kind));
  // The list's sort is stable: words whose comparison forms have the same length keep the order
  // given, so a pool comes out the same on each run.
  list->sort([](const Piece& a, const Piece& b) {
    return a.comparison_form().size() < b.comparison_form().size();
  });
  return list;
}

// The pool search read straight from its description, walking the list: the equal range of the
// piece under occurs_within, found by halving, then scanned for an agreeing word.
bool straight_is_in_word_pool(const PieceList& pool_A, const Piece& piece_A) {
  // The words still to be searched are the count words from first on. An empty pool never enters
  // the main loop and gives false.
  auto first = pool_A.begin();
  auto count = static_cast<std::ptrdiff_t>(pool_A.size());
  // Finds the first word that doesn't occur within the piece, taking it that those which do come
  // first. A step either keeps half of the n words or drops half + 1: with n = 5 it keeps 2 or
  // drops 3. The probes must fall where the store's do, because on an unordered pool another way
  // of halving could end at another word.
  const auto lower_bound = [&](auto from, auto to) {
    auto n = std::distance(from, to);
    while (n > 0) {
      const auto half = n / 2;
      const auto middle = std::next(from, half);
      if (occurs_within(*middle, piece_A)) {
        from = std::next(middle);
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return from;
  };
  // The same halving with the test turned round: it passes each word that the piece doesn't occur
  // within and stops at the first one that contains it.
  const auto upper_bound = [&](auto from, auto to) {
    auto n = std::distance(from, to);
    while (n > 0) {
      const auto half = n / 2;
      const auto middle = std::next(from, half);
      if (!occurs_within(piece_A, *middle)) {
        from = std::next(middle);
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return from;
  };
  // A middle word that occurs within the piece sends the search right, one that contains the piece
  // sends it left. If neither holds, the middle lies in the equal range, which takes in unrelated
  // words as well as the piece's own word.
  while (count > 0) {
    const auto half = count / 2;
    const auto middle = std::next(first, half);
    if (occurs_within(*middle, piece_A)) {
      first = std::next(middle);
      count -= half + 1;
    } else if (occurs_within(piece_A, *middle)) {
      count = half;
    } else {
      // The lower end is sought only left of the middle and the upper end only right of it, so the
      // middle word itself is scanned too. Words in the range needn't agree with the piece, hence
      // the check of each one with pieces_differ.
      const auto upper = upper_bound(std::next(middle), std::next(first, count));
      for (auto at = lower_bound(first, middle); at != upper; ++at)
        if (!pieces_differ(*at, piece_A))
          return true;
      return false;
    }
  }
  return false;
}

std::filesystem::path store_fixture_data(const std::string& name_A) {
  return lvtest::fixture_data("lexical", name_A);
}

// read is listed without a kind, for the case of an entry that agrees with several kinds. The pool
// is left empty, so these stores answer from their lists.
LexicalStore known_lists_store() {
  LexicalStore store;
  store.set_known_prefixes(store_elements({"re:P", "un:P"}));
  store.set_known_bases(store_elements({"act:B", "make:B", "read"}));
  store.set_known_suffixes(store_elements({"ment:S", "ing:S"}));
  return store;
}

TEST(LexicalStore, KnownElements) {
  const LexicalStore store = known_lists_store();
  // Connectors pass though no list holds them. A piece of kind U is found in whichever list has
  // its spelling: re, act and ment each come from a different one. With a decided kind the
  // spelling alone isn't enough, so act:P and re:S fail.
  const struct {
    Piece piece;
    bool known;
  } cases[] = {
      {quick_piece("o:C"), true},
      {Piece(connector_kind), true},
      {quick_piece("ment:T"), false},
      {quick_piece("re:U"), true},
      {quick_piece("act:U"), true},
      {quick_piece("ment:U"), true},
      {quick_piece("tion:U"), false},
      {quick_piece("act:P"), false},
      {quick_piece("re:P"), true},
      {quick_piece("re:S"), false},
      {quick_piece("ing:S"), true},
      // The entry read without a kind agrees with every kind of its spelling.
      {quick_piece("read:B"), true},
      // Decided markers must not conflict: the listed make has its final e.
      {quick_piece("make:B"), true},
      {quick_piece("make:BE"), true},
      {quick_piece("make:B$"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(quick_piece_text(c.piece));
    EXPECT_EQ(store.is_known_element(c.piece), c.known);
  }
}

TEST(LexicalStore, SettersRefuseNullAndKeepTheirList) {
  LexicalStore store = known_lists_store();
  // The end of each message names the parameter, so a check that reported the wrong list would be
  // noticed.
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                store.set_known_bases(nullptr);
              }).ends_with("] known_bases_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                store.set_known_prefixes(nullptr);
              }).ends_with("] known_prefixes_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                store.set_known_suffixes(nullptr);
              }).ends_with("] known_suffixes_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                store.set_word_pool(nullptr);
              }).ends_with("] word_pool_A is null!"));
  EXPECT_TRUE(lvtest::logic_message_of([&] {
                LexicalStore{nullptr};
              }).starts_with("src/Core/LexicalStore ["));
  // The nulls came after the lists had been set, so these lookups show that a refused call doesn't
  // empty the list it was meant to replace.
  EXPECT_TRUE(store.is_known_element(quick_piece("act:B")));
  EXPECT_TRUE(store.is_known_element(quick_piece("un:P")));
  EXPECT_TRUE(store.is_known_element(quick_piece("ing:S")));
  EXPECT_TRUE(store.word_pool()->empty());
}

TEST(LexicalStore, WordPoolSearch) {
  // Many of these words lie within one another, such as act in react and cat in scatter, which
  // gives the search both directions to turn in.
  std::vector<std::string> vocabulary = {
      "a",       "act",     "acts",     "acted",      "acting",  "action",  "actions", "react",
      "reacts",  "reacted", "reaction", "cat",        "cats",    "catch",   "catches", "scat",
      "scatter", "read",    "reads",    "reader",     "reading", "bread",   "ready",   "already",
      "make",    "maker",   "makes",    "making",     "remake",  "hope",    "hopes",   "hoped",
      "hopeful", "stop",    "stops",    "stopped",    "top",     "tops",    "happy",   "unhappy",
      "city",    "cities",  "psych",    "psychology", "dress",   "dresses", "cycle",   "bicycle"};
  // And a few thousand made-up words, so that the halving meets long runs of unrelated words.
  const char* syllables[] = {"ba", "ker", "lo", "mi", "nu", "pra", "sto", "ti", "ve", "zu"};
  for (const char* first : syllables)
    for (const char* second : syllables)
      for (const char* third : syllables) {
        // The two-syllable word is added again for each third syllable, ten times in all, so the
        // pool also holds runs of equal words.
        vocabulary.push_back(std::string(first) + second);
        vocabulary.push_back(std::string(first) + second + third);
      }
  LexicalStore store(sorted_pool(vocabulary));

  for (const Piece& word : *store.word_pool())
    ASSERT_TRUE(store.is_in_word_pool(word)) << word.lemma_form();
  // The pool's words are base pieces: kind U agrees with them, P and S don't.
  EXPECT_TRUE(store.is_in_word_pool(quick_piece("reacted:U")));
  EXPECT_TRUE(store.is_known(quick_piece("reacted:U")));
  EXPECT_FALSE(store.is_in_word_pool(quick_piece("reacted:P")));
  EXPECT_FALSE(store.is_in_word_pool(quick_piece("reacted:S")));
  EXPECT_FALSE(store.is_in_word_pool(make_piece_of_kind("reactor", base_kind)));
  EXPECT_FALSE(store.is_in_word_pool(make_piece_of_kind("zuzuzuzu", base_kind)));
  EXPECT_FALSE(store.is_in_word_pool(Piece(base_kind)));
  EXPECT_FALSE(store.is_known(quick_piece("reactor:U")));

  // Whatever the order of the pool, the search answers as the straight reading of it does, also
  // for words listed twice with other markers and for pieces that differ from a word only in
  // kind or markers.
  std::vector<std::string> shuffled(vocabulary);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  // The two pools that start empty are filled with the shuffled words. The first stays sorted
  // until the second entries for hope and hopeful go in at its end, where they break its order as
  // well.
  for (const auto& pool : {sorted_pool(vocabulary), sorted_pool({}), words({})}) {
    if (pool->empty())
      for (const std::string& word : shuffled)
        pool->push_back(make_piece_of_kind(word, base_kind));
    pool->push_back(Piece("hope", quick_piece_character("B$")));
    pool->push_back(Piece("hopeful", quick_piece_character("B#")));
    const LexicalStore searched(pool);
    int found = 0;
    std::size_t at = 0;
    for (const Piece& word : *pool) {
      // Takes the words at positions 0, 5, 10 and so on. The straight search steps through a
      // linked list for each of the six pieces tried, so checking each word would cost much more
      // time.
      if (at++ % 5 != 0)
        continue;
      const std::string& spelling = word.lemma_form();
      for (const Piece& piece :
           {word, Piece(spelling, PieceCharacter()), Piece(spelling, quick_piece_character("BE")),
            Piece(spelling, quick_piece_character("B$")), Piece(spelling + "s", PieceCharacter()),
            Piece(spelling, quick_piece_character("S"))}) {
        const bool is_in = searched.is_in_word_pool(piece);
        ASSERT_EQ(is_in, straight_is_in_word_pool(*pool, piece)) << quick_piece_text(piece);
        found += is_in ? 1 : 0;
      }
    }
    // Two searches that found nothing would also agree, so each pool must give at least one hit.
    EXPECT_GT(found, 0);
  }

  // The search relies on the pool's order: out of order, a word that is there can be missed.
  const LexicalStore compatible(words({"cat", "read", "reading"}));
  // The middle word is asked first. In the ordered pool that is read itself. Here it is reading,
  // which contains read, so the search goes left, where only cat remains, and never reaches the
  // read at the end.
  const LexicalStore out_of_order(words({"cat", "reading", "read"}));
  const Piece read = make_piece_of_kind("read", base_kind);
  EXPECT_TRUE(compatible.is_in_word_pool(read));
  EXPECT_FALSE(out_of_order.is_in_word_pool(read));
  EXPECT_FALSE(LexicalStore().is_in_word_pool(read));
}

TEST(LexicalStore, InsertInPoolOrder) {
  PieceList pool;
  insert_in_pool_order(pool, make_piece_of_kind("read", base_kind));
  EXPECT_EQ(store_spellings(pool), "read");
  // Nothing in the list occurs within cat: it goes first.
  insert_in_pool_order(pool, make_piece_of_kind("cat", base_kind));
  EXPECT_EQ(store_spellings(pool), "cat read");
  pool = *words({"re", "cat", "read", "reading"});
  // The new word goes behind the last one that occurs within it: reads follows read and so stays
  // before reading, while readings follows reading and ends the list.
  insert_in_pool_order(pool, make_piece_of_kind("reads", base_kind));
  EXPECT_EQ(store_spellings(pool), "re cat read reads reading");
  insert_in_pool_order(pool, make_piece_of_kind("readings", base_kind));
  EXPECT_EQ(store_spellings(pool), "re cat read reads reading readings");

  // Unlike the pool search, this test takes cat:U as absent although the base word cat is listed.
  // For an empty list the answer is true.
  EXPECT_TRUE(piece_not_in_list(pool, quick_piece("cat:U")));
  EXPECT_FALSE(piece_not_in_list(pool, quick_piece("cat:B$")));
  EXPECT_TRUE(piece_not_in_list(PieceList(), quick_piece("cat:B")));
}

TEST(LexicalStore, JunctionStatus) {
  const LexicalStore store;
  // Terms with markers as written; "E" marks a final e, "$" none.
  const auto term = [](const char* quick_A, std::list<LetterModifier> ending_A = {}) {
    return WordSumTerm(quick_lexical_piece_as_written(quick_A), std::move(ending_A));
  };
  // The cases use 1 for a junction that is refused, 2 where a change is still due and 3 where
  // nothing stands in the way. A left term without a spelling gives 1 even with no right term.
  // stop has one vowel group and needs its p doubled before ing, which gives 2; begin has two and
  // gives 3. The 1s for bus + s, i + on and race with a terminator + s match pairs listed as bad
  // in the next test.
  const struct {
    WordSumTerm left;
    OptionalTerm right;
    int status;
  } cases[] = {
      {WordSumTerm(Piece(base_kind)), term("s:S"), 1},
      {WordSumTerm(Piece(base_kind)), std::nullopt, 1},
      {term("bus:B$"), term("s:S"), 1},
      {term("race:BE"), term("es:S"), 3},
      {term("cake:BE"), term("es:S"), 1},
      {term("church:B$"), term("es:S"), 3},
      {term("i:B$"), term("on:S"), 1},
      {term("bake:BE", {make_terminator_modifier()}), term("s:S"), 3},
      {term("race:BE", {make_terminator_modifier()}), term("s:S"), 1},
      {term("bus:B$"), std::nullopt, 3},
      // A doubling is due after one vowel group, and not once the term carries it.
      {term("stop:B$"), term("ing:S"), 2},
      {term("stop:B$", {make_double_modifier('p')}), term("ing:S"), 3},
      {term("begin:B$"), term("ing:S"), 3},
      {term("stop:B$"), std::nullopt, 3},
      // A final e meets the connecting vowel e.
      {term("hope:BE"), term("e:C"), 2},
      {term("hope:B"), term("e:C"), 3},
      {term("hope:BE"), term("o:C"), 3},
      {term("hope:BE"), std::nullopt, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left.text() + " + " + (c.right ? c.right->text() : "(none)"));
    EXPECT_EQ(store.junction_status(c.left, c.right), c.status);
  }
}

TEST(LexicalStore, BadJunctionSpellings) {
  const LexicalStore store;
  // The answer turns on how the left side ends: es may follow box, church or wish but not cat, and
  // a lone h isn't enough. Likewise on is bad after a lone i but not after li. Capitals aren't
  // matched, so buS + s and cat + ES pass, and so does an empty right side.
  const struct {
    const char* left;
    const char* right;
    bool bad;
  } cases[] = {
      {"cat", "es", true},   {"h", "es", true},     {"box", "es", false}, {"church", "es", false},
      {"wish", "es", false}, {"taxi", "es", false}, {"go", "es", false},  {"buzz", "es", false},
      {"bag", "es", false},  {"mac", "es", false},  {"gas", "es", false}, {"i", "on", true},
      {"li", "on", false},   {"bus", "s", true},    {"e", "s", true},     {"race", "s", true},
      {"rage", "s", true},   {"ce", "s", true},     {"raze", "s", true},  {"cake", "s", false},
      {"cat", "s", false},   {"buS", "s", false},   {"bus", "", false},   {"bus", "ing", false},
      {"cat", "ES", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " + " + c.right);
    EXPECT_EQ(store.is_bad_junction_spelling(c.left, c.right), c.bad);
  }
}

TEST(LexicalStore, MadeFromTheDataFiles) {
  {
    const auto store = make_lexical_store("en-BR", store_fixture_data("complete"));
    EXPECT_EQ(store_spellings(*store->word_pool()), "re act cat:B make read reads acted reacted");
    EXPECT_TRUE(store->is_known_element(quick_piece("un:P")));
    EXPECT_TRUE(store->is_known_element(quick_piece("make:B")));
    EXPECT_TRUE(store->is_known_element(quick_piece("ment:S")));
    EXPECT_TRUE(store->is_in_word_pool(quick_piece("reacted:U")));
  }
  // Each message is only the beginning of the expected text, so whatever follows it, such as a
  // file path, isn't compared. EN-BR is among the refused codes because the case of the letters
  // counts.
  const struct {
    const char* fixture;
    const char* code;
    std::string message;
  } failures[] = {
      // Other languages are refused before any file is read (these would fail to read).
      {"missing", "en-GB", "No lexical data for language en-GB."},
      {"missing", "EN-BR", "No lexical data for language EN-BR."},
      {"missing", "", "No lexical data for language ."},
      // The first faulty file, in the order pool, prefixes, bases, suffixes, is reported.
      {"missing", "en-BR", "No words found in Word Pool: couldn't open file "},
      {"faulty", "en-BR", "Error reading Known Prefix List \""},
      {"unreadable", "en-BR", "Error reading Word Pool: "},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.fixture + std::string(" ") + c.code);
    // Catching the base type lets the cases throw different exception classes. ADD_FAILURE records
    // the failure when nothing is thrown, and the loop goes on to the next case.
    try {
      make_lexical_store(c.code, store_fixture_data(c.fixture));
      ADD_FAILURE() << "no error";
    } catch (const LVException::BaseException& error) {
      EXPECT_TRUE(error.message().starts_with(c.message)) << error.message();
    }
  }
}

TEST(LanguageStore, MadeForEnglish) {
  const auto store = make_language_store_en_BR(store_fixture_data("complete"));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->pattern_store()->joins().size(), 7u);
  // typeid reports the type of the actual join only through a reference to the object. The first
  // star follows the iterator, the second the pointer stored there.
  const Join& first_join = **store->pattern_store()->joins().begin();
  EXPECT_EQ(typeid(first_join), typeid(DoubleJoin));
  EXPECT_TRUE(store->lexical_store()->is_known_element(quick_piece("re:P")));
  EXPECT_EQ(store->lexical_store()->word_pool()->size(), 8u);

  EXPECT_TRUE(lvtest::logic_message_of([&] {
                LanguageStore(store->pattern_store(), nullptr);
              }).ends_with("] lexical_store_A is null!"));
}

TEST(LanguageStore, OtherLanguagesRefusedBeforeAnyData) {
  // The fixture has no data and would fail by itself, so getting the pattern message shows that
  // the code is checked first.
  for (const std::string code : {"en-GB", "", "en-br"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(
        lvtest::logic_message_of([&] { make_language_store(code, store_fixture_data("missing")); }),
        "No patterns for language " + code + ".");
  }
  // English itself reaches the data, which this fixture lacks.
  try {
    make_language_store("en-BR", store_fixture_data("missing"));
    ADD_FAILURE() << "no error";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_TRUE(error.message().starts_with("No words found in Word Pool: ")) << error.message();
  }
}

} // namespace

} // namespace lvtest_file::lexical_store_test
