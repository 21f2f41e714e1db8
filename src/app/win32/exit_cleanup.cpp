#include "app/exit_cleanup.h"

#include <cstdlib>

#include "core/startup.h"

namespace {

const core::Runtime* g_runtime = nullptr;

void Clean() {
  if (const core::Runtime* rt = g_runtime) {
    g_runtime = nullptr;
    core::ClearWorkFolders(*rt);
  }
}

}  // namespace

// The system ends a saver by closing its window, which returns from main; exit() from anywhere
// runs the same clean-up.
ExitCleanup::ExitCleanup(const core::Runtime& rt) {
  g_runtime = &rt;
  std::atexit(Clean);
}

ExitCleanup::~ExitCleanup() { Clean(); }
