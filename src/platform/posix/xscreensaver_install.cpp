#include "platform/posix/xscreensaver_install.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/posix/xscreensaver_config.h"

namespace platform {

bool InstallIntoXscreensaver(const std::string& home, const std::string& exePath) {
  if (home.empty()) return false;
  const std::string file = WithTrailingSeparator(home) + ".xscreensaver";
  const FileRead old = ReadWholeFile(file);
  if (old.status == FileRead::Status::Failed) return false;
  const auto updated = XscreensaverConfigSelecting(old.text, exePath);
  if (!updated) return false;
  if (old.status == FileRead::Status::Read && !WriteFileAtomically(file + ".bak", old.text, FileReaders::Everyone))
    return false;
  return WriteFileAtomically(file, *updated, FileReaders::Everyone);
}

// The screensaver of this desktop is xscreensaver: its settings file in the user's home
// names the saver.
void InstallAsScreenSaver(const Environment& env, const std::string& exePath) {
  // Double fork: the middle child ends at once and is reaped here, so the edit runs in an
  // orphan that init reaps, and the caller neither waits for it nor leaves a zombie behind.
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      InstallIntoXscreensaver(env.home, exePath);
      ::_exit(0);
    }
    ::_exit(0);
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace platform
