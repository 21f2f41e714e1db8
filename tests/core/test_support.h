#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "platform/folders.h"
#include "test_user.h"  // this system's own: tests/support/posix/ or tests/support/win32/

namespace testing_support {

// A path of the program's (UTF-8 on Windows) for the standard library's file calls.
inline std::filesystem::path FsPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// A private folder tree for one test, and a user whose folders lie inside it, so that nothing
// touches the real user's files.
class TempTree {
 public:
  TempTree() : root_(NewTestRoot()), user_(root_, env) {}
  ~TempTree() { RemoveTestRoot(root_); }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // relative written with '/', as a path of this system inside the tree (a backslash is part of
  // a name here, a separator on Windows).
  std::string Path(std::string relative) const {
    std::replace(relative.begin(), relative.end(), '/', platform::kPathSeparator);
    return root_ + platform::kPathSeparator + relative;
  }

  // The environment of a saver process started inside the tree, plus the given NAME=value
  // settings (where tests start saver processes as this user).
  template <typename User = TestUser>
  std::vector<std::string> ProcessEnvironment(std::vector<std::string> more = {}) const {
    return static_cast<const User&>(user_).ProcessEnvironment(env, std::move(more));
  }

  // From now on the user's application-data folder cannot be found.
  void ForgetDataFolder() { user_.ForgetDataFolder(env); }

  // Writes a file, creating its folders.
  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(FsPath(path).parent_path());
    std::ofstream(FsPath(path), std::ios::binary) << bytes;
    return path;
  }

  platform::Environment env;

 private:
  std::string root_;
  TestUser user_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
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
