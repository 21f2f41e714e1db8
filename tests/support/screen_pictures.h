#pragma once
// Pictures of one colour for a show, and the colour the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "solid_bmp.h"

// After the test framework: the X headers define names such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen_pictures {

// The colour of a screen pixel as 0xRRGGBB (on DISPLAY).
inline std::uint32_t ScreenPixel(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0xFFFFFFFF;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  const std::uint32_t pixel = image ? static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF : 0xFFFFFFFF;
  if (image) XDestroyImage(image);
  XCloseDisplay(display);
  return pixel;
}

}  // namespace screen_pictures
