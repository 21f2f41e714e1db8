#pragma once
#include "platform/desktop.h"

namespace platform {

// Asks the window manager to bring the window to the front (_NET_ACTIVE_WINDOW). Does nothing
// for 0 or without a display.
void ActivateWindow(WindowId window);

}  // namespace platform
