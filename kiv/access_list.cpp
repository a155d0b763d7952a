/*
 * Converts between the byte form of an access list, a four-byte version followed by eight-byte
 * entries, and a vector of entries. Each direction handles its numbers through a small lambda that
 * takes the width in bytes. Reading keeps the stored order, while writing sorts first.
 */
#include "kiv/access_list.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace kiv::access_list {
namespace {

// The version of the form, little-endian as every number in it.
constexpr std::uint32_t version = 2;
constexpr std::size_t header_size = 4;
// A tag and its permissions of two bytes each, an id of four.
constexpr std::size_t entry_size = 8;

} // namespace

std::vector<entry> entries_of(const std::string& list_A) {
  const auto value = [&](std::size_t at_A, int bytes_A) {
    std::uint32_t result = 0;
    for (int byte = bytes_A - 1; byte >= 0; --byte)
      result = (result << 8) | static_cast<unsigned char>(list_A[at_A + byte]);
    return result;
  };
  std::vector<entry> entries;
  // The size is tested first because value() reads without a bounds check. A list of 28 bytes
  // passes, (28 - 4) % 8 being 0, and gives three entries; a bare header gives none.
  if (list_A.size() < header_size || (list_A.size() - header_size) % entry_size != 0 ||
      value(0, 4) != version)
    return entries;
  for (std::size_t at = header_size; at < list_A.size(); at += entry_size)
    entries.push_back({static_cast<std::uint16_t>(value(at, 2)),
                       static_cast<std::uint16_t>(value(at + 2, 2)), value(at + 4, 4)});
  return entries;
}

std::string list_of(std::vector<entry> entries_A) {
  // The id decides only between entries of equal tag, such as several user entries.
  std::sort(entries_A.begin(), entries_A.end(), [](const entry& a_A, const entry& b_A) {
    return std::tie(a_A.tag, a_A.id) < std::tie(b_A.tag, b_A.id);
  });
  std::string list;
  const auto put = [&](std::uint32_t value_A, int bytes_A) {
    for (int byte = 0; byte < bytes_A; ++byte)
      list.push_back(static_cast<char>((value_A >> (8 * byte)) & 0xFF));
  };
  put(version, 4);
  for (const entry& each : entries_A) {
    put(each.tag, 2);
    put(each.permissions, 2);
    put(each.id, 4);
  }
  return list;
}

} // namespace kiv::access_list
