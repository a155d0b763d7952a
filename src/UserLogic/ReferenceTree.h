#pragma once

#include "kiv/forest.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ReferenceTreeItem.h"

#include <cstddef>
#include <filesystem>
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
  ReferenceTree(const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                std::filesystem::path file_A);
  ~ReferenceTree() override;

  // Reads its file (read_reference_tree) and then shows it in the view, if one lives. A failed
  // read raises and leaves the items and the view as they were.
  void load();

  // The tree as last read; empty until the first load.
  const ReferenceItems& items() const noexcept { return items_M; }
  const std::shared_ptr<Block>& selection_block() const noexcept { return selection_block_M; }

private:
  friend std::shared_ptr<ReferenceTree>
  make_reference_tree(const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                      std::filesystem::path file_A);

  std::filesystem::path file_M;
  ReferenceItems items_M;
  std::shared_ptr<Block> selection_block_M;
};

// The tree with its selection cell: a cell of the reference-term policy, with that policy's
// default term, taking its signals from the block context. Reads no file: load reads file_A.
std::shared_ptr<ReferenceTree>
make_reference_tree(const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                    std::filesystem::path file_A);

// The reference tree file in the program's data folder.
std::filesystem::path reference_tree_file(const std::filesystem::path& data_folder_A);

// The shipped outline is a hundredth of this.
inline constexpr std::size_t largest_reference_tree = 1024 * 1024;

// Reads the reference tree file file_A. One that cannot be opened raises the runtime flavour
// "Error reading gallery reference file: couldn't open file "<path>": <the system's reason>. ...";
// a name that is no regular file, or a file larger than largest_reference_tree, "Error reading
// reference tree data: " and the reason naming the file, neither waited for nor read; the failures
// of read_reference_items, with the file as the name, pass on.
ReferenceItems read_reference_tree(const std::filesystem::path& file_A);

// Reads indented text (as kiv::read_forest does, a trailing carriage return dropped) in which
// every line is a parse_reference_line. Empty lines are passed over rather than ending the text,
// so that one stray empty line cannot lose the rest of the tree. Every failure is the runtime
// flavour "Error reading reference tree data: " and the reason, ending in a full stop. A line at
// fault is named with the file, name_A, as "\"<name>\", line 3: " and what is wrong there: the
// layout's ("unexpected blank line", "irregular indents", an indented first line among them), a
// broken element's, or, for a heading or an element alike, what no spelling may hold
// (kiv::find_text_fault): "it holds a text direction control (U+202E)". A stream that fails
// before its end: "\"<name>\" could not be read to its end".
ReferenceItems read_reference_items(std::istream& in_A, const std::string& name_A);

} // namespace LVUserLogic
