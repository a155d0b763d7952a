#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <vector>

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class Block;
class BlockSignals;

// The elements found so far in the investigation, as cells: each element object that the word
// family's sums and the word matrix use, once, except the working element, sorted by kind (bases
// last) and spelling. A gallery cell holds the element object itself, so a change made to it
// reaches every place that uses the element. The gallery never adds, removes or clears a cell.
class BlockGallery : public BlockContainerDefault, public HasBasicControlOf<BasicControl> {
public:
  // Raises "pivot_element_M is null!"; an empty block context fails in the base.
  BlockGallery(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
               const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  // New cells from the investigation as it now is; one blank cell when it has no element besides
  // the working element. Then the view, if any, shows them. An empty state raises
  // "findings_A is null!".
  void refresh(const std::shared_ptr<LVSession::SessionState>& findings_A);

  const std::vector<std::shared_ptr<Block>>& blocks() const noexcept { return blocks_M; }
  // The working element as of the last refresh.
  const std::shared_ptr<LVCore::LexicalPiece>& pivot_element() const noexcept {
    return pivot_element_M;
  }

  bool can_clear(const Block& cell_A) const override;
  // "shared change to element or word": the cell's element object takes the value of the term's
  // element; the letter modifiers play no part.
  std::unique_ptr<LVSession::Command>
  make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const override;

private:
  // A cell of a refresh; signals_A as Block::stored_signals gives them.
  std::shared_ptr<Block> make_block(const std::shared_ptr<LVCore::LexicalPiece>& element_A,
                                    const std::shared_ptr<BlockSignals>& signals_A);

  std::shared_ptr<LVCore::LexicalPiece> pivot_element_M;
  std::vector<std::shared_ptr<Block>> blocks_M;
};

std::shared_ptr<BlockGallery>
make_block_gallery(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                   const std::shared_ptr<kiv::dynamic_context>& block_context_A);

} // namespace LVUserLogic
