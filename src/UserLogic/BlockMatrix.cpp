/*
 * Shows the session's word matrix as a grid of cell objects and turns edits of those cells, or of
 * the matrix as a whole, into undoable commands. A refresh builds the cells; a later edit finds
 * its cell by address in that grid, uses the resulting index on a copy of the matrix, changes the
 * copy and wraps it in a command. As the index is read from the cells but applied to the matrix,
 * the two must agree, so each cell edit compares them before it looks the cell up. Commands of the
 * whole matrix name no cell and skip that comparison; those that spread the boxes out are first
 * measured against the limits of a session file.
 */
#include "src/UserLogic/BlockMatrix.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionFileReckoning.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace LVUserLogic {

namespace {

constexpr const char* block_matrix_unit = "src/UserLogic/BlockMatrix";

using LVCore::WordMatrixIndex;

// The place of the cell among the boxes of one side, searched as the boxes are laid out: each
// box before its children. Keeps its own stack, as deep as the side.
std::optional<WordMatrixIndex> find_in_side(const BlockMatrix::Cells::Side& side_A,
                                            std::uint32_t side_number_A, const Block& cell_A) {
  // One list of sibling boxes being walked. The number counts how far position has come from the
  // start of the list, so the two must be stepped together.
  struct Level {
    BlockMatrix::Cells::Side::const_iterator position;
    BlockMatrix::Cells::Side::const_iterator end;
    std::uint32_t number;
  };
  // From bottom to top, the numbers on the stack spell the path to the box in hand. For the third
  // cell in the second child of the side's first box, the levels hold 0 and 1, and the answer is
  // path {0, 1} with cell position 2.
  std::vector<Level> open{{side_A.begin(), side_A.end(), 0}};
  while (!open.empty()) {
    Level& level = open.back();
    // A box's children are pushed even when there are none, so a leaf needs no case of its own:
    // its empty list ends here at once. The parent steps on only now, after its children are done;
    // stepping earlier would put a wrong number in their paths. An empty side ends here too and
    // gives no index.
    if (level.position == level.end) {
      open.pop_back();
      if (!open.empty()) {
        ++open.back().position;
        ++open.back().number;
      }
      continue;
    }
    std::uint32_t cell_position = 0;
    for (const BlockMatrix::Cell& cell : level.position->value) {
      // Compared by address, so two cells that hold the same element are still told apart.
      if (cell.get() == &cell_A) {
        WordMatrixIndex::Path path;
        for (const Level& step : open)
          path.push_back(step.number);
        return WordMatrixIndex(side_number_A, std::move(path), cell_position);
      }
      ++cell_position;
    }
    // Taken from the tree before the push, because growing the stack may move its levels and leave
    // the level reference dangling.
    const auto& children = level.position->children;
    open.push_back({children.begin(), children.end(), 0});
  }
  return std::nullopt;
}

// The maker of the command has found what the session it leaves takes, so that the size check
// need not find it again.
std::unique_ptr<LVSession::Command> leaving(std::unique_ptr<LVSession::Command> command_A,
                                            std::size_t file_bytes_A) {
  command_A->set_leaves_file_bytes(file_bytes_A);
  return command_A;
}

} // namespace

BlockMatrix::BlockMatrix(const Element& pivot_element_A,
                         const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                         const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                         const std::shared_ptr<const LVSession::SessionState>& session_state_A)
    : BlockContainerDefault(block_context_A), pivot_element_M(pivot_element_A),
      word_matrix_M(word_matrix_A), session_state_M(session_state_A),
      automatic_matrix_state_M(std::make_shared<bool>(true)) {
  LV_REQUIRE_NOT_NULL(block_matrix_unit, pivot_element_M);
  LV_REQUIRE_NOT_NULL(block_matrix_unit, word_matrix_M);
  LV_REQUIRE_NOT_NULL(block_matrix_unit, session_state_M);
}

BlockMatrix::~BlockMatrix() = default;

void BlockMatrix::refresh(const Element& pivot_element_A,
                          const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A) {
  // Both checks come before the first assignment, so a null argument leaves the old pivot, matrix
  // and cells in place. The pivot must be stored before the cells are made, since make_block
  // compares each element with it.
  LV_REQUIRE_NOT_NULL(block_matrix_unit, pivot_element_A);
  LV_REQUIRE_NOT_NULL(block_matrix_unit, word_matrix_A);
  pivot_element_M = pivot_element_A;
  word_matrix_M = word_matrix_A;
  word_matrix_M->make_cell_matrix(
      blocks_M, [this, signals = Block::stored_signals(block_context())](const Element& element_A) {
        return make_block(element_A, signals);
      });
  update_control();
}

