/*
 * Clears the runtime's work folders at whichever end comes first: the destructor, exit() or a
 * handled signal, all sharing one global pointer.
 */
#include "exit_cleanup.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "core/startup.h"

namespace {

const core::Runtime* g_runtime = nullptr;

void Clean() {
  if (const core::Runtime* rt = g_runtime) {
    // Dropped before the clearing, so the atexit call that follows the destructor finds null and
    // does nothing.
    g_runtime = nullptr;
    core::ClearWorkFolders(*rt);
  }
}

void OnSignal(int signal) {
  Clean();
  ::_exit(128 + signal);
}

}  // namespace

ExitCleanup::ExitCleanup(const core::Runtime& rt) {
  g_runtime = &rt;
  std::atexit(Clean);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, OnSignal);
}

ExitCleanup::~ExitCleanup() { Clean(); }
