#include "platform/environment.h"

#include "platform/folders.h"
#include "platform/process_paths.h"

namespace platform {

// On Windows the user's folders are the system's (temporary path, shell folders in the
// registry); only the program's own folder is ours to say: the modules it loads lie beside it.
Environment Environment::FromProcess() {
  Environment env;
  const std::string exe = ExecutablePath();
  env.moduleFolder = exe.substr(0, exe.find_last_of("\\/") + 1);
  return env;
}

}  // namespace platform
