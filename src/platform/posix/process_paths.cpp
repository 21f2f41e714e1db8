/*
 * Answers where the process runs and how it was started, asking the system anew on each call
 * instead of keeping a path.
 */
#include "platform/process_paths.h"

#include <limits.h>
#include <unistd.h>

namespace platform {

std::string ExecutablePath() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::string CurrentFolder() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string();
}

// Only joined, not resolved: the names a user gave (links included) stay as they are.
std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  const std::string cwd = CurrentFolder();
  if (cwd.empty()) return path;
  std::string relative = path;
  while (relative.starts_with("./")) relative.erase(0, 2);
  // In /home/me, "./a.png" becomes "/home/me/a.png"; in the root folder no second slash is added.
  return cwd + (cwd.ends_with('/') ? "" : "/") + relative;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
