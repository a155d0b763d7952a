#pragma once

#include <string>

class wxHtmlWindow;
class wxWindow;

namespace LVUserWx {

// Whether window_A shows when its frame does: it and every window up to its frame are shown, as
// the docking manager shows and hides the frame's pages.
bool is_shown_in_frame(const wxWindow& window_A);

// Sets html_A as window_A's page, unless the window shows that page already: setting a page parses
// it, lays it out, makes the controls it holds anew and draws the whole window again. Answers
// whether the page was set.
bool set_page_if_changed(wxHtmlWindow& window_A, const std::string& html_A);

// The text of an HTML window whose page is written only while the window shows: rendering a long
// page takes the toolkit far longer than making its text, and a hidden page may change many times
// before the user looks at it. A text given while the window is hidden waits until show_waiting
// finds the window shown; a text that the window already shows is not written again.
class DeferredHtmlPage {
public:
  // The latest text, whether the window shows it yet or not.
  const std::string& text() const noexcept { return text_M; }
  // The window's page is not the latest text yet.
  bool is_waiting() const noexcept { return waiting_M; }

  // Keeps text_A for the next show_waiting to write into the window; the text kept already changes
  // nothing.
  void keep(std::string&& text_A);
  // Keeps text_A, then show_waiting.
  void set_text(wxHtmlWindow& window_A, std::string text_A);
  // Writes the kept text into window_A when the window shows and its page is not that text.
  void show_waiting(wxHtmlWindow& window_A);

private:
  std::string text_M;
  // The window's page is not text_M yet.
  bool waiting_M = false;
};

} // namespace LVUserWx
