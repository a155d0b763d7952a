#include "src/UserWx/CloseKeysWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/event.h>
#include <wx/toplevel.h>

namespace LVUserWx {

namespace {

bool is_close_key(const wxKeyEvent& event_A, CloseKeys keys_A) {
  const int modifiers = event_A.GetModifiers();
  if (event_A.GetKeyCode() == WXK_ESCAPE)
    return modifiers == wxMOD_NONE;
  return keys_A == CloseKeys::escape_and_ctrl_w && modifiers == wxMOD_CONTROL &&
         event_A.GetKeyCode() == 'W';
}

} // namespace

void close_on_keys(wxTopLevelWindow& window_A, CloseKeys keys_A) {
  // The key hook travels up from the control with the keyboard to its window, ahead of the
  // key's own events.
  window_A.Bind(wxEVT_CHAR_HOOK, [&window_A, keys_A](wxKeyEvent& event_A) {
    if (!is_close_key(event_A, keys_A)) {
      event_A.Skip();
      return;
    }
    catch_and_report([&] { window_A.Close(); });
  });
}

} // namespace LVUserWx
