// window_colours <window id>
//
// Prints how many colours the window shows on the X display named by DISPLAY: a window that was
// never drawn shows one, whatever lies behind it or nothing; a box drawn with its text and its
// button shows many. The program tests read a window with it as a user would see it, before
// anything moves it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_colours <window id>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_colours: no X display (is DISPLAY set?)\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    std::fprintf(stderr, "window_colours: window %s is not on the screen\n", argv[1]);
    return 2;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "window_colours: window %s cannot be read\n", argv[1]);
    return 2;
  }
  // Every second pixel of every second row is plenty to see text.
  std::unordered_set<unsigned long> colours;
  for (int y = 0; y < image->height; y += 2)
    for (int x = 0; x < image->width; x += 2)
      colours.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
  XCloseDisplay(display);
  std::printf("%zu\n", colours.size());
  return 0;
}
