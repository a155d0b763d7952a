#pragma once

#include "src/UserWx/ToolkitSeamsWx.h"

#include <wx/window.h>

namespace LVUserWx {

// A window made while its frame is on screen, with the font its parent hands down. The toolkit
// notes every window given a font for a check of its size at the next paint, and that check lays
// the whole frame out and paints it again; a window the program makes while it runs (a box of the
// word matrix, a control on a page) is laid out by what holds it when it is made. The font reaches
// the toolkit's style at once. Made in two steps (default constructor, then Create): a window
// made by its class's constructor takes its font before this class is there to receive it.
template <class Window>
class InheritedFontWx : public Window {
public:
  using Window::Window;

  bool SetFont(const wxFont& font_A) override { return set_font_into_style_now(*this, font_A); }
};

} // namespace LVUserWx