BlockMatrix::Cell BlockMatrix::make_block(const Element& element_A,
                                          const std::shared_ptr<BlockSignals>& signals_A) {
  // The pivot is tested before the flag, so its cell keeps its own policy while the automatic
  // update is on. The test is on the element object, whereas is_pivot_cell goes by the cell: a
  // side cell that holds the pivot's object gets this policy too, yet can still be removed.
  BlockPolicyPtr policy = element_A == pivot_element_M ? pivot_element_policy()
                          : automatic_matrix_on()      ? fixed_block_policy()
                                                       : simple_term_policy();
  return std::make_shared<Block>(weak_self(), BlockState(policy, LVCore::WordSumTerm(element_A)),
                                 signals_A);
}

bool BlockMatrix::can_add_beside(const Block& cell_A) const {
  // Strictly fewer, because the new box adds one to the way: with the limit already reached, one
  // more would pass it.
  return !automatic_matrix_on() && boxes_through(cell_A) < LVSession::max_word_matrix_depth;
}

std::size_t BlockMatrix::boxes_through(const Block& cell_A) const {
  if (is_pivot_cell(cell_A))
    return std::max(LVCommon::forest_height(blocks_M.left_sub_matrix),
                    LVCommon::forest_height(blocks_M.right_sub_matrix));
  for (std::uint32_t side = 0; side < 2; ++side)
    if (const auto index = find_in_side(blocks_M.side(side), side, cell_A)) {
      // Follows the path one list of boxes at a time and ends with tree at the cell's own box. A
      // path that find_in_side answers has at least one step, so tree is set by then.
      const Cells::Side* trees = &blocks_M.side(side);
      const Cells::Tree* tree = nullptr;
      for (const std::uint32_t step : index->path()) {
        tree = &*std::next(trees->begin(), step);
        trees = &tree->children;
      }
      // The boxes nearer the pivot than the cell's own, plus the height of the tree that starts at
      // that box. A path of two steps and a tree height of 3 give 2 - 1 + 3 = 4.
      return index->path().size() - 1 + LVCommon::tree_height(*tree);
    }
  // Not one of the cells shown: the command, if asked for, says so.
  return 0;
}

bool BlockMatrix::can_add_vertical(const Block& cell_A) const {
  return !automatic_matrix_on() && !is_pivot_cell(cell_A);
}

bool BlockMatrix::can_clear(const Block& cell_A) const {
  return !automatic_matrix_on() || is_pivot_cell(cell_A);
}

bool BlockMatrix::can_remove(const Block& cell_A) const {
  return !automatic_matrix_on() && !is_pivot_cell(cell_A);
}

// The pivot is answered by a default index, which callers recognise with is_pivot(). The index
// describes the cells as shown, so it holds for the matrix only after check_screen has passed.
LVCore::WordMatrixIndex BlockMatrix::find_index(const Block& cell_A) const {
  if (is_pivot_cell(cell_A))
    return WordMatrixIndex();
  for (std::uint32_t side = 0; side < 2; ++side)
    if (const auto index = find_in_side(blocks_M.side(side), side, cell_A))
      return *index;
  throw LVException::LogicError("find_index() failed!!!");
}

std::string BlockMatrix::blocks_text() const {
  // Must write an arrangement in the same form as WordMatrix::to_text, since check_screen compares
  // the two strings whole: a difference in form alone would refuse every cell edit.
  return LVCommon::matrix_to_text(blocks_M);
}

// A cell menu used between a change of the matrix and the refresh that shows it would otherwise
// name a place that now holds something else.
void BlockMatrix::check_screen() const {
  if (word_matrix_M->to_text() != blocks_text())
    throw LVException::LogicError("Screen doesn't match current word matrix.");
}

