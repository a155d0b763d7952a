#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace LVSession::Detail {

// Receives the text that the archive library writes and keeps it without the tabs that indent
// each element by its depth. Indented, a file grows with the square of its nesting: a deep word
// matrix of a few megabytes would take hundreds, far past what a session file may hold.
//
// Only the library's layout goes: a tab is dropped where it follows a line end and comes before a
// tag, except in an element's text (a text may end in a line end and tabs), so every text keeps
// its tabs.
//
// What it keeps is bounded as a session file is when read: at most max_size_A bytes, elements
// nested no deeper than ArchiveScanner::max_depth. Past either bound it takes nothing more, so the
// stream fails and the library stops writing before it recurses much deeper; finish() then tells
// why.
class CompactArchiveBuffer : public std::streambuf {
public:
  explicit CompactArchiveBuffer(std::size_t max_size_A);

  // Takes in what the stream has written and throws LVException::RuntimeError when the text went
  // past a bound.
  void finish();
  // The text taken in, tabs held back at its end left out.
  const std::string& text() const noexcept { return text_M; }
  // Whether the text went past max_size_A, as finish() tells it: a caller weighing a text can
  // tell that failure from the others.
  bool too_large() const noexcept { return fault_M == Fault::too_large; }

protected:
  int_type overflow(int_type character_A) override;
  int sync() override;

private:
  enum class Fault { none, too_large, too_deep };

  // Takes in the characters written since the last time; false on a fault.
  bool take_written();
  bool put(char character_A);
  bool keep(char character_A);
  bool keep_held_tabs();
  bool has_room(std::size_t count_A);

  enum class State {
    text,
    // After a line end outside a tag; held_tabs_M counts the tabs since.
    line_start,
    // Tabs at a line's start and then '<': what follows the '<' tells whether they are layout.
    tag_after_tabs,
  };

  // Small, so that the library is stopped soon after a fault, a few levels deeper at most.
  char written_M[4096];
  std::size_t max_size_M;
  std::string text_M;
  Fault fault_M = Fault::none;
  State state_M = State::text;
  std::size_t held_tabs_M = 0;
  bool in_tag_M = false;
  // Characters of the open tag read so far, its '<' included.
  std::size_t tag_length_M = 0;
  bool end_tag_M = false;
  // The last tag was a start tag: what follows it up to the next tag may be the element's text.
  bool after_start_tag_M = false;
  int depth_M = 0;
};

} // namespace LVSession::Detail
