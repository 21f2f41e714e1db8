#pragma once
#include "platform/desktop.h"

namespace platform {

// Whether a window of another client (a preview host) still exists; false without a display.
bool WindowExists(WindowId window);

}  // namespace platform