LVCore::WordMatrix
BlockMatrix::spread_within_bound(const LVCore::WordMatrix& spread_A,
                                 LVCore::WordMatrix (LVCore::WordMatrix::*make_A)() const,
                                 const char* doing_A, std::size_t& file_bytes_A) const {
  // Counted without spreading anything: a matrix that no file could keep is refused before it
  // takes the memory and time of millions of boxes.
  const std::size_t cells = spread_A.isolated_cell_count();
  // The count can grow as a product: three boxes of 10 cells, one beyond another, already have
  // 1,000 ways through them. Exactly the limit is still allowed.
  if (cells > LVSession::max_isolated_word_matrix_cells)
    refuse_spread(doing_A, cells);
  auto new_value = std::make_shared<LVCore::WordMatrix>((spread_A.*make_A)());
  // The file keeps the whole session, whose other parts may leave the matrix far less room than
  // the bound. Reckoned, it is weighed only near the limit; weighing stops at the most a file may
  // hold.
  LVSession::SessionState after = *session_state_M;
  // Only this copy of the state gets the new matrix; the session changes when the command is done.
  after.set_word_matrix(new_value);
  file_bytes_A = LVSession::reckoned_session_file_size(after);
  if (file_bytes_A > LVSession::max_session_file_size) {
    // No value means that the session does not fit. Otherwise the weighed size replaces the higher
    // reckoned one, and that is what the caller's command carries.
    const std::optional<std::size_t> weighed = LVSession::session_file_size(after);
    if (!weighed)
      refuse_spread(doing_A, cells);
    file_bytes_A = *weighed;
  }
  // Moved out, as returning the pointed-to object would copy it. The state copy shares this
  // object, so it must not be read after this.
  return std::move(*new_value);
}

// The count is the smaller of the room and one less than the spread. With room for 5,000 and a
// spread of 4,000 the message says more than 3,999; with room for 3,000 it says 3,000. The test
// for zero keeps the unsigned subtraction from wrapping round.
void BlockMatrix::refuse_spread(const char* doing_A, std::size_t cells_A) const {
  // Boxes that take more than the least a box takes fill the file sooner than the room says; the
  // message still names fewer cells than the matrix would have.
  const std::size_t most = std::min(room_for_spread_cells(), cells_A == 0 ? 0 : cells_A - 1);
  throw LVException::RuntimeError(
      std::string("Can't ") + doing_A + ": it would be spread out to more than " +
      std::to_string(most) +
      " cells, one for every way through the boxes that hold several cells, and a session file "
      "can't keep that many.\n\nRemove some cells from those boxes, then try again.");
}

std::size_t BlockMatrix::room_for_spread_cells() const {
  LVSession::SessionState rest = *session_state_M;
  // A matrix of the pivot alone stands in, so that what is weighed is the rest of the session.
  rest.set_word_matrix(std::make_shared<LVCore::WordMatrix>(pivot_element_M));
  const std::optional<std::size_t> rest_size = LVSession::session_file_size(rest);
  if (!rest_size)
    return 0;
  // The weighed size is never above the file limit, so the subtraction cannot wrap. The division
  // rounds down: if 1,000 bytes were left and the smallest box took 30, there would be room for
  // 33.
  return std::min(LVSession::max_isolated_word_matrix_cells,
                  (LVSession::max_session_file_size - *rest_size) /
                      LVSession::Detail::smallest_matrix_box.size());
}

