#include "platform/screen_saver_suspension.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

// The X server keeps the suspension only as long as the connection that asked for it.
struct ScreenSaverSuspension::Desktop {
  Display* display = nullptr;
};

ScreenSaverSuspension::ScreenSaverSuspension() : desktop_(std::make_unique<Desktop>()) {}

ScreenSaverSuspension::~ScreenSaverSuspension() {
  SetRunning(false);
  if (desktop_->display) XCloseDisplay(desktop_->display);
}

void ScreenSaverSuspension::SetRunning(bool running) {
  if (running == running_) return;
  if (!desktop_->display) desktop_->display = XOpenDisplay(nullptr);
  Display* display = desktop_->display;
  if (!display) return;
  int eventBase = 0, errorBase = 0;
  if (XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
    XScreenSaverSuspend(display, running ? True : False);
    XFlush(display);
  }
  running_ = running;
}

}  // namespace platform
