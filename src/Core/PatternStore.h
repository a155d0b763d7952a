#pragma once

#include "src/Core/LanguageStore.h"

#include <memory>
#include <string>

namespace LVCore {

// The source of a language's joins, handed out in the order in which they are to be tried.
class PatternStore {
public:
  virtual ~PatternStore() = default;
  virtual JoinRange joins() const = 0;

protected:
  PatternStore() = default;
  PatternStore(const PatternStore&) = default;
  PatternStore& operator=(const PatternStore&) = default;
};

// A store of a range fixed when it is made: every call hands out the same join objects.
class SimplePatternStore : public PatternStore {
public:
  explicit SimplePatternStore(const JoinRange& joins_A) : joins_M(joins_A) {}
  JoinRange joins() const override { return joins_M; }

private:
  JoinRange joins_M;
};

// The joins of British English, made anew for each store.
class PatternStore_En_BR : public SimplePatternStore {
public:
  PatternStore_En_BR();
};

// The pattern store of a language code. Only "en-BR" has one; any other code (case counts)
// raises "No patterns for language <code>.".
std::shared_ptr<PatternStore> make_pattern_store(const std::string& language_code_A);

} // namespace LVCore
