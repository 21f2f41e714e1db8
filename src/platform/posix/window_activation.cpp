#include "platform/window_activation.h"

#include <X11/Xlib.h>

namespace platform {

// The window manager is asked through _NET_ACTIVE_WINDOW.
void ActivateWindow(WindowId window) {
  if (window == 0) return;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a request on the user's behalf
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

}  // namespace platform
