/*
 * Pairs a cell's policy with its term and guards the policy pointer against being empty, both when
 * it is set and when it is read.
 */
#include "src/UserLogic/BlockState.h"

#include "src/Exception/LocatedError.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_state_unit = "src/UserLogic/BlockState";
} // namespace

BlockState::BlockState() : policy_M(simple_term_policy()) {
  LV_REQUIRE_NOT_NULL(block_state_unit, policy_M);
}

BlockState::BlockState(const BlockPolicyPtr& policy_A, const LVCore::WordSumTerm& term_A)
    : policy_M(policy_A), term_M(term_A) {
  LV_REQUIRE_NOT_NULL(block_state_unit, policy_M);
}

// The policy is tested before it is asked for its default term.
BlockState::BlockState(const BlockPolicyPtr& policy_A) : policy_M(policy_A) {
  LV_REQUIRE_NOT_NULL(block_state_unit, policy_M);
  term_M = policy_M->default_term();
}

// The copy is made before this state is touched, so an exception while copying leaves it as it
// was, and assigning a state to itself does no harm.
BlockState& BlockState::operator=(const BlockState& other_A) {
  BlockState copy(other_A);
  swap(copy);
  return *this;
}

void BlockState::swap(BlockState& other_A) noexcept {
  policy_M.swap(other_A.policy_M);
  term_M.swap(other_A.term_M);
}

const BlockPolicyPtr& BlockState::policy() const {
  // Tested on reading too, because moving from a state leaves its policy pointer empty.
  LV_REQUIRE_NOT_NULL(block_state_unit, policy_M);
  return policy_M;
}

void BlockState::set_policy(const BlockPolicyPtr& policy_A) {
  LV_REQUIRE_NOT_NULL(block_state_unit, policy_A);
  policy_M = policy_A;
}

} // namespace LVUserLogic
