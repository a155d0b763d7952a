/*
 * Supplies the fallback answers and commands that containers inherit. Setting a term is the
 * junction: the cell's policy sends it either to the container's own make_change_term_command or
 * to an edit of the element object, and clearing is the same request made with the policy's
 * default term. In the container of a lone cell both ways end in the element edit.
 */
#include "src/UserLogic/BlockContainer.h"

#include "kiv/dynamic_context.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/Block.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_container_unit = "src/UserLogic/BlockContainer";
} // namespace

BlockContainer::~BlockContainer() = default;

std::unique_ptr<LVSession::Command>
BlockContainer::make_shared_element_change(const Block& cell_A,
                                           const LVCore::LexicalPiece& new_value_A) const {
  // state() returns a temporary copy, so the element is kept in a handle of its own. It is then
  // passed twice: as the object to change and as the old value for undo.
  const std::shared_ptr<LVCore::LexicalPiece> element = cell_A.state().term().element();
  return LVSession::make_element_edit(element, *element, new_value_A);
}

BlockContainerDefault::BlockContainerDefault(
    const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : block_context_M(block_context_A) {
  LV_REQUIRE_NOT_NULL(block_container_unit, block_context_M);
}

const std::shared_ptr<kiv::dynamic_context>& BlockContainerDefault::block_context() const {
  LV_REQUIRE_NOT_NULL(block_container_unit, block_context_M);
  return block_context_M;
}

bool BlockContainerDefault::can_add_beside(const Block&) const {
  return false;
}

bool BlockContainerDefault::can_add_vertical(const Block&) const {
  return false;
}

// Not the final word: Block::can_clear still refuses a cell that is not editable or already holds
// its default term.
bool BlockContainerDefault::can_clear(const Block&) const {
  return true;
}

bool BlockContainerDefault::can_remove(const Block&) const {
  return false;
}

// The empty command matches the false of can_add_beside; a container that overrides one needs to
// override the other.
std::unique_ptr<LVSession::Command> BlockContainerDefault::make_add_beside_command(const Block&,
                                                                                   bool) const {
  return nullptr;
}

std::unique_ptr<LVSession::Command>
BlockContainerDefault::make_add_vertical_command(const Block&, bool, bool) const {
  return nullptr;
}

std::unique_ptr<LVSession::Command>
BlockContainerDefault::make_clear_command(const Block& cell_A) const {
  // Going through the virtual setter means that an override of it governs clearing too. On the
  // shared path, clearing blanks the element wherever else it is held.
  return make_set_term_command(cell_A, cell_A.current_state().policy()->default_term());
}

std::unique_ptr<LVSession::Command> BlockContainerDefault::make_remove_command(const Block&) const {
  return nullptr;
}

std::unique_ptr<LVSession::Command>
BlockContainerDefault::make_set_term_command(const Block& cell_A,
                                             const LVCore::WordSumTerm& term_A) const {
  if (cell_A.current_state().policy()->changes_through_container())
    return make_change_term_command(cell_A, term_A);
  // Just the element's value travels this way: the cell keeps its own element object, and the
  // letter modifiers of term_A are not passed on. term_A must hold an element, as it is
  // dereferenced.
  return make_shared_element_change(cell_A, *term_A.element());
}

FixedBlockContainer::FixedBlockContainer(
    const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : BlockContainerDefault(block_context_A) {}

std::unique_ptr<LVSession::Command>
FixedBlockContainer::make_change_term_command(const Block& cell_A,
                                              const LVCore::WordSumTerm& term_A) const {
  return make_shared_element_change(cell_A, *term_A.element());
}

std::shared_ptr<FixedBlockContainer>
make_fixed_block_container(const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  // Without a shared owner weak_from_this would be empty, and cells given that link could not
  // reach their container.
  return std::make_shared<FixedBlockContainer>(block_context_A);
}

} // namespace LVUserLogic
