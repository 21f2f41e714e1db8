#pragma once
#include <cstdint>
#include <string>

#include "platform/environment.h"

namespace platform {

using WindowId = std::uint32_t;

// No short names exist here: the shell's display name of a file is its file name.
std::string GetDisplayName(const std::string& path);

// The active window of the desktop (_NET_ACTIVE_WINDOW); 0 without a display.
WindowId ForegroundWindow();

// The password-change request: loads systemFolder + "MPR.DLL" with the dynamic loader and
// calls "PwdChangePasswordA" when present; -1 when the library or entry is missing, or when
// systemFolder is empty (a bare library name would be searched for on the library path).
int ChangePassword(const std::string& systemFolder, WindowId hostWindow);

// Registers the saver with xscreensaver in home/.xscreensaver: a programs entry that starts
// the executable with /s, moved first and selected; every other line kept; the previous file
// kept as .xscreensaver.bak. True when the file was written; false (and nothing changed) when
// home is empty, the file cannot be read, or the path holds a line break.
bool InstallIntoXscreensaver(const std::string& home, const std::string& exePath);

// Runs InstallIntoXscreensaver in a detached process; returns at once.
void InstallIntoXscreensaverDetached(const std::string& home, const std::string& exePath);

}  // namespace platform
