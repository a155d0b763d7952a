/*
 * Presents a word sum as a row of cells, one for each term, with a separate target cell for the
 * result, and turns edits of those cells into commands. refresh builds the cells; afterwards a
 * cell's position in the row stands for the position of its term. The command makers look up that
 * position, change a copy of the word sum and wrap old and new value in a command, so the sum
 * itself stays as it is until the command runs. They return null when the edit does not apply to
 * the cell.
 */
#include "src/UserLogic/BlockSum.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_sum_unit = "src/UserLogic/BlockSum";
} // namespace

// Stores the two pointers but makes no cells; that is left to refresh.
BlockSum::BlockSum(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                   const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                   const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : BlockContainerDefault(block_context_A), pivot_element_M(pivot_element_A),
      current_word_sum_M(current_word_sum_A) {
  LV_REQUIRE_NOT_NULL(block_sum_unit, pivot_element_A);
  LV_REQUIRE_NOT_NULL(block_sum_unit, current_word_sum_A);
}

void BlockSum::refresh(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                       const std::shared_ptr<LVCore::WordSum>& current_word_sum_A) {
  LV_REQUIRE_NOT_NULL(block_sum_unit, pivot_element_A);
  LV_REQUIRE_NOT_NULL(block_sum_unit, current_word_sum_A);
  // The new cells are gathered here and swapped in only once the target cell exists too. An
  // exception on the way leaves the previous cells, pivot and word sum in place and in step with
  // each other.
  std::list<std::shared_ptr<Block>> blocks;
  for (const LVCore::WordSumTerm& term : current_word_sum_A->expression()) {
    auto cell = std::make_shared<Block>(weak_self(), block_context());
    // Compares element objects, not spellings: a term spelled like the working element but holding
    // another object gets the plain policy.
    cell->current_state().set_policy(term.element() == pivot_element_A ? pivot_element_policy()
                                                                       : simple_term_policy());
    cell->current_state().term() = term;
    blocks.push_back(cell);
  }
  auto target = std::make_shared<Block>(weak_self(), block_context());
  target->current_state().set_policy(target_word_policy());
  target->current_state().term() = LVCore::WordSumTerm(current_word_sum_A->result());

  pivot_element_M = pivot_element_A;
  current_word_sum_M = current_word_sum_A;
  blocks_M.swap(blocks);
  target_block_M = target;
  // Comes last, so that the control is updated when cells, pivot and word sum already agree.
  update_control();
}

// The limit is tested with "less than" because one term will be added: one below the maximum there
// is room for one more, at the maximum there is none. The target cell is not in blocks_M and does
// not count.
bool BlockSum::can_add_beside(const Block& cell_A) const {
  // No session file may hold a longer sum, so it could not be saved.
  return &cell_A != target_block_M.get() && blocks_M.size() < LVCore::max_word_sum_terms;
}

// The result cell stays, and so does every cell that holds the working element's own object.
bool BlockSum::can_remove(const Block& cell_A) const {
  return &cell_A != target_block_M.get() &&
         cell_A.current_state().term().element() != pivot_element_M;
}

// Compares addresses, so the target cell and a cell replaced by a later refresh have no index.
std::optional<std::size_t> BlockSum::index_of(const Block& cell_A) const {
  std::size_t index = 0;
  for (const auto& cell : blocks_M) {
    if (cell.get() == &cell_A)
      return index;
    ++index;
  }
  return std::nullopt;
}

// A cell's index is used as an index into the word sum, which is shared and may change after
// refresh. With three cells and four terms, for instance, an index could name the wrong term, so
// unequal counts throw.
void BlockSum::check_screen_matches() const {
  if (blocks_M.size() != current_word_sum_M->expression().size())
    throw LVException::LogicError("Screen doesn't match current word sum.");
}

std::unique_ptr<LVSession::Command> BlockSum::make_edit(const LVCore::WordSum& new_value_A) const {
  return LVSession::make_word_sum_edit(current_word_sum_M, *current_word_sum_M, new_value_A);
}

std::unique_ptr<LVSession::Command> BlockSum::make_add_beside_command(const Block& cell_A,
                                                                      bool before_A) const {
  // Asked before the screen check, so a cell that cannot be added to gives null rather than an
  // exception.
  if (!can_add_beside(cell_A))
    return nullptr;
  check_screen_matches();
  const std::optional<std::size_t> index = index_of(cell_A);
  if (!index)
    return nullptr;
  LVCore::WordSum new_value = *current_word_sum_M;
  // For the cell at index 1, before inserts at 1 and after at 2. After the last of three cells the
  // position is 3, the number of terms.
  new_value.insert_blank_term(before_A ? *index : *index + 1);
  return make_edit(new_value);
}

std::unique_ptr<LVSession::Command> BlockSum::make_remove_command(const Block& cell_A) const {
  if (!can_remove(cell_A))
    return nullptr;
  check_screen_matches();
  const std::optional<std::size_t> index = index_of(cell_A);
  if (!index)
    return nullptr;
  LVCore::WordSum new_value = *current_word_sum_M;
  new_value.remove_term(*index);
  return make_edit(new_value);
}

std::unique_ptr<LVSession::Command>
BlockSum::make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const {
  // This check comes first and so covers the target cell as well, although its change needs no
  // index.
  check_screen_matches();
  LVCore::WordSum new_value = *current_word_sum_M;
  // A cell in the row has its whole term replaced, while the target takes only the element of
  // term_A. A cell that is neither gives null.
  if (const std::optional<std::size_t> index = index_of(cell_A))
    new_value.replace_term(*index, term_A);
  else if (&cell_A == target_block_M.get())
    new_value.set_result(term_A.element());
  else
    return nullptr;
  return make_edit(new_value);
}

// The new sum has no cells yet; the caller gets them by calling refresh.
std::shared_ptr<BlockSum>
make_block_sum(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
               const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
               const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  return std::make_shared<BlockSum>(pivot_element_A, current_word_sum_A, block_context_A);
}

} // namespace LVUserLogic
