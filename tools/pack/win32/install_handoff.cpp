/*
 * Runs a saver with the arguments path, content folder, settings name and true, waits without a
 * time limit for it to end, and takes exit code 0 as success.
 */
#include "install_handoff.h"

#include <windows.h>

#include "core/text_helpers.h"
#include "platform/process_paths.h"
#include "platform/win32/wide_text.h"

namespace {

// One argument as the C runtime reads it back from a command line: in quotes, with the
// backslashes before a quote (and before the closing one) doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, one backslash becomes three: two for itself and one to escape the quote.
    // Before other characters backslashes stay single.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

bool InstallSaver(const std::string& saver, const std::string& contentFolder,
                  const std::string& settingsName, std::string& error) {
  const std::string exe = platform::AbsolutePath(saver);
  const std::string folder = core::WithTrailingSeparator(platform::AbsolutePath(contentFolder));
  std::wstring line = Quoted(platform::Wide(exe)) + L" path " + Quoted(platform::Wide(folder)) + L" " +
                      Quoted(platform::Wide(settingsName)) + L" true";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Starting at 1 makes a process that could not be started count as failed.
  DWORD code = 1;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (code != 0) error = "the installation hand-off of " + exe + " failed";
  return code == 0;
}
