#include "src/Core/PieceWeb.h"

#include "src/Exception/LocatedError.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/reverse_graph.hpp>
#include <boost/graph/two_bit_color_map.hpp>

#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace LVCore {

namespace {

constexpr const char* piece_web_unit = "src/Core/PieceWeb";

// Out-edges, in-edges and the graph's own edge list are lists, so edges stay in the order they
// were added; vertices live in a vector, so a vertex's number is its position.
using Graph = boost::adjacency_list<boost::listS, boost::vecS, boost::bidirectionalS, Piece,
                                    boost::no_property, boost::no_property, boost::listS>;
using GraphVertex = boost::graph_traits<Graph>::vertex_descriptor;

// Builds the graph of one list of pieces: each piece in turn is hung above the highest earlier
// pieces that occur in it, found by a walk up from the roots (the pieces that were hung above
// nothing). A piece that occurs is walked through, one found so already in this walk counts as
// found, and one that does not occur rules out every piece above it, whether that one occurs or
// not, so that the edges come only from pieces reached through pieces that occur. The occurs-in
// test is find_piece_in_spelling itself; the comparison forms are worked out once per piece so
// that the many pairs whose forms cannot hold one another are refused without it (the search only
// ever finds a form inside a longer one).
//
// A short word lies below nearly every piece of its web, so ruling out everything above each
// piece that fails would walk most of the web for every piece added. The walk instead remembers
// the pieces that failed, and a piece whose form could occur is ruled out when a failed piece
// lies below it: the pieces below one are the few inside it. The walks read the builder's own
// copies of the edges, kept in vectors beside the graph's lists.
class WebBuilder {
public:
  WebBuilder(Graph& graph_A, const PieceList& pieces_A) : graph_M(graph_A) {
    forms_M.reserve(pieces_A.size());
    letters_M.reserve(pieces_A.size());
    for (const Piece& piece : pieces_A) {
      forms_M.push_back(piece.comparison_form());
      std::uint64_t letters = 0;
      for (const char letter : forms_M.back())
        letters |= std::uint64_t{1} << (static_cast<unsigned char>(letter) % 64);
      letters_M.push_back(letters);
    }
    hosts_M.resize(pieces_A.size());
    parts_M.resize(pieces_A.size());
    failed_M.assign(pieces_A.size(), 0);
    inside_M.assign(pieces_A.size(), 0);
    seen_M.assign(pieces_A.size(), 0);
  }

  void build() {
    std::vector<GraphVertex> roots;
    const std::size_t count = num_vertices(graph_M);
    for (std::size_t added = 0; added < count; ++added) {
      round_M = added + 1;
      bool found = false;
      for (const GraphVertex root : roots) {
        const Met met = meet(root, added);
        if (met == Met::occurs)
          attach_above(added, root);
        if (met != Met::passed) {
          inside_M[root] = round_M;
          found = true;
        }
      }
      if (!found)
        roots.push_back(added);
    }
  }

private:
  // What the walk for the added piece makes of an earlier piece it reaches.
  enum class Met { passed, inside, occurs };

  // Most pieces that a walk reaches have a letter that the added piece lacks; those are passed
  // over here, and the rest asked about out of line. A piece whose form is no part of the added
  // piece's form fails without being remembered: the forms of the pieces below a piece are parts
  // of its own, so no search from a piece that could occur ever reaches it.
  Met meet(GraphVertex vertex_A, GraphVertex added_A) {
    if ((letters_M[vertex_A] & ~letters_M[added_A]) != 0 ||
        forms_M[added_A].size() <= forms_M[vertex_A].size())
      return Met::passed;
    return meet_possible_part(vertex_A, added_A);
  }

  [[gnu::noinline]] Met meet_possible_part(GraphVertex vertex_A, GraphVertex added_A) {
    if (forms_M[added_A].find(forms_M[vertex_A]) == std::string::npos)
      return Met::passed;
    if (lies_above_failure(vertex_A)) {
      // Everything above it is ruled out already; remembering it shortens later searches.
      failed_M[vertex_A] = round_M;
      return Met::passed;
    }
    if (inside_M[vertex_A] == round_M)
      return Met::inside;
    if (!find_piece_in_spelling(graph_M[vertex_A], graph_M[added_A])) {
      failed_M[vertex_A] = round_M;
      return Met::passed;
    }
    return Met::occurs;
  }

