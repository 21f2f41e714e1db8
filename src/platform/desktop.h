#pragma once
#include <cstdint>
#include <string>

#include "platform/environment.h"

namespace platform {

using WindowId = std::uint32_t;

// The name under which the desktop shows a file to people; the path itself when it has none.
std::string GetDisplayName(const std::string& path);

// The window in front on the desktop; 0 when there is none or no display.
WindowId ForegroundWindow();

// The password-change request: the system's password library "MPR.DLL" in systemFolder and its
// entry "PwdChangePasswordA", called for the host window; -1 when the library or the entry is
// missing, or when systemFolder is empty (the library would then be looked for elsewhere).
int ChangePassword(const std::string& systemFolder, WindowId hostWindow);

// Makes the saver at exePath the desktop's screensaver and selects it. The work is done by a
// process of its own: the call returns at once.
void InstallAsScreenSaver(const Environment& env, const std::string& exePath);

}  // namespace platform
