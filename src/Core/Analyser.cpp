/*
 * Breaks a word into pieces and finds longer words built on it, keeping the work for the last word
 * asked about. Each query first calls prepare, which builds a piece web from the pool's candidates
 * when the word is new. The analysis queries go on through analyse, where direct_pass and
 * joined_pass read that web and collect term lists, and word_sums turns those into fresh results
 * for the caller. Family words need only the web, so they test its hosts against the joins without
 * running the passes.
 */
#include "src/Core/Analyser.h"

#include "src/Core/JoinAnalyses.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PieceWeb.h"
#include "src/Core/PoolCandidates.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

namespace LVCore {

namespace {

constexpr const char* analyser_unit = "src/Core/Analyser";

struct LikelihoodLevel {
  const char* name;
  const char* code;
};

// The name of level 0 is spelt with three s, as the program has always shown it.
constexpr std::array<LikelihoodLevel, 7> likelihood_levels{{
    {"imposssible", "N"},
    {"very unlikely", "VU"},
    {"unlikely", "U"},
    {"possible", "P"},
    {"likely", "L"},
    {"very likely", "VL"},
    {"certain", "A"},
}};

const LikelihoodLevel& likelihood_level(int level_A) {
  // The cast turns a negative level into a huge index, so -1 fails the same bound check as 7.
  LV_CHECK_INDEX(analyser_unit, static_cast<std::size_t>(level_A), likelihood_levels.size(), true);
  return likelihood_levels[static_cast<std::size_t>(level_A)];
}

// The word as the analyser reads it: a base, its markers decided from its spelling.
Piece word_piece(const std::string& word_A) {
  return make_piece_of_kind(word_A, base_kind);
}

// Direct analyses take only these two kinds, so a prefix or suffix that happens to spell the right
// letters is left out.
bool is_whole_word_kind(ElementKind kind_A) noexcept {
  return kind_A == unknown_kind || kind_A == base_kind;
}

} // namespace

std::string likelihood_name(int level_A) {
  return likelihood_level(level_A).name;
}

std::string likelihood_code(int level_A) {
  return likelihood_level(level_A).code;
}

// The cached state of one word. Analysis runs on a copy that is swapped in when complete, so a
// failure leaves no half-filled list.
class Analyser::Implementation {
public:
  explicit Implementation(const std::shared_ptr<LanguageStore>& store_A) : store(store_A) {}
  Implementation(const Implementation&) = default;
  Implementation& operator=(const Implementation&) = delete;

  // Must name every data member: analyse installs its finished copy through this, and a member
  // left out would keep its old value.
  void swap(Implementation& other_A) noexcept {
    store.swap(other_A.store);
    std::swap(unprepared, other_A.unprepared);
    word.swap(other_A.word);
    web.swap(other_A.web);
    std::swap(analysed, other_A.analysed);
    direct.swap(other_A.direct);
    joined.swap(other_A.joined);
    pool_index.swap(other_A.pool_index);
  }

  void prepare(const std::string& word_A);
  void analyse(const std::string& word_A);
  void direct_pass(PieceWeb::Vertex start_A);
  void joined_pass(PieceWeb::Vertex start_A);
  std::list<WordSum> word_sums(const TermLists& analyses_A) const;
  std::shared_ptr<const PatternStore> patterns() const { return store->pattern_store(); }

