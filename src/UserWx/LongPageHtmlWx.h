#pragma once

#include <wx/html/htmlwin.h>

#include <cstddef>
#include <functional>
#include <memory>

class wxHtmlWinParser;
class wxIdleEvent;

namespace LVUserWx {

// An HTML window for long pages of few distinct words, such as the Findings document: its parser
// measures each word once per font and page. Setting a page makes a cell of every word and
// measures it, and the toolkit lays out the word anew for each measurement, which takes most of
// the time of a long page; the Findings document repeats the same spaces, signs and working
// element thousands of times. A word measures as the window's own device context measures it, so
// the page is laid out as a plain HTML window lays it out. The layout description names it as the
// subclass of the Findings page's HTML window.
//
// A long page is laid out in pieces: the window shows the beginning as soon as it is laid out,
// and lays out the rest piece by piece when the program is idle, so that a document of many
// thousand word sums neither keeps the user waiting for its first lines nor freezes the program
// while it grows. The pieces end between whole elements of the page's body, the cells are those
// that one parse of the whole page makes, and what shows stays where it is as the rest comes
// (HtmlPiecesParser, src/UserWx/ToolkitSeamsWx). A piece that fails ends the page where it failed:
// the page shows as far as it came, and the failure goes to the caller of SetPage for the first
// piece, else to the report of the idle time's faults.
class LongPageHtmlWx : public wxHtmlWindow {
public:
  LongPageHtmlWx();
  ~LongPageHtmlWx() override;

  bool SetPage(const wxString& source_A) override;

  // Whether part of the page still waits to be laid out.
  bool is_laying_out() const noexcept { return pieces_M != nullptr; }
  // Called at each tag that the window's parser reads, until another is given (or none): a layout
  // is one call of the toolkit's, and this is how its caller can tell that it takes long.
  void set_parse_step(std::function<void()> step_A);

  // The characters of the page laid out at a time, the first piece before the page shows; a page
  // no longer is laid out whole. A test may put another value in its place.
  static std::size_t& piece_characters();
  // The characters of a page of characters_A that take the time until it shows: the whole page,
  // or for a page laid out in pieces the first, and the toolkit's reading of the whole text into
  // its tree of tags, about a fifth of the time of the whole layout.
  static std::size_t laid_out_before_showing(std::size_t characters_A);

private:
  struct Pieces;

  void on_idle(wxIdleEvent& event_A);
  // Lays out the next piece of the page, and the page again; answers whether the page is whole.
  // An idle time asks for none while a piece is parsed.
  bool lay_out_piece();
  // Forgets the pieces that wait: another page comes, or the window goes.
  void abandon_pieces();

  // The window's parser, which the window owns.
  wxHtmlWinParser* parser_M = nullptr;
  std::unique_ptr<Pieces> pieces_M;

  wxDECLARE_DYNAMIC_CLASS(LongPageHtmlWx);
};

} // namespace LVUserWx
