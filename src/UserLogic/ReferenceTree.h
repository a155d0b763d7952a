#pragma once

#include "kiv/forest.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ReferenceTreeItem.h"

#include <istream>
#include <memory>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class Block;

using ReferenceItems = kiv::forest<ReferenceTreeItem>;

// The fixed outline of headings and elements that the user browses beside the investigation.
// Selecting an element puts it into the selection cell, the tree's one cell, from which it is
// dragged or copied like any other cell.
class ReferenceTree : public FixedBlockContainer, public HasBasicControlOf<BasicControl> {
public:
  // Made by make_reference_tree, which gives it its selection cell.
  explicit ReferenceTree(const std::shared_ptr<kiv::dynamic_context>& block_context_A);
  ~ReferenceTree() override;

  // Reads the shipped file (read_reference_tree) and then shows it in the view, if one lives. A
  // failed read raises and leaves the items and the view as they were.
  void load();

  // The tree as last read; empty until the first load.
  const ReferenceItems& items() const noexcept { return items_M; }
  const std::shared_ptr<Block>& selection_block() const noexcept { return selection_block_M; }

private:
  friend std::shared_ptr<ReferenceTree>
  make_reference_tree(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

  ReferenceItems items_M;
  std::shared_ptr<Block> selection_block_M;
};

// The tree with its selection cell: a cell of the reference-term policy, with that policy's
// default term, taking its signals from the block context. Reads no file.
std::shared_ptr<ReferenceTree>
make_reference_tree(const std::shared_ptr<kiv::dynamic_context>& block_context_A);

// The reference tree file, relative to the working folder (the program folder).
inline constexpr const char* reference_tree_file = "../data/reference_tree_BR.txt";

// Reads reference_tree_file. One that cannot be opened raises the runtime flavour "Error reading
// gallery reference file: couldn't open file ..."; a name that is no regular file, or a file far
// larger than any outline, "Error reading reference tree data: " and the reason naming the file,
// neither waited for nor read; the failures of read_reference_items pass on.
ReferenceItems read_reference_tree();

// Reads indented text (as kiv::read_forest does, a trailing carriage return dropped) in which
// every line is a parse_reference_line. Empty lines are passed over rather than ending the text,
// so that one stray empty line cannot lose the rest of the tree. Every failure is the runtime
// flavour "Error reading reference tree data: " and the reason: the layout's ("unexpected blank
// line", "irregular indents", an indented first line among them), a broken element's, or a
// stream that fails before its end.
ReferenceItems read_reference_items(std::istream& in_A);

} // namespace LVUserLogic
