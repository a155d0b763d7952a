#pragma once

#include <wx/sizer.h>

namespace LVUserWx {

// A vertical box sizer for a column of cells, laid out in one pass. The toolkit's box sizer
// starts its pass again after every item of fixed size, which costs the square of the number of
// items: a gallery of thousands of cells took seconds for each layout. Items with a proportion
// are laid out by the toolkit's own algorithm; columns of fixed items come out the same.
class CellColumnSizerWx : public wxBoxSizer {
public:
  CellColumnSizerWx() : wxBoxSizer(wxVERTICAL) {}

protected:
  void RepositionChildren(const wxSize& min_size_A) override;
};

} // namespace LVUserWx
