#include "src/UserWx/LongPageHtmlWx.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/html/winpars.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace LVUserWx {

namespace {

struct TextHash {
  std::size_t operator()(const wxString& text_A) const noexcept {
    return std::hash<std::wstring_view>()(std::wstring_view(text_A.wc_str(), text_A.length()));
  }
};

// A device context on the native context of another, the window's (one made for the window
// itself would ask the display for its resolution at every change of font), that answers the
// extent of a text measured before in the same font from memory. Only the parser's measuring goes
// through it; it draws nothing.
class RememberingExtentsDCImpl : public wxGCDCImpl {
public:
  RememberingExtentsDCImpl(wxDC* owner_A, wxGraphicsContext& measured_A)
      : wxGCDCImpl(owner_A, wxGraphicsContext::CreateFromNative(measured_A.GetNativeContext())) {}

  void SetFont(const wxFont& font_A) override {
    wxGCDCImpl::SetFont(font_A);
    // A font shares its data with its copies until one changes, and the copy kept here keeps the
    // data from going and another font taking its place.
    auto [at, added] = fonts_M.try_emplace(font_A.GetRefData());
    if (added)
      at->second.font = font_A;
    font_M = &at->second;
  }

protected:
  void DoGetTextExtent(const wxString& text_A, wxCoord* width_A, wxCoord* height_A,
                       wxCoord* descent_A, wxCoord* leading_A,
                       const wxFont* font_A = nullptr) const override {
    if (!font_M || (font_A && font_A->IsOk())) {
      wxGCDCImpl::DoGetTextExtent(text_A, width_A, height_A, descent_A, leading_A, font_A);
      return;
    }
    auto found = font_M->extents.find(text_A);
    if (found == font_M->extents.end()) {
      Extent measured;
      wxGCDCImpl::DoGetTextExtent(text_A, &measured.width, &measured.height, &measured.descent,
                                  &measured.leading);
      found = font_M->extents.emplace(text_A, measured).first;
    }
    const Extent& extent = found->second;
    if (width_A)
      *width_A = extent.width;
    if (height_A)
      *height_A = extent.height;
    if (descent_A)
      *descent_A = extent.descent;
    if (leading_A)
      *leading_A = extent.leading;
  }

private:
  struct Extent {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    wxCoord leading = 0;
  };
  struct FontExtents {
    wxFont font;
    std::unordered_map<wxString, Extent, TextHash> extents;
  };
  mutable std::unordered_map<const wxObjectRefData*, FontExtents> fonts_M;
  FontExtents* font_M = nullptr;
};

class RememberingExtentsDC : public wxDC {
public:
  explicit RememberingExtentsDC(wxGraphicsContext& measured_A)
      : wxDC(new RememberingExtentsDCImpl(this, measured_A)) {}
};

// Parses a page through the window's device context wrapped in one that remembers extents, for
// that page only: a change of fonts or of theme between pages measures anew.
class RememberingParser : public wxHtmlWinParser {
public:
  using wxHtmlWinParser::wxHtmlWinParser;

  void InitParser(const wxString& source_A) override {
    window_dc_M = GetDC();
    if (wxGraphicsContext* measured = window_dc_M ? window_dc_M->GetGraphicsContext() : nullptr) {
      measuring_M = std::make_unique<RememberingExtentsDC>(*measured);
      SetDC(measuring_M.get(), GetPixelScale(), 1.0);
    }
    wxHtmlWinParser::InitParser(source_A);
  }

  void DoneParser() override {
    wxHtmlWinParser::DoneParser();
    if (measuring_M) {
      SetDC(window_dc_M, GetPixelScale(), 1.0);
      measuring_M.reset();
    }
  }

private:
  wxDC* window_dc_M = nullptr;
  std::unique_ptr<RememberingExtentsDC> measuring_M;
};

} // namespace

LongPageHtmlWx::LongPageHtmlWx() {
  delete m_Parser;
  m_Parser = new RememberingParser(this);
  m_Parser->SetFS(m_FS);
}

wxIMPLEMENT_DYNAMIC_CLASS(LongPageHtmlWx, wxHtmlWindow);

} // namespace LVUserWx
