#pragma once

#include "src/Core/LexicalData.h"
#include "src/Core/Piece.h"
#include "src/Core/PieceCharacter.h"
#include "src/Core/SharedListRange.h"

#include <cstdint>
#include <memory>
#include <string>

namespace LVCore {

// The candidate pieces of one word arranged by the occurs-in relation (piece a occurs in piece b
// when find_piece_in_spelling finds a inside b): an edge leads from a piece to each of the
// nearest pieces in which it occurs. A piece is linked only from pieces given before it, so for
// pieces given smaller first the edges are the covering pairs of the relation.
//
// A value: a copy has its own index and shares the graph, which nobody changes after its build.
class PieceWeb {
public:
  // Vertices are numbered from 0 in the order their pieces were given.
  using Vertex = std::uint32_t;
  using VertexRange = SharedListRange<Vertex>;

  // No vertices.
  PieceWeb();
  PieceWeb(const PieceWeb& other_A);
  // Copy and swap.
  PieceWeb& operator=(PieceWeb other_A) noexcept;
  ~PieceWeb();
  void swap(PieceWeb& other_A) noexcept;

  // Replaces the whole web by the web of these pieces, vertex i holding the i-th piece. The web
  // changes only once the new one is complete.
  void build(const PieceList& pieces_A);

  std::size_t vertex_count() const noexcept;

  // Every vertex number given below must be one of this web's: another raises "Container index
  // out of range.".
  Piece piece(Vertex vertex_A) const;

  // The vertices of the pieces of that spelling and kind, lowest first.
  VertexRange find(const std::string& spelling_A, ElementKind kind_A) const;
  // The pieces in which the vertex's piece occurs directly, in the order of its out-edges.
  VertexRange direct_hosts(Vertex vertex_A) const;
  // The pieces that occur directly in the vertex's piece, in the order of its in-edges.
  VertexRange direct_parts(Vertex vertex_A) const;
  // The vertex and every vertex that it reaches along the edges, breadth first, each once.
  VertexRange all_hosts(Vertex vertex_A) const;
  // The vertex and every vertex that reaches it, breadth first against the edges, each once.
  VertexRange all_parts(Vertex vertex_A) const;

private:
  class Implementation;
  std::unique_ptr<Implementation> implementation_M;
};

inline void swap(PieceWeb& first_A, PieceWeb& second_A) noexcept {
  first_A.swap(second_A);
}

} // namespace LVCore
