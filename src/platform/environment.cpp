#include "platform/environment.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/folders.h"

namespace platform {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string RealFolder(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? WithTrailingSlash(resolved) : std::string();
}

// The folder of the running executable, from the kernel rather than argument 0, which the
// caller chooses freely.
std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

// Installed, the runtime's modules sit in <prefix>/lib/orvane/; run from the build tree they
// sit where the build put them.
std::string ModuleFolder(const std::string& installPrefix) {
  const std::string installedBin = RealFolder(installPrefix + "bin");
  if (!installedBin.empty() && ExecutableFolder() == installedBin)
    return installPrefix + "lib/orvane/";
  return ORVANE_BUILD_MODULE_DIR;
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
  env.moduleFolder = ModuleFolder(env.installPrefix);
  return env;
}

}  // namespace platform