  // Whether the piece or one below it failed for the added piece.
  bool lies_above_failure(GraphVertex vertex_A) {
    ++search_M;
    seen_M[vertex_A] = search_M;
    below_M.assign(1, vertex_A);
    while (!below_M.empty()) {
      const GraphVertex vertex = below_M.back();
      below_M.pop_back();
      if (failed_M[vertex] == round_M)
        return true;
      for (const GraphVertex part : parts_M[vertex])
        if (seen_M[part] != search_M) {
          seen_M[part] = search_M;
          below_M.push_back(part);
        }
    }
    return false;
  }

  void link(GraphVertex part_A, GraphVertex host_A) {
    if (!add_edge(part_A, host_A, graph_M).second)
      raise_located_error(piece_web_unit, __LINE__, "piece web error!");
    hosts_M[part_A].push_back(host_A);
    parts_M[host_A].push_back(part_A);
  }

  // Hangs the added piece above the highest pieces, at or above `lowest`, that occur in it;
  // `lowest` occurs in it. The walk keeps its own stack, so a deep web cannot exhaust the call
  // stack.
  void attach_above(GraphVertex added_A, GraphVertex lowest_A) {
    struct Frame {
      GraphVertex vertex;
      std::size_t next;
      bool found;
    };
    std::vector<Frame> stack{{lowest_A, 0, false}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const std::vector<GraphVertex>& hosts = hosts_M[frame.vertex];
      if (frame.next == hosts.size()) {
        // Nothing above this piece takes the added one: the edge goes here.
        if (!frame.found)
          link(frame.vertex, added_A);
        const GraphVertex done = frame.vertex;
        stack.pop_back();
        if (!stack.empty()) {
          inside_M[done] = round_M;
          stack.back().found = true;
        }
        continue;
      }
      const GraphVertex above = hosts[frame.next++];
      const Met met = meet(above, added_A);
      if (met == Met::inside)
        frame.found = true;
      else if (met == Met::occurs)
        stack.push_back({above, 0, false});
    }
  }

  Graph& graph_M;
  std::vector<std::string> forms_M;
  // A bit for each letter of a form (letters that share a bit share it), so that most forms
  // with a letter that another lacks are refused without a search.
  std::vector<std::uint64_t> letters_M;
  // Each vertex's out-edges and in-edges in the order they were added, as in the graph.
  std::vector<std::vector<GraphVertex>> hosts_M;
  std::vector<std::vector<GraphVertex>> parts_M;
  // The round of the piece being added (its number plus one) in which a piece failed or was
  // found to occur, and the search in which a piece was last seen.
  std::size_t round_M = 0;
  std::vector<std::size_t> failed_M;
  std::vector<std::size_t> inside_M;
  std::size_t search_M = 0;
  std::vector<std::size_t> seen_M;
  std::vector<GraphVertex> below_M;
};

// Records the vertices in the order a breadth-first search discovers them.
class DiscoveryRecorder : public boost::default_bfs_visitor {
public:
  explicit DiscoveryRecorder(std::list<PieceWeb::Vertex>& order_A) : order_M(&order_A) {}

  template <class Vertex, class AnyGraph>
  void discover_vertex(Vertex vertex_A, const AnyGraph&) const {
    order_M->push_back(static_cast<PieceWeb::Vertex>(vertex_A));
  }

private:
  std::list<PieceWeb::Vertex>* order_M;
};

template <class AnyGraph>
PieceWeb::VertexRange breadth_first(const AnyGraph& graph_A, PieceWeb::Vertex start_A) {
  auto order = std::make_shared<std::list<PieceWeb::Vertex>>();
  boost::two_bit_color_map<> colours(num_vertices(graph_A));
  boost::breadth_first_search(graph_A, start_A,
                              boost::visitor(DiscoveryRecorder(*order)).color_map(colours));
  return PieceWeb::VertexRange(std::move(order));
}

} // namespace

