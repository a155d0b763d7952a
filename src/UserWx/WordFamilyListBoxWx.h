#pragma once

#include <wx/htmllbox.h>

#include <string>
#include <unordered_map>

namespace LVUserWx {

// The Word Family Sums list. The toolkit's HTML list box measures a row by parsing and laying out
// its markup afresh, and asks again for every row in view at each paint, scroll and change of the
// row count, besides a sample of thirty rows to estimate the whole list: most of the list's cost
// in a refresh. Heights are kept by markup for the width they were measured at. The layout
// description names it as the subclass of its list box.
class WordFamilyListBoxWx : public wxSimpleHtmlListBox {
public:
  WordFamilyListBoxWx() = default;

protected:
  wxCoord OnMeasureItem(size_t n_A) const override;

private:
  mutable std::unordered_map<std::string, wxCoord> row_heights_M;
  // The client width at which row_heights_M were measured.
  mutable int measured_width_M = -1;

  wxDECLARE_DYNAMIC_CLASS(WordFamilyListBoxWx);
};

} // namespace LVUserWx
