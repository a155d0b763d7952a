#pragma once

class wxTopLevelWindow;

namespace LVUserWx {

// The keys that close a window besides its close button.
enum class CloseKeys { escape, escape_and_ctrl_w };

// Lets keys_A close window_A, as they close the desktop's own windows. The keys reach the window
// from whichever of its controls has the keyboard, before that control sees them; every other key
// goes on as before. The close is asked for as the close button asks for it, so the window's own
// close handler decides what closing means.
void close_on_keys(wxTopLevelWindow& window_A, CloseKeys keys_A);

} // namespace LVUserWx
