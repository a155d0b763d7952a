#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/ControlOf.h"

#include <cstddef>
#include <list>
#include <memory>
#include <optional>

namespace LVUserLogic {

class Block;

// The active word sum as one row of cells: a cell per term, in order, then the target cell that
// holds the result. The row is rebuilt from the session at every refresh. Each edit it makes is
// one "change to word sum" command that puts a changed copy of the word sum into the session's
// own holder.
class BlockSum : public BlockContainerDefault, public HasBasicControlOf<BasicControl> {
public:
  // The session state's own holders. Raises "pivot_element_A is null!", then
  // "current_word_sum_A is null!"; an empty block context fails in the base. No cells exist until
  // the first refresh.
  BlockSum(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
           const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
           const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  // New cells for the holders as they now are: the working-element policy for a term that holds
  // the pivot element object itself, the simple-term policy for the others, the target policy
  // for the result. Then the view, if any, shows them.
  void refresh(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
               const std::shared_ptr<LVCore::WordSum>& current_word_sum_A);

  const std::list<std::shared_ptr<Block>>& blocks() const noexcept { return blocks_M; }
  // Empty until the first refresh.
  const std::shared_ptr<Block>& target_block() const noexcept { return target_block_M; }

  // Beside any term cell, while the sum has fewer than LVCore::max_word_sum_terms; never beside
  // the target.
  bool can_add_beside(const Block& cell_A) const override;
  // Neither the target nor a cell that holds the working element itself.
  bool can_remove(const Block& cell_A) const override;

  // The makers raise "Screen doesn't match current word sum." once past their permission check
  // when the row no longer has a cell per term. A cell that is not one of the row's own (one
  // from an earlier refresh) gets no command.
  std::unique_ptr<LVSession::Command> make_add_beside_command(const Block& cell_A,
                                                              bool before_A) const override;
  std::unique_ptr<LVSession::Command> make_remove_command(const Block& cell_A) const override;
  // A term cell takes the term (the element object, a copy of the letter modifiers); the target
  // cell takes the term's element as the result.
  std::unique_ptr<LVSession::Command>
  make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const override;

private:
  // The cell's position among the term cells, if it is one of them.
  std::optional<std::size_t> index_of(const Block& cell_A) const;
  void check_screen_matches() const;
  std::unique_ptr<LVSession::Command> make_edit(const LVCore::WordSum& new_value_A) const;

  std::shared_ptr<LVCore::LexicalPiece> pivot_element_M;
  std::shared_ptr<LVCore::WordSum> current_word_sum_M;
  std::shared_ptr<Block> target_block_M;
  std::list<std::shared_ptr<Block>> blocks_M;
};

std::shared_ptr<BlockSum>
make_block_sum(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
               const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
               const std::shared_ptr<kiv::dynamic_context>& block_context_A);

} // namespace LVUserLogic
