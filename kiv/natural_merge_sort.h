#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace kiv {

namespace detail {

// Merges each pair of neighbouring runs of source_A into target_A, at the same places, and
// returns the bounds of the merged runs. A run without a partner is moved across as it is. On a
// tie the element of the earlier run goes first, which keeps the sort stable.
template <class Source, class Target, class Difference, class Less>
std::vector<Difference> merge_neighbouring_runs(Source source_A, Target target_A,
                                                const std::vector<Difference>& bounds_A,
                                                Less& less_A) {
  std::vector<Difference> merged{0};
  merged.reserve(bounds_A.size() / 2 + 2);
  const std::size_t runs = bounds_A.size() - 1;
  std::size_t run = 0;
  for (; run + 1 < runs; run += 2) {
    Source left = source_A + bounds_A[run];
    const Source left_end = source_A + bounds_A[run + 1];
    Source right = left_end;
    const Source right_end = source_A + bounds_A[run + 2];
    Target out = target_A + bounds_A[run];
    while (left != left_end && right != right_end) {
      if (less_A(*right, *left))
        *out++ = std::move(*right++);
      else
        *out++ = std::move(*left++);
    }
    out = std::move(left, left_end, out);
    std::move(right, right_end, out);
    merged.push_back(bounds_A[run + 2]);
  }
  if (run < runs) {
    std::move(source_A + bounds_A[run], source_A + bounds_A[run + 1], target_A + bounds_A[run]);
    merged.push_back(bounds_A[run + 1]);
  }
  return merged;
}

} // namespace detail

// Sorts [first_A, last_A) by less_A, keeping equal elements in their order: the result of
// std::stable_sort. It finds the ascending runs of the input and merges neighbouring runs, pass
// by pass, so it takes time proportional to the size times the logarithm of the number of runs:
// linear for input made of a few sorted stretches, such as lists joined from sorted lists, and no
// worse than O(n log n) otherwise. It moves the elements through a buffer of the same size.
template <class RandomIt, class Less>
void natural_merge_sort(RandomIt first_A, RandomIt last_A, Less less_A) {
  using Difference = typename std::iterator_traits<RandomIt>::difference_type;
  using Value = typename std::iterator_traits<RandomIt>::value_type;
  const Difference size = last_A - first_A;
  // Where each run starts, then the end.
  std::vector<Difference> bounds{0};
  for (Difference at = 1; at < size; ++at)
    if (less_A(first_A[at], first_A[at - 1]))
      bounds.push_back(at);
  bounds.push_back(size);
  if (bounds.size() <= 2)
    return;

  std::vector<Value> buffer(std::make_move_iterator(first_A), std::make_move_iterator(last_A));
  bool in_buffer = true;
  while (bounds.size() > 2) {
    bounds = in_buffer ? detail::merge_neighbouring_runs(buffer.begin(), first_A, bounds, less_A)
                       : detail::merge_neighbouring_runs(first_A, buffer.begin(), bounds, less_A);
    in_buffer = !in_buffer;
  }
  if (in_buffer)
    std::move(buffer.begin(), buffer.end(), first_A);
}

} // namespace kiv
