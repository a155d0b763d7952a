// The stable sort that merges the sorted stretches of its input: the word pool's indexes rely on
// it giving exactly what std::stable_sort gives, in time linear in the pool for a few stretches.
#include "kiv/natural_merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace lvtest_file::natural_merge_sort_test {

namespace {

// Sorted by key alone; the payload tells equal keys apart, and as a string it shows an element
// lost or moved from twice.
struct Entry {
  int key;
  std::string payload;

  bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries_of(const std::vector<int>& keys_A) {
  std::vector<Entry> entries;
  for (const int key : keys_A)
    entries.push_back({key, "entry " + std::to_string(entries.size())});
  return entries;
}

// count_A runs of length_A random keys below range_A, each sorted, one after the other.
std::vector<int> sorted_runs(unsigned seed_A, std::size_t count_A, std::size_t length_A,
                             int range_A) {
  std::mt19937 random(seed_A);
  std::vector<int> keys;
  for (std::size_t run = 0; run < count_A; ++run) {
    std::vector<int> part(length_A);
    for (int& key : part)
      key = static_cast<int>(random() % static_cast<unsigned>(range_A));
    std::sort(part.begin(), part.end());
    keys.insert(keys.end(), part.begin(), part.end());
  }
  return keys;
}

const auto by_key = [](const Entry& first_A, const Entry& second_A) {
  return first_A.key < second_A.key;
};

TEST(NaturalMergeSort, GivesWhatTheStandardStableSortGives) {
  const struct {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"empty", {}},
      {"one", {7}},
      {"sorted", {1, 2, 2, 3, 5, 8, 13}},
      {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"two runs", {2, 4, 6, 8, 1, 3, 5, 7, 9}},
      {"three runs, the last without a partner", {5, 6, 1, 2, 3, 0, 4}},
      {"a run of one at either end", {9, 1, 2, 3, 4, 0}},
      {"all equal", {4, 4, 4, 4, 4, 4}},
      {"equal keys in every run", {1, 2, 2, 3, 1, 2, 2, 3, 0, 2, 3, 3, 2}},
      {"equal keys across a run's end", {3, 3, 3, 1, 3, 3}},
      {"many equal keys, random", sorted_runs(1, 1, 200, 3)},
      {"five runs of many equal keys", sorted_runs(2, 5, 60, 4)},
      {"twenty-one runs, as the word pool lies", sorted_runs(3, 21, 90, 1000)},
      {"random", sorted_runs(4, 500, 1, 100)},
      {"random, few keys", sorted_runs(5, 301, 1, 5)},
  };
  for (const auto& c : cases) {
    std::vector<Entry> expected = entries_of(c.keys);
    std::stable_sort(expected.begin(), expected.end(), by_key);
    std::vector<Entry> sorted = entries_of(c.keys);
    kiv::natural_merge_sort(sorted.begin(), sorted.end(), by_key);
    EXPECT_EQ(sorted, expected) << c.name;
  }
}

// The reason for the sort: a few runs cost a few passes of comparisons over the input, where a
// general sort spends one for each halving of the whole.
TEST(NaturalMergeSort, ComparesAFewTimesPerElementOnAFewRuns) {
  const struct {
    const char* name;
    std::size_t runs;
    std::size_t passes;
  } cases[] = {
      {"one run", 1, 0},
      {"two runs", 2, 1},
      {"three runs", 3, 2},
      {"twenty-one runs", 21, 5},
  };
  constexpr std::size_t length = 3000;
  for (const auto& c : cases) {
    std::vector<int> keys = sorted_runs(6, c.runs, length / c.runs, 1'000'000);
    std::size_t comparisons = 0;
    kiv::natural_merge_sort(keys.begin(), keys.end(), [&](int first_A, int second_A) {
      ++comparisons;
      return first_A < second_A;
    });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << c.name;
    // One reading to find the runs, then at most one comparison per element in each pass.
    EXPECT_LE(comparisons, keys.size() - 1 + c.passes * keys.size()) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::natural_merge_sort_test
