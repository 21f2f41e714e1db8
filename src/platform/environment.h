#pragma once
#include <string>

namespace platform {

// Where this user's and this installation's folders are. The runtime reads it once from the
// process environment; tests and tools fill it by hand so that nothing depends on the caller's
// own home. Empty strings mean "not set" and select the documented fallbacks.
struct Environment {
  std::string home;           // $HOME
  std::string runtimeDir;     // $XDG_RUNTIME_DIR
  std::string tmpDir;         // $TMPDIR (fallback /tmp)
  std::string dataHome;       // $XDG_DATA_HOME (fallback home + .local/share)
  std::string configHome;     // $XDG_CONFIG_HOME (fallback home + .config)
  std::string cacheHome;      // $XDG_CACHE_HOME (fallback home + .cache)
  std::string installPrefix;  // where the runtime is installed, ending in '/'
  std::string moduleFolder;   // the runtime's own library folder, ending in '/'

  static Environment FromProcess();
};

}  // namespace platform
