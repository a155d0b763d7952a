/*
 * Supplies read_forest with one tree line per call, the indentation still in the text for the
 * caller to cut off.
 */
#include "kiv/forest.h"

namespace kiv::detail {

bool read_tree_line(std::istream& in_A, std::string& line_A, std::size_t& indentation_A) {
  while (std::getline(in_A, line_A)) {
    if (!line_A.empty() && line_A.back() == '\r')
      line_A.pop_back();
    // Checked after the carriage return goes, so a Windows empty line ends the text too.
    if (line_A.empty())
      return false;
    if (line_A.front() == '#')
      continue;
    const auto text_start = line_A.find_first_not_of(" \t");
    if (text_start == std::string::npos)
      throw forest_read_error("unexpected blank line");
    indentation_A = text_start;
    return true;
  }
  return false;
}

} // namespace kiv::detail
