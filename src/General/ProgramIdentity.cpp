/*
 * Holds one constant identity, built on first use, from which the other functions copy.
 */
#include "src/General/ProgramIdentity.h"

const ProgramIdentity& program_identity() {
  // The numbers and the text are separate values; change them together.
  static const ProgramIdentity identity{"Lorvane", 1, 1, "1.1.0"};
  return identity;
}

std::string product_name() {
  return program_identity().product_name;
}

std::string version_text() {
  return program_identity().version_text;
}

std::pair<int, int> version_numbers() {
  return {program_identity().version_major, program_identity().version_minor};
}
