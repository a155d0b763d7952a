// first_paint_time [--shown TEXT] <program> [argument...]
//
// Starts the program on the X display named by DISPLAY and reports, in milliseconds from its
// start:
//   first_paint  when the screen first shows a painted window: the areas drawn so far show many
//                colours, as a window with its menus, text and pictures does (an empty virtual
//                screen shows at most two);
//   shown        with --shown, when the screen is first drawn after a window's title came to
//                hold TEXT (the program puts the session file's name there once the session's
//                views are refreshed), so the session is on screen;
// and the program's peak memory (VmHWM) in kilobytes at that moment. The program is then ended.
//
// The screen is not polled: the server's damage reports say when and where something was drawn,
// and only a drawn area is read back, only until the first paint. Meant for a screen of its own,
// such as a new virtual screen of xvfb-run: nothing else may draw there meanwhile.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window that shows text and pictures shows far more colours than a screen that shows none.
constexpr std::size_t painted_colours = 32;
constexpr int give_up_seconds = 60;

using Clock = std::chrono::steady_clock;

long long milliseconds_since(Clock::time_point start_A) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_A).count();
}

// Adds the colours of the area to colours_A: every fourth pixel of every fourth row is plenty to
// see text and pictures.
void add_colours(Display* display_A, Window root_A, const XRectangle& area_A,
                 std::unordered_set<unsigned long>& colours_A) {
  if (area_A.width == 0 || area_A.height == 0)
    return;
  XImage* image = XGetImage(display_A, root_A, area_A.x, area_A.y, area_A.width, area_A.height,
                            AllPlanes, ZPixmap);
  if (!image)
    return;
  for (int y = 0; y < image->height && colours_A.size() < painted_colours; y += 4)
    for (int x = 0; x < image->width && colours_A.size() < painted_colours; x += 4)
      colours_A.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
}

bool has_mapped_window(Display* display_A, Window root_A) {
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  bool mapped = false;
  if (XQueryTree(display_A, root_A, &root_A, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !mapped; ++i) {
      XWindowAttributes attributes;
      mapped = XGetWindowAttributes(display_A, children[i], &attributes) &&
               attributes.map_state == IsViewable;
    }
    XFree(children);
  }
  return mapped;
}

std::string window_title(Display* display_A, Window window_A) {
  const Atom net_name = XInternAtom(display_A, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_A, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display_A, window_A, net_name, 0, 1024, False, utf8, &type, &format,
                         &items, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return title;
}

long peak_memory_kb(pid_t process_A) {
  std::ifstream status("/proc/" + std::to_string(process_A) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  int first = 1;
  const char* shown_text = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--shown") == 0) {
    shown_text = argv[2];
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: first_paint_time [--shown TEXT] <program> [argument...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_paint_time: no X display (is DISPLAY set?)\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "first_paint_time: the X server has no damage reports\n");
    return 2;
  }
  if (has_mapped_window(display, root)) {
    std::fprintf(stderr, "first_paint_time: the screen already shows windows\n");
    return 2;
  }
  // New windows of the program, to watch their titles.
  XSelectInput(display, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(display, root, XDamageReportBoundingBox);
  const Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  XSync(display, False);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("first_paint_time: cannot start the program");
    _exit(127);
  }
  if (child < 0) {
    std::perror("first_paint_time: fork");
    return 2;
  }

  std::unordered_set<unsigned long> colours;
  long long first_paint = -1;
  long long shown = -1;
  bool titled = false;
  const auto done = [&] { return first_paint >= 0 && (!shown_text || shown >= 0); };
  while (!done() && milliseconds_since(start) < give_up_seconds * 1000LL) {
    if (!XPending(display)) {
      pollfd watch{ConnectionNumber(display), POLLIN, 0};
      poll(&watch, 1, 100);
      if (waitpid(child, nullptr, WNOHANG) == child) {
        std::fprintf(stderr, "first_paint_time: the program ended before it was shown\n");
        return 1;
      }
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
    } else if (event.type == PropertyNotify && event.xproperty.atom == net_name && shown_text &&
               !titled) {
      titled = window_title(display, event.xproperty.window).find(shown_text) != std::string::npos;
    } else if (event.type == damage_event + XDamageNotify) {
      const auto& report = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(display, damage, None, None);
      if (first_paint < 0) {
        add_colours(display, root, report.area, colours);
        if (colours.size() >= painted_colours)
          first_paint = milliseconds_since(start);
      }
      if (titled && shown < 0)
        shown = milliseconds_since(start);
    }
  }
  const long peak = peak_memory_kb(child);
  int result = 0;
  if (done()) {
    std::printf("first_paint %lld\n", first_paint);
    if (shown_text)
      std::printf("shown %lld\n", shown);
    std::printf("peak_kb %ld\n", peak);
  } else {
    std::fprintf(stderr, "first_paint_time: not %s within %d s\n",
                 first_paint < 0 ? "painted" : "shown", give_up_seconds);
    result = 1;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return result;
}
