#include "platform/desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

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

// A private X server for one test, on a display number it picks itself. -noreset: a server
// that resets when its last client leaves refuses the next one for a moment.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen",
               "0", "64x64x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::optional<std::string>& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::optional<std::string> name_;
};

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
  const VirtualDisplay server;
  if (!server.Name()) GTEST_SKIP() << "Xvfb could not be started";
  const DisplayVariable display(server.Name());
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
