// Reads any text as the reference tree file: it must end in a tree that holds every item line,
// each an element exactly when it has a colon, or in the reader's runtime error with its prefix;
// never in a crash, a hang or another kind of failure.
#include "fuzz/fuzz_support.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/ReferenceTree.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines that the reader turns into items: all but the empty ones and the comments.
std::size_t count_item_lines(const std::string& text_A) {
  std::istringstream in(text_A);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    count += !line.empty() && line.front() != '#' ? 1 : 0;
  }
  return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  std::istringstream in(text);
  LVUserLogic::ReferenceItems items;
  try {
    items = LVUserLogic::read_reference_items(in, "input");
  } catch (const LVException::RuntimeError& error) {
    lvfuzz::require(error.message().starts_with("Error reading reference tree data: "));
    return 0;
  }

  std::size_t count = 0;
  std::vector<const LVUserLogic::ReferenceItems*> levels{&items};
  while (!levels.empty()) {
    const LVUserLogic::ReferenceItems& level = *levels.back();
    levels.pop_back();
    for (const auto& tree : level) {
      ++count;
      levels.push_back(&tree.children);
      const auto& piece = tree.value.piece();
      if (piece)
        lvfuzz::require(tree.value.text() == piece->hyphenated_spelling());
      else
        lvfuzz::require(tree.value.text().find(':') == std::string::npos);
    }
  }
  lvfuzz::require(count == count_item_lines(text));
  return 0;
}
