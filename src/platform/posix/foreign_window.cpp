#include "platform/foreign_window.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window's attributes, when it exists.
bool QueryAttributes(WindowId window, XWindowAttributes& attributes) {
  if (window == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // A window that is gone answers with an error, which must not end the program.
  auto* previous = XSetErrorHandler(IgnoreError);
  const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return exists;
}

}  // namespace

bool WindowExists(WindowId window) {
  XWindowAttributes attributes{};
  return QueryAttributes(window, attributes);
}

WindowSize ForeignWindowSize(WindowId window) {
  XWindowAttributes attributes{};
  if (!QueryAttributes(window, attributes)) return {};
  return {attributes.width, attributes.height};
}

}  // namespace platform
