/*
 * Maps the number of each written radio item to its option id, and raises on a number entered
 * twice or never entered.
 */
#include "src/UserLogic/ProbePageItems.h"

#include "src/Exception/BaseException.h"

namespace LVUserLogic {

void ProbePageItems::register_page_item(std::int32_t item_number_A,
                                        const std::string& option_id_A) {
  // try_emplace leaves an existing entry alone: after 3 with "a", registering 3 with "b" raises
  // and 3 still finds "a".
  if (!items_M.try_emplace(item_number_A, option_id_A).second)
    throw LVException::LogicError("Conflicting item identifiers on page.");
}

std::string ProbePageItems::find_probe_page_item(std::int32_t item_number_A) const {
  const auto found = items_M.find(item_number_A);
  if (found == items_M.end())
    throw LVException::LogicError("Looking for unrecognised item on probe page.");
  return found->second;
}

} // namespace LVUserLogic
