#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/BlockPolicy.h"

#include <string>

namespace LVUserLogic {

// What a cell shows: its policy, never empty, and its term. A value: a copy shares the term's
// element object and copies its letter modifiers.
class BlockState {
public:
  // The simple-term policy and a blank term.
  BlockState();
  // Each raises "policy_M is null!" for an empty policy.
  BlockState(const BlockPolicyPtr& policy_A, const LVCore::WordSumTerm& term_A);
  // The policy's default term.
  explicit BlockState(const BlockPolicyPtr& policy_A);
  BlockState(const BlockState&) = default;
  BlockState(BlockState&&) noexcept = default;
  BlockState& operator=(const BlockState& other_A);
  void swap(BlockState& other_A) noexcept;

  const BlockPolicyPtr& policy() const;
  // The term stays. An empty policy raises "policy_A is null!" and changes nothing, so that a
  // state never loses its policy.
  void set_policy(const BlockPolicyPtr& policy_A);

  LVCore::WordSumTerm& term() noexcept { return term_M; }
  const LVCore::WordSumTerm& term() const noexcept { return term_M; }
  LVCore::PieceCharacter character() const { return term_M.piece().role(); }
  std::string lemma_form() const { return term_M.lemma_form(); }

private:
  BlockPolicyPtr policy_M;
  LVCore::WordSumTerm term_M;
};

} // namespace LVUserLogic
