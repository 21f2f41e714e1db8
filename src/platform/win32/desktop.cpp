#include "platform/desktop.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/folders.h"
#include "platform/win32/process_start.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::string GetDisplayName(const std::string& path) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(Wide(path).c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) ||
      info.szDisplayName[0] == L'\0')
    return path;
  return Narrow(info.szDisplayName);
}

WindowId ForegroundWindow() {
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(GetForegroundWindow()));
}

int ChangePassword(const std::string& systemFolder, WindowId hostWindow) {
  if (systemFolder.empty()) return -1;
  const HMODULE library = LoadLibraryW(Wide(WithTrailingSeparator(systemFolder) + "MPR.DLL").c_str());
  if (!library) return -1;
  using PwdChangePassword = DWORD(WINAPI*)(LPCSTR, HWND, UINT, UINT);
  int result = -1;
  if (const auto change = reinterpret_cast<PwdChangePassword>(
          reinterpret_cast<void*>(GetProcAddress(library, "PwdChangePasswordA"))))
    result = static_cast<int>(
        change("SCRSAVE", reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hostWindow)), 0, 0));
  FreeLibrary(library);
  return result;
}

// The display control panel's own entry installs the saver; its command line is the documents'
// (the saver's path unquoted: the entry takes the rest of the line as the path).
void InstallAsScreenSaver(const Environment& env, const std::string& exePath) {
  StartHidden(SystemFolder(env) + "rundll32.exe desk.cpl,InstallScreenSaver " + exePath);
}

}  // namespace platform
