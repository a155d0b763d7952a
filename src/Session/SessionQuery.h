#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"
#include "src/Session/SessionState.h"

#include <memory>
#include <set>
#include <vector>

namespace LVSession {

// Element objects, one entry per object: two handles to one object are one entry, two objects
// with equal pieces are two. Ordered by the objects' addresses, an order that means nothing.
using ElementSet = std::set<std::shared_ptr<LVCore::LexicalPiece>>;

// The elements that the investigation has collected: the non-blank terms of the word family's
// sums and every cell of the word matrix, blank or not, pivot included. The active word sum,
// results, the specimen word and the working-element handle are not visited.
ElementSet collect_session_elements(const SessionState& state_A);
// The same elements in a vector ordered as the set orders them: a session may hold tens of
// thousands, and a set's scattered nodes cost a refresh many times what a vector does.
std::vector<std::shared_ptr<LVCore::LexicalPiece>>
list_session_elements(const SessionState& state_A);

// Questions about the element objects of one session state, read afresh at every call. Shares
// the state; keeps no result.
class SessionQuery {
public:
  // A null state raises "state_A is null!".
  explicit SessionQuery(const std::shared_ptr<SessionState>& state_A);

  // Every element object in the active word sum's terms, the family's terms and the matrix's
  // cells whose piece equals piece_A: same kind and spelling, markers aside.
  ElementSet find_matching_elements(const LVCore::Piece& piece_A) const;
  // How many terms of the active word sum and of the family's sums, and how many matrix cells,
  // pivot included, hold that very object.
  int count_element_uses(const std::shared_ptr<LVCore::LexicalPiece>& element_A) const;

  void swap(SessionQuery& other_A) noexcept { state_M.swap(other_A.state_M); }

private:
  std::shared_ptr<SessionState> state_M;
};

} // namespace LVSession
