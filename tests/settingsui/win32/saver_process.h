#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win32/wide_text.h"
#include "settingsui/win32/control_ids.h"

namespace dialog_test {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until `done` holds; false when it has not after `seconds`.
template <typename F>
bool WaitFor(F done, int seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A program started with a command line, in the test's environment; ended by the test if it
// outlives it.
class Process {
 public:
  explicit Process(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &info_);
  }
  ~Process() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hProcess);
    if (info_.hThread) CloseHandle(info_.hThread);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // A process the test did not start itself, found by its id.
  explicit Process(DWORD id) {
    info_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    started_ = info_.hProcess != nullptr;
  }

  // The exit code, or nothing when it still runs after `seconds`.
  std::optional<DWORD> WaitExit(int seconds = 60) const {
    if (!started_ || WaitForSingleObject(info_.hProcess, seconds * 1000) != WAIT_OBJECT_0) return {};
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

// The settings dialog on the calling thread's desktop, found by its caption.
inline HWND FindDialog(int seconds = 60) {
  struct Search {
    HWND found;
  } search{nullptr};
  WaitFor(
      [&] {
        EnumWindows(
            [](HWND hwnd, LPARAM param) -> BOOL {
              auto* s = reinterpret_cast<Search*>(param);
              wchar_t caption[64] = {};
              GetWindowTextW(hwnd, caption, 64);
              if (std::wstring(caption) == settingsui::win32::kDialogCaption && IsWindowVisible(hwnd))
                s->found = hwnd;
              return s->found == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      seconds);
  return search.found;
}

// A saver started with its arguments, alone on a desktop of its own. wine draws a desktop
// through the X server named when the desktop's first window came: the default desktop of a
// test run has none, so the saver gets one on the test's X server (a window of the desktop's
// size there).
class SaverOnDesktop {
 public:
  SaverOnDesktop(const std::string& saver, const std::wstring& arguments) {
    static std::atomic<unsigned> counter{0};
    desktop_ = L"OrvaneDialogTest" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    explorer_ = std::make_unique<Process>(L"explorer.exe /desktop=" + desktop_ + L",800x600 \"" +
                                          platform::Wide(saver) + L"\" " + arguments);
    // The test's thread (which has no window) looks at that desktop.
    WaitFor([&] { return (handle_ = OpenDesktopW(desktop_.c_str(), 0, FALSE, GENERIC_ALL)) != nullptr; });
    if (handle_) SetThreadDesktop(handle_);
    dialog_ = FindDialog();
    DWORD id = 0;
    if (dialog_) GetWindowThreadProcessId(dialog_, &id);
    if (id) saver_ = std::make_unique<Process>(id);
  }

  ~SaverOnDesktop() {
    saver_.reset();
    explorer_.reset();
    SetThreadDesktop(previous_);
    if (handle_) CloseDesktop(handle_);
  }
  SaverOnDesktop(const SaverOnDesktop&) = delete;
  SaverOnDesktop& operator=(const SaverOnDesktop&) = delete;

  // The dialog, or null when none came up.
  HWND Dialog() const { return saver_ ? dialog_ : nullptr; }
  std::optional<DWORD> WaitExit(int seconds = 60) const {
    return saver_ ? saver_->WaitExit(seconds) : std::nullopt;
  }

 private:
  std::wstring desktop_;
  HDESK previous_ = GetThreadDesktop(GetCurrentThreadId());
  HDESK handle_ = nullptr;
  std::unique_ptr<Process> explorer_;
  HWND dialog_ = nullptr;
  std::unique_ptr<Process> saver_;
};

// A control of the dialog, by its designer name's identifier, wherever it lies in the dialog.
inline HWND Control(HWND dialog, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      dialog,
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (GetDlgCtrlID(hwnd) == s->id) s->found = hwnd;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Asked of the control itself: for a window of another process, the system would answer
// with the text it keeps as the window's caption, which an edit control does not set.
inline std::string Text(HWND control) {
  wchar_t text[1024] = {};
  SendMessageW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return platform::Narrow(text);
}

inline bool Ticked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A press of the left button on the control, as the mouse gives it.
inline void Click(HWND control) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

}  // namespace dialog_test
