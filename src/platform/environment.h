#pragma once
#include <string>

namespace platform {

// Where this user's and this installation's folders are. The runtime reads it once from the
// process environment; tests and tools fill it by hand so that nothing depends on the caller's
// own home. Empty strings mean "not set" and select the documented fallbacks. Each field names
// where it comes from on a POSIX system. On Windows the user's folders are the system's (its
// temporary path, the shell folders in the registry): there tmpDir, when set, stands for the
// temporary path, and moduleFolder is the runtime's own folder.
struct Environment {
  std::string home;           // the user's home folder: $HOME
  std::string runtimeDir;     // the user's private folder for this session: $XDG_RUNTIME_DIR
  std::string tmpDir;         // the shared temporary folder: $TMPDIR (fallback /tmp)
  std::string dataHome;       // application data: $XDG_DATA_HOME (fallback home + .local/share)
  std::string configHome;     // settings: $XDG_CONFIG_HOME (fallback home + .config)
  std::string cacheHome;      // caches: $XDG_CACHE_HOME (fallback home + .cache)
  std::string installPrefix;  // where the runtime is installed, ending in '/'
  std::string moduleFolder;   // the runtime's own library folder, ending in '/'

  static Environment FromProcess();
};

}  // namespace platform
