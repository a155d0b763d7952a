#pragma once

#include "src/Core/Piece.h"
#include "src/Session/Command.h"

#include <array>
#include <memory>
#include <string_view>

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class Block;

// What a change of a cell's element needs of the investigation: the session state and the
// automatic word matrix flag (the very flag the word matrix of cells holds).
struct BlockEditContext {
  std::shared_ptr<LVSession::SessionState> session_state;
  std::shared_ptr<bool> automatic_matrix;
};

// The one command that gives the cell the piece. A cell whose policy changes through its
// container takes over the investigation's one element equal to the piece (same spelling and
// kind, markers aside) when there is exactly one; otherwise it gets a new element. With share,
// every place that holds the cell's element changes: an element replacement when the cell takes
// over, else an edit of the element object, which, while the automatic word matrix is on, also
// rebuilds the matrix from the family in the same step. Without share only the cell changes,
// through its container. Answers no command when the cell's element refuses the piece. Raises
// std::bad_weak_ptr when the cell's container is gone; with share, an empty automatic flag raises
// "context_A.automatic_matrix is null!".
std::unique_ptr<LVSession::Command> make_change_element_command(const BlockEditContext& context_A,
                                                                const Block& cell_A,
                                                                const LVCore::Piece& piece_A,
                                                                bool share_A);

// "shared change to element or word": the cell's element object itself takes the piece; undo
// gives the object back its own old value, group included.
std::unique_ptr<LVSession::Command> make_shared_element_edit(const Block& cell_A,
                                                             const LVCore::Piece& piece_A);

// The cell alone gets a new element of its own holding the piece, with the cell's letter
// modifiers, through its container. No command when the element's kind is fixed by its lexical
// item and the piece is of another kind.
std::unique_ptr<LVSession::Command> make_local_element_change(const Block& cell_A,
                                                              const LVCore::Piece& piece_A);

// Every command maker above by name, each once. What must reach each command of a cell's element
// (the walk that undoes and redoes them all) takes the makers from here: a maker added above
// belongs here too.
inline constexpr auto block_edit_command_makers = std::to_array<std::string_view>(
    {"make_change_element_command", "make_shared_element_edit", "make_local_element_change"});

} // namespace LVUserLogic
