/*
 * Suspends the X screen saver through a connection opened on first need and kept until
 * destruction.
 */
#include "platform/screen_saver_suspension.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

ScreenSaverSuspension::~ScreenSaverSuspension() {
  SetRunning(false);
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void ScreenSaverSuspension::SetRunning(bool running) {
  // Suspensions are counted per client, so repeats must not reach X.
  if (running == running_) return;
  if (!display_) display_ = XOpenDisplay(nullptr);
  auto* display = static_cast<Display*>(display_);
  if (!display) return;
  int eventBase = 0, errorBase = 0;
  if (XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
    XScreenSaverSuspend(display, running ? True : False);
    // Otherwise the request could linger in Xlib's buffer.
    XFlush(display);
  }
  running_ = running;
}

}  // namespace platform
