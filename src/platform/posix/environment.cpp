#include "platform/environment.h"

#include <limits.h>
#include <stdlib.h>

#include <cstdlib>

#include "platform/folders.h"
#include "platform/installation_slot.h"
#include "platform/process_paths.h"

namespace platform {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string RealFolder(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? WithTrailingSeparator(resolved) : std::string();
}

std::string ExecutableFolder() {
  const std::string exe = ExecutablePath();
  return exe.substr(0, exe.rfind('/') + 1);
}

// The installation this runtime belongs to: the folder above its bin/ when lib/orvane/ lies
// there (the installed runtime, and the build tree, which has the same layout), else the one
// the packer wrote into this saver copy, else the build tree it was built in.
std::string InstallationFolder() {
  const std::string besideBin = RealFolder(ExecutableFolder() + "..");
  if (!besideBin.empty() && !RealFolder(besideBin + "lib/orvane").empty()) return besideBin;
  const std::string packedFrom = RealFolder(InstalledFromFolder());
  if (!packedFrom.empty() && !RealFolder(packedFrom + "lib/orvane").empty()) return packedFrom;
  return {};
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
  const std::string installation = InstallationFolder();
  env.installPrefix = installation.empty() ? std::string(ORVANE_INSTALL_PREFIX) : installation;
  env.moduleFolder = installation.empty() ? std::string(ORVANE_BUILD_MODULE_DIR)
                                          : installation + "lib/orvane/";
  return env;
}

}  // namespace platform
