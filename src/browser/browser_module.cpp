/*
 * Loads the browser engine's shared library on demand and makes views through its two entry
 * points. Both view makers and ModuleError() go through TheModule(), which holds the one load
 * result for the whole process.
 */
#include "browser/browser_module.h"

#include <dlfcn.h>

#include <QtGlobal>

#include "platform/environment.h"

namespace browser {
namespace {

struct LoadedModule {
  std::optional<ModuleEntries> entries;
  std::string error;
};

// Loaded on first use only: the engine makes much of its memory resident as it is loaded.
const LoadedModule& TheModule() {
  // The static's initialiser runs once, so a failed load is remembered too: later calls get the
  // same empty entries and error, with no second attempt and no second warning.
  static const LoadedModule module = [] {
    LoadedModule loaded;
    // The file name is appended as it is, so moduleFolder has to end with its separator.
    const std::string path = platform::Environment::FromProcess().moduleFolder + kModuleFile;
    loaded.entries = LoadModule(path, loaded.error);
    if (!loaded.entries)
      qWarning("The browser cannot be started, so pictures from web pages and the news item panel are "
               "not shown: %s",
               loaded.error.c_str());
    return loaded;
  }();
  return module;
}

}  // namespace

std::optional<ModuleEntries> LoadModule(const std::string& path, std::string& error) {
  // RTLD_NOW resolves the module's undefined functions here, so a missing one fails the load
  // instead of ending the process at a later call.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    error = reason ? reason : path + ": cannot be loaded";
    return std::nullopt;
  }
  ModuleEntries entries;
  entries.harvest = reinterpret_cast<HarvestViewFactory>(::dlsym(handle, kHarvestViewEntry));
  entries.news = reinterpret_cast<NewsViewFactory>(::dlsym(handle, kNewsViewEntry));
  if (!entries.harvest || !entries.news) {
    // Names one missing entry: the news entry if the harvest one was found, otherwise the harvest
    // entry, even when both are missing.
    error = path + ": no entry point " + (entries.harvest ? kNewsViewEntry : kHarvestViewEntry) +
            " (a browser module of another version?)";
    return std::nullopt;
  }
  error.clear();
  return entries;
}

std::unique_ptr<HarvestView> CreateHarvestView(QWidget* parent) {
  const auto& module = TheModule();
  // The caller owns the view; null means the module did not load, so callers have to test for it.
  return module.entries ? std::unique_ptr<HarvestView>(module.entries->harvest(parent)) : nullptr;
}

std::unique_ptr<BrowserView> CreateNewsView(QWidget* parent) {
  const auto& module = TheModule();
  return module.entries ? std::unique_ptr<BrowserView>(module.entries->news(parent)) : nullptr;
}

const std::string& ModuleError() { return TheModule().error; }

}  // namespace browser
