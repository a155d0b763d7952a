#include "src/UserWx/LongPageHtmlWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/html/htmltag.h>
#include <wx/html/winpars.h>

#include <exception>
#include <memory>

namespace LVUserWx {

namespace {

// Parses a page through the window's device context wrapped in one that remembers extents, for
// that page only: a change of fonts or of theme between pages measures anew. The window's own
// context is back in the parser when the parse ends, whichever way: the window deletes it after
// the parse, and the remembering one must not outlive the page.
class RememberingParser : public wxHtmlWinParser {
public:
  using wxHtmlWinParser::wxHtmlWinParser;

  void InitParser(const wxString& source_A) override {
    window_dc_M = GetDC();
    if (wxGraphicsContext* measured = window_dc_M ? window_dc_M->GetGraphicsContext() : nullptr) {
      measuring_M = make_remembering_extents_dc(*measured);
      SetDC(measuring_M.get(), GetPixelScale(), 1.0);
    }
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::InitParser(source_A);
  }

  void DoneParser() override {
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::DoneParser();
    restore_window_dc();
  }

protected:
  // The parse calls these for all it reads, and a tag's handler may throw.
  void AddTag(const wxHtmlTag& tag_A) override {
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::AddTag(tag_A);
  }
  void AddText(const wxString& text_A) override {
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::AddText(text_A);
  }

private:
  // Puts the window's context back when an exception leaves the scope it guards.
  class RestoredOnThrow {
  public:
    explicit RestoredOnThrow(RememberingParser& parser_A)
        : parser_M(parser_A), exceptions_M(std::uncaught_exceptions()) {}
    ~RestoredOnThrow() {
      if (std::uncaught_exceptions() > exceptions_M)
        parser_M.restore_window_dc();
    }
    RestoredOnThrow(const RestoredOnThrow&) = delete;
    RestoredOnThrow& operator=(const RestoredOnThrow&) = delete;

  private:
    RememberingParser& parser_M;
    int exceptions_M;
  };

  void restore_window_dc() {
    if (!measuring_M)
      return;
    SetDC(window_dc_M, GetPixelScale(), 1.0);
    measuring_M.reset();
  }

  wxDC* window_dc_M = nullptr;
  std::unique_ptr<wxDC> measuring_M;
};

} // namespace

LongPageHtmlWx::LongPageHtmlWx() {
  give_html_parser(*this, new RememberingParser(this));
}

wxIMPLEMENT_DYNAMIC_CLASS(LongPageHtmlWx, wxHtmlWindow);

} // namespace LVUserWx
