// screen_picture <file>
//
// Writes the whole X screen named by DISPLAY to <file> as a PNG: what a program test saw when it
// failed (a dialog that stayed open, a window that never came), for whoever reads the test's log
// after the test's screen is gone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// The place of the lowest bit of mask_A and the largest value under it, to read a colour's part
// out of a pixel whatever the screen's layout of red, green and blue.
struct Channel {
  unsigned long mask;
  int shift = 0;
  unsigned long largest = 0;

  explicit Channel(unsigned long mask_A) : mask(mask_A) {
    if (mask == 0)
      return;
    while (!((mask >> shift) & 1))
      ++shift;
    largest = mask >> shift;
  }

  png_byte of(unsigned long pixel_A) const {
    return largest == 0 ? 0 : png_byte(((pixel_A & mask) >> shift) * 255 / largest);
  }
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_picture <file>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "screen_picture: no X display (is DISPLAY set?)\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XImage* image =
      XGetWindowAttributes(display, root, &attributes)
          ? XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)
          : nullptr;
  if (!image) {
    std::fprintf(stderr, "screen_picture: the screen cannot be read\n");
    XCloseDisplay(display);
    return 2;
  }
  const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
  std::vector<png_byte> pixels;
  pixels.reserve(std::size_t(image->width) * std::size_t(image->height) * 3);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      pixels.insert(pixels.end(), {red.of(pixel), green.of(pixel), blue.of(pixel)});
    }
  png_image picture{};
  picture.version = PNG_IMAGE_VERSION;
  picture.width = png_uint_32(image->width);
  picture.height = png_uint_32(image->height);
  picture.format = PNG_FORMAT_RGB;
  XDestroyImage(image);
  XCloseDisplay(display);
  if (!png_image_write_to_file(&picture, argv[1], 0, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "screen_picture: %s cannot be written: %s\n", argv[1], picture.message);
    return 1;
  }
  return 0;
}
