/*
 * Fills an HTML list box with the lines of a word family, converting them from UTF-8 and replacing
 * the whole content each time.
 */
#include "src/UserWx/WordFamilyListControlWx.h"

#include <wx/arrstr.h>
#include <wx/htmllbox.h>

namespace LVUserWx {

WordFamilyListControlWx::WordFamilyListControlWx(
    const std::shared_ptr<LVUserLogic::WordFamilyList>& model_A, wxSimpleHtmlListBox* list_A)
    : WordFamilyListControl(model_A), ControlWxOf(list_A) {}

WordFamilyListControlWx::~WordFamilyListControlWx() = default;

void WordFamilyListControlWx::update_finished() {}

void WordFamilyListControlWx::set_lines(const std::vector<std::string>& lines_A) {
  wxSimpleHtmlListBox& list = graphic();
  wxArrayString lines;
  lines.reserve(lines_A.size());
  for (const std::string& line : lines_A)
    lines.Add(wxString::FromUTF8(line));
  // Without the clear, the new lines would follow the old ones and positions would no longer match
  // lines_A.
  list.Clear();
  list.Append(lines);
}

} // namespace LVUserWx
