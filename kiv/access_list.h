#pragma once

// The system's form of a file's access list (the value of its extended attribute
// system.posix_acl_access), read into entries and written back, for code that computes a list of
// its own rather than copying one.

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::access_list {

// The name of the extended attribute that holds a file's access list.
inline constexpr const char* attribute_name = "system.posix_acl_access";

// The tags of the entries, in the order the system keeps them.
enum tag : std::uint16_t {
  owner_entry = 0x01,
  user_entry = 0x02,
  owning_group_entry = 0x04,
  group_entry = 0x08,
  mask_entry = 0x10,
  other_entry = 0x20,
};

// The id of an entry that names no user or group (the owner's, the mask, others').
inline constexpr std::uint32_t no_id = 0xFFFFFFFF;

struct entry {
  std::uint16_t tag = 0;
  // Read 4, write 2, search or run 1.
  std::uint16_t permissions = 0;
  std::uint32_t id = no_id;
};

// The entries of the list list_A in the system's form; none where it is no such list.
std::vector<entry> entries_of(const std::string& list_A);

// The list of entries_A in the system's form, its entries put in the order that the system asks.
std::string list_of(std::vector<entry> entries_A);

} // namespace kiv::access_list
