// click_response_time <x> <y> <title>|[=]@<width>x<height>+<left>+<top>
//
// Clicks the first mouse button at x,y on the X display named by DISPLAY, as the user does (the
// server's test extension), and reports in milliseconds from the click:
//   point_changed  when the pixel at x,y first shows another colour than just before the click:
//                  a menu item clicked there is gone from the screen once whatever lay under the
//                  menu is drawn again;
//   window_mapped  when a window whose title is <title> is first viewable, drawn or not;
//   window_shown   when that window is first viewable and drawn: it shows many colours, as a
//                  window with its text and buttons does, and differs from what the screen showed
//                  there before the click in at least one pixel in fifty. A window mapped but not
//                  yet drawn shows what lay under it, which has many colours too. (Where a window
//                  that the click closed lay, what is drawn again there differs as well.)
// Given an area of the screen in place of a title (a progress drawn within a window already shown),
// window_mapped is not looked for, and window_shown is when the area first shows many colours and
// differs from what the screen showed there before the click in at least half its pixels. Given an
// area after "=" (a progress that shows where a dialog closed on the click, whose going draws the
// window under it there first), window_shown is when the area first shows what it shows two seconds
// after the click, so long as that is not what it showed before: choose an area of the progress
// that stays as it is, such as its title.
// Each is -1 when it did not happen within ten seconds. The pointer rests on the point for a
// moment before the click, so that a menu item there is highlighted as the user would see it.
//
// Only a pixel and the one window are read back, every few milliseconds: reading the whole screen
// took up to 200 ms at a time on a busy machine, longer than what is measured. The whole screen is
// read once, before the click.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t drawn_colours = 8;
// The least share of a drawn window's pixels that differ from the screen before the click.
constexpr int drawn_differing_per = 50;
constexpr auto give_up = std::chrono::seconds(10);
constexpr auto poll_every = std::chrono::milliseconds(2);
// How long after the click an area given after "=" is read for what it ends up showing.
constexpr auto ends_up_after = std::chrono::seconds(2);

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

// Whether image_A, read at left_A,top_A of the screen, shows many colours and differs from
// before_A, the whole screen before the click, in at least one pixel in differing_per_A.
bool drawn_image(XImage* image_A, int left_A, int top_A, XImage* before_A, int differing_per_A) {
  std::unordered_set<unsigned long> colours;
  long sampled = 0;
  long differing = 0;
  for (int y = 0; y < image_A->height; y += 3)
    for (int x = 0; x < image_A->width; x += 3) {
      const unsigned long pixel = XGetPixel(image_A, x, y);
      if (colours.size() < drawn_colours)
        colours.insert(pixel);
      ++sampled;
      const int screen_x = left_A + x;
      const int screen_y = top_A + y;
      if (screen_x < 0 || screen_y < 0 || screen_x >= before_A->width ||
          screen_y >= before_A->height || XGetPixel(before_A, screen_x, screen_y) != pixel)
        ++differing;
    }
  XDestroyImage(image_A);
  return colours.size() >= drawn_colours && differing * differing_per_A >= sampled;
}

// Whether window_A is viewable and drawn, against before_A, the whole screen before the click.
bool drawn(Display* display_A, Window window_A, XImage* before_A) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_A, window_A, &attributes) || attributes.map_state != IsViewable)
    return false;
  int left = 0;
  int top = 0;
  Window child = 0;
  XTranslateCoordinates(display_A, window_A, attributes.root, 0, 0, &left, &top, &child);
  XImage* image =
      XGetImage(display_A, window_A, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  return image && drawn_image(image, left, top, before_A, drawn_differing_per);
}

