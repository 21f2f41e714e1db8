/*
 * Launches a command line as a separate process and lets go of it at once.
 */
#include "platform/win32/process_start.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

bool StartHidden(const std::string& commandLine) {
  // CreateProcessW may write into the command line, so it gets a modifiable buffer of its own.
  std::wstring line = Wide(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace platform
