#include "src/UserLogic/ReferenceTree.h"

#include "kiv/read_file.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"

#include <boost/format.hpp>

#include <sstream>
#include <string>
#include <utility>

namespace LVUserLogic {

namespace {

[[noreturn]] void raise_data_error(const std::string& reason_A) {
  throw LVException::RuntimeError(
      (boost::format("Error reading reference tree data: %1%") % reason_A).str());
}

// The lines of the text that are not empty, each ended by a line feed. The forest reader ends
// the text at the first empty line, which in a hand-edited outline is only a gap.
std::string without_empty_lines(std::istream& in_A) {
  std::string kept;
  std::string line;
  while (std::getline(in_A, line)) {
    if (line.empty() || line == "\r")
      continue;
    kept += line;
    kept += '\n';
  }
  if (in_A.bad())
    raise_data_error("the file could not be read to its end");
  return kept;
}

} // namespace

ReferenceTree::ReferenceTree(const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                             std::filesystem::path file_A)
    : FixedBlockContainer(block_context_A), file_M(std::move(file_A)) {}

ReferenceTree::~ReferenceTree() = default;

void ReferenceTree::load() {
  ReferenceItems items = read_reference_tree(file_M);
  items_M.swap(items);
  update_control();
}

std::shared_ptr<ReferenceTree>
make_reference_tree(const std::shared_ptr<kiv::dynamic_context>& block_context_A,
                    std::filesystem::path file_A) {
  auto tree = std::make_shared<ReferenceTree>(block_context_A, std::move(file_A));
  tree->selection_block_M =
      std::make_shared<Block>(tree->weak_self(), reference_term_policy(), tree->block_context());
  return tree;
}

std::filesystem::path reference_tree_file(const std::filesystem::path& data_folder_A) {
  return data_folder_A / "reference_tree_BR.txt";
}

ReferenceItems read_reference_tree(const std::filesystem::path& file_A) {
  std::string text;
  try {
    text = kiv::read_bounded_file(file_A, largest_reference_tree);
  } catch (const kiv::file_access_error& error) {
    throw LVException::RuntimeError(
        (boost::format("Error reading gallery reference file: couldn't open file \"%1%\": %2%. "
                       "\n\nIf this keeps happening, try re-installing Lorvane.") %
         kiv::shown_text(file_A.string()) % error.reason())
            .str());
  } catch (const LVException::RuntimeError& error) {
    // A folder, a named pipe or a device in the file's place, or a file far larger than any
    // outline of the elements: never waited for nor read.
    raise_data_error(error.message());
  }
  std::istringstream file(std::move(text));
  return read_reference_items(file);
}

ReferenceItems read_reference_items(std::istream& in_A) {
  std::istringstream lines(without_empty_lines(in_A));
  ReferenceItems items;
  try {
    kiv::read_forest(lines, items, [](const std::string& line_A) {
      try {
        return parse_reference_line(line_A);
      } catch (const LVException::LogicError& error) {
        raise_data_error(error.message());
      }
    });
  } catch (const kiv::forest_read_error& error) {
    raise_data_error(error.what());
  }
  return items;
}

} // namespace LVUserLogic