std::unique_ptr<LVSession::Command>
BlockMatrix::make_matrix_edit(const LVCore::WordMatrix& new_value_A) const {
  return LVSession::make_word_matrix_edit(word_matrix_M, *word_matrix_M, new_value_A);
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_add_beside_command(const Block& cell_A,
                                                                         bool before_A) const {
  // Permission is asked before the screen is checked, so a refused edit answers no command even
  // when the cells are out of date. The other add and the remove keep the same order.
  if (!can_add_beside(cell_A))
    return nullptr;
  check_screen();
  LVCore::WordMatrix new_value(*word_matrix_M);
  const WordMatrixIndex index = find_index(cell_A);
  // Side 0 lies before the pivot and side 1 after it. Before on side 0 and After on side 1 lead
  // away from the pivot, so the column goes outward; the other two pairs lead towards it, so it
  // goes inward.
  if (index.is_pivot())
    new_value.add_blank_cell_at_pivot(before_A ? 0 : 1);
  else if ((index.side() == 0) == before_A)
    new_value.add_blank_cell_outward(index);
  else
    new_value.add_blank_cell_inward(index);
  return make_matrix_edit(new_value);
}

std::unique_ptr<LVSession::Command>
BlockMatrix::make_add_vertical_command(const Block& cell_A, bool above_A, bool box_A) const {
  if (!can_add_vertical(cell_A))
    return nullptr;
  check_screen();
  LVCore::WordMatrix new_value(*word_matrix_M);
  const WordMatrixIndex index = find_index(cell_A);
  // Above inserts at the cell's or box's own place and pushes it down; below inserts at the next
  // place. For cell 2 of a box that means place 2 or place 3, which may be one past the last cell.
  if (box_A)
    new_value.add_blank_branch(above_A ? index : index.next_sibling());
  else
    new_value.add_blank_element(above_A ? index : index.next_cell());
  return make_matrix_edit(new_value);
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_remove_command(const Block& cell_A) const {
  if (!can_remove(cell_A))
    return nullptr;
  check_screen();
  LVCore::WordMatrix new_value(*word_matrix_M);
  new_value.remove_element(find_index(cell_A));
  return make_matrix_edit(new_value);
}

std::unique_ptr<LVSession::Command>
BlockMatrix::make_change_term_command(const Block& cell_A,
                                      const LVCore::WordSumTerm& term_A) const {
  check_screen();
  const WordMatrixIndex index = find_index(cell_A);
  // The pivot test comes first, so that an element is looked up only for a side cell.
  if (index.is_pivot() || word_matrix_M->element(index) == term_A.element())
    return nullptr;
  LVCore::WordMatrix new_value(*word_matrix_M);
  new_value.replace_element(index, term_A.element());
  return make_matrix_edit(new_value);
}

std::unique_ptr<LVSession::Command>
BlockMatrix::make_add_word_sum_command(const LVCore::WordSum& sum_A) const {
  std::size_t file_bytes = 0;
  // The bound is measured on the matrix with the sum already in it, so the cells that the sum
  // brings count too. This call also fills file_bytes, so it must be finished before leaving()
  // reads it.
  const LVCore::WordMatrix new_value =
      spread_within_bound(word_matrix_M->with_word_sum(sum_A), &LVCore::WordMatrix::simplified,
                          "add the word sum to the word matrix", file_bytes);
  return leaving(make_matrix_edit(new_value), file_bytes);
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_clear_matrix_command() const {
  // The pivot alone, which the file names before the matrix, takes less than any matrix.
  auto command = make_matrix_edit(LVCore::WordMatrix(pivot_element_M));
  command->set_most_added_bytes(0);
  return command;
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_isolate_cells_command() const {
  std::size_t file_bytes = 0;
  const LVCore::WordMatrix new_value = spread_within_bound(
      *word_matrix_M, &LVCore::WordMatrix::isolated, "expand the word matrix", file_bytes);
  return leaving(make_matrix_edit(new_value), file_bytes);
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_simplify_command() const {
  std::size_t file_bytes = 0;
  // The limit applies to the spread-out form on the way, so this can be refused even where the
  // simplified result would be small.
  const LVCore::WordMatrix new_value = spread_within_bound(
      *word_matrix_M, &LVCore::WordMatrix::simplified, "simplify the word matrix", file_bytes);
  return leaving(make_matrix_edit(new_value), file_bytes);
}

std::unique_ptr<LVSession::Command>
BlockMatrix::make_update_from_family_command(const LVCore::WordFamily& family_A,
                                             bool rebuild_A) const {
  if (rebuild_A) {
    // Starts from the pivot, so whatever else the matrix held is dropped. The result is not
    // simplified, and the command gets no file size here.
    LVCore::WordMatrix new_value(pivot_element_M);
    new_value.add_word_family(family_A);
    return make_matrix_edit(new_value);
  }
  std::size_t file_bytes = 0;
  const LVCore::WordMatrix new_value = spread_within_bound(
      word_matrix_M->with_word_family(family_A), &LVCore::WordMatrix::simplified,
      "update the word matrix from the word family", file_bytes);
  return leaving(make_matrix_edit(new_value), file_bytes);
}

std::unique_ptr<LVSession::Command> BlockMatrix::make_automatic_update_command(
    const std::shared_ptr<LVCore::WordFamily>& family_A) const {
  // No new matrix is worked out here. The command gets the matrix and family objects themselves,
  // so that it can read the family when it is done.
  return LVSession::make_automatic_word_matrix_update(word_matrix_M, family_A);
}

std::shared_ptr<BlockMatrix>
make_block_matrix(const BlockMatrix::Element& pivot_element_A,
                  const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                  const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                  const std::shared_ptr<const LVSession::SessionState>& session_state_A) {
  // The matrix has to be owned by a shared pointer, because each cell made in a refresh is given
  // weak_self() as its container.
  return std::make_shared<BlockMatrix>(pivot_element_A, word_matrix_A, block_context_A,
                                       session_state_A);
}

} // namespace LVUserLogic