// An area of the screen.
struct Area {
  int left = 0;
  int top = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// Whether area_A of the screen is drawn anew, against before_A.
bool drawn(Display* display_A, Window root_A, const Area& area_A, XImage* before_A) {
  XImage* image = XGetImage(display_A, root_A, area_A.left, area_A.top, area_A.width, area_A.height,
                            AllPlanes, ZPixmap);
  return image && drawn_image(image, area_A.left, area_A.top, before_A, 2);
}

// The pixels of image_A from left_A,top_A, width_A by height_A, row by row; empty where that lies
// beyond the image.
std::vector<unsigned long> pixels_of(XImage* image_A, int left_A, int top_A, unsigned width_A,
                                     unsigned height_A) {
  std::vector<unsigned long> read;
  if (!image_A || left_A < 0 || top_A < 0 ||
      static_cast<long long>(left_A) + width_A > image_A->width ||
      static_cast<long long>(top_A) + height_A > image_A->height)
    return read;
  read.reserve(std::size_t{width_A} * height_A);
  for (unsigned y = 0; y < height_A; ++y)
    for (unsigned x = 0; x < width_A; ++x)
      read.push_back(XGetPixel(image_A, left_A + static_cast<int>(x), top_A + static_cast<int>(y)));
  return read;
}

// The pixels of area_A of the screen as it is now, row by row; empty where it could not be read.
std::vector<unsigned long> pixels(Display* display_A, Window root_A, const Area& area_A) {
  XImage* image = XGetImage(display_A, root_A, area_A.left, area_A.top, area_A.width, area_A.height,
                            AllPlanes, ZPixmap);
  std::vector<unsigned long> read = pixels_of(image, 0, 0, area_A.width, area_A.height);
  if (image)
    XDestroyImage(image);
  return read;
}

// When after the click area_A first showed what it showed last in seen_A, the times and pixels of
// each change it showed; -1 where it ended as it showed before the click.
long long
first_showing_the_end(const std::vector<std::pair<long long, std::vector<unsigned long>>>& seen_A,
                      const std::vector<unsigned long>& before_A) {
  if (seen_A.empty() || seen_A.back().second == before_A)
    return -1;
  for (const auto& [at, shown] : seen_A)
    if (shown == seen_A.back().second)
      return at;
  return -1;
}

// A window read as it goes away (a dialog that closed on the click) is passed over: the default
// handler would end the tool.
int pass_over_error(Display*, XErrorEvent*) {
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: click_response_time <x> <y> <title>|[=]@<width>x<height>+<left>+<top>\n");
    return 2;
  }
  std::optional<Area> area;
  const bool as_it_ends = argv[3][0] == '=' && argv[3][1] == '@';
  if (const char* geometry = argv[3] + (as_it_ends ? 1 : 0); geometry[0] == '@') {
    area.emplace();
    const int fields =
        XParseGeometry(geometry + 1, &area->left, &area->top, &area->width, &area->height);
    if ((fields & (XValue | YValue | WidthValue | HeightValue)) !=
            (XValue | YValue | WidthValue | HeightValue) ||
        (fields & (XNegative | YNegative)) || area->width == 0 || area->height == 0) {
      std::fprintf(stderr,
                   "click_response_time: \"%s\" is no area as <width>x<height>+<left>+<top>\n",
                   geometry + 1);
      return 2;
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "click_response_time: no X display (is DISPLAY set?)\n");
    return 2;
  }
  XSetErrorHandler(pass_over_error);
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
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  XImage* const screen_before =
      XGetImage(display, root, 0, 0, screen.width, screen.height, AllPlanes, ZPixmap);
  if (!screen_before) {
    std::fprintf(stderr, "click_response_time: the screen could not be read\n");
    return 2;
  }
  const std::vector<unsigned long> area_before =
      as_it_ends ? pixels_of(screen_before, area->left, area->top, area->width, area->height)
                 : std::vector<unsigned long>();
  std::vector<std::pair<long long, std::vector<unsigned long>>> area_seen;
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
  while (as_it_ends ? Clock::now() - click < ends_up_after
                    : Clock::now() - click < give_up && (point_changed < 0 || window_shown < 0)) {
    if (point_changed < 0 && pixel_at(display, root, x, y) != before)
      point_changed = since_click();
    if (as_it_ends) {
      const long long at = since_click();
      if (std::vector<unsigned long> shown = pixels(display, root, *area);
          !shown.empty() && (area_seen.empty() || area_seen.back().second != shown))
        area_seen.emplace_back(at, std::move(shown));
    } else if (window_shown < 0 && area) {
      if (drawn(display, root, *area, screen_before))
        window_shown = since_click();
    } else if (window_shown < 0) {
      if (const Window window = titled(display, root, argv[3])) {
        if (window_mapped < 0 && viewable(display, window))
          window_mapped = since_click();
        if (drawn(display, window, screen_before))
          window_shown = since_click();
      }
    }
    std::this_thread::sleep_for(poll_every);
  }
  if (as_it_ends)
    window_shown = first_showing_the_end(area_seen, area_before);
  std::printf("point_changed %lld ms\nwindow_mapped %lld ms\nwindow_shown %lld ms\n", point_changed,
              window_mapped, window_shown);
  XDestroyImage(screen_before);
  XCloseDisplay(display);
  return 0;
}
