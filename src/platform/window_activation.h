#pragma once
#include "platform/desktop.h"

namespace platform {

// Asks the desktop to bring the window to the front. Does nothing for 0 or without a display.
void ActivateWindow(WindowId window);

}  // namespace platform
