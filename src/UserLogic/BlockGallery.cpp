#include "src/UserLogic/BlockGallery.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LVUserLogic {

namespace {
constexpr const char* block_gallery_unit = "src/UserLogic/BlockGallery";

// An element as it is sorted: a gallery of tens of thousands of elements compares them hundreds of
// thousands of times, and reaching into each element for its spelling cost most of the sort. The
// kind and the first eight bytes of the spelling, kept beside the element and compared as the
// spelling compares (bytes unsigned, a shorter spelling padded with zero bytes), settle most
// comparisons of elements of one kind; the rest go to the elements' own order.
struct SortedElement {
  explicit SortedElement(const std::shared_ptr<LVCore::LexicalPiece>& element_A)
      : element(element_A), kind(element_A->kind()) {
    const std::string spelling = element_A->spelling();
    for (std::size_t k = 0; k < sizeof head; ++k)
      head = head << 8 | (k < spelling.size() ? static_cast<unsigned char>(spelling[k]) : 0u);
  }

  friend bool operator<(const SortedElement& first_A, const SortedElement& second_A) noexcept {
    if (first_A.kind == second_A.kind && first_A.head != second_A.head)
      return first_A.head < second_A.head;
    return LVCore::lexical_piece_less(first_A.element, second_A.element);
  }

  std::shared_ptr<LVCore::LexicalPiece> element;
  LVCore::ElementKind kind;
  std::uint64_t head = 0;
};

} // namespace

BlockGallery::BlockGallery(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                           const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : BlockContainerDefault(block_context_A), pivot_element_M(pivot_element_A) {
  LV_REQUIRE_NOT_NULL(block_gallery_unit, pivot_element_M);
}

std::shared_ptr<Block>
BlockGallery::make_block(const std::shared_ptr<LVCore::LexicalPiece>& element_A,
                         const std::shared_ptr<BlockSignals>& signals_A) {
  BlockPolicyPtr policy =
      element_A == pivot_element_M ? pivot_element_policy() : gallery_block_policy();
  return std::make_shared<Block>(weak_self(), BlockState(policy, LVCore::WordSumTerm(element_A)),
                                 signals_A);
}

void BlockGallery::refresh(const std::shared_ptr<LVSession::SessionState>& findings_A) {
  LV_REQUIRE_NOT_NULL(block_gallery_unit, findings_A);
  std::vector<std::shared_ptr<LVCore::LexicalPiece>> elements =
      LVSession::list_session_elements(*findings_A);
  elements.erase(std::remove(elements.begin(), elements.end(), findings_A->pivot_element()),
                 elements.end());
  if (elements.empty())
    elements.push_back(std::make_shared<LVCore::LexicalPiece>());

  // The working element is taken first, so that the cells are made against the working element
  // of this refresh and a former one still in use shows as an ordinary gallery cell.
  pivot_element_M = findings_A->pivot_element();
  // Sorted before their cells are made: through the cells each comparison took two more steps.
  std::vector<SortedElement> sorted(elements.begin(), elements.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::shared_ptr<Block>> blocks;
  blocks.reserve(sorted.size());
  const std::shared_ptr<BlockSignals> signals = Block::stored_signals(block_context());
  for (const SortedElement& element : sorted)
    blocks.push_back(make_block(element.element, signals));
  blocks_M.swap(blocks);
  update_control();
}

bool BlockGallery::can_clear(const Block&) const {
  return false;
}

std::unique_ptr<LVSession::Command>
BlockGallery::make_change_term_command(const Block& cell_A,
                                       const LVCore::WordSumTerm& term_A) const {
  return make_shared_element_change(cell_A, *term_A.element());
}

std::shared_ptr<BlockGallery>
make_block_gallery(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                   const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  return std::make_shared<BlockGallery>(pivot_element_A, block_context_A);
}

} // namespace LVUserLogic
