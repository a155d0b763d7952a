// Checks any text as a saved arrangement of the window's panes, as the user configuration hands
// one over at every start. The check must answer without a crash, and what it lets through must
// name exactly the window's panes and stay within the bounds: one more display never refuses what
// the first took, and a window without one of the named panes never takes it.
#include "fuzz/fuzz_support.h"
#include "src/UserLogic/PaneArrangement.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<std::string>& window_panes() {
  static const std::set<std::string> names = {
      "ID_MESSAGE_PAGE", "ID_SPECIMEN_PAGE",     "ID_GALLERY_BOOK",         "ID_WORD_SUM_PAGE",
      "ID_DETAIL_PAGE",  "ID_WORD_LIST_PAGE",    "ID_WORD_SUM_FAMILY_PAGE", "ID_WORD_MATRIX_PAGE",
      "ID_NOTES_PAGE",   "ID_FINDINGS_LOG_PAGE", "ID_WELCOME_PAGE",         "ID_GUIDE_BAR_PAGE",
      "ID_MAIN_TOOLBAR", "ID_LAYOUT_TOOLBAR",    "ID_CELL_TOOLBAR",         "ID_PROBE_TOOLBAR",
      "ID_POST_TOOLBAR"};
  return names;
}

// A common display, and the same with a display twice its size to its left.
const std::vector<LVUserLogic::DisplayArea> displays = {{0, 0, 1920, 1080}};
const std::vector<LVUserLogic::DisplayArea> more_displays = {{0, 0, 1920, 1080},
                                                             {-3840, 0, 3840, 2160}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  const std::set<std::string>& names = window_panes();
  if (!LVUserLogic::is_pane_arrangement(text, names, displays))
    return 0;
  lvfuzz::require(LVUserLogic::is_pane_arrangement(text, names, more_displays));
  for (const std::string& name : names) {
    std::set<std::string> fewer = names;
    fewer.erase(name);
    lvfuzz::require(!LVUserLogic::is_pane_arrangement(text, fewer, displays));
  }
  return 0;
}
