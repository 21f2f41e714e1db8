#include <gtest/gtest.h>

#include "../support/xvfb_server.h"
#include "platform/screen_saver_suspension.h"

// After the test framework: the X headers define names such as None and Bool.
#include <X11/extensions/scrnsaver.h>

namespace {

// Whether the server's own saver has come on, after a second of idle time and a short wait.
bool SaverComesOn() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XSetScreenSaver(display, 1, 0, DontPreferBlanking, AllowExposures);
  XForceScreenSaver(display, ScreenSaverReset);
  XSync(display, False);
  ::usleep(2500000);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
  const bool on = info->state == ScreenSaverOn;
  XFree(info);
  XForceScreenSaver(display, ScreenSaverReset);
  XCloseDisplay(display);
  return on;
}

TEST(ScreenSaverSuspension, SuspendsTheDesktopSaverWhileRunning) {
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Ready());
  ASSERT_TRUE(SaverComesOn());
  {
    platform::ScreenSaverSuspension suspension;
    suspension.SetRunning(true);
    EXPECT_TRUE(suspension.Running());
    EXPECT_FALSE(SaverComesOn());
  }
  // Ending the show resumes the desktop's saver even without an explicit call.
  EXPECT_TRUE(SaverComesOn());
}

TEST(ScreenSaverSuspension, WithoutADisplayNothingHappens) {
  const char* old = std::getenv("DISPLAY");
  const std::string saved = old ? old : "";
  ::setenv("DISPLAY", ":9999", 1);
  platform::ScreenSaverSuspension suspension;
  suspension.SetRunning(true);
  EXPECT_FALSE(suspension.Running());
  if (old) ::setenv("DISPLAY", saved.c_str(), 1); else ::unsetenv("DISPLAY");
}

}  // namespace
