#include "platform/desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "../support/xvfb_server.h"

// After gtest: Xlib's macros (None, Bool, Status) would break its templates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

TEST(Desktop, TheDisplayNameIsTheFileName) {
  EXPECT_EQ(platform::GetDisplayName("/home/ann/My Saver.scr"), "My Saver.scr");
  EXPECT_EQ(platform::GetDisplayName("relative.scr"), "relative.scr");
  EXPECT_EQ(platform::GetDisplayName("/home/ann/"), "/home/ann/");  // no file name: the path
}

TEST(Desktop, ChangePasswordCallsTheLibrarysEntryOrGivesMinusOne) {
  const std::string fixtures = ORVANE_TEST_MPR_DIR;
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_with_entry/", 1234), 235);
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_with_entry", 7), 8);
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_without_entry/", 1234), -1);
  EXPECT_EQ(platform::ChangePassword(fixtures + "no_such_folder/", 1234), -1);
  EXPECT_EQ(platform::ChangePassword("", 1234), -1);
}

// Sets DISPLAY for one scope and puts the caller's value back afterwards.
class DisplayVariable {
 public:
  explicit DisplayVariable(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("DISPLAY")) old_ = old;
    if (value)
      ::setenv("DISPLAY", value->c_str(), 1);
    else
      ::unsetenv("DISPLAY");
  }
  ~DisplayVariable() {
    if (old_)
      ::setenv("DISPLAY", old_->c_str(), 1);
    else
      ::unsetenv("DISPLAY");
  }

 private:
  std::optional<std::string> old_;
};

TEST(Desktop, TheForegroundWindowIsTheDesktopsActiveWindow) {
  {
    const DisplayVariable none(std::nullopt);
    EXPECT_EQ(platform::ForegroundWindow(), 0u);
  }
  const testing_support::XvfbServer server("64x64x24");
  ASSERT_TRUE(server.Ready());
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(platform::ForegroundWindow(), 0u);  // no window manager has set the property yet

  // Do what a window manager does when a window becomes active.
  const Window root = DefaultRootWindow(x);
  const Window window = XCreateSimpleWindow(x, root, 0, 0, 10, 10, 0, 0, 0);
  const unsigned long value = window;
  XChangeProperty(x, root, XInternAtom(x, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
  XSync(x, False);
  EXPECT_NE(window, 0u);
  EXPECT_EQ(platform::ForegroundWindow(), window);
  XCloseDisplay(x);
}

}  // namespace
