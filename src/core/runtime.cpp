#include "core/runtime.h"

#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "platform/process_paths.h"

namespace core {
namespace {

// Argument 0 when it names the file (made absolute, as the module path is), else the
// executable the system started.
std::string ExecutablePath(const std::string& argv0) {
  if (FolderPart(argv0).empty() || !FileExists(argv0)) {
    const std::string self = platform::ExecutablePath();
    return self.empty() ? argv0 : self;
  }
  return platform::AbsolutePath(argv0);
}

}  // namespace

Runtime::Runtime(ProcessContext ctx)
    : context(std::move(ctx)), ExePath(ExecutablePath(context.argv0)), Registry(context.env) {}

}  // namespace core
