#include "platform/process_paths.h"

#include <limits.h>
#include <unistd.h>

namespace platform {

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::string CurrentFolder() {
  char folder[PATH_MAX];
  return ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string();
}

}  // namespace platform
