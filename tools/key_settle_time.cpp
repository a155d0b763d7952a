// key_settle_time [--quiet MS] <key>
//
// Presses a key, such as ctrl+z, on the X display named by DISPLAY as the user does (the server's
// test extension), and reports in milliseconds from the press:
//   first_drawn  when the screen is first drawn on after the press;
//   settled      when it was last drawn on before it stayed unchanged for the quiet time (default
//                400 ms), so the whole answer to the key is on the screen.
// Either is -1 when nothing was drawn within ten seconds. A key is a key name as X names it
// ("z", "Delete", "F5"), after any of "ctrl+", "shift+" and "alt+".
//
// The screen is not polled: the server's damage reports say when something was drawn. A text
// cursor's blink, a strip a few pixels wide, is no answer to the key and is passed over. Meant for
// a screen of its own, on which only the program under test draws.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto give_up = std::chrono::seconds(10);
// A text cursor is drawn a pixel or two wide.
constexpr int cursor_width = 3;

long long milliseconds_since(Clock::time_point start_A) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_A).count();
}

// The key codes to hold down in turn for key_A, the key itself last; empty where X knows no such
// key.
std::vector<KeyCode> key_codes(Display* display_A, const std::string& key_A) {
  std::vector<KeyCode> codes;
  std::string rest = key_A;
  const struct {
    const char* prefix;
    const char* key;
  } modifiers[] = {{"ctrl+", "Control_L"}, {"shift+", "Shift_L"}, {"alt+", "Alt_L"}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& modifier : modifiers)
      if (rest.rfind(modifier.prefix, 0) == 0) {
        codes.push_back(XKeysymToKeycode(display_A, XStringToKeysym(modifier.key)));
        rest.erase(0, std::strlen(modifier.prefix));
        found = true;
      }
  }
  const KeySym key = XStringToKeysym(rest.c_str());
  if (key == NoSymbol)
    return {};
  codes.push_back(XKeysymToKeycode(display_A, key));
  for (const KeyCode code : codes)
    if (code == 0)
      return {};
  return codes;
}

} // namespace

int main(int argc, char** argv) {
  long quiet_ms = 400;
  int first = 1;
  if (argc > 3 && std::strcmp(argv[1], "--quiet") == 0) {
    quiet_ms = std::strtol(argv[2], nullptr, 10);
    first = 3;
  }
  if (argc != first + 1 || quiet_ms <= 0) {
    std::fprintf(stderr, "usage: key_settle_time [--quiet MS] <key>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "key_settle_time: no X display (is DISPLAY set?)\n");
    return 2;
  }
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "key_settle_time: the X server has no test extension\n");
    return 2;
  }
  int damage_event = 0;
  if (!XDamageQueryExtension(display, &damage_event, &error)) {
    std::fprintf(stderr, "key_settle_time: the X server has no damage reports\n");
    return 2;
  }
  const std::vector<KeyCode> codes = key_codes(display, argv[first]);
  if (codes.empty()) {
    std::fprintf(stderr, "key_settle_time: no such key: %s\n", argv[first]);
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  // What was drawn before the press is no answer to it.
  while (XPending(display)) {
    XEvent stale;
    XNextEvent(display, &stale);
  }
  XDamageSubtract(display, damage, None, None);

  for (const KeyCode code : codes)
    XTestFakeKeyEvent(display, code, True, 0);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    XTestFakeKeyEvent(display, *code, False, 0);
  XSync(display, False);
  const Clock::time_point press = Clock::now();

  long long first_drawn = -1;
  long long last_drawn = -1;
  while (Clock::now() - press < give_up) {
    const long long now = milliseconds_since(press);
    const long long quiet_since = last_drawn < 0 ? 0 : last_drawn;
    if (last_drawn >= 0 && now - quiet_since >= quiet_ms)
      break;
    if (!XPending(display)) {
      pollfd watch{ConnectionNumber(display), POLLIN, 0};
      poll(&watch, 1, 5);
      continue;
    }
    XEvent report;
    XNextEvent(display, &report);
    if (report.type != damage_event + XDamageNotify)
      continue;
    const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(report);
    if (drawn.area.width <= cursor_width)
      continue;
    const long long at = milliseconds_since(press);
    if (first_drawn < 0)
      first_drawn = at;
    last_drawn = at;
  }
  XDamageSubtract(display, damage, None, None);
  std::printf("first_drawn %lld ms\nsettled %lld ms\n", first_drawn, last_drawn);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