  std::shared_ptr<LanguageStore> store;
  // Tells a fresh object from one prepared for the empty word, since word starts out empty and
  // would match it.
  bool unprepared = true;
  std::string word;
  PieceWeb web;
  // True once direct and joined hold the analyses of word; preparing a new word sets it back to
  // false and empties both lists.
  bool analysed = false;
  TermLists direct;
  TermLists joined;
  // The index of the pool that the lexical store held when it was made; made again should the
  // store be given another pool.
  std::shared_ptr<const PoolCandidateIndex> pool_index;

private:
  const PoolCandidateIndex& current_pool_index();
};

const PoolCandidateIndex& Analyser::Implementation::current_pool_index() {
  const LexicalStore& lexical = *store->lexical_store();
  if (!pool_index || pool_index->pool() != lexical.word_pool())
    pool_index = std::make_shared<const PoolCandidateIndex>(lexical);
  return *pool_index;
}

// Whatever can fail goes into locals first: if the web cannot be built, the word, web and analyses
// of the earlier word still belong together.
void Analyser::Implementation::prepare(const std::string& word_A) {
  if (!unprepared && word_A == word)
    return;
  const Piece target = word_piece(word_A);
  PieceWeb new_web;
  new_web.build(current_pool_index().web_candidates(target, piece_web_limit));

  std::string new_word(word_A);
  word.swap(new_word);
  web.swap(new_web);
  direct.clear();
  joined.clear();
  analysed = false;
  unprepared = false;
}

// If a pass fails, next is dropped and this object keeps its prepared web with analysed false, so
// asking again for the same word repeats the passes but not the web.
void Analyser::Implementation::analyse(const std::string& word_A) {
  prepare(word_A);
  if (analysed)
    return;
  // Copied after prepare, so that the copy starts from this word's web and empty lists.
  Implementation next(*this);
  const PieceWeb::VertexRange starts = next.web.find(word_A, base_kind);
  for (const PieceWeb::Vertex start : starts)
    next.direct_pass(start);
  for (const PieceWeb::Vertex start : starts)
    next.joined_pass(start);
  next.analysed = true;
  swap(next);
}

// Pairs the whole pieces that the word starts with and those it ends with, keeping pairs that
// cover it exactly. For sunset, cutting off sun leaves set, which matches a final piece. In
// tartar, tar is in both lists and pairs with itself.
void Analyser::Implementation::direct_pass(PieceWeb::Vertex start_A) {
  std::vector<Piece> initial;
  std::vector<Piece> final;
  for (const PieceWeb::Vertex part : web.all_parts(start_A)) {
    Piece piece = web.piece(part);
    if (!is_whole_word_kind(piece.kind()))
      continue;
    if (word.starts_with(piece.lemma_form()))
      initial.push_back(piece);
    // The move comes last because the tests above still read piece, and a piece that fits both
    // ends has been copied into initial.
    if (word.ends_with(piece.lemma_form()))
      final.push_back(std::move(piece));
  }
  TermLists found;
  for (const Piece& first : initial) {
    // The cut stays within the word, since each piece in initial is a start of it.
    const std::string_view rest = std::string_view(word).substr(first.lemma_form().size());
    for (const Piece& second : final)
      if (rest == second.lemma_form())
        found.push_back({WordSumTerm(first), WordSumTerm(second)});
  }
  // A later start's analyses come first.
  direct.splice(direct.begin(), found);
}

// Tries only the direct parts, where direct_pass takes all of them; each call gets the same target
// and joins.
void Analyser::Implementation::joined_pass(PieceWeb::Vertex start_A) {
  const auto target = make_lexical_piece(web.piece(start_A));
  const std::shared_ptr<const PatternStore> joins = patterns();
  TermLists found;
  for (const PieceWeb::Vertex part : web.direct_parts(start_A))
    found.splice(found.end(), join_analyses(target, make_lexical_piece(web.piece(part)), joins));
  joined.splice(joined.begin(), found);
}

// The result piece is made once and handed to every sum; the cached lists are only read, so a
// repeated query can use them again.
std::list<WordSum> Analyser::Implementation::word_sums(const TermLists& analyses_A) const {
  const auto result = make_lexical_piece(word_piece(word));
  std::list<WordSum> sums;
  for (const TermList& terms : analyses_A)
    sums.emplace_back(terms, result);
  return sums;
}

Analyser::Analyser(const std::shared_ptr<LanguageStore>& reference_A) : store_M(reference_A) {
  // Stands before the lines that dereference the store; the member initialiser has only copied the
  // pointer.
  LV_REQUIRE_NOT_NULL(analyser_unit, reference_A);
  implementation_M = std::make_unique<Implementation>(store_M);
  // The pool's index is made with the analyser, so that the first word asked about pays nothing
  // for it.
  implementation_M->pool_index =
      std::make_shared<const PoolCandidateIndex>(*store_M->lexical_store());
}

// Defined here because the unique_ptr member needs the complete Implementation to delete it.
Analyser::~Analyser() = default;

// analyse has to run before word_sums, which reads the word and lists it leaves behind.
WordSumRange Analyser::direct_analyses(const std::string& word_A) {
  implementation_M->analyse(word_A);
  return WordSumRange(std::make_shared<const std::list<WordSum>>(
      implementation_M->word_sums(implementation_M->direct)));
}

WordSumRange Analyser::joined_analyses(const std::string& word_A) {
  implementation_M->analyse(word_A);
  return WordSumRange(std::make_shared<const std::list<WordSum>>(
      implementation_M->word_sums(implementation_M->joined)));
}

// Calls prepare and not analyse: analyses cached for the same word survive, while a new word
// empties them. A host that merely contains the word's letters is dropped unless the joins can
// build it from the word.
PieceRange Analyser::find_family_words(const std::string& word_A, bool reach_all_A) {
  Implementation& state = *implementation_M;
  state.prepare(word_A);
  const PieceWeb& web = state.web;
  const Piece element = word_piece(word_A);
  const std::shared_ptr<const PatternStore> joins = state.patterns();
  auto family = std::make_shared<std::list<Piece>>();
  for (const PieceWeb::Vertex start : web.find(word_A, base_kind)) {
    const PieceWeb::VertexRange hosts =
        reach_all_A ? web.all_hosts(start) : web.direct_hosts(start);
    for (const PieceWeb::Vertex host : hosts) {
      Piece word = web.piece(host);
      if (has_join_analyses(make_lexical_piece(word), make_lexical_piece(element), joins))
        family->push_back(std::move(word));
    }
  }
  // list::sort is stable, which keeps equal spellings in the order the web gave them.
  family->sort([](const Piece& first_A, const Piece& second_A) {
    return first_A.lemma_form() < second_A.lemma_form();
  });
  return PieceRange(std::move(family));
}

std::shared_ptr<Analyser> make_analyser(const std::string& language_code_A,
                                        const std::filesystem::path& data_folder_A) {
  return std::make_shared<Analyser>(make_language_store(language_code_A, data_folder_A));
}

} // namespace LVCore
