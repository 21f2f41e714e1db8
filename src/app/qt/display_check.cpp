#include "app/qt/display_check.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>

bool WindowSystemReachable(std::string& problem) {
  // Another Qt platform (offscreen, wayland) is asked for by name and checks itself.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && !std::string_view(platform).starts_with("xcb")) return true;
  const char* name = std::getenv("DISPLAY");
  if (Display* display = XOpenDisplay(nullptr)) {
    XCloseDisplay(display);
    return true;
  }
  problem = name && *name ? "cannot open X display \"" + std::string(name) + "\""
                          : std::string("no X display (DISPLAY is not set)");
  return false;
}
