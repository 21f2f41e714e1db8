#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace testing_support {

// A fresh folder under /tmp for one test's files.
inline std::string NewTestRoot() {
  char pattern[] = "/tmp/orvane-test-XXXXXX";
  return ::mkdtemp(pattern);
}

inline void RemoveTestRoot(const std::string& root) {
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

// The user a test's saver runs as, all inside the test's folder: a home, the XDG folders and a
// runtime folder of its own, so that nothing touches the real user's files.
class TestUser {
 public:
  TestUser(const std::string& root, platform::Environment& env) {
    env.home = root + "/home";
    env.runtimeDir = root + "/run";
    env.dataHome = root + "/home/.local/share";
    env.configHome = root + "/home/.config";
    env.cacheHome = root + "/home/.cache";
    env.installPrefix = root + "/prefix/";
    env.moduleFolder = root + "/prefix/lib/orvane/";
    std::filesystem::create_directories(env.home);
    std::filesystem::create_directories(env.runtimeDir);
    ::chmod(env.runtimeDir.c_str(), 0700);
  }

  // The user's application-data folder can no longer be found (no home, no XDG_DATA_HOME).
  void ForgetDataFolder(platform::Environment& env) {
    env.home.clear();
    env.dataHome.clear();
  }

  // The environment of a saver process started as this user, plus the given NAME=value settings.
  std::vector<std::string> ProcessEnvironment(const platform::Environment& env,
                                              std::vector<std::string> more) const {
    more.insert(more.begin(), {"HOME=" + env.home, "XDG_RUNTIME_DIR=" + env.runtimeDir,
                               "XDG_DATA_HOME=" + env.dataHome, "XDG_CONFIG_HOME=" + env.configHome});
    return more;
  }
};

}  // namespace testing_support
