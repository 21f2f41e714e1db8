/*
 * Blacks out the monitors beyond the primary one and keeps whatever lies inside a cover at the
 * cover's size. DesktopMonitors puts the primary monitor first, and MonitorCovers::Create relies
 * on that when it starts at index 1. The list owns the cover windows, so Free destroys them.
 */
#include "show/win32/monitor_covers.h"

#include "show/win32/orvanescreen.h"

namespace show {

TMultiScreenForm::TMultiScreenForm(const RECT& monitor) {
  // A tool window: no button on the taskbar for each cover.
  Create(L"TMultiScreenForm", L"", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, monitor,
         nullptr);
  ::ShowWindow(Handle(), SW_SHOWNA);
}

LRESULT TMultiScreenForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    // The runner's surface, when there is one, fills the cover.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

std::vector<RECT> DesktopMonitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // TRUE goes on with the enumeration; a monitor that cannot be queried is left out.
        if (!GetMonitorInfoW(monitor, &info)) return TRUE;
        auto& list = *reinterpret_cast<std::vector<RECT>*>(data);
        // The system's order need not start with the primary: A, primary, B becomes primary, A, B.
        if (info.dwFlags & MONITORINFOF_PRIMARY) {
          list.insert(list.begin(), info.rcMonitor);
        } else {
          list.push_back(info.rcMonitor);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void MonitorCovers::Create() {
  const std::vector<RECT> monitors = DesktopMonitors();
  if (monitors.size() <= 1 || !covers_.empty()) return;
  for (std::size_t i = 1; i < monitors.size(); ++i) covers_.push_back(std::make_unique<TMultiScreenForm>(monitors[i]));
}

void MonitorCovers::Free() { covers_.clear(); }

}  // namespace show
