#pragma once

#include "src/Exception/LocatedError.h"

#include <boost/graph/graph_traits.hpp>
#include <boost/graph/properties.hpp>

#include <cstddef>
#include <vector>

namespace kiv {

// Gives mark_A to start_A and to every vertex reachable from it along out-edges, except where
// the only ways there pass through a vertex that already carries mark_A: such a vertex is neither
// entered nor walked through. A vertex is marked after all its successors (post-order); of the
// successors, the target of the last out-edge is finished first. marks_A holds one entry per
// vertex, indexed by the graph's vertex index.
//
// The walk keeps its own stack, so the depth of the graph is bounded by memory, not by the call
// stack. A vertex whose successors have been pushed is not entered again before it is marked:
// on a cycle, the way back to a vertex still being walked counts as done, so the walk ends.
template <class Graph>
void depth_first_reach(const Graph& graph_A,
                       typename boost::graph_traits<Graph>::vertex_descriptor start_A,
                       std::vector<int>& marks_A, int mark_A) {
  constexpr const char* unit = "kiv/depth_first_reach";
  const auto index = get(boost::vertex_index, graph_A);
  const std::size_t vertex_count = num_vertices(graph_A);
  LV_REQUIRE(unit, marks_A.size() >= vertex_count);
  LV_CHECK_INDEX(unit, index[start_A], vertex_count, true);

  std::vector<bool> entered(vertex_count, false);
  std::vector<typename boost::graph_traits<Graph>::vertex_descriptor> stack{start_A};
  while (!stack.empty()) {
    const auto vertex = stack.back();
    const std::size_t at = index[vertex];
    if (marks_A[at] == mark_A) {
      stack.pop_back();
      continue;
    }
    bool pushed = false;
    if (!entered[at]) {
      entered[at] = true;
      for (auto [edge, edges_end] = out_edges(vertex, graph_A); edge != edges_end; ++edge) {
        const auto successor = target(*edge, graph_A);
        const std::size_t successor_at = index[successor];
        if (marks_A[successor_at] != mark_A && !entered[successor_at]) {
          stack.push_back(successor);
          pushed = true;
        }
      }
    }
    if (!pushed) {
      marks_A[at] = mark_A;
      stack.pop_back();
    }
  }
}

} // namespace kiv
