#include "app/exit_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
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

// Deletes the files directly in a folder with system calls only, so that it may run inside a
// signal handler (no allocation, no stdio). Sub-folders stay: unlinking them fails.
void EmptyFolderFromSignal(const char* folder) {
  const int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  alignas(8) char buffer[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      if (entry->d_type != DT_DIR) ::unlinkat(dir, entry->d_name, 0);
      at += entry->d_reclen;
    }
  }
  ::close(dir);
}

// The folder strings were made before any signal could come; only their bytes are read here.
// Afterwards the process dies by the same signal, so that a host (xscreensaver, a shell) sees
// a saver ended by its signal rather than an exit status that merely looks like one.
void OnSignal(int signal) {
  if (const core::Runtime* rt = g_runtime) {
    if (!rt->WorkFolder.empty()) {
      EmptyFolderFromSignal(rt->WorkFolder.c_str());
      EmptyFolderFromSignal(rt->WorkTmpFolder.c_str());
    }
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigemptyset(&plain.sa_mask);
  ::sigaction(signal, &plain, nullptr);
  sigset_t unblock;
  ::sigemptyset(&unblock);
  ::sigaddset(&unblock, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // not reached: the default action of these signals ends the process
}

}  // namespace

ExitCleanup::ExitCleanup(const core::Runtime& rt) {
  g_runtime = &rt;
  std::atexit(Clean);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  ::sigemptyset(&action.sa_mask);
  // One clean-up at a time: another of these signals waits until the first has ended us.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaddset(&action.sa_mask, signal);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

ExitCleanup::~ExitCleanup() { Clean(); }
