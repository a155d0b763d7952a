// key_settle_time [--quiet MS] [--trace] [--visible] <key>
//
// Presses a key, such as ctrl+z, on the X display named by DISPLAY as the user does (the server's
// test extension), and reports in milliseconds from the press:
//   first_drawn  when the screen is first drawn on after the press;
//   settled      when it was last drawn on before it stayed unchanged for the quiet time (default
//                400 ms), so the whole answer to the key is on the screen.
// Either is -1 when nothing was drawn within ten seconds. A key is a key name as X names it
// ("z", "Delete", "F5"), after any of "ctrl+", "shift+" and "alt+". With --trace, every area drawn
// up to the settled time is printed first, one line each: "drawn MS X Y WIDTH HEIGHT", to compare
// what two builds draw for the same key. With --visible, each area drawn is read back as it is
// reported, and one more time is reported:
//   changed      when the screen last changed what it shows, up to the settled time: a drawing
//                that shows the same pixels as before (a theme's fade in its last frames, where
//                the colours no longer move) is no change. The reading back takes the server's
//                time too, on a busy machine a few milliseconds for each area.
//
// The screen is not polled: the server's damage reports say when something was drawn. A text
// cursor's blink, a strip a few pixels wide, is no answer to the key and is passed over. Meant for
// a screen of its own, on which only the program under test draws.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// What the screen shows, as far as the drawings so far have been read back: 32 bits a pixel.
class ScreenCopy {
public:
  // False where the screen could not be read, or has another depth than 24 or 32 bits.
  bool read_all(Display* display_A, Window root_A) {
    display_M = display_A;
    root_M = root_A;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_A, root_A, &attributes))
      return false;
    width_M = attributes.width;
    height_M = attributes.height;
    pixels_M.assign(static_cast<std::size_t>(width_M) * static_cast<std::size_t>(height_M), 0);
    return read(0, 0, width_M, height_M).has_value();
  }

  // Reads the area back: whether any of its pixels changed; none where it could not be read.
  std::optional<bool> read(int x_A, int y_A, int width_A, int height_A) {
    const int x = std::max(x_A, 0);
    const int y = std::max(y_A, 0);
    const int width = std::min(x_A + width_A, width_M) - x;
    const int height = std::min(y_A + height_A, height_M) - y;
    if (width <= 0 || height <= 0)
      return false;
    XImage* image = XGetImage(display_M, root_M, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
      return std::nullopt;
    if (image->bits_per_pixel != 32) {
      XDestroyImage(image);
      return std::nullopt;
    }
    bool changed = false;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int row = 0; row < height; ++row) {
      std::uint32_t* kept = &pixels_M[static_cast<std::size_t>(y + row) * width_M + x];
      const char* now = image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
      if (std::memcmp(kept, now, row_bytes) != 0) {
        changed = true;
        std::memcpy(kept, now, row_bytes);
      }
    }
    XDestroyImage(image);
    return changed;
  }

private:
  Display* display_M = nullptr;
  Window root_M = 0;
  int width_M = 0;
  int height_M = 0;
  std::vector<std::uint32_t> pixels_M;
};

} // namespace

int main(int argc, char** argv) {
  long quiet_ms = 400;
  bool trace = false;
  bool visible = false;
  int first = 1;
  for (bool option = true; option && first < argc;) {
    option = false;
    if (first + 2 < argc && std::strcmp(argv[first], "--quiet") == 0) {
      quiet_ms = std::strtol(argv[first + 1], nullptr, 10);
      first += 2;
      option = true;
    } else if (std::strcmp(argv[first], "--trace") == 0) {
      trace = true;
      ++first;
      option = true;
    } else if (std::strcmp(argv[first], "--visible") == 0) {
      visible = true;
      ++first;
      option = true;
    }
  }
  if (argc != first + 1 || quiet_ms <= 0) {
    std::fprintf(stderr, "usage: key_settle_time [--quiet MS] [--trace] [--visible] <key>\n");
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
  ScreenCopy screen;
  if (visible && !screen.read_all(display, root)) {
    std::fprintf(stderr, "key_settle_time: the screen can't be read back (24 or 32 bits only)\n");
    return 2;
  }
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
  long long last_changed = -1;
  struct Drawn {
    long long at;
    XRectangle area;
  };
  std::vector<Drawn> drawn_areas;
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
    if (trace)
      drawn_areas.push_back({at, drawn.area});
    if (visible &&
        screen.read(drawn.area.x, drawn.area.y, drawn.area.width, drawn.area.height).value_or(true))
      last_changed = at;
  }
  XDamageSubtract(display, damage, None, None);
  for (const Drawn& drawn : drawn_areas)
    std::printf("drawn %lld %d %d %d %d\n", drawn.at, drawn.area.x, drawn.area.y, drawn.area.width,
                drawn.area.height);
  std::printf("first_drawn %lld ms\nsettled %lld ms\n", first_drawn, last_drawn);
  if (visible)
    std::printf("changed %lld ms\n", last_changed);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
