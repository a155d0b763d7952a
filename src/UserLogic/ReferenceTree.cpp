#include "src/UserLogic/ReferenceTree.h"

#include "kiv/read_file.h"
#include "kiv/text.h"
#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"

#include <boost/format.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace LVUserLogic {

namespace {

[[noreturn]] void raise_data_error(const std::string& reason_A) {
  throw LVException::RuntimeError(
      (boost::format("Error reading reference tree data: %1%.") % reason_A).str());
}

// The text of a reference tree file without its empty lines, and the number of each line left
// that the forest reader takes as a tree (or refuses as blanks), in order, counted in the whole
// file from 1.
struct TreeLines {
  std::string text;
  std::vector<std::size_t> numbers;
};

// The forest reader ends the text at the first empty line, which in a hand-edited outline is
// only a gap: such lines are left out, and each line is still named by its place in the file.
TreeLines tree_lines(std::istream& in_A, const std::string& shown_name_A) {
  TreeLines kept;
  std::string line;
  for (std::size_t number = 1; std::getline(in_A, line); ++number) {
    if (line.empty() || line == "\r")
      continue;
    if (line.front() != '#')
      kept.numbers.push_back(number);
    kept.text += line;
    kept.text += '\n';
  }
  if (in_A.bad())
    raise_data_error("\"" + shown_name_A + "\" could not be read to its end");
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
  return read_reference_items(file, file_A.string());
}

ReferenceItems read_reference_items(std::istream& in_A, const std::string& name_A) {
  const std::string shown_name = kiv::shown_text(name_A);
  const TreeLines lines = tree_lines(in_A, shown_name);
  // The trees taken so far: the reader takes one per line that holds one, in order, and a line
  // that it refuses is the next.
  std::size_t taken = 0;
  const auto at_line = [&](const std::string& reason_A) {
    return "\"" + shown_name + "\", line " +
           (taken < lines.numbers.size() ? std::to_string(lines.numbers[taken]) : "?") + ": " +
           reason_A;
  };
  std::istringstream text(lines.text);
  ReferenceItems items;
  try {
    kiv::read_forest(text, items, [&](const std::string& line_A) {
      // A heading is shown as it stands, as an element's spelling is: neither may turn the tree's
      // text around, hide in it, or be no text at all.
      if (const std::optional<kiv::text_fault> fault = kiv::find_text_fault(line_A))
        raise_data_error(at_line("it holds " + kiv::text_fault_words(*fault, line_A)));
      try {
        ReferenceTreeItem item = parse_reference_line(line_A);
        ++taken;
        return item;
      } catch (const LVException::LogicError&) {
        // The notation's own error is worded for a programmer; the learner who edits the file is
        // told what is wrong with the line.
        const std::optional<std::string> fault = LVCore::quick_piece_fault(line_A);
        raise_data_error(at_line("\"" + kiv::shown_text(line_A) + "\" is not an element: " +
                                 fault.value_or("it cannot be read as one")));
      }
    });
  } catch (const kiv::forest_read_error& error) {
    raise_data_error(at_line(error.what()));
  }
  return items;
}

} // namespace LVUserLogic
