// The indexed side transforms and the family added in one go, against the straight walks and the
// sum-by-sum simplification (straight_simplify.h): the same trees, the same cell objects, the same
// order, on random sides and on generated families.

#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"

#include "matrix_test_support.h"
#include "straight_simplify.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lvtest_file::indexed_simplify_test {

namespace {

using namespace LVCore;
using matrix_test::side_text;

constexpr unsigned seeds[] = {1, 20240611, 77, 4242};

std::size_t below(std::mt19937& random_A, std::size_t count_A) {
  return random_A() % count_A;
}

void expect_same_side(const MatrixForest& fast_A, const MatrixForest& straight_A,
                      const std::string& context_A) {
  EXPECT_TRUE(Detail::forests_equal(fast_A, straight_A))
      << context_A << "\n  indexed:  " << side_text(fast_A)
      << "\n  straight: " << side_text(straight_A);
}

void expect_same_matrix(const WordMatrix& fast_A, const WordMatrix& straight_A,
                        const std::string& context_A) {
  EXPECT_EQ(fast_A.pivot(), straight_A.pivot()) << context_A;
  expect_same_side(fast_A.body().left_sub_matrix, straight_A.body().left_sub_matrix,
                   context_A + ", left");
  expect_same_side(fast_A.body().right_sub_matrix, straight_A.body().right_sub_matrix,
                   context_A + ", right");
}

// A random side: wide levels, so that trees meet many siblings, and nodes of any number of cells
// (none too), some of them shared, some spelt alike but distinct, some blank.
MatrixForest random_side(std::mt19937& random_A, matrix_test::Elements& elements_A) {
  static const std::vector<std::string> names{"a", "b", "c", "d", "e", "a#2", "b#2", "_"};
  std::function<MatrixForest(int)> grow = [&](int depth_A) {
    MatrixForest trees;
    const std::size_t count = below(random_A, depth_A == 0 ? 9 : 4);
    for (std::size_t tree = 0; tree < count; ++tree) {
      MatrixCellList cells;
      for (std::size_t cell = std::vector<std::size_t>{0, 1, 1, 1, 1, 2, 3}[below(random_A, 7)];
           cell > 0; --cell)
        cells.push_back(elements_A(names[below(random_A, names.size())]));
      trees.push_back(cells, depth_A < 2 ? grow(depth_A + 1) : MatrixForest());
    }
    return trees;
  };
  return grow(0);
}

TEST(IndexedSimplify, SideTransformsMatchTheStraightWalks) {
  for (const unsigned seed : seeds) {
    std::mt19937 random(seed);
    matrix_test::Elements elements;
    for (int round = 0; round < 100; ++round) {
      const MatrixForest side = random_side(random, elements);
      const std::string context = "seed " + std::to_string(seed) + ": " + side_text(side);
      expect_same_side(Detail::merge_equal_cells(side), straight_simplify::merge_equal_cells(side),
                       "merge of " + context);
      expect_same_side(Detail::group_equal_continuations(side),
                       straight_simplify::group_equal_continuations(side), "group of " + context);
      expect_same_side(Detail::simplify_side(side), straight_simplify::simplify_side(side),
                       "simplify of " + context);
    }
  }
}

// The affixes that generated word sums draw on.
enum class Affixes { distinct, shared, mixed };

class MadeUpFamily {
public:
  MadeUpFamily(unsigned seed_A, Affixes affixes_A) : random_M(seed_A), affixes_M(affixes_A) {
    for (std::size_t number = 0; number < 6; ++number) {
      prefixes_M.push_back(piece("pre" + std::to_string(number), prefix_kind));
      suffixes_M.push_back(piece("suf" + std::to_string(number), suffix_kind));
    }
    // Spelt like another, but other objects.
    prefixes_M.push_back(piece("pre0", prefix_kind));
    suffixes_M.push_back(piece("suf0", suffix_kind));
  }

  const MatrixCell pivot = piece("act", base_kind);

  // A sum of up to three prefixes and up to three suffixes around the pivot; now and then a sum
  // without the pivot, or with it twice.
  WordSum next_sum() {
    std::list<WordSumTerm> terms;
    for (std::size_t count = below(random_M, 4); count > 0; --count)
      terms.emplace_back(affix(prefixes_M, prefix_kind));
    const std::size_t pivots =
        std::vector<std::size_t>{1, 1, 1, 1, 1, 1, 1, 0, 2}[below(random_M, 9)];
    for (std::size_t count = 0; count < pivots; ++count) {
      terms.emplace_back(pivot);
      for (std::size_t more = below(random_M, count == 0 ? 4 : 2); more > 0; --more)
        terms.emplace_back(affix(suffixes_M, suffix_kind));
    }
    return WordSum(terms, piece("word" + std::to_string(++made_M), base_kind));
  }

  WordFamily family(std::size_t size_A) {
    WordFamily family;
    for (std::size_t count = 0; count < size_A; ++count)
      family.insert_sorted(next_sum());
    return family;
  }

private:
  static MatrixCell piece(const std::string& spelling_A, ElementKind kind_A) {
    return make_lexical_piece(make_piece_of_kind(spelling_A, kind_A));
  }

  MatrixCell affix(const std::vector<MatrixCell>& known_A, ElementKind kind_A) {
    const bool own =
        affixes_M == Affixes::distinct || (affixes_M == Affixes::mixed && below(random_M, 2) == 0);
    if (own)
      return piece("own" + std::to_string(++made_M), kind_A);
    return known_A[below(random_M, known_A.size())];
  }

  std::mt19937 random_M;
  Affixes affixes_M;
  std::vector<MatrixCell> prefixes_M;
  std::vector<MatrixCell> suffixes_M;
  std::size_t made_M = 0;
};

TEST(IndexedSimplify, FamiliesGiveTheMatrixOfTheSumBySumSimplification) {
  const struct {
    Affixes affixes;
    const char* name;
  } kinds[] = {
      {Affixes::distinct, "distinct"}, {Affixes::shared, "shared"}, {Affixes::mixed, "mixed"}};
  for (const auto& kind : kinds) {
    for (const unsigned seed : seeds) {
      MadeUpFamily made_up(seed, kind.affixes);
      const std::string context = std::string(kind.name) + " affixes, seed " + std::to_string(seed);
      const WordFamily family = made_up.family(40);

      // Rebuilt around the pivot alone, as the automatic update does.
      WordMatrix fast(made_up.pivot);
      WordMatrix straight(made_up.pivot);
      fast.add_word_family(family);
      straight_simplify::add_word_family(straight, family);
      expect_same_matrix(fast, straight, context + ", rebuilt");

      // Added to a matrix the user has edited, which need not be simplified.
      std::mt19937 random(seed);
      matrix_test::Elements elements;
      WordMatrix::Body body;
      body.pivot = made_up.pivot;
      body.left_sub_matrix = random_side(random, elements);
      body.right_sub_matrix = random_side(random, elements);
      WordMatrix edited_fast(body);
      WordMatrix edited_straight(body);
      edited_fast.add_word_family(family);
      straight_simplify::add_word_family(edited_straight, family);
      expect_same_matrix(edited_fast, edited_straight, context + ", added to an edited matrix");

      // One sum at a time, as the word matrix's own command adds the active word sum.
      for (int count = 0; count < 5; ++count) {
        const WordSum sum = made_up.next_sum();
        fast.add_word_sum(sum);
        straight_simplify::add_word_sum(straight, sum);
      }
      expect_same_matrix(fast, straight, context + ", then five sums");
    }
  }
}

} // namespace

} // namespace lvtest_file::indexed_simplify_test
