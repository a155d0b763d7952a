#pragma once

#include <wx/sizer.h>

namespace LVUserWx {

// A vertical box sizer for a column of cells, laid out in one pass. The toolkit's box sizer
// starts its pass again after every item of fixed size, which costs the square of the number of
// items: a gallery of thousands of cells took seconds for each layout. Items with a proportion
// are laid out by the toolkit's own algorithm; columns of fixed items come out the same.
//
// Given a view (the window that shows the column and scrolls it), a centred item is centred within
// the part of the column that the view shows at its start: a column widened by one long item
// keeps its short ones in sight, and the long one starts at the column's left edge. A new width of
// the view needs nothing more: the view's layout at each change of its size lays the column out
// again, as the toolkit's sizers size their windows with a size event even where the size stays.
class CellColumnSizerWx : public wxBoxSizer {
public:
  explicit CellColumnSizerWx(const wxWindow* view_A = nullptr)
      : wxBoxSizer(wxVERTICAL), view_M(view_A) {}

protected:
  void RepositionChildren(const wxSize& min_size_A) override;

private:
  const wxWindow* view_M;
};

} // namespace LVUserWx
