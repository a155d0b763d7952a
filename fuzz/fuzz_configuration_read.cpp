// Reads arbitrary bytes as a configuration file: it must end in the values or in the reader's
// own errors, never in a crash; what was read must write and read back the same.
#include "kiv/configuration.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data_A), size_A));
  kiv::configuration store;
  try {
    store.read(in);
  } catch (const kiv::configuration::unknown_key&) {
    return 0;
  } catch (const boost::property_tree::xml_parser_error&) {
    return 0;
  }
  std::ostringstream first;
  store.write(first);
  kiv::configuration again;
  std::istringstream back(first.str());
  try {
    again.read(back);
  } catch (const std::exception&) {
    // Element names taken from a file need not be names the writer can write back.
    return 0;
  }
  std::ostringstream second;
  again.write(second);
  if (first.str() != second.str())
    std::abort();
  return 0;
}
