#include "core/runtime.h"

#include <unistd.h>

#include <climits>

#include "core/file_helpers.h"

namespace core {
namespace {

// Argument 0 when it names the file (made absolute, as the module path is), else the
// executable the kernel started.
std::string ExecutablePath(const std::string& argv0) {
  if (!argv0.empty() && argv0.find('/') != std::string::npos && FileExists(argv0)) {
    if (argv0.front() == '/') return argv0;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) {
      std::string relative = argv0;
      while (relative.rfind("./", 0) == 0) relative.erase(0, 2);
      return std::string(cwd) + "/" + relative;
    }
  }
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv0;
}

}  // namespace

Runtime::Runtime(ProcessContext ctx)
    : context(std::move(ctx)), ExePath(ExecutablePath(context.argv0)), Registry(context.env) {}

}  // namespace core
