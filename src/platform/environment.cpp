#include "platform/environment.h"

#include <cstdlib>

#include "platform/folders.h"

namespace platform {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

Environment Environment::FromProcess() {
  Environment env;
  env.home = Env("HOME");
  env.runtimeDir = Env("XDG_RUNTIME_DIR");
  env.tmpDir = Env("TMPDIR");
  env.dataHome = Env("XDG_DATA_HOME");
  env.configHome = Env("XDG_CONFIG_HOME");
  env.cacheHome = Env("XDG_CACHE_HOME");
  env.installPrefix = ORVANE_INSTALL_PREFIX;
  env.moduleFolder = ORVANE_BUILD_MODULE_DIR;
  return env;
}

}  // namespace platform
