/*
 * Makes a type's runtime name readable with the C++ ABI's demangler, keeping the raw name where
 * that fails.
 */
#include "kiv/dynamic_context.h"

#include <cstdlib>
#include <cxxabi.h>

namespace kiv {

std::string type_key(const std::type_info& type_A) {
  std::string name = type_A.name();
  int status = 0;
  char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status == 0 && readable) {
    name = readable;
  }
  // The demangler allocates with malloc; freeing null does nothing.
  std::free(readable);
  if (!name.empty() && name.front() == '*')
    name.erase(0, 1);
  return name;
}

} // namespace kiv
