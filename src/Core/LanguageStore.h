#pragma once

#include "src/Core/Join.h"
#include "src/Core/SharedListRange.h"

#include <filesystem>
#include <list>
#include <memory>
#include <span>
#include <string>

namespace LVCore {

class LexicalStore;
class PatternStore;

// The joins of a language, in the order in which they are to be tried. A range keeps its joins
// alive by itself.
using JoinList = std::list<std::shared_ptr<Join>>;
using JoinRange = SharedListRange<std::shared_ptr<Join>>;

using JoinMaker = std::unique_ptr<Join> (*)();

// A new list of one new join from each maker, in table order. Two calls never share a join.
JoinRange make_join_range(std::span<const JoinMaker> makers_A);
// The joins of "en-BR": Double, Plain, ReduceTriple, ReplaceIByY, ReplaceYByI, VowelConnector,
// VowelTerminator.
JoinRange make_join_range_en_BR();

// The spelling knowledge of one language: its joins (through the pattern store) and its known
// elements and words (the lexical store). Neither is ever null.
class LanguageStore {
public:
  // A null store raises "pattern_store_A is null!" or "lexical_store_A is null!", checked in
  // that order.
  LanguageStore(const std::shared_ptr<PatternStore>& pattern_store_A,
                const std::shared_ptr<LexicalStore>& lexical_store_A);

  const std::shared_ptr<PatternStore>& pattern_store() const noexcept { return pattern_store_M; }
  const std::shared_ptr<LexicalStore>& lexical_store() const noexcept { return lexical_store_M; }

private:
  std::shared_ptr<PatternStore> pattern_store_M;
  std::shared_ptr<LexicalStore> lexical_store_M;
};

// The language store of a code: its pattern store first (which refuses a code without
// patterns: "No patterns for language <code>."), then its lexical store, read from the data
// files in data_folder_A. The only code with data is "en-BR".
std::shared_ptr<LanguageStore> make_language_store(const std::string& language_code_A,
                                                   const std::filesystem::path& data_folder_A);
std::shared_ptr<LanguageStore>
make_language_store_en_BR(const std::filesystem::path& data_folder_A);

} // namespace LVCore
