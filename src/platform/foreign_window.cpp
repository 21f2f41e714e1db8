#include "platform/foreign_window.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool WindowExists(WindowId window) {
  if (window == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // A window that is gone answers with an error, which must not end the program.
  auto* previous = XSetErrorHandler(IgnoreError);
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return exists;
}

}  // namespace platform
