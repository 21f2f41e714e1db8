#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/runtime.h"

namespace testing_support {

// A private folder tree for one test: a home, XDG folders and a runtime folder of our own, so
// that nothing touches the real user's files.
class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/orvane-test-XXXXXX";
    root_ = ::mkdtemp(pattern);
    env.home = root_ + "/home";
    env.runtimeDir = root_ + "/run";
    env.dataHome = root_ + "/home/.local/share";
    env.configHome = root_ + "/home/.config";
    env.cacheHome = root_ + "/home/.cache";
    env.installPrefix = root_ + "/prefix/";
    env.moduleFolder = root_ + "/prefix/lib/orvane/";
    std::filesystem::create_directories(env.home);
    std::filesystem::create_directories(env.runtimeDir);
    ::chmod(env.runtimeDir.c_str(), 0700);
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // The environment of a saver process started inside the tree, plus the given NAME=value
  // settings.
  std::vector<std::string> ProcessEnvironment(std::vector<std::string> more = {}) const {
    more.insert(more.begin(), {"HOME=" + env.home, "XDG_RUNTIME_DIR=" + env.runtimeDir,
                               "XDG_DATA_HOME=" + env.dataHome, "XDG_CONFIG_HOME=" + env.configHome});
    return more;
  }

  // Writes a file, creating its folders.
  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  platform::Environment env;

 private:
  std::string root_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support

#include "core/settings_loader.h"
#include "core/startup.h"

namespace testing_support {

// A runtime for the saver file `exe` started with `args`, its folders prepared inside the tree.
inline core::Runtime StartedRuntime(const TempTree& tree, const std::string& exe,
                                    std::vector<std::string> args = {}) {
  core::Runtime rt(core::ProcessContext{exe, std::move(args), tree.env});
  core::PrepareWorkFolders(rt);
  return rt;
}

// The same, with its settings located and loaded.
inline core::Runtime LoadedRuntime(const TempTree& tree, const std::string& exe) {
  core::Runtime rt = StartedRuntime(tree, exe);
  core::LocateSettings(rt);
  core::LoadSettings(rt);
  return rt;
}

}  // namespace testing_support
