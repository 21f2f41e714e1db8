#pragma once
#include <memory>
#include <vector>

#include "show/win32/native_window.h"

namespace show {

// A black, borderless, topmost window over one further monitor.
class TMultiScreenForm : public NativeWindow {
 public:
  explicit TMultiScreenForm(const RECT& monitor);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The monitors of the desktop in device pixels, the primary one first.
std::vector<RECT> DesktopMonitors();

// The covers of monitors 1 and up; monitor 0 holds the fullscreen window.
class MonitorCovers {
 public:
  // Covers every further monitor; does nothing when covers exist already or there is at most one
  // monitor.
  void Create();
  void Free();
  const std::vector<std::unique_ptr<TMultiScreenForm>>& Windows() const { return covers_; }

 private:
  std::vector<std::unique_ptr<TMultiScreenForm>> covers_;
};

}  // namespace show
