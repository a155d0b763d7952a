#include "src/UserLogic/PaneArrangement.h"

#include <charconv>
#include <map>
#include <string_view>

namespace LVUserLogic {

namespace {

// The text before the first separator_A; text_A keeps what follows it (nothing when there is no
// separator).
std::string_view take_until(std::string_view& text_A, char separator_A) {
  const std::size_t at = text_A.find(separator_A);
  const std::string_view taken = text_A.substr(0, at);
  text_A = at == std::string_view::npos ? std::string_view() : text_A.substr(at + 1);
  return taken;
}

std::string_view trimmed(std::string_view text_A) {
  const std::size_t first = text_A.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  return text_A.substr(first, text_A.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal number, as the docking manager writes one, within [lowest_A, highest_A].
bool is_number(std::string_view text_A, long lowest_A, long highest_A) {
  long value = 0;
  const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), value);
  return error == std::errc() && end == text_A.data() + text_A.size() && value >= lowest_A &&
         value <= highest_A;
}

bool is_state(std::string_view text_A) {
  unsigned long state = 0;
  const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), state);
  return error == std::errc() && end == text_A.data() + text_A.size() &&
         (state & ~arrangement_state_bits) == 0;
}

// The docking manager's sides: top, right, bottom, left and centre (1 to 5), or none (0).
constexpr long last_side = 5;

struct Bounds {
  long lowest;
  long highest;
};

// "dock_size(direction,layer,row)=size".
bool is_dock_size_part(std::string_view part_A, long largest_extent_A) {
  constexpr std::string_view opening = "dock_size(";
  if (!part_A.starts_with(opening))
    return false;
  std::string_view rest = part_A.substr(opening.size());
  const std::string_view place = take_until(rest, ')');
  if (!rest.starts_with('='))
    return false;
  std::string_view fields = place;
  const std::string_view direction = take_until(fields, ',');
  const std::string_view layer = take_until(fields, ',');
  return is_number(direction, 0, last_side) && is_number(layer, 0, largest_arrangement_layer) &&
         is_number(fields, 0, largest_arrangement_row) &&
         is_number(rest.substr(1), -1, largest_extent_A);
}

// "name=...;caption=...;state=...;dir=...;..." as the docking manager writes a pane; the value of
// every field but the name and the caption is a number.
bool is_pane_part(std::string_view part_A, const std::map<std::string_view, Bounds>& numbers_A,
                  std::string_view& name_A) {
  bool has_name = false;
  std::string_view rest = part_A;
  while (!rest.empty()) {
    const std::string_view field = take_until(rest, ';');
    if (field.empty())
      continue;
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos)
      return false;
    const std::string_view key = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (key == "name") {
      if (has_name)
        return false;
      has_name = true;
      name_A = value;
    } else if (key == "state") {
      if (!is_state(value))
        return false;
    } else if (const auto number = numbers_A.find(key); number != numbers_A.end()) {
      if (!is_number(value, number->second.lowest, number->second.highest))
        return false;
    } else if (key != "caption") {
      return false;
    }
  }
  return has_name;
}

} // namespace

bool is_pane_arrangement(const std::string& arrangement_A,
                         const std::set<std::string>& pane_names_A, int largest_extent_A) {
  // Names with escaped separators are never those of the window's panes.
  if (arrangement_A.find('\\') != std::string::npos)
    return false;
  const long extent = largest_extent_A;
  // Sizes may be -1, the docking manager's "no preference"; positions lie either side of the
  // first display.
  const Bounds size{-1, extent};
  const Bounds position{-extent, extent};
  const std::map<std::string_view, Bounds> numbers = {
      {"dir", {0, last_side}},
      {"layer", {0, largest_arrangement_layer}},
      {"row", {0, largest_arrangement_row}},
      {"pos", position},
      {"prop", {1, static_cast<long>(pane_names_A.size()) * pane_proportion_share}},
      {"bestw", size},
      {"besth", size},
      {"minw", size},
      {"minh", size},
      {"maxw", size},
      {"maxh", size},
      {"floatx", position},
      {"floaty", position},
      {"floatw", size},
      {"floath", size},
  };

  std::string_view rest = arrangement_A;
  if (trimmed(take_until(rest, '|')) != "layout2")
    return false;
  std::set<std::string_view> named;
  while (!rest.empty()) {
    const std::string_view part = take_until(rest, '|');
    if (part.empty())
      continue;
    if (part.starts_with("dock_size")) {
      if (!is_dock_size_part(part, extent))
        return false;
      continue;
    }
    std::string_view name;
    if (!is_pane_part(part, numbers, name) || !pane_names_A.count(std::string(name)) ||
        !named.insert(name).second)
      return false;
  }
  return named.size() == pane_names_A.size();
}

} // namespace LVUserLogic
