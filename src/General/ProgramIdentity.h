#pragma once

#include <string>
#include <utility>

// Who the program is: its name gives the settings folder its name, its version the About box.
struct ProgramIdentity {
  std::string product_name;
  int version_major;
  int version_minor;
  std::string version_text;
};

const ProgramIdentity& program_identity();

std::string product_name();
std::string version_text();
// (major, minor)
std::pair<int, int> version_numbers();
