#include "src/UserWx/ToolkitSeamsWx.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <dlfcn.h>

namespace LVUserWx {

namespace {

// The port keeps these protected. A class derived from the window may name them as pointers to
// members, and such a pointer then serves for any window of the port's class.
struct DeferredShow : wxTopLevelWindow {
  static constexpr auto flag = &DeferredShow::m_deferShow;
};
struct WidgetStyle : wxWindow {
  static constexpr auto apply = &WidgetStyle::GTKApplyWidgetStyle;
};

} // namespace

void show_without_waiting_for_decorations(wxTopLevelWindow& window_A) {
  window_A.*DeferredShow::flag = false;
}

void keep_scroll_bars_beside_content(wxWindow& window_A) {
  using SetOverlayScrolling = void (*)(void* scrolled_window_A, int overlay_A);
  static const auto set_overlay_scrolling = reinterpret_cast<SetOverlayScrolling>(
      dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
  if (set_overlay_scrolling && window_A.m_scrollBar[wxWindow::ScrollDir_Horz])
    set_overlay_scrolling(window_A.GetHandle(), 0);
}

bool set_font_without_style(wxWindow& window_A, const wxFont& font_A) {
  return window_A.wxWindowBase::SetFont(font_A);
}

bool set_font_into_style_now(wxWindow& window_A, const wxFont& font_A) {
  if (!set_font_without_style(window_A, font_A))
    return false;
  (window_A.*WidgetStyle::apply)(true);
  return true;
}

void PlacedFileDialogWx::DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) {
  wxDialog::DoSetSize(x_A, y_A, width_A, height_A, flags_A);
}

} // namespace LVUserWx
