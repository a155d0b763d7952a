// click_response_time <x> <y> <title>
//
// Clicks the first mouse button at x,y on the X display named by DISPLAY, as the user does (the
// server's test extension), and reports in milliseconds from the click:
//   point_changed  when the pixel at x,y first shows another colour than just before the click:
//                  a menu item clicked there is gone from the screen once whatever lay under the
//                  menu is drawn again;
//   window_mapped  when a window whose title is <title> is first viewable, drawn or not;
//   window_shown   when that window is first viewable and drawn (it shows many colours, as a
//                  window with its text and buttons does).
// Each is -1 when it did not happen within ten seconds. The pointer rests on the point for a
// moment before the click, so that a menu item there is highlighted as the user would see it.
//
// Only a pixel and the one window are read back, every few milliseconds: reading the whole screen
// took up to 200 ms at a time on a busy machine, longer than what is measured.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_set>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t drawn_colours = 8;
constexpr auto give_up = std::chrono::seconds(10);
constexpr auto poll_every = std::chrono::milliseconds(2);

unsigned long pixel_at(Display* display_A, Window root_A, int x_A, int y_A) {
  XImage* image = XGetImage(display_A, root_A, x_A, y_A, 1, 1, AllPlanes, ZPixmap);
  if (!image)
    return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

// The window under window_A (itself included) whose title is title_A; 0 where there is none.
Window titled(Display* display_A, Window window_A, const char* title_A) {
  char* name = nullptr;
  if (XFetchName(display_A, window_A, &name) && name) {
    const bool same = std::strcmp(name, title_A) == 0;
    XFree(name);
    if (same)
      return window_A;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_A, window_A, &root, &parent, &children, &count))
    return 0;
  Window found = 0;
  for (unsigned at = 0; at < count && !found; ++at)
    found = titled(display_A, children[at], title_A);
  if (children)
    XFree(children);
  return found;
}

bool viewable(Display* display_A, Window window_A) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_A, window_A, &attributes) &&
         attributes.map_state == IsViewable;
}

bool drawn(Display* display_A, Window window_A) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_A, window_A, &attributes) || attributes.map_state != IsViewable)
    return false;
  XImage* image =
      XGetImage(display_A, window_A, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image)
    return false;
  std::unordered_set<unsigned long> colours;
  for (int y = 0; y < image->height && colours.size() < drawn_colours; y += 3)
    for (int x = 0; x < image->width && colours.size() < drawn_colours; x += 3)
      colours.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
  return colours.size() >= drawn_colours;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: click_response_time <x> <y> <title>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "click_response_time: no X display (is DISPLAY set?)\n");
    return 2;
  }
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "click_response_time: the X server has no test extension\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const Window root = DefaultRootWindow(display);
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const unsigned long before = pixel_at(display, root, x, y);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XSync(display, False);
  const Clock::time_point click = Clock::now();
  const auto since_click = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - click).count();
  };
  long long point_changed = -1;
  long long window_mapped = -1;
  long long window_shown = -1;
  while (Clock::now() - click < give_up && (point_changed < 0 || window_shown < 0)) {
    if (point_changed < 0 && pixel_at(display, root, x, y) != before)
      point_changed = since_click();
    if (window_shown < 0)
      if (const Window window = titled(display, root, argv[3])) {
        if (window_mapped < 0 && viewable(display, window))
          window_mapped = since_click();
        if (drawn(display, window))
          window_shown = since_click();
      }
    std::this_thread::sleep_for(poll_every);
  }
  std::printf("point_changed %lld ms\nwindow_mapped %lld ms\nwindow_shown %lld ms\n", point_changed,
              window_mapped, window_shown);
  XCloseDisplay(display);
  return 0;
}
