/*
 * Checks that a store made for a language code hands out its joins in a fixed order, that the
 * joins live as long as a range or iterator still refers to them, and that bad input is refused.
 * Two helpers turn a JoinRange into a list of dynamic types or of addresses, so order and identity
 * can be compared separately. The last tests build ranges straight from a table of makers and pass
 * null to LanguageStore.
 */
#include "src/Core/PatternStore.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace lvtest_file::pattern_store_test {

namespace {

using namespace LVCore;

// Binding a reference first gives typeid a polymorphic object, so each entry names the join's
// actual class, not Join.
std::vector<std::type_index> join_types(const JoinRange& joins_A) {
  std::vector<std::type_index> types;
  for (const std::shared_ptr<Join>& join : joins_A) {
    const Join& object = *join;
    types.emplace_back(typeid(object));
  }
  return types;
}

// The pointers own nothing. Comparing them proves identity only while the joins behind both lists
// are alive, since a freed address may be used again.
std::vector<const Join*> join_objects(const JoinRange& joins_A) {
  std::vector<const Join*> objects;
  for (const std::shared_ptr<Join>& join : joins_A)
    objects.push_back(join.get());
  return objects;
}

const std::vector<std::type_index> en_BR_order = {
    typeid(DoubleJoin),          typeid(PlainJoin),       typeid(ReduceTripleJoin),
    typeid(ReplaceIByYJoin),     typeid(ReplaceYByIJoin), typeid(VowelConnectorJoin),
    typeid(VowelTerminatorJoin),
};

TEST(PatternStore, EnglishJoinsInTheirOrder) {
  const std::shared_ptr<PatternStore> store = make_pattern_store("en-BR");
  ASSERT_TRUE(store);
  EXPECT_NE(dynamic_cast<PatternStore_En_BR*>(store.get()), nullptr);
  EXPECT_EQ(join_types(store->joins()), en_BR_order);
  EXPECT_EQ(store->joins().size(), 7u);

  // One store hands out the same objects every time; another store has its own.
  EXPECT_EQ(join_objects(store->joins()), join_objects(store->joins()));
  // Both stores are alive at the comparison, so different addresses do mean different objects.
  const auto other = make_pattern_store("en-BR");
  EXPECT_NE(join_objects(store->joins()).front(), join_objects(other->joins()).front());
}

TEST(PatternStore, RangeOutlivesItsStore) {
  JoinRange joins;
  EXPECT_TRUE(joins.empty());
  std::weak_ptr<Join> first;
  {
    auto store = make_pattern_store("en-BR");
    joins = store->joins();
    // A weak pointer watches the first join without keeping it alive, which lets the checks below
    // see when it is destroyed.
    first = *joins.begin();
  }
  EXPECT_EQ(join_types(joins), en_BR_order);
  // The iterators alone keep the list: a copied iterator still walks after the range has gone.
  auto at = joins.begin();
  joins = JoinRange();
  EXPECT_FALSE(first.expired());
  const Join& first_join = **at;
  EXPECT_EQ(typeid(first_join), typeid(DoubleJoin));
  const Join& second_join = **++at;
  EXPECT_EQ(typeid(second_join), typeid(PlainJoin));
  // Overwriting the last iterator drops the last hold on the list, and the first join goes with
  // it.
  at = JoinRange::iterator();
  EXPECT_TRUE(first.expired());
}

TEST(PatternStore, OtherLanguagesRefused) {
  // The code must match exactly: another case or a trailing blank is refused, and the message
  // repeats the code as given.
  for (const std::string code : {"en-GB", "EN-BR", "en-br", "", "en-BR "}) {
    SCOPED_TRACE(code);
    try {
      make_pattern_store(code);
      ADD_FAILURE() << "no error";
    } catch (const LVException::LogicError& error) {
      EXPECT_EQ(error.message(), "No patterns for language " + code + ".");
    }
  }
}

TEST(JoinRange, MadeFromATable) {
  EXPECT_TRUE(make_join_range({}).empty());
  // A maker listed twice yields two separate joins, in table order.
  const JoinMaker makers[] = {make_plain_join, make_plain_join, make_vowel_terminator_join};
  const JoinRange joins = make_join_range(makers);
  EXPECT_EQ(join_types(joins), (std::vector<std::type_index>{typeid(PlainJoin), typeid(PlainJoin),
                                                             typeid(VowelTerminatorJoin)}));
  // Every call makes new joins.
  const auto objects = join_objects(joins);
  EXPECT_NE(objects[0], objects[1]);
  EXPECT_NE(join_objects(make_join_range(makers)), objects);
  EXPECT_EQ(join_types(make_join_range_en_BR()), en_BR_order);
}

TEST(LanguageStore, RefusesANullPatternStore) {
  try {
    LanguageStore(nullptr, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const LVException::LogicError& error) {
    // Only the two ends of the message are compared, so what stands inside the brackets may change
    // freely.
    EXPECT_TRUE(error.message().starts_with("src/Core/LanguageStore [")) << error.message();
    EXPECT_TRUE(error.message().ends_with("] pattern_store_A is null!")) << error.message();
  }
}

} // namespace

} // namespace lvtest_file::pattern_store_test
