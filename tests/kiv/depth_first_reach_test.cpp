/*
 * Checks a walk that writes a given mark on each vertex reachable from a start, following edges in
 * their direction. The marks are held outside the graph, one for each vertex, and a vertex that
 * already has the mark stops the walk there.
 */
#include "kiv/depth_first_reach.h"

#include <boost/graph/adjacency_list.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lvtest_file::depth_first_reach_test {

namespace {

// The piece web's kind of graph: vertices in a vector, ordered out- and in-edge lists.
using graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS>;

// Builds a directed graph with vertices 0 to vertices_A - 1; an edge must name vertices in that
// range.
graph make_graph(std::size_t vertices_A, const std::vector<std::pair<int, int>>& edges_A) {
  graph g(vertices_A);
  for (const auto& [from, to] : edges_A)
    boost::add_edge(from, to, g);
  return g;
}

// The mark written is 5. The start gets it even without out-edges. In the case with marks {0, 5,
// 0}, vertex 1 already has it, so the walk does not go on to vertex 2. Other marks are overwritten
// only where the walk arrives.
TEST(DepthFirstReach, MarksWhatIsReachable) {
  const struct {
    const char* name;
    std::size_t vertices;
    std::vector<std::pair<int, int>> edges;
    int start;
    std::vector<int> marks;
    std::vector<int> expected;
  } cases[] = {
      {"no out-edges", 3, {{1, 2}}, 0, {0, 0, 0}, {5, 0, 0}},
      {"chain", 3, {{0, 1}, {1, 2}}, 0, {0, 0, 0}, {5, 5, 5}},
      {"walked again", 3, {{0, 1}, {1, 2}}, 0, {5, 5, 5}, {5, 5, 5}},
      {"marked vertex is not walked through", 3, {{0, 1}, {1, 2}}, 0, {0, 5, 0}, {5, 5, 0}},
      {"other marks stay where not reached", 4, {{0, 1}, {2, 3}}, 0, {1, 2, 3, 4}, {5, 5, 3, 4}},
      {"diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 0, {0, 0, 0, 0}, {5, 5, 5, 5}},
      {"cycle", 3, {{0, 1}, {1, 2}, {2, 0}}, 1, {0, 0, 0}, {5, 5, 5}},
      {"self loop", 2, {{0, 0}, {0, 1}}, 0, {0, 0}, {5, 5}},
      {"cycle beside the way", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, 0, {0, 0, 0, 0}, {5, 5, 5, 5}},
  };
  for (const auto& c : cases) {
    const graph g = make_graph(c.vertices, c.edges);
    std::vector<int> marks = c.marks;
    kiv::depth_first_reach(g, c.start, marks, 5);
    EXPECT_EQ(marks, c.expected) << c.name;
  }
}

TEST(DepthFirstReach, DeepGraphsNeedNoCallStack) {
  const std::size_t length = 200000;
  graph g(length);
  for (std::size_t v = 0; v + 1 < length; ++v)
    boost::add_edge(v, v + 1, g);
  // The last edge closes the chain into a ring, so the walk must also stop when it comes back to
  // the start.
  boost::add_edge(length - 1, 0, g);
  std::vector<int> marks(length, 0);
  kiv::depth_first_reach(g, 0, marks, 1);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), static_cast<long>(length));
}

TEST(DepthFirstReach, RefusesAStartOutsideTheGraph) {
  const graph g = make_graph(2, {{0, 1}});
  std::vector<int> marks(2, 0);
  // Two vertices make 1 the last valid start. The second check has a valid start but fewer marks
  // than vertices.
  EXPECT_THROW(kiv::depth_first_reach(g, 2, marks, 1), std::logic_error);
  std::vector<int> too_few(1, 0);
  EXPECT_THROW(kiv::depth_first_reach(g, 0, too_few, 1), std::logic_error);
}

} // namespace

} // namespace lvtest_file::depth_first_reach_test
