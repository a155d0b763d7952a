// Reads arbitrary text as an indented forest: it must end in a forest or a forest_read_error,
// never in a crash, a hang or a forest that breaks its own shape.
#include "kiv/forest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::size_t count_trees(const kiv::forest<std::string>& trees_A) {
  std::size_t count = 0;
  for (const auto& tree : trees_A)
    count += 1 + count_trees(tree.children);
  return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data_A), size_A));
  kiv::forest<std::string> trees;
  std::size_t converted = 0;
  try {
    kiv::read_forest(in, trees, [&](const std::string& text_A) {
      if (text_A.empty() || text_A.front() == ' ' || text_A.front() == '\t')
        std::abort();
      ++converted;
      return text_A;
    });
  } catch (const kiv::forest_read_error&) {
  }
  if (count_trees(trees) != converted)
    std::abort();
  kiv::forest<std::string> copy(trees);
  if (count_trees(copy) != converted)
    std::abort();
  return 0;
}
