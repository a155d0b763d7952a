#include "src/UserWx/LongPageHtmlWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/html/htmltag.h>
#include <wx/html/winpars.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace LVUserWx {

namespace {

// Parses a page through the window's device context wrapped in one that remembers extents, for
// that page only: a change of fonts or of theme between pages measures anew. The window's own
// context is back in the parser when the parse ends, whichever way: the window deletes it after
// the parse, and the remembering one must not outlive the page. A long page is parsed in pieces
// (HtmlPiecesParser, src/UserWx/ToolkitSeamsWx), through the same context.
class RememberingParser : public HtmlPiecesParser {
public:
  RememberingParser(wxHtmlWindowInterface* window_A, std::function<void()> before_parse_A)
      : HtmlPiecesParser(window_A), before_parse_M(std::move(before_parse_A)) {}

  void InitParser(const wxString& source_A) override {
    // The context given for this parse, whatever the end of a page that waits gives back.
    wxDC* const given = GetDC();
    const double scale = GetPixelScale();
    before_parse_M();
    SetDC(given, scale, 1.0);
    window_dc_M = given;
    if (wxGraphicsContext* measured = window_dc_M ? window_dc_M->GetGraphicsContext() : nullptr) {
      measuring_M = make_remembering_extents_dc(*measured);
      SetDC(measuring_M.get(), GetPixelScale(), 1.0);
    }
    const RestoredOnThrow restored(*this);
    HtmlPiecesParser::InitParser(source_A);
  }

  void set_step(std::function<void()> step_A) { step_M = std::move(step_A); }

  void DoneParser() override {
    const RestoredOnThrow restored(*this);
    HtmlPiecesParser::DoneParser();
    restore_window_dc();
  }

protected:
  // The parse calls these for all it reads, and a tag's handler may throw.
  void parse_tag(const wxHtmlTag& tag_A) override {
    const RestoredOnThrow restored(*this);
    if (step_M)
      step_M();
    HtmlPiecesParser::parse_tag(tag_A);
  }
  void AddText(const wxString& text_A) override {
    const RestoredOnThrow restored(*this);
    HtmlPiecesParser::AddText(text_A);
  }

private:
  // Puts the window's context back when an exception other than a piece's end leaves the scope
  // it guards.
  class RestoredOnThrow {
  public:
    explicit RestoredOnThrow(RememberingParser& parser_A)
        : parser_M(parser_A), exceptions_M(std::uncaught_exceptions()) {}
    ~RestoredOnThrow() {
      if (std::uncaught_exceptions() > exceptions_M && !parser_M.ending_piece())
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

  std::function<void()> before_parse_M;
  std::function<void()> step_M;
  wxDC* window_dc_M = nullptr;
  std::unique_ptr<wxDC> measuring_M;
};

} // namespace

// A page parsed in pieces: the parser stays in the middle of its parse between them, measuring
// through a context on the window that lives as long.
struct LongPageHtmlWx::Pieces {
  explicit Pieces(wxWindow& window_A) : dc(&window_A) { dc.SetMapMode(wxMM_TEXT); }

  wxClientDC dc;
};

LongPageHtmlWx::LongPageHtmlWx() {
  // Any parse of the window's parser, whatever starts it, replaces the page that waits.
  parser_M = new RememberingParser(this, [this] { abandon_pieces(); });
  give_html_parser(*this, parser_M);
  Bind(wxEVT_IDLE, &LongPageHtmlWx::on_idle, this);
}

LongPageHtmlWx::~LongPageHtmlWx() {
  abandon_pieces();
}

void LongPageHtmlWx::set_parse_step(std::function<void()> step_A) {
  static_cast<RememberingParser&>(*parser_M).set_step(std::move(step_A));
}

std::size_t& LongPageHtmlWx::piece_characters() {
  // About a tenth of a second of a Findings document's layout on a machine of today.
  static std::size_t characters = 200'000;
  return characters;
}

std::size_t LongPageHtmlWx::laid_out_before_showing(std::size_t characters_A) {
  const std::size_t piece = piece_characters();
  return characters_A <= piece ? characters_A : piece + characters_A / 5;
}

bool LongPageHtmlWx::SetPage(const wxString& source_A) {
  if (source_A.length() <= piece_characters())
    return wxHtmlWindow::SetPage(source_A);
  // An empty page first, for all that the window forgets of its former page (the selection, the
  // cells it points to, the page's address and title) as any new page has it forget.
  if (!wxHtmlWindow::SetPage(wxString()))
    return false;
  auto pieces = std::make_unique<Pieces>(*this);
  // As the window sets its parser for a page.
  parser_M->SetDC(&pieces->dc, GetContentScaleFactor(), 1.0);
  parser_M->InitParser(source_A);
  pieces_M = std::move(pieces);
  lay_out_piece();
  return true;
}

void LongPageHtmlWx::on_idle(wxIdleEvent& event_A) {
  event_A.Skip();
  // A piece is parsed whole before the next: an idle time that a loop run inside the parse gives
  // (a progress window's, say) lays out nothing, and the idle time after the parse goes on.
  if (!pieces_M || static_cast<RememberingParser&>(*parser_M).is_parsing_piece())
    return;
  catch_and_report_once([&] {
    if (!lay_out_piece())
      event_A.RequestMore();
  });
}

bool LongPageHtmlWx::lay_out_piece() {
  auto& parser = static_cast<RememberingParser&>(*parser_M);
  wxHtmlContainerCell* const top = parser.top_container();
  bool whole = false;
  try {
    whole = parser.parse_piece(piece_characters());
  } catch (...) {
    // A piece that fails ends the page there, shown as far as it came, the window holding every
    // cell made.
    abandon_pieces();
    show_html_cells(*this, top);
    throw;
  }
  if (whole)
    abandon_pieces();
  show_html_cells(*this, top);
  return whole;
}

void LongPageHtmlWx::abandon_pieces() {
  if (!pieces_M)
    return;
  // The cells made so far stay the window's page until the next one replaces them; the context
  // goes once the parser has given it back.
  const std::unique_ptr<Pieces> pieces = std::move(pieces_M);
  parser_M->DoneParser();
}

wxIMPLEMENT_DYNAMIC_CLASS(LongPageHtmlWx, wxHtmlWindow);

} // namespace LVUserWx
