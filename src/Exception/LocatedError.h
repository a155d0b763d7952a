#pragma once

#include <cstddef>
#include <string>

// Every precondition check reports through raise_located_error, with the unit's path (for example
// "src/Core/WordSum") and the line of the check, so that a report names the check that failed.

[[noreturn]] void raise_located_error(const std::string& file_A, int line_A,
                                      const std::string& message_A);

// Passes when index_A addresses an element (must_be_element_A) or, for insertion, is at most
// size_A; otherwise raises "Container index out of range.".
void check_container_index(const std::string& file_A, int line_A, std::size_t index_A,
                           std::size_t size_A, bool must_be_element_A);

// The usual checks, spelt once. `unit` is the caller's unit path; the message is the checked
// expression as written, as the reports promise ("element_A is null!", "!x.expired() failed!").
// Each source names its path after itself (word_sum_unit in src/Core/WordSum.cpp): CI's
// sanitizer build compiles a library's sources in batches, one unit, where two sources' `unit`
// would clash.
#define LV_REQUIRE_NOT_NULL(unit, pointer)                                                         \
  do {                                                                                             \
    if (!(pointer))                                                                                \
      ::raise_located_error((unit), __LINE__, #pointer " is null!");                               \
  } while (false)

#define LV_REQUIRE(unit, condition)                                                                \
  do {                                                                                             \
    if (!(condition))                                                                              \
      ::raise_located_error((unit), __LINE__, #condition " failed!");                              \
  } while (false)

#define LV_CHECK_INDEX(unit, index, size, must_be_element)                                         \
  ::check_container_index((unit), __LINE__, (index), (size), (must_be_element))
