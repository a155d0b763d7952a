#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSumTerm.h"
#include "src/Session/Command.h"

#include <memory>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class Block;

// The owner of cells. Whatever the user may do to a cell beyond its own policy's permissions is
// the container's decision: it answers whether an edit is allowed and makes the undoable command
// that carries it out, but runs nothing. A command maker answers an empty pointer when it refuses
// the edit. Each answer reflects the models as they stand when it is asked.
//
// Containers are made by their makers with std::make_shared, so that they can hand their cells a
// weak reference to themselves.
class BlockContainer : public std::enable_shared_from_this<BlockContainer> {
public:
  virtual ~BlockContainer();

  virtual bool can_add_beside(const Block& cell_A) const = 0;
  virtual bool can_add_vertical(const Block& cell_A) const = 0;
  virtual bool can_clear(const Block& cell_A) const = 0;
  virtual bool can_remove(const Block& cell_A) const = 0;

  // A new cell before (true) or after (false) the cell.
  virtual std::unique_ptr<LVSession::Command> make_add_beside_command(const Block& cell_A,
                                                                      bool before_A) const = 0;
  // A new cell, or a new box of cells, above (true) or below (false) the cell.
  virtual std::unique_ptr<LVSession::Command>
  make_add_vertical_command(const Block& cell_A, bool above_A, bool box_A) const = 0;
  // Gives the cell its policy's default term.
  virtual std::unique_ptr<LVSession::Command> make_clear_command(const Block& cell_A) const = 0;
  virtual std::unique_ptr<LVSession::Command> make_remove_command(const Block& cell_A) const = 0;
  // The container's own way of giving the cell the term.
  virtual std::unique_ptr<LVSession::Command>
  make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const = 0;
  // Gives the cell the term: through the container when the cell's policy changes that way, else
  // by changing the cell's element object itself.
  virtual std::unique_ptr<LVSession::Command>
  make_set_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const = 0;

  // "shared change to element or word": the cell's element object itself takes the value, so
  // every place that holds it shows the change; undo gives the object its own old value back.
  std::unique_ptr<LVSession::Command>
  make_shared_element_change(const Block& cell_A, const LVCore::LexicalPiece& new_value_A) const;

protected:
  // What the container hands its cells as their container.
  std::weak_ptr<BlockContainer> weak_self() noexcept { return weak_from_this(); }
};

// The default answers: nothing may be added or removed, anything may be cleared.
class BlockContainerDefault : public BlockContainer {
public:
  // An empty context raises "block_context_M is null!".
  explicit BlockContainerDefault(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  // The context every cell of the container takes its signals from.
  const std::shared_ptr<kiv::dynamic_context>& block_context() const;

  bool can_add_beside(const Block& cell_A) const override;
  bool can_add_vertical(const Block& cell_A) const override;
  bool can_clear(const Block& cell_A) const override;
  bool can_remove(const Block& cell_A) const override;
  std::unique_ptr<LVSession::Command> make_add_beside_command(const Block& cell_A,
                                                              bool before_A) const override;
  std::unique_ptr<LVSession::Command> make_add_vertical_command(const Block& cell_A, bool above_A,
                                                                bool box_A) const override;
  std::unique_ptr<LVSession::Command> make_clear_command(const Block& cell_A) const override;
  std::unique_ptr<LVSession::Command> make_remove_command(const Block& cell_A) const override;
  std::unique_ptr<LVSession::Command>
  make_set_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const override;

private:
  std::shared_ptr<kiv::dynamic_context> block_context_M;
};

// The container of a cell that stands alone, such as the specimen word: a change of the cell
// is always a change of its element object.
class FixedBlockContainer : public BlockContainerDefault {
public:
  explicit FixedBlockContainer(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  std::unique_ptr<LVSession::Command>
  make_change_term_command(const Block& cell_A, const LVCore::WordSumTerm& term_A) const override;
};

std::shared_ptr<FixedBlockContainer>
make_fixed_block_container(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

} // namespace LVUserLogic
