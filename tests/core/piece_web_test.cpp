#include "src/Core/PieceWeb.h"
#include "tests/support/logic_message.h"

#include "src/Core/Analyser.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PoolCandidates.h"
#include "src/Exception/BaseException.h"

#include "tests/core/made_up_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::piece_web_test {

namespace {

using namespace LVCore;
using Vertex = PieceWeb::Vertex;
using Vertices = std::vector<Vertex>;

PieceList bases(std::initializer_list<const char*> spellings_A) {
  PieceList pieces;
  for (const char* spelling : spellings_A)
    pieces.push_back(make_piece_of_kind(spelling, base_kind));
  return pieces;
}

Vertices listed(const PieceWeb::VertexRange& range_A) {
  return Vertices(range_A.begin(), range_A.end());
}

PieceWeb web_of(const PieceList& pieces_A) {
  PieceWeb web;
  web.build(pieces_A);
  return web;
}

std::set<std::pair<Vertex, Vertex>> edges_of(const PieceWeb& web_A) {
  std::set<std::pair<Vertex, Vertex>> edges;
  for (Vertex from = 0; from < web_A.vertex_count(); ++from)
    for (const Vertex to : web_A.direct_hosts(from))
      edges.emplace(from, to);
  return edges;
}

// Every vertex's out-edges, then its in-edges, in order.
std::vector<Vertices> edge_lists(const PieceWeb& web_A) {
  std::vector<Vertices> lists;
  for (Vertex vertex = 0; vertex < web_A.vertex_count(); ++vertex) {
    lists.push_back(listed(web_A.direct_hosts(vertex)));
    lists.push_back(listed(web_A.direct_parts(vertex)));
  }
  return lists;
}

// The web as the walk that marks pieces builds it: for each piece added, the marks cleared, then
// from each root in turn a walk up through the pieces that occur in it, a piece that does not
// occur marking itself and everything above it outside at once, before anything else is asked.
std::vector<Vertices> marking_walk_edge_lists(const PieceList& pieces_A) {
  const std::vector<Piece> pieces(pieces_A.begin(), pieces_A.end());
  const std::size_t count = pieces.size();
  std::vector<Vertices> hosts(count);
  std::vector<Vertices> parts(count);
  enum Mark { unvisited, inside, outside };
  std::vector<Mark> marks(count);
  std::vector<Vertex> stack;
  const auto mark_outside = [&](Vertex start_A) {
    stack.assign(1, start_A);
    while (!stack.empty()) {
      const Vertex vertex = stack.back();
      stack.pop_back();
      marks[vertex] = outside;
      for (const Vertex above : hosts[vertex])
        if (marks[above] != outside)
          stack.push_back(above);
    }
  };
  // Whether `lowest` occurs in the added piece; if so, the added piece hangs above it or above
  // pieces above it.
  const auto attach = [&](Vertex added_A, Vertex lowest_A, const auto& self_A) -> bool {
    if (!occurs_within(pieces[lowest_A], pieces[added_A]))
      return false;
    bool found = false;
    for (std::size_t at = 0; at < hosts[lowest_A].size(); ++at) {
      const Vertex above = hosts[lowest_A][at];
      if (marks[above] == outside)
        continue;
      if (marks[above] == inside || self_A(added_A, above, self_A)) {
        marks[above] = inside;
        found = true;
      } else {
        mark_outside(above);
      }
    }
    if (!found) {
      hosts[lowest_A].push_back(added_A);
      parts[added_A].push_back(lowest_A);
    }
    return true;
  };
  Vertices roots;
  for (Vertex added = 0; added < count; ++added) {
    std::fill(marks.begin(), marks.end(), unvisited);
    bool found = false;
    for (const Vertex root : roots) {
      if (marks[root] == outside)
        continue;
      if (marks[root] == inside || attach(added, root, attach)) {
        marks[root] = inside;
        found = true;
      } else {
        mark_outside(root);
      }
    }
    if (!found)
      roots.push_back(added);
  }
  std::vector<Vertices> lists;
  for (Vertex vertex = 0; vertex < count; ++vertex) {
    lists.push_back(hosts[vertex]);
    lists.push_back(parts[vertex]);
  }
  return lists;
}

TEST(PieceWebTest, LinksEachPieceFromTheHighestPiecesInsideIt) {
  // re lies inside read and reads, read and s inside reads; re reaches reads through read.
  const PieceWeb web = web_of(bases({"re", "read", "s", "reads"}));
  ASSERT_EQ(web.vertex_count(), 4u);
  EXPECT_EQ(edges_of(web), (std::set<std::pair<Vertex, Vertex>>{{0, 1}, {1, 3}, {2, 3}}));
  EXPECT_EQ(listed(web.direct_parts(3)), (Vertices{1, 2}));
  EXPECT_TRUE(web.direct_parts(0).empty());
  EXPECT_TRUE(web.direct_parts(2).empty());
  EXPECT_TRUE(web.direct_hosts(3).empty());
  EXPECT_EQ(listed(web.all_hosts(0)), (Vertices{0, 1, 3}));
  EXPECT_EQ(listed(web.all_parts(3)), (Vertices{3, 1, 2, 0}));
  EXPECT_EQ(web.piece(2), make_piece_of_kind("s", base_kind));
}

TEST(PieceWebTest, LinksOnlyFromEarlierPieces) {
  const PieceWeb chain = web_of(bases({"act", "react", "reaction"}));
  EXPECT_EQ(edges_of(chain), (std::set<std::pair<Vertex, Vertex>>{{0, 1}, {1, 2}}));
  EXPECT_EQ(listed(chain.all_parts(2)), (Vertices{2, 1, 0}));

  const PieceWeb reversed = web_of(bases({"reaction", "react", "act"}));
  EXPECT_TRUE(edges_of(reversed).empty());
  for (Vertex vertex = 0; vertex < 3; ++vertex) {
    EXPECT_EQ(listed(reversed.all_hosts(vertex)), Vertices{vertex});
    EXPECT_EQ(listed(reversed.all_parts(vertex)), Vertices{vertex});
  }
}

// Occurs-in is not transitive: "is" lies in "slays" but not in "mislays", whose head "m" has no
// vowel, so for "mislays" it rules out "slays" above it, which does lie in "mislays".
TEST(PieceWebTest, APieceThatDoesNotOccurRulesOutThePiecesAboveIt) {
  const PieceList pieces = bases({"is", "slay", "slays", "mislays"});
  const std::vector<Piece> piece(pieces.begin(), pieces.end());
  ASSERT_TRUE(occurs_within(piece[0], piece[2]) && occurs_within(piece[2], piece[3]));
  ASSERT_FALSE(occurs_within(piece[0], piece[3]));
  const PieceWeb web = web_of(pieces);
  EXPECT_EQ(edges_of(web), (std::set<std::pair<Vertex, Vertex>>{{0, 2}, {1, 2}, {1, 3}}));
  EXPECT_EQ(listed(web.direct_parts(3)), Vertices{1});
}

TEST(PieceWebTest, WalksBreadthFirstInEdgeOrder) {
  // A diamond: re and act inside react, act inside acts, react and acts inside reacts.
  const PieceWeb web = web_of(bases({"re", "act", "react", "acts", "reacts"}));
  EXPECT_EQ(edges_of(web),
            (std::set<std::pair<Vertex, Vertex>>{{0, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}));
  EXPECT_EQ(listed(web.direct_hosts(1)), (Vertices{2, 3}));
  EXPECT_EQ(listed(web.all_hosts(1)), (Vertices{1, 2, 3, 4}));
  EXPECT_EQ(listed(web.direct_parts(4)), (Vertices{2, 3}));
  EXPECT_EQ(listed(web.all_parts(4)), (Vertices{4, 2, 3, 0, 1}));
}

TEST(PieceWebTest, IndexesBySpellingAndKind) {
  PieceList pieces = bases({"act", "act"});
  pieces.push_back(make_piece_of_kind("act", suffix_kind));
  const PieceWeb web = web_of(pieces);
  EXPECT_EQ(listed(web.find("act", base_kind)), (Vertices{0, 1}));
  EXPECT_EQ(listed(web.find("act", suffix_kind)), Vertices{2});
  EXPECT_TRUE(web.find("act", prefix_kind).empty());
  EXPECT_TRUE(web.find("ac", base_kind).empty());
  // Equal pieces never hold each other.
  EXPECT_TRUE(edges_of(web).empty());
}

TEST(PieceWebTest, EmptyWebAndOneVertex) {
  const PieceWeb empty;
  EXPECT_EQ(empty.vertex_count(), 0u);
  EXPECT_TRUE(empty.find("", base_kind).empty());
  EXPECT_TRUE(web_of(PieceList()).find("act", base_kind).empty());

  const PieceWeb one = web_of(bases({""}));
  EXPECT_EQ(listed(one.find("", base_kind)), Vertices{0});
  EXPECT_EQ(listed(one.all_hosts(0)), Vertices{0});
  EXPECT_EQ(listed(one.all_parts(0)), Vertices{0});
}

TEST(PieceWebTest, RefusesVerticesOutsideTheWeb) {
  const PieceWeb web = web_of(bases({"act", "acts"}));
  const std::vector<std::function<void()>> queries{
      [&] { web.piece(2); },     [&] { web.direct_hosts(2); }, [&] { web.direct_parts(7); },
      [&] { web.all_hosts(2); }, [&] { web.all_parts(2); },    [&] { PieceWeb().all_hosts(0); }};
  for (const auto& query : queries)
    EXPECT_TRUE(lvtest::logic_message_of(query).ends_with("] Container index out of range."));
}

TEST(PieceWebTest, CopiesKeepTheirWebWhenTheOriginalIsRebuilt) {
  PieceWeb web = web_of(bases({"act", "acts"}));
  const PieceWeb copy(web);
  web.build(bases({"ion"}));
  EXPECT_EQ(copy.vertex_count(), 2u);
  EXPECT_EQ(listed(copy.find("acts", base_kind)), Vertices{1});
  EXPECT_EQ(listed(copy.direct_hosts(0)), Vertices{1});
  EXPECT_EQ(web.vertex_count(), 1u);
  EXPECT_TRUE(web.find("acts", base_kind).empty());

  PieceWeb assigned;
  assigned = copy;
  EXPECT_EQ(listed(assigned.direct_parts(1)), Vertices{0});
}

// For pieces listed smaller first among which occurs-in is transitive, the edges are exactly the
// covering pairs of the relation.
TEST(PieceWebTest, GivesTheCoveringPairsOfATransitiveRelation) {
  const PieceList pieces = bases({"a", "at", "act", "ion", "cat", "rat", "acts", "react", "action",
                                  "cats", "ration", "reacts", "reaction", "reactions"});
  const std::vector<Piece> list(pieces.begin(), pieces.end());
  const std::size_t count = list.size();
  const auto within = [&](std::size_t a, std::size_t b) { return occurs_within(list[a], list[b]); };
  for (std::size_t a = 0; a < count; ++a)
    for (std::size_t b = 0; b < count; ++b)
      for (std::size_t c = 0; c < count; ++c)
        if (within(a, b) && within(b, c)) {
          ASSERT_TRUE(within(a, c)) << "the sample must be transitive";
        }

  std::set<std::pair<Vertex, Vertex>> covering;
  for (std::size_t below = 0; below < count; ++below)
    for (std::size_t above = 0; above < count; ++above) {
      if (!within(below, above))
        continue;
      ASSERT_LT(below, above) << "the sample must list smaller pieces first";
      bool between = false;
      for (std::size_t middle = 0; middle < count; ++middle)
        between = between || (within(below, middle) && within(middle, above));
      if (!between)
        covering.emplace(below, above);
    }
  EXPECT_GE(covering.size(), 10u);
  EXPECT_EQ(edges_of(web_of(pieces)), covering);
}

// Occurs-in is not transitive: a piece may occur in the added one and still lie above one that
// does not, which rules it out. The webs of the analyser's words show every such case the pools
// hold, in pool order and shuffled.
TEST(PieceWebTest, BuildsTheWebOfTheMarkingWalk) {
  std::vector<std::pair<std::shared_ptr<const PieceList>, std::vector<std::string>>> samples;
  using made_up_pool::pool_of;
  const std::vector<std::string> made_up = made_up_pool::made_up_words(10'000, 17);
  samples.emplace_back(pool_of(made_up), std::vector<std::string>{"a", "re", "ing", "ab", "ce"});
  for (std::size_t at = 0; at < made_up.size(); at += 2000)
    samples.back().second.push_back(made_up[at]);
  std::ifstream stream(std::filesystem::path(LV_SOURCE_DIR) / "data/sorted_pool_BR.txt");
  std::vector<std::string> words;
  for (std::string word; stream >> word;)
    words.push_back(word);
  if (!words.empty()) {
    samples.emplace_back(pool_of(words),
                         std::vector<std::string>{"a", "one", "yd", "late", "th", "slays", "orate",
                                                  "hydra", "ability", "actions", "myna"});
    for (std::size_t at = 0; at < words.size(); at += 5000)
      samples.back().second.push_back(words[at]);
  }

  std::mt19937 random(5);
  std::size_t edges = 0;
  for (const auto& [pool, targets] : samples) {
    const PoolCandidateIndex index(pool);
    for (const std::string& target : targets) {
      PieceList pieces = index.web_candidates(make_piece_of_kind(target, base_kind), 300);
      for (int order = 0; order < 2; ++order) {
        const std::vector<Vertices> lists = edge_lists(web_of(pieces));
        ASSERT_EQ(lists, marking_walk_edge_lists(pieces)) << target << (order ? " shuffled" : "");
        for (const Vertices& list : lists)
          edges += list.size();
        std::vector<Piece> shuffled(pieces.begin(), pieces.end());
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        pieces.assign(shuffled.begin(), shuffled.end());
      }
    }
  }
  EXPECT_GT(edges, 1000u);
}

} // namespace

} // namespace lvtest_file::piece_web_test
