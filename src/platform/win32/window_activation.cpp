/*
 * Turns the program's integer window identifier back into an HWND for SetForegroundWindow.
 */
#include "platform/window_activation.h"

#include <windows.h>

#include <cstdint>

namespace platform {

void ActivateWindow(WindowId window) {
  if (window == 0) return;
  SetForegroundWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)));
}

}  // namespace platform
