// first_paint_time <program> [argument...]
//
// Starts the program on the X display named by DISPLAY and reports the time from its start until
// the screen first shows a painted window: until the screen, which shows at most two colours
// before (an empty virtual screen), shows many, as a window with its menus, text and pictures
// does. The program is then ended. Meant for a screen of its own, such as a new virtual screen of
// xvfb-run: nothing else may draw there meanwhile.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window that shows text and pictures shows far more colours than a screen that shows none.
constexpr std::size_t painted_colours = 32;
constexpr int give_up_seconds = 60;
// Looks at the screen this often: fine enough for times of a second, and leaves the processor to
// the program.
constexpr auto look_interval = std::chrono::milliseconds(5);

std::size_t colours_on_screen(Display* display_A, Window root_A) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_A, root_A, &attributes);
  XImage* image = XGetImage(display_A, root_A, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image)
    return 0;
  std::unordered_set<unsigned long> colours;
  // Every fourth pixel of every fourth row is plenty to see text and pictures.
  for (int y = 0; y < image->height && colours.size() < painted_colours; y += 4)
    for (int x = 0; x < image->width && colours.size() < painted_colours; x += 4)
      colours.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
  return colours.size();
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_paint_time <program> [argument...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_paint_time: no X display (is DISPLAY set?)\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  if (colours_on_screen(display, root) >= painted_colours) {
    std::fprintf(stderr, "first_paint_time: the screen already shows windows\n");
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("first_paint_time: cannot start the program");
    _exit(127);
  }
  if (child < 0) {
    std::perror("first_paint_time: fork");
    return 2;
  }

  int result = 1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(give_up_seconds)) {
    if (colours_on_screen(display, root) >= painted_colours) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start);
      std::printf("%lld\n", static_cast<long long>(elapsed.count()));
      result = 0;
      break;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "first_paint_time: the program ended before it painted\n");
      return 1;
    }
    std::this_thread::sleep_for(look_interval);
  }
  if (result != 0)
    std::fprintf(stderr, "first_paint_time: nothing painted within %d s\n", give_up_seconds);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return result;
}
