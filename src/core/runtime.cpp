#include "core/runtime.h"

#include "core/file_helpers.h"
#include "platform/process_paths.h"

namespace core {
namespace {

// Argument 0 when it names the file (made absolute, as the module path is), else the
// executable the system started.
std::string ExecutablePath(const std::string& argv0) {
  if (!argv0.empty() && argv0.find('/') != std::string::npos && FileExists(argv0)) {
    if (argv0.front() == '/') return argv0;
    const std::string cwd = platform::CurrentFolder();
    if (!cwd.empty()) {
      std::string relative = argv0;
      while (relative.rfind("./", 0) == 0) relative.erase(0, 2);
      return cwd + "/" + relative;
    }
  }
  const std::string self = platform::ExecutablePath();
  return self.empty() ? argv0 : self;
}

}  // namespace

Runtime::Runtime(ProcessContext ctx)
    : context(std::move(ctx)), ExePath(ExecutablePath(context.argv0)), Registry(context.env) {}

}  // namespace core
