/*
 * Builds registry keys on request from the environment and the user's user-dirs.dirs file.
 * ShellFolderKey compares the path with the few keys answered here and hands the work to
 * UserShellFolders or MachineFolders. For the user's keys, a folder named in user-dirs.dirs wins
 * over the usual name below the home folder, while the data, config and cache folders come from
 * the environment alone. Nothing is cached, so each request for a user key reads the file again.
 * An empty string stands for an unknown folder all the way through and is dropped only when the
 * key is filled.
 */
#include "platform/posix/shell_folders.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace platform {
namespace {

constexpr std::string_view kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kUserShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr std::string_view kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// $XDG_x_HOME, else home + fallback; "" when neither is known.
std::string XdgHome(const std::string& variable, const std::string& home, const char* fallback) {
  if (!variable.empty()) return variable;
  return home.empty() ? std::string() : WithTrailingSeparator(home) + fallback;
}

// One line of user-dirs.dirs, XDG_PICTURES_DIR="$HOME/Pictures" or XDG_..._DIR="/absolute":
// the variable and the folder. Nothing for comments and other lines, and for $HOME without one.
std::optional<std::pair<std::string, std::string>> UserDirLine(std::string_view line,
                                                               const std::string& home) {
  line = TrimBlanks(line);
  const auto eq = line.find('=');
  if (line.empty() || line.front() == '#' || eq == std::string_view::npos) return std::nullopt;
  std::string_view quoted = TrimBlanks(line.substr(eq + 1));
  // The size test comes first because a lone quote would pass as both the opening and the closing
  // one.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  quoted = quoted.substr(1, quoted.size() - 2);
  std::string folder;
  // A backslash gives way to the character after it, so "My\"Pics" is read as My"Pics; one at the
  // very end stays.
  for (std::size_t i = 0; i < quoted.size(); ++i)
    folder += (quoted[i] == '\\' && i + 1 < quoted.size()) ? quoted[++i] : quoted[i];
  if (folder == "$HOME" || folder.starts_with("$HOME/")) {
    if (home.empty()) return std::nullopt;
    // Drops "$HOME/", six characters, or the five of a bare "$HOME", where a plain 6 would be past
    // the end and throw. With home /home/me, "$HOME/Pictures" becomes /home/me/Pictures, and
    // "$HOME" becomes /home/me once the closing slash is removed below.
    folder = WithTrailingSeparator(home) + folder.substr(std::min<std::size_t>(folder.size(), 6));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  } else if (!folder.starts_with('/')) {
    // A relative folder has no defined base here, so the line is ignored and the fallback applies.
    return std::nullopt;
  }
  return std::pair(std::string(TrimBlanks(line.substr(0, eq))), folder);
}

std::map<std::string, std::string> ReadUserDirs(const Environment& env) {
  std::map<std::string, std::string> dirs;
  const std::string config = XdgHome(env.configHome, env.home, ".config");
  // Without this test the file would be looked up under a path made from an empty folder.
  if (config.empty()) return dirs;
  const FileRead file = ReadWholeFile(WithTrailingSeparator(config) + "user-dirs.dirs");
  // A file that is missing or cannot be read gives an empty map, so every folder takes its
  // fallback.
  if (file.status != FileRead::Status::Read) return dirs;
  std::size_t start = 0;
  while (start < file.text.size()) {
    std::size_t end = file.text.find('\n', start);
    if (end == std::string::npos) end = file.text.size();
    if (auto dir = UserDirLine(std::string_view(file.text).substr(start, end - start), env.home))
      dirs.insert_or_assign(std::move(dir->first), std::move(dir->second));
    start = end + 1;
  }
  return dirs;
}

RegistryKey UserShellFolders(const Environment& env) {
  const auto userDirs = ReadUserDirs(env);
  auto userDir = [&](const char* variable, const char* fallback) {
    const auto found = userDirs.find(variable);
    if (found != userDirs.end()) return found->second;
    return env.home.empty() ? std::string() : WithTrailingSeparator(env.home) + fallback;
  };
  const std::string dataHome = XdgHome(env.dataHome, env.home, ".local/share");
  const std::string configHome = XdgHome(env.configHome, env.home, ".config");
  // Keeps an unknown folder empty instead of turning it into a path such as "/fonts".
  auto under = [](const std::string& folder, const char* sub) {
    return folder.empty() ? folder : WithTrailingSeparator(folder) + sub;
  };

  const std::pair<const char*, std::string> folders[] = {
      {"AppData", dataHome},
      {"Cache", XdgHome(env.cacheHome, env.home, ".cache")},
      {"Desktop", userDir("XDG_DESKTOP_DIR", "Desktop")},
      {"My Pictures", userDir("XDG_PICTURES_DIR", "Pictures")},
      {"My Music", userDir("XDG_MUSIC_DIR", "Music")},
      {"My Video", userDir("XDG_VIDEOS_DIR", "Videos")},
      {"Personal", userDir("XDG_DOCUMENTS_DIR", "Documents")},
      {"Templates", userDir("XDG_TEMPLATES_DIR", "Templates")},
      {"Fonts", under(dataHome, "fonts")},
      {"Programs", under(dataHome, "applications")},
      {"Start Menu", under(dataHome, "applications")},
      {"Startup", under(configHome, "autostart")},
  };
  RegistryKey key;
  // Setting an empty text would make the value look present; leaving it out lets a reader see that
  // the folder is unknown.
  for (const auto& [name, folder] : folders)
    if (!folder.empty()) key.Set(name, RegistryValue::String(folder));
  return key;
}

RegistryKey MachineFolders(const Environment& env) {
  RegistryKey key;
  // Only these two values depend on the install prefix; the others are fixed and present even
  // without one.
  if (!env.installPrefix.empty()) {
    const std::string share = WithTrailingSeparator(env.installPrefix) + "share/";
    key.Set("ProgramFilesDir", RegistryValue::String(share));
    key.Set("CommonFilesDir", RegistryValue::String(share));
  }
  key.Set("ConfigPath", RegistryValue::String("/etc/"));
  key.Set("DevicePath", RegistryValue::String("/dev/"));
  key.Set("MediaPath", RegistryValue::String("/usr/share/sounds/"));
  key.Set("SystemRoot", RegistryValue::String("/"));
  key.Set("WallPaperDir", RegistryValue::String("/usr/share/backgrounds/"));
  return key;
}

}  // namespace

std::optional<RegistryKey> ShellFolderKey(const Environment& env, Hive hive,
                                          std::string_view keyPath) {
  // The local machine's branch always returns here, so the user's paths are never matched in that
  // hive.
  if (hive == Hive::LocalMachine)
    return EqualsNoCase(keyPath, kCurrentVersion) ? std::optional(MachineFolders(env))
                                                  : std::nullopt;
  // Both keys get the same, already expanded folders, so no value holds a variable for the reader
  // to resolve.
  if (EqualsNoCase(keyPath, kShellFolders) || EqualsNoCase(keyPath, kUserShellFolders))
    return UserShellFolders(env);
  return std::nullopt;
}

}  // namespace platform
