#pragma once
#include <memory>
#include <optional>
#include <string>

#include "browser/browser_view.h"

namespace browser {

// The module's file in the runtime's library folder.
inline constexpr char kModuleFile[] = "liborvanebrowser.so";

struct ModuleEntries {
  HarvestViewFactory harvest = nullptr;
  NewsViewFactory news = nullptr;
};

// Loads the module at `path` and finds both entry points; nothing, with the reason in `error`,
// when the file cannot be loaded or lacks one of them. A module once loaded stays: the browser
// engine cannot be unloaded from a running process.
std::optional<ModuleEntries> LoadModule(const std::string& path, std::string& error);

// Views made by the module in the runtime's library folder (beside the program's bin/, or the
// installation a saver copy was made from), which is loaded at the first call. Nothing when it
// cannot be loaded: the feature is then absent, and the reason is written to the error output
// once and kept in ModuleError() (which loads the module too when no view was made yet).
std::unique_ptr<HarvestView> CreateHarvestView(QWidget* parent);
std::unique_ptr<BrowserView> CreateNewsView(QWidget* parent);
const std::string& ModuleError();

}  // namespace browser