class PieceWeb::Implementation {
public:
  using Key = std::pair<std::string, ElementKind>;

  Implementation() : graph(std::make_shared<const Graph>()) {}
  Implementation(const Implementation&) = default;
  Implementation& operator=(const Implementation&) = delete;

  void check_vertex(Vertex vertex_A) const {
    LV_CHECK_INDEX(piece_web_unit, vertex_A, num_vertices(*graph), true);
  }

  // Equal keys keep the order in which they were added, which is ascending vertex order.
  std::multimap<Key, Vertex> index;
  std::shared_ptr<const Graph> graph;
};

PieceWeb::PieceWeb() : implementation_M(std::make_unique<Implementation>()) {}

PieceWeb::PieceWeb(const PieceWeb& other_A)
    : implementation_M(std::make_unique<Implementation>(*other_A.implementation_M)) {}

PieceWeb& PieceWeb::operator=(PieceWeb other_A) noexcept {
  swap(other_A);
  return *this;
}

PieceWeb::~PieceWeb() = default;

void PieceWeb::swap(PieceWeb& other_A) noexcept {
  implementation_M.swap(other_A.implementation_M);
}

void PieceWeb::build(const PieceList& pieces_A) {
  LV_REQUIRE(piece_web_unit, pieces_A.size() <= std::numeric_limits<Vertex>::max());
  auto built = std::make_unique<Implementation>();
  auto graph = std::make_shared<Graph>(pieces_A.size());
  Vertex number = 0;
  for (const Piece& piece : pieces_A) {
    // A new entry goes after the entries of an equal key.
    built->index.emplace(Implementation::Key(piece.lemma_form(), piece.kind()), number);
    (*graph)[number++] = piece;
  }
  WebBuilder(*graph, pieces_A).build();
  built->graph = std::move(graph);
  implementation_M.swap(built);
}

std::size_t PieceWeb::vertex_count() const noexcept {
  return num_vertices(*implementation_M->graph);
}

Piece PieceWeb::piece(Vertex vertex_A) const {
  implementation_M->check_vertex(vertex_A);
  return (*implementation_M->graph)[vertex_A];
}

PieceWeb::VertexRange PieceWeb::find(const std::string& spelling_A, ElementKind kind_A) const {
  auto found = std::make_shared<std::list<Vertex>>();
  const auto [first, last] = implementation_M->index.equal_range({spelling_A, kind_A});
  for (auto entry = first; entry != last; ++entry)
    found->push_back(entry->second);
  return VertexRange(std::move(found));
}

PieceWeb::VertexRange PieceWeb::direct_hosts(Vertex vertex_A) const {
  implementation_M->check_vertex(vertex_A);
  const Graph& graph = *implementation_M->graph;
  auto hosts = std::make_shared<std::list<Vertex>>();
  for (auto [edge, last] = out_edges(vertex_A, graph); edge != last; ++edge)
    hosts->push_back(static_cast<Vertex>(target(*edge, graph)));
  return VertexRange(std::move(hosts));
}

PieceWeb::VertexRange PieceWeb::direct_parts(Vertex vertex_A) const {
  implementation_M->check_vertex(vertex_A);
  const Graph& graph = *implementation_M->graph;
  auto parts = std::make_shared<std::list<Vertex>>();
  for (auto [edge, last] = in_edges(vertex_A, graph); edge != last; ++edge)
    parts->push_back(static_cast<Vertex>(source(*edge, graph)));
  return VertexRange(std::move(parts));
}

PieceWeb::VertexRange PieceWeb::all_hosts(Vertex vertex_A) const {
  implementation_M->check_vertex(vertex_A);
  return breadth_first(*implementation_M->graph, vertex_A);
}

PieceWeb::VertexRange PieceWeb::all_parts(Vertex vertex_A) const {
  implementation_M->check_vertex(vertex_A);
  return breadth_first(boost::make_reverse_graph(*implementation_M->graph), vertex_A);
}

} // namespace LVCore
