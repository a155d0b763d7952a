/*
 * Builds the joins of a language from a table of maker functions, and ties a pattern store and a
 * lexical store together under one owner. A language code goes to the pattern store first and the
 * lexical store second, and the constructor refuses a null for either, so users of a finished
 * object need no null checks.
 */
#include "src/Core/LanguageStore.h"

#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Exception/LocatedError.h"

#include <array>

namespace LVCore {

namespace {

constexpr const char* language_store_unit = "src/Core/LanguageStore";

// The table order is the order in which joins are tried. The array size must match the number of
// makers: a shorter list would compile with null pointers at the end, which make_join_range would
// then call.
constexpr std::array<JoinMaker, 7> join_makers_en_BR{
    make_double_join,           make_plain_join,          make_reduce_triple_join,
    make_replace_i_by_y_join,   make_replace_y_by_i_join, make_vowel_connector_join,
    make_vowel_terminator_join,
};

} // namespace

JoinRange make_join_range(std::span<const JoinMaker> makers_A) {
  auto joins = std::make_shared<JoinList>();
  for (const JoinMaker make_join : makers_A)
    joins->push_back(make_join());
  return JoinRange(joins);
}

JoinRange make_join_range_en_BR() {
  return make_join_range(join_makers_en_BR);
}

LanguageStore::LanguageStore(const std::shared_ptr<PatternStore>& pattern_store_A,
                             const std::shared_ptr<LexicalStore>& lexical_store_A)
    : pattern_store_M(pattern_store_A), lexical_store_M(lexical_store_A) {
  LV_REQUIRE_NOT_NULL(language_store_unit, pattern_store_A);
  LV_REQUIRE_NOT_NULL(language_store_unit, lexical_store_A);
}

std::shared_ptr<LanguageStore> make_language_store(const std::string& language_code_A,
                                                   const std::filesystem::path& data_folder_A) {
  std::shared_ptr<PatternStore> pattern_store = make_pattern_store(language_code_A);
  std::shared_ptr<LexicalStore> lexical_store = make_lexical_store(language_code_A, data_folder_A);
  return std::make_shared<LanguageStore>(pattern_store, lexical_store);
}

std::shared_ptr<LanguageStore>
make_language_store_en_BR(const std::filesystem::path& data_folder_A) {
  return make_language_store("en-BR", data_folder_A);
}

} // namespace LVCore
