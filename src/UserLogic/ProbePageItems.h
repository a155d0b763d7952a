#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace LVUserLogic {

// The radio items of a written choice page: the toolkit numbers each item as it writes it and
// finds the option id again when the user clicks the item.
class ProbePageItems {
public:
  // A number already recorded raises "Conflicting item identifiers on page." and keeps the
  // registry as it was, even for the same id.
  void register_page_item(std::int32_t item_number_A, const std::string& option_id_A);
  // A number not recorded raises "Looking for unrecognised item on probe page.".
  std::string find_probe_page_item(std::int32_t item_number_A) const;
  void clear() noexcept { items_M.clear(); }

private:
  std::map<std::int32_t, std::string> items_M;
};

} // namespace LVUserLogic
