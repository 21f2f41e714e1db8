/*
 * Installs in two stages: the saver is run with its hand-off arguments, then ~/.xscreensaver is
 * polled until it selects the saver. The exit code of the first stage alone is not enough, because
 * the settings are edited by another process that may still be at work.
 */
#include "install_handoff.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/file_helpers.h"
#include "platform/posix/xscreensaver_config.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The hand-off edits the settings in a process of its own and does not wait for it.
constexpr auto kSettingsWait = std::chrono::seconds(60);

// Gives the program's exit code, or -1 when it cannot be started or ends by a signal. args[0] is
// used as a path; PATH is not searched.
int Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawn wants pointers to non-const text; they point into argv, which outlives the call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Selecting the saver again would change nothing: it is listed first and selected.
bool SettingsSelect(const std::string& file, const std::string& saver) {
  std::string text;
  return core::ReadWholeFile(file, text) && platform::XscreensaverConfigSelecting(text, saver) == text;
}

}  // namespace

bool InstallSaver(const std::string& saver, const std::string& contentFolder,
                  const std::string& settingsName, std::string& error) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    error = "cannot install: HOME is not set";
    return false;
  }
  std::error_code ec;
  // The settings are searched for this same full path. If it cannot be resolved the text is empty,
  // and starting it fails below.
  const std::string exe = std::filesystem::canonical(saver, ec).string();
  const std::string folder = std::filesystem::absolute(contentFolder, ec).string() + "/";
  if (Run({exe, "path", folder, settingsName, "true"}) != 0) {
    error = "the installation hand-off of " + exe + " failed";
    return false;
  }
  const std::string settings = std::string(home) + "/.xscreensaver";
  // The steady clock keeps the limit at 60 seconds even when the system time is changed.
  const auto until = std::chrono::steady_clock::now() + kSettingsWait;
  while (!SettingsSelect(settings, exe)) {
    if (std::chrono::steady_clock::now() > until) {
      error = "the installation hand-off did not register " + exe + " in " + settings;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}
