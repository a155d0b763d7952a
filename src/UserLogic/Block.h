#pragma once

#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/BlockPolicy.h"
#include "src/UserLogic/BlockState.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class BlockContainer;
class BlockSignals;

// One cell on the screen: the specimen word, a term or the result of the active word sum, an
// element of the word matrix or the gallery, the reference tree's selection. A cell changes
// nothing in the session by itself: its control raises the cell signals, and the handlers ask the
// cell's container for the command. Made on the heap, held by its container and its control.
class Block : public HasBasicControlOf<BasicControl> {
public:
  // The cell takes its signals from the block context: the set stored there, or else a set of
  // its own to which nothing is connected. An empty context raises "block_context_A is null!".
  // This one starts with the policy's default term.
  Block(const std::weak_ptr<BlockContainer>& container_A, const BlockPolicyPtr& policy_A,
        const std::shared_ptr<kiv::dynamic_context>& block_context_A);
  // The simple-term policy and a blank term; the container then sets the cell up through
  // current_state before the cell has a control.
  Block(const std::weak_ptr<BlockContainer>& container_A,
        const std::shared_ptr<kiv::dynamic_context>& block_context_A);
  // A cell of a container's refresh, which may make tens of thousands: its state made whole, and
  // the signals that the container took once for all of them (stored_signals); null gives the
  // cell a set of its own, as above.
  Block(std::weak_ptr<BlockContainer> container_A, BlockState state_A,
        std::shared_ptr<BlockSignals> signals_A);
  ~Block();

  // The set of signals stored in block_context_A, null when none. Raises "block_context_A is
  // null!" for an empty context.
  static std::shared_ptr<BlockSignals>
  stored_signals(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  BlockState state() const { return state_M; }
  BlockState& current_state() noexcept { return state_M; }
  const BlockState& current_state() const noexcept { return state_M; }
  const std::shared_ptr<BlockSignals>& signals() const;
  // Raises std::bad_weak_ptr once the container is gone: a replaced cell that a view or handler
  // still holds can no longer be edited.
  std::shared_ptr<BlockContainer> container() const;
  // Whether the container still exists, so that a view can ask its queries without raising.
  bool has_container() const noexcept { return !container_M.expired(); }

  // The same element object and a copy of the letter modifiers; then the view, if any, shows it.
  void set_term(const LVCore::WordSumTerm& term_A);
  // What a copy or drag of the cell carries: the element object itself when the policy links
  // it, else a separate copy.
  LVCore::WordSumTerm transfer_term() const;

  // Asked to enable menu items and gestures. Each stops at the first no, so the container is
  // asked only when the policy allows the edit.
  bool is_default() const;
  bool can_check() const;
  bool can_clear() const;
  bool can_remove() const;
  bool can_add_vertical() const;
  bool can_add_beside() const;

private:
  std::weak_ptr<BlockContainer> container_M;
  BlockState state_M;
  std::shared_ptr<BlockSignals> signals_M;
};

} // namespace LVUserLogic
