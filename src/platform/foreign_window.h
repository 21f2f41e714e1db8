#pragma once
#include "platform/desktop.h"

namespace platform {

// Whether a window of another client (a preview host) still exists; false without a display.
bool WindowExists(WindowId window);

// The size of that window's client area; 0 x 0 when it does not exist.
struct WindowSize {
  int width = 0;
  int height = 0;
};
WindowSize ForeignWindowSize(WindowId window);

}  // namespace platform
