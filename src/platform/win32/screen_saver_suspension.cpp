#include "platform/screen_saver_suspension.h"

#include <windows.h>

namespace platform {

// The system's own flag: while it is set, the system knows a screen saver runs.
struct ScreenSaverSuspension::Desktop {};

ScreenSaverSuspension::ScreenSaverSuspension() = default;

ScreenSaverSuspension::~ScreenSaverSuspension() { SetRunning(false); }

void ScreenSaverSuspension::SetRunning(bool running) {
  if (running == running_) return;
  BOOL previous = FALSE;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
  running_ = running;
}

}  // namespace platform
