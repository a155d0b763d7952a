#include "src/UserWx/WordFamilyListBoxWx.h"

namespace LVUserWx {

wxIMPLEMENT_DYNAMIC_CLASS(WordFamilyListBoxWx, wxSimpleHtmlListBox);

wxCoord WordFamilyListBoxWx::OnMeasureItem(size_t n_A) const {
  const int width = GetClientSize().x;
  // A row laid out at another width can wrap otherwise; a list that changed many times keeps
  // heights of rows long gone.
  if (width != measured_width_M || row_heights_M.size() > 4 * GetItemCount() + 64) {
    row_heights_M.clear();
    measured_width_M = width;
  }
  const std::string markup = OnGetItemMarkup(n_A).utf8_string();
  if (const auto found = row_heights_M.find(markup); found != row_heights_M.end())
    return found->second;
  const wxCoord height = wxSimpleHtmlListBox::OnMeasureItem(n_A);
  row_heights_M.emplace(markup, height);
  return height;
}

} // namespace LVUserWx
