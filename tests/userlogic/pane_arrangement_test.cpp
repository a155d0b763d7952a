#include "src/UserLogic/PaneArrangement.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lvtest_file::pane_arrangement_test {

namespace {

using LVUserLogic::DisplayArea;

const std::vector<DisplayArea> one_display = {{0, 0, 1920, 1080}};
// A smaller display to the left of the first.
const std::vector<DisplayArea> two_displays = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
const std::vector<DisplayArea> large_display = {{0, 0, 7680, 4320}};

constexpr const char* docked = "2044";
// The same with the floating bit.
constexpr const char* floating = "2045";

// Two panes as the docking manager writes them; the second's fields as given by changes_A.
std::string arrangement(const std::map<std::string, std::string>& changes_A) {
  const char* order[] = {"state", "dir",  "layer", "row",  "pos",    "prop",   "bestw",  "besth",
                         "minw",  "minh", "maxw",  "maxh", "floatx", "floaty", "floatw", "floath"};
  std::map<std::string, std::string> fields = {
      {"state", docked}, {"dir", "4"},       {"layer", "0"},   {"row", "0"},
      {"pos", "1"},      {"prop", "100000"}, {"bestw", "200"}, {"besth", "100"},
      {"minw", "50"},    {"minh", "50"},     {"maxw", "-1"},   {"maxh", "-1"},
      {"floatx", "-1"},  {"floaty", "-1"},   {"floatw", "-1"}, {"floath", "-1"}};
  for (const auto& [key, value] : changes_A)
    fields[key] = value;
  std::string text = "layout2|name=First;caption=First;state=2044;dir=4;layer=0;row=0;pos=0;"
                     "prop=100000;bestw=200;besth=100;minw=50;minh=50;maxw=-1;maxh=-1;floatx=-1;"
                     "floaty=-1;floatw=-1;floath=-1|name=Second;caption=Second";
  for (const char* key : order)
    text += std::string(";") + key + "=" + fields[key];
  return text + "|dock_size(4,0,0)=202|";
}

// Floating pages are windows of the display server's own: each keeps to a display, whatever the
// bound of the other sizes, which grows with all displays together.
TEST(PaneArrangement, AFloatingPageKeepsToADisplay) {
  using Fields = std::map<std::string, std::string>;
  const auto floating_at = [](const char* x_A, const char* y_A, const char* width_A,
                              const char* height_A) {
    return Fields{{"state", floating},
                  {"floatx", x_A},
                  {"floaty", y_A},
                  {"floatw", width_A},
                  {"floath", height_A}};
  };
  const struct {
    const char* name;
    std::vector<DisplayArea> displays;
    Fields fields;
    bool taken;
  } cases[] = {
      {"docked, nowhere to float", one_display, {}, true},
      {"floating on the display", one_display, floating_at("100", "100", "800", "600"), true},
      {"as large as the display", one_display, floating_at("0", "0", "1920", "1080"), true},
      {"wider than the display", one_display, floating_at("0", "0", "1921", "600"), false},
      {"taller than the display", one_display, floating_at("0", "0", "800", "1081"), false},
      {"a corner on the display", one_display, floating_at("1919", "1079", "800", "600"), true},
      {"right of the display", one_display, floating_at("1920", "0", "800", "600"), false},
      {"below the display", one_display, floating_at("0", "1080", "800", "600"), false},
      {"left of the display", one_display, floating_at("-800", "100", "800", "600"), false},
      {"on the display to the left", two_displays, floating_at("-800", "100", "800", "600"), true},
      {"too tall for the display it is on, not for the other", two_displays,
       floating_at("-1280", "0", "800", "1025"), false},
      {"placed by the docking manager", one_display, floating_at("-1", "-1", "800", "600"), true},
      {"placed by the docking manager, too large", one_display,
       floating_at("-1", "-1", "2000", "600"), false},
      {"its size not set, its place on the display", one_display,
       floating_at("1900", "1000", "-1", "-1"), true},
      {"its size not set, its place off the display", one_display,
       floating_at("1920", "1000", "-1", "-1"), false},
      // Floating without a floating size, a page takes its best size, else its minimum size.
      {"floating at a best size too large",
       one_display,
       {{"state", floating}, {"bestw", "2000"}},
       false},
      {"floating at a minimum size too large",
       one_display,
       {{"state", floating}, {"bestw", "-1"}, {"besth", "-1"}, {"minh", "1100"}},
       false},
      {"docked with a best size larger than a display", two_displays, {{"bestw", "2000"}}, true},
      // A docked page floats at its floating place and size once the user lets it float.
      {"docked with a floating size too large",
       one_display,
       {{"floatx", "0"}, {"floaty", "0"}, {"floatw", "1921"}, {"floath", "600"}},
       false},
      // Twice the larger side of this display, within the bound of sizes.
      {"of the largest size on the largest display", large_display,
       floating_at("0", "0", "15360", "15360"), false},
      {"as large as the largest display", large_display, floating_at("0", "0", "7680", "4320"),
       true},
  };
  for (const auto& c : cases) {
    const std::string text = arrangement(c.fields);
    EXPECT_EQ(LVUserLogic::is_pane_arrangement(text, {"First", "Second"}, c.displays), c.taken)
        << c.name << "\n"
        << text;
  }
}

// A largest size of nothing squeezes the page away; -1 is the docking manager's "no largest
// size".
TEST(PaneArrangement, ALargestSizeIsSomethingOrNotSet) {
  const struct {
    const char* key;
    const char* value;
    bool taken;
  } cases[] = {
      {"maxw", "0", false}, {"maxh", "0", false},  {"maxw", "-1", true},
      {"maxh", "1", true},  {"maxw", "-2", false}, {"maxh", "3840", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LVUserLogic::is_pane_arrangement(arrangement({{c.key, c.value}}), {"First", "Second"},
                                               one_display),
              c.taken)
        << c.key << "=" << c.value;
}

} // namespace

} // namespace lvtest_file::pane_arrangement_test
