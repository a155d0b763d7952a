#include "src/UserLogic/PaneArrangement.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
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

// A whole decimal number, as the docking manager writes one.
std::optional<long> number_of(std::string_view text_A) {
  long value = 0;
  const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), value);
  if (error != std::errc() || end != text_A.data() + text_A.size())
    return std::nullopt;
  return value;
}

// A whole decimal number within [lowest_A, highest_A].
bool is_number(std::string_view text_A, long lowest_A, long highest_A) {
  const std::optional<long> value = number_of(text_A);
  return value && *value >= lowest_A && *value <= highest_A;
}

// The state bits, when they are a number of those an arrangement may set.
std::optional<unsigned long> state_of(std::string_view text_A) {
  unsigned long state = 0;
  const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), state);
  if (error != std::errc() || end != text_A.data() + text_A.size() ||
      (state & ~arrangement_state_bits) != 0)
    return std::nullopt;
  return state;
}

// The docking manager's sides: top, right, bottom, left and centre (1 to 5), or none (0).
constexpr long last_side = 5;

struct Bounds {
  long lowest;
  long highest;
  // -1 too, the docking manager's "not set".
  bool or_unset = false;
};

bool is_within(long value_A, const Bounds& bounds_A) {
  return (value_A >= bounds_A.lowest && value_A <= bounds_A.highest) ||
         (bounds_A.or_unset && value_A == -1);
}

long larger_side_of_all(const std::vector<DisplayArea>& displays_A) {
  if (displays_A.empty())
    return 0;
  long left = displays_A.front().x;
  long top = displays_A.front().y;
  long right = left;
  long bottom = top;
  for (const DisplayArea& display : displays_A) {
    left = std::min(left, long{display.x});
    top = std::min(top, long{display.y});
    right = std::max(right, long{display.x} + display.width);
    bottom = std::max(bottom, long{display.y} + display.height);
  }
  return std::max(right - left, bottom - top);
}

// A pane's state and numbers; a number not given is -1, as the docking manager leaves it.
struct PaneFields {
  unsigned long state = 0;
  std::map<std::string_view, long> numbers;

  long operator[](std::string_view key_A) const {
    const auto found = numbers.find(key_A);
    return found == numbers.end() ? -1 : found->second;
  }
};

// A floating page is a window of the display server's own: no larger than a display that it lies
// at least partly on. The docking manager gives a floating window its floating size where one is
// set, else the page's best size, else its minimum size, and places it itself where no place is
// set. A docked page floats at its floating place and size when the user lets it float.
bool is_on_a_display(const PaneFields& pane_A, const std::vector<DisplayArea>& displays_A) {
  const bool floating = (pane_A.state & pane_floating_bit) != 0;
  const auto size = [&](std::string_view floating_A, std::string_view best_A,
                        std::string_view least_A) {
    long value = pane_A[floating_A];
    if (floating && value == -1)
      value = pane_A[best_A] != -1 ? pane_A[best_A] : pane_A[least_A];
    return value;
  };
  const long width = size("floatw", "bestw", "minw");
  const long height = size("floath", "besth", "minh");
  const long x = pane_A["floatx"];
  const long y = pane_A["floaty"];
  const bool placed = x != -1 || y != -1;
  if (!placed && width == -1 && height == -1)
    return true;
  for (const DisplayArea& display : displays_A) {
    if (width > display.width || height > display.height)
      continue;
    if (!placed)
      return true;
    // A size not set is taken as a point, which must lie on the display.
    if (x < display.x + long{display.width} && x + std::max(width, 1L) > display.x &&
        y < display.y + long{display.height} && y + std::max(height, 1L) > display.y)
      return true;
  }
  return false;
}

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
                  std::string_view& name_A, PaneFields& fields_A) {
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
      const std::optional<unsigned long> state = state_of(value);
      if (!state)
        return false;
      fields_A.state = *state;
    } else if (const auto bounds = numbers_A.find(key); bounds != numbers_A.end()) {
      const std::optional<long> number = number_of(value);
      if (!number || !is_within(*number, bounds->second))
        return false;
      // As the docking manager reads them: the last of a repeated field counts.
      fields_A.numbers[key] = *number;
    } else if (key != "caption") {
      return false;
    }
  }
  return has_name;
}

} // namespace

bool is_pane_arrangement(const std::string& arrangement_A,
                         const std::set<std::string>& pane_names_A,
                         const std::vector<DisplayArea>& displays_A) {
  // Names with escaped separators are never those of the window's panes.
  if (arrangement_A.find('\\') != std::string::npos)
    return false;
  const long extent = arrangement_display_multiple * larger_side_of_all(displays_A);
  // Sizes may be -1, the docking manager's "no preference"; positions lie either side of the
  // first display.
  const Bounds size{-1, extent};
  const Bounds largest_size{1, extent, true};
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
      {"maxw", largest_size},
      {"maxh", largest_size},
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
    PaneFields fields;
    if (!is_pane_part(part, numbers, name, fields) || !pane_names_A.count(std::string(name)) ||
        !named.insert(name).second || !is_on_a_display(fields, displays_A))
      return false;
  }
  return named.size() == pane_names_A.size();
}

} // namespace LVUserLogic
