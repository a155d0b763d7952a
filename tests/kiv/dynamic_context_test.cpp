/*
 * Checks a container that holds one shared pointer for each tag type. The tag is the key and its
 * value_type names the class pointed to, so set, find, get and value_or_new are all called with a
 * tag.
 */
#include "kiv/dynamic_context.h"

#include <gtest/gtest.h>

namespace lvtest_file::dynamic_context_test {

namespace {

struct Counter {
  int value = 0;
};
// The two tags have the same value_type on purpose: entries must be told apart by the tag and not
// by the class they hold.
struct counter_tag {
  using value_type = Counter;
};
struct other_tag {
  using value_type = Counter;
};

// get() throws for a tag that was never set and names it in the message, while find() answers with
// an empty optional.
TEST(DynamicContext, GetOnAnEmptyContextNamesTheKey) {
  kiv::dynamic_context context;
  try {
    context.get<counter_tag>();
    FAIL() << "nothing was thrown";
  } catch (const std::domain_error& error) {
    const std::string text = error.what();
    EXPECT_TRUE(text.starts_with("unrecognised dynamic_context key: "));
    EXPECT_TRUE(text.ends_with("counter_tag")) << text;
  }
  EXPECT_FALSE(context.find<counter_tag>().has_value());
}

TEST(DynamicContext, SetReplacesAndTagsAreDistinct) {
  kiv::dynamic_context context;
  auto first = std::make_shared<Counter>();
  auto second = std::make_shared<Counter>();
  context.set<counter_tag>(first);
  context.set<counter_tag>(second);
  context.set<other_tag>(first);
  EXPECT_EQ(context.size(), 2u);
  EXPECT_EQ(context.get<counter_tag>(), second);
  EXPECT_EQ(context.get<other_tag>(), first);
}

TEST(DynamicContext, NullEntryIsPresentAndValueOrNewMakesAFreshObject) {
  kiv::dynamic_context context;
  // A null pointer that was set counts as an entry, so find() and get() return it. value_or_new()
  // makes an object in its place but does not store it, so a later get() still gives null.
  context.set<counter_tag>(nullptr);
  auto found = context.find<counter_tag>();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, nullptr);
  EXPECT_EQ(context.get<counter_tag>(), nullptr);
  auto made = context.value_or_new<counter_tag>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(context.get<counter_tag>(), nullptr) << "the new object is not stored";

  auto stored = std::make_shared<Counter>();
  context.set<counter_tag>(stored);
  EXPECT_EQ(context.value_or_new<counter_tag>(), stored);
}

TEST(DynamicContext, CopiesShareObjectsButNotEntries) {
  kiv::dynamic_context original;
  auto shared = std::make_shared<Counter>();
  original.set<counter_tag>(shared);
  // The copy has its own entries but points to the same objects: a change to the object shows in
  // both, while setting a new pointer does not.
  kiv::dynamic_context copy = original;
  copy.get<counter_tag>()->value = 5;
  EXPECT_EQ(original.get<counter_tag>()->value, 5);
  copy.set<counter_tag>(std::make_shared<Counter>());
  EXPECT_EQ(original.get<counter_tag>(), shared);
  kiv::dynamic_context assigned;
  assigned = copy;
  EXPECT_EQ(assigned.get<counter_tag>(), copy.get<counter_tag>());
}

} // namespace

} // namespace lvtest_file::dynamic_context_test
