#include "src/Exception/LocatedError.h"

#include "src/Exception/BaseException.h"

void raise_located_error(const std::string& file_A, int line_A, const std::string& message_A) {
  throw LVException::LogicError(file_A + " [" + std::to_string(line_A) + "] " + message_A);
}

void check_container_index(const std::string& file_A, int line_A, std::size_t index_A,
                           std::size_t size_A, bool must_be_element_A) {
  // Compare without adding to size_A, which could wrap for a size at the top of the range.
  const bool in_range = must_be_element_A ? index_A < size_A : index_A <= size_A;
  if (!in_range)
    raise_located_error(file_A, line_A, "Container index out of range.");
}
