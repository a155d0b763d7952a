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
#include <optional>
#include <utility>

namespace LVUserWx {

namespace {

// Parses a page through the window's device context wrapped in one that remembers extents, for
// that page only: a change of fonts or of theme between pages measures anew. The window's own
// context is back in the parser when the parse ends, whichever way: the window deletes it after
// the parse, and the remembering one must not outlive the page.
//
// It parses a long page in pieces, each ending after the first element of the page's body that
// begins past the piece's length. The toolkit's parse goes down the tree of tags: an element's
// parse takes in what the element holds before it returns, the body's among them, and after that
// nothing more is done for the body or the page (as wxWidgets 3.2.2 parses; the Findings page's
// tests compare every cell with a plain window's). So a piece ends by an exception out of the
// whole descent, and the next goes on in the body from there, with the parse's place in the text
// (which the parser keeps across calls of DoParsing) where the last one left it; once the body is
// whole, what follows it. The calls to the parser and to the handlers are those of one parse.
class RememberingParser : public wxHtmlWinParser {
public:
  RememberingParser(wxHtmlWindowInterface* window_A, std::function<void()> before_parse_A)
      : wxHtmlWinParser(window_A), before_parse_M(std::move(before_parse_A)) {}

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
    pieces_M = Pieces{};
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::InitParser(source_A);
  }

  void set_step(std::function<void()> step_A) { step_M = std::move(step_A); }

  void DoneParser() override {
    const RestoredOnThrow restored(*this);
    pieces_M = Pieces{};
    wxHtmlWinParser::DoneParser();
    restore_window_dc();
  }

  // Parses the next piece of the page given to InitParser, the first from the page's beginning,
  // of about piece_characters_A characters; answers whether the page is whole.
  bool parse_piece(std::size_t piece_characters_A) {
    const wxString& source = *GetSource();
    try {
      if (!pieces_M.started) {
        pieces_M.started = true;
        pieces_M.end = piece_characters_A;
        DoParsing();
        return true;
      }
      if (!pieces_M.resume || !pieces_M.body_end)
        return true;
      pieces_M.end = offset(*pieces_M.resume) + piece_characters_A;
      pieces_M.depth = pieces_M.body_depth + 1;
      DoParsing(*pieces_M.resume, *pieces_M.body_end);
      pieces_M.end.reset();
      DoParsing(*pieces_M.body_end, source.end());
      return true;
    } catch (const PieceEnded&) {
      pieces_M.ending = false;
      return false;
    }
  }

protected:
  // The parse calls these for all it reads, and a tag's handler may throw.
  void AddTag(const wxHtmlTag& tag_A) override {
    {
      const RestoredOnThrow restored(*this);
      if (step_M)
        step_M();
      if (pieces_M.body_depth < 0 && tag_A.GetName() == "BODY") {
        pieces_M.body_depth = pieces_M.depth;
        pieces_M.body_end = tag_A.GetEndIter1();
      }
      const Deeper inside(pieces_M.depth);
      wxHtmlWinParser::AddTag(tag_A);
    }
    if (pieces_M.end && pieces_M.body_depth >= 0 && pieces_M.depth == pieces_M.body_depth + 1 &&
        offset(tag_A.GetBeginIter()) >= *pieces_M.end) {
      pieces_M.resume = tag_A.GetBeginIter();
      pieces_M.ending = true;
      throw PieceEnded{};
    }
  }
  void AddText(const wxString& text_A) override {
    const RestoredOnThrow restored(*this);
    wxHtmlWinParser::AddText(text_A);
  }

private:
  // Ends a piece of the page.
  struct PieceEnded {};

  // Where a page parsed in pieces stands.
  struct Pieces {
    bool started = false;
    // The offset in the page's text from which an element of the body ends the piece; none while
    // the page is parsed whole.
    std::optional<std::size_t> end;
    // How deep in the tree of tags the parse is, and the body, once met.
    int depth = 0;
    int body_depth = -1;
    // Where the body's inside ends, and where in it the next piece begins.
    std::optional<wxString::const_iterator> body_end;
    std::optional<wxString::const_iterator> resume;
    // A piece's end is on its way out of the parse, which keeps the context.
    bool ending = false;
  };

  // One level deeper in the tree of tags while it lives.
  class Deeper {
  public:
    explicit Deeper(int& depth_A) : depth_M(depth_A) { ++depth_M; }
    ~Deeper() { --depth_M; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

  private:
    int& depth_M;
  };

  // Puts the window's context back when an exception other than a piece's end leaves the scope
  // it guards.
  class RestoredOnThrow {
  public:
    explicit RestoredOnThrow(RememberingParser& parser_A)
        : parser_M(parser_A), exceptions_M(std::uncaught_exceptions()) {}
    ~RestoredOnThrow() {
      if (std::uncaught_exceptions() > exceptions_M && !parser_M.pieces_M.ending)
        parser_M.restore_window_dc();
    }
    RestoredOnThrow(const RestoredOnThrow&) = delete;
    RestoredOnThrow& operator=(const RestoredOnThrow&) = delete;

  private:
    RememberingParser& parser_M;
    int exceptions_M;
  };

  std::size_t offset(wxString::const_iterator at_A) {
    return static_cast<std::size_t>(at_A - GetSource()->begin());
  }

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
  Pieces pieces_M;
};

// The page's own container, that holds every cell that the parser makes.
wxHtmlContainerCell* top_container(const wxHtmlWinParser& parser_A) {
  wxHtmlContainerCell* top = parser_A.GetContainer();
  while (top->GetParent())
    top = top->GetParent();
  return top;
}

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
  wxHtmlContainerCell* top = top_container(*parser_M);
  lay_out_piece();
  show_html_cells(*this, top);
  return true;
}

void LongPageHtmlWx::on_idle(wxIdleEvent& event_A) {
  event_A.Skip();
  // A piece that fails has the page left as far as it came.
  catch_and_report_once([&] {
    if (pieces_M && !lay_out_piece())
      event_A.RequestMore();
  });
}

bool LongPageHtmlWx::lay_out_piece() {
  auto& parser = static_cast<RememberingParser&>(*parser_M);
  wxHtmlContainerCell* const top = top_container(parser);
  bool whole = false;
  try {
    whole = parser.parse_piece(piece_characters());
  } catch (...) {
    abandon_pieces();
    throw;
  }
  if (whole) {
    // As the toolkit ends a parse: the last container closed, and spacing trimmed at the ends.
    parser.GetProduct();
    abandon_pieces();
  }
  // The first piece is laid out as the page is shown.
  if (GetInternalRepresentation() == top)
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
