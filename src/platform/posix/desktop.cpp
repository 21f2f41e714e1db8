#include "platform/desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace platform {

// No short names exist here: a file shows under its file name.
std::string GetDisplayName(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.empty() ? path : name;
}

// The window manager names it in _NET_ACTIVE_WINDOW on the root window.
WindowId ForegroundWindow() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  WindowId window = 0;
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (active != None &&
      XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &remaining, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    // Format-32 properties arrive as longs whatever the size of long.
    window = static_cast<WindowId>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return window;
}

// The library is looked for with the dynamic loader; Linux has none of that name, so the
// result stays -1 unless one was put there.
int ChangePassword(const std::string& systemFolder, WindowId hostWindow) {
  // Without a known folder the bare name would send the loader searching the library path.
  if (systemFolder.empty()) return -1;
  const std::string library = systemFolder + (systemFolder.back() == '/' ? "" : "/") + "MPR.DLL";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return -1;
  using PwdChangePassword = int (*)(const char*, std::uint32_t, std::uint32_t, std::uint32_t);
  int result = -1;
  if (auto change = reinterpret_cast<PwdChangePassword>(dlsym(handle, "PwdChangePasswordA")))
    result = change("SCRSAVE", hostWindow, 0, 0);
  dlclose(handle);
  return result;
}

}  // namespace platform
