#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// A private X server for a test: a real Xvfb on a free display number, set as DISPLAY while the
// object lives.
class XvfbServer {
 public:
  explicit XvfbServer(const std::string& screen = "1280x800x24") {
    for (int number = 90 + (::getpid() % 400); number < 1000 && display_.empty(); number += 7) {
      const std::string name = ":" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (::access(lock.c_str(), F_OK) == 0) continue;
      std::vector<std::string> args = {"/usr/bin/Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
      // The server is ready once its socket is there.
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int i = 0; i < 100; ++i) {
        if (::access(socket.c_str(), F_OK) == 0) {
          display_ = name;
          break;
        }
        ::usleep(50000);
      }
      if (display_.empty()) Stop();
    }
    if (const char* old = std::getenv("DISPLAY")) previous_ = old;
    if (!display_.empty()) ::setenv("DISPLAY", display_.c_str(), 1);
  }
  ~XvfbServer() {
    if (previous_.empty()) ::unsetenv("DISPLAY");
    else ::setenv("DISPLAY", previous_.c_str(), 1);
    Stop();
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Ready() const { return !display_.empty(); }
  const std::string& Name() const { return display_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }
  pid_t pid_ = 0;
  std::string display_;
  std::string previous_;
};

}  // namespace testing_support
