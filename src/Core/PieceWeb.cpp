#include "src/Core/PieceWeb.h"

#include "kiv/depth_first_reach.h"
#include "src/Exception/LocatedError.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/reverse_graph.hpp>
#include <boost/graph/two_bit_color_map.hpp>

#include <limits>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace LVCore {

namespace {

constexpr const char* unit = "src/Core/PieceWeb";

// Out-edges, in-edges and the graph's own edge list are lists, so edges stay in the order they
// were added; vertices live in a vector, so a vertex's number is its position.
using Graph = boost::adjacency_list<boost::listS, boost::vecS, boost::bidirectionalS, Piece,
                                    boost::no_property, boost::no_property, boost::listS>;
using GraphVertex = boost::graph_traits<Graph>::vertex_descriptor;
using OutEdgeIterator = boost::graph_traits<Graph>::out_edge_iterator;

constexpr int unvisited = 0;
// The piece occurs in the piece being added.
constexpr int inside = 2;
// The piece does not occur in the piece being added, and is taken to hold nothing that does.
constexpr int outside = 3;

// Builds the graph of one list of pieces. The occurs-in test is find_piece_in_spelling itself;
// the comparison forms are worked out once per piece so that the many pairs whose forms cannot
// hold one another are refused without it (the search only ever finds a form inside a longer
// one).
class WebBuilder {
public:
  WebBuilder(Graph& graph_A, const PieceList& pieces_A) : graph_M(graph_A) {
    forms_M.reserve(pieces_A.size());
    for (const Piece& piece : pieces_A)
      forms_M.push_back(piece.comparison_form());
    marks_M.assign(pieces_A.size(), unvisited);
  }

  void build() {
    std::vector<GraphVertex> roots;
    const std::size_t count = num_vertices(graph_M);
    for (std::size_t added = 0; added < count; ++added) {
      std::fill(marks_M.begin(), marks_M.begin() + static_cast<std::ptrdiff_t>(added), unvisited);
      bool found = false;
      for (const GraphVertex root : roots) {
        if (marks_M[root] == outside)
          continue;
        if (marks_M[root] == inside || attach_above(added, root)) {
          marks_M[root] = inside;
          found = true;
        } else {
          mark_outside(root);
        }
      }
      if (!found)
        roots.push_back(added);
    }
  }

private:
  bool occurs_in(GraphVertex part_A, GraphVertex host_A) const {
    const std::string& part_form = forms_M[part_A];
    const std::string& host_form = forms_M[host_A];
    return host_form.size() > part_form.size() && host_form.find(part_form) != std::string::npos &&
           find_piece_in_spelling(graph_M[part_A], graph_M[host_A]).has_value();
  }

  // The piece and everything above it. Most pieces that fail have nothing above them, and
  // marking those needs no walk.
  void mark_outside(GraphVertex vertex_A) {
    if (out_degree(vertex_A, graph_M) == 0)
      marks_M[vertex_A] = outside;
    else
      kiv::depth_first_reach(graph_M, vertex_A, marks_M, outside);
  }

  // Hangs the added piece above the highest pieces, at or above `lowest`, that occur in it: true
  // when `lowest` occurs in it. The walk keeps its own stack, so a deep web cannot exhaust the
  // call stack.
  bool attach_above(GraphVertex added_A, GraphVertex lowest_A) {
    if (!occurs_in(lowest_A, added_A))
      return false;
    struct Frame {
      GraphVertex vertex;
      OutEdgeIterator next;
      OutEdgeIterator end;
      bool found;
    };
    std::vector<Frame> stack;
    const auto push = [&](GraphVertex vertex_A) {
      const auto [first, last] = out_edges(vertex_A, graph_M);
      stack.push_back({vertex_A, first, last, false});
    };
    push(lowest_A);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next == frame.end) {
        // Nothing above this piece takes the added one: the edge goes here.
        if (!frame.found && !add_edge(frame.vertex, added_A, graph_M).second)
          raise_located_error(unit, __LINE__, "piece web error!");
        const GraphVertex done = frame.vertex;
        stack.pop_back();
        if (!stack.empty()) {
          marks_M[done] = inside;
          stack.back().found = true;
        }
        continue;
      }
      const GraphVertex above = target(*frame.next++, graph_M);
      if (marks_M[above] == outside)
        continue;
      if (marks_M[above] == inside)
        frame.found = true;
      else if (occurs_in(above, added_A))
        push(above);
      else
        mark_outside(above);
    }
    return true;
  }

  Graph& graph_M;
  std::vector<std::string> forms_M;
  std::vector<int> marks_M;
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
    LV_CHECK_INDEX(unit, vertex_A, num_vertices(*graph), true);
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
  LV_REQUIRE(unit, pieces_A.size() <= std::numeric_limits<Vertex>::max());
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
