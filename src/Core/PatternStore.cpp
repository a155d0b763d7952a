/*
 * Picks the pattern store for a language by exact code, refusing any other before a store is
 * built. Each call builds a new store with its own join range.
 */
#include "src/Core/PatternStore.h"

#include "src/Exception/BaseException.h"

#include <boost/format.hpp>

namespace LVCore {

PatternStore_En_BR::PatternStore_En_BR() : SimplePatternStore(make_join_range_en_BR()) {}

std::shared_ptr<PatternStore> make_pattern_store(const std::string& language_code_A) {
  if (language_code_A != "en-BR")
    throw LVException::LogicError(
        (boost::format("No patterns for language %1%.") % language_code_A).str());
  return std::make_shared<PatternStore_En_BR>();
}

} // namespace LVCore
