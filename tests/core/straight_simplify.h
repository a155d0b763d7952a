#pragma once

// The simplification of a word matrix as it was first written: each tree finds its place by a
// walk of its level and each continuation its group by comparing forests, and a family's sums go
// in one by one, simplified after each. Slow on large matrices, but plainly right, so the tests
// and the benchmarks measure the indexed transforms against it.

#include "src/Common/Matrix.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordMatrixBody.h"
#include "src/Core/WordSum.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace straight_simplify {

using LVCore::MatrixForest;
using LVCore::MatrixForestPairs;
using LVCore::MatrixTree;

inline MatrixForest merge_equal_cells(const MatrixForest& side_A) {
  MatrixForest output;
  std::vector<MatrixForest*> receiving;
  LVCommon::walk_forest(
      side_A,
      [&](const MatrixTree& tree_A) {
        MatrixForest& trees = receiving.empty() ? output : *receiving.back();
        auto position = trees.begin();
        const auto end = trees.end();
        while (position != end && LVCore::Detail::first_cell_less(position->value, tree_A.value))
          ++position;
        if (position == end || position->value != tree_A.value)
          position = trees.insert(position, tree_A.value);
        receiving.push_back(&position->children);
      },
      [&](const MatrixTree&) { receiving.pop_back(); });
  return output;
}

inline MatrixForest group_equal_continuations(const MatrixForest& side_A) {
  MatrixForestPairs output;
  std::deque<MatrixForestPairs> collected;
  LVCommon::walk_forest(
      side_A, [&](const MatrixTree&) { collected.emplace_back(); },
      [&](const MatrixTree& tree_A) {
        MatrixForest continuation;
        LVCore::load_matrix_forest(collected.back(), continuation);
        collected.pop_back();
        MatrixForestPairs& receiving = collected.empty() ? output : collected.back();
        const auto same = std::find_if(receiving.begin(), receiving.end(), [&](const auto& pair_A) {
          return LVCore::Detail::forests_equal(pair_A.second, continuation);
        });
        if (same != receiving.end())
          same->first.insert(same->first.end(), tree_A.value.begin(), tree_A.value.end());
        else
          receiving.emplace_back(tree_A.value, continuation);
      });
  MatrixForest result;
  LVCore::load_matrix_forest(output, result);
  return result;
}

inline MatrixForest simplify_side(const MatrixForest& side_A) {
  return group_equal_continuations(merge_equal_cells(LVCore::Detail::isolate_side(side_A)));
}

inline void add_word_sum(LVCore::WordMatrix& matrix_A, const LVCore::WordSum& word_sum_A) {
  const auto [before, after] = word_sum_A.split(matrix_A.pivot());
  matrix_A.add_terms(before, after);
  LVCore::WordMatrix simple = matrix_A.transformed(simplify_side);
  matrix_A.swap(simple);
}

inline void add_word_family(LVCore::WordMatrix& matrix_A, const LVCore::WordFamily& family_A) {
  LVCore::WordMatrix grown(matrix_A);
  for (const LVCore::WordSum& word_sum : family_A.word_sums())
    add_word_sum(grown, word_sum);
  LVCore::WordMatrix simple = grown.transformed(simplify_side);
  matrix_A.swap(simple);
}

} // namespace straight_simplify
