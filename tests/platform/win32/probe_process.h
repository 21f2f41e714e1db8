/*
 * Runs the probe program as a child and talks to it over two anonymous pipes. The constructor
 * makes the pipes and starts the child, ReadLine waits for its answers, and closing its input,
 * through Wait or the destructor, is what tells it to end. Check Started before relying on the
 * rest.
 */
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace platform_test {

// The test's second process (fixtures/platform_probe.cpp), with a pipe to its standard input
// and one from its standard output. It ends when its input does.
class ProbeProcess {
 public:
  explicit ProbeProcess(const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    CreatePipe(&childIn, &input_, &inherit, 0);
    CreatePipe(&output_, &childOut, &inherit, 0);
    // Both ends are made inheritable; ours must not stay so, or the child would hold a writing end
    // of its own input and never see it close.
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = L"\"" + platform::Wide(ORVANE_PLATFORM_PROBE) + L"\" " + arguments;
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process_);
    // The child has its own copies. Keeping childOut open here would leave ReadLine waiting after
    // the child has ended.
    CloseHandle(childIn);
    CloseHandle(childOut);
  }
  ~ProbeProcess() {
    CloseInput();
    if (started_) {
      WaitForSingleObject(process_.hProcess, 10000);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    CloseHandle(output_);
  }
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  bool Started() const { return started_; }

  std::string ReadLine() {
    std::string line;
    char c;
    DWORD read = 0;
    while (ReadFile(output_, &c, 1, &read, nullptr) && read == 1 && c != '\n')
      if (c != '\r') line += c;
    return line;
  }

  void CloseInput() {
    // Wait and the destructor both come here, so the null keeps the handle from being closed
    // twice.
    if (input_) CloseHandle(input_);
    input_ = nullptr;
  }

  // Waits for it to end; its exit code.
  DWORD Wait() {
    CloseInput();
    WaitForSingleObject(process_.hProcess, 10000);
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

}  // namespace platform_test
