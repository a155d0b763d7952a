/*
 * Ties a cell's state to its signals and to the container that owns it. A new term goes into the
 * state first and is then shown by the attached control. Questions about what may be done to the
 * cell are answered from its policy and term, from the container, or from both, and those that
 * reach the container need it to be still alive.
 */
#include "src/UserLogic/Block.h"

#include "kiv/dynamic_context.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/LVDynamic.h"

#include <utility>

namespace LVUserLogic {

namespace {

constexpr const char* block_unit = "src/UserLogic/Block";

std::shared_ptr<BlockSignals>
signals_of(const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  // The message carries the name of the checked variable, so renaming the parameter would change
  // the documented text.
  LV_REQUIRE_NOT_NULL(block_unit, block_context_A);
  return block_context_A->value_or_new<LVDynamic::block_signals_tag>();
}

} // namespace

Block::Block(const std::weak_ptr<BlockContainer>& container_A, const BlockPolicyPtr& policy_A,
             const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : container_M(container_A), state_M(policy_A), signals_M(signals_of(block_context_A)) {}

Block::Block(const std::weak_ptr<BlockContainer>& container_A,
             const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : container_M(container_A), signals_M(signals_of(block_context_A)) {}

Block::Block(std::weak_ptr<BlockContainer> container_A, BlockState state_A,
             std::shared_ptr<BlockSignals> signals_A)
    : container_M(std::move(container_A)), state_M(std::move(state_A)),
      signals_M(signals_A ? std::move(signals_A) : std::make_shared<BlockSignals>()) {}

Block::~Block() = default;

// Looks without creating, where signals_of would make a new set.
std::shared_ptr<BlockSignals>
Block::stored_signals(const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  LV_REQUIRE_NOT_NULL(block_unit, block_context_A);
  const auto found = block_context_A->find<LVDynamic::block_signals_tag>();
  return found ? *found : nullptr;
}

const std::shared_ptr<BlockSignals>& Block::signals() const {
  LV_REQUIRE_NOT_NULL(block_unit, signals_M);
  return signals_M;
}

std::shared_ptr<BlockContainer> Block::container() const {
  // This constructor raises on an expired link, where lock() would answer null; the queries below
  // dereference the result unchecked and rely on that.
  return std::shared_ptr<BlockContainer>(container_M);
}

void Block::set_term(const LVCore::WordSumTerm& term_A) {
  // The state changes before the control is told, because the control reads its label and styles
  // back from the state.
  state_M.term() = term_A;
  update_control();
}

LVCore::WordSumTerm Block::transfer_term() const {
  if (state_M.policy()->links_element())
    return state_M.term();
  return state_M.term().clone();
}

bool Block::is_default() const {
  return state_M.policy()->is_default_term(state_M.term());
}

bool Block::can_check() const {
  return state_M.policy()->is_editable() && !is_default();
}

// A cell that is not editable gets false even after its container is gone; an editable one then
// raises std::bad_weak_ptr.
bool Block::can_clear() const {
  return state_M.policy()->is_editable() && container()->can_clear(*this) && !is_default();
}

// The policy is not asked here, so a cell that is not editable can still be removable.
bool Block::can_remove() const {
  return container()->can_remove(*this);
}

bool Block::can_add_vertical() const {
  return container()->can_add_vertical(*this);
}

bool Block::can_add_beside() const {
  return container()->can_add_beside(*this);
}

} // namespace LVUserLogic
