/*
 * Reads text values from the registry and maps folder numbers to the places where Windows records
 * them. GetSpecialFolder picks a hive, key and value name from the number and reads them through
 * ReadOrEmpty, which turns every failure into an empty string. ReadRegistryString keeps the
 * difference between a missing value and one of another type.
 */
#include "core/registry_helpers.h"

#include <array>

#include "core/text_helpers.h"

namespace core {
namespace {

const std::string kShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kUserShellFolders =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const std::string kCurrentVersion = "\\Software\\Microsoft\\Windows\\CurrentVersion";

// The position is the folder number 0..17, so the order must not change. Number 5 repeats the name
// of 4 because GetSpecialFolder appends a subfolder to it.
constexpr std::array<const char*, 18> kShellFolderNames = {
    "AppData", "Cache",     "Cookies",  "Desktop", "Favorites", "Favorites",
    "History", "My Pictures", "NetHood", "Personal", "PrintHood", "Fonts",
    "Programs", "Recent",   "SentTo",   "Start Menu", "Startup", "Templates"};

// Indexed by the folder number minus 19: 19 gives ProgramFilesDir and 25 gives WallPaperDir.
constexpr std::array<const char*, 7> kMachineFolderNames = {
    "ProgramFilesDir", "CommonFilesDir", "ConfigPath", "DevicePath",
    "MediaPath",       "SystemRoot",     "WallPaperDir"};

std::string ReadOrEmpty(const platform::Registry& registry, platform::Hive hive,
                        const std::string& key, const std::string& value) {
  return ReadRegistryString(registry, hive, key, value).value_or("");
}

}  // namespace

std::optional<std::string> ReadRegistryString(const platform::Registry& registry,
                                              platform::Hive hive, const std::string& keyPath,
                                              const std::string& valueName) {
  const auto key = registry.OpenKey(hive, keyPath);
  // Missing keys and values yield a present but empty string; the empty optional is kept for
  // values that are not text.
  if (!key) return std::string();
  const auto value = key->Value(valueName);
  if (!value) return std::string();
  if (value->type != platform::RegistryValue::Type::String) return std::nullopt;
  return value->text;
}

std::string GetSpecialFolder(const platform::Registry& registry, int number) {
  using platform::Hive;
  std::string folder;
  if (number >= 0 && number <= 17) {
    folder = ReadOrEmpty(registry, Hive::CurrentUser, kShellFolders, kShellFolderNames[number]);
    if (number == 5) {
      folder += ToLocalPath("\\") + ReadOrEmpty(registry, Hive::CurrentUser,
                                   "\\Software\\Microsoft\\Internet Explorer\\Toolbar",
                                   "LinksFolderName");
    }
  } else if (number == 18) {
    // Number 18 reads the same value name as number 9, but from the user's own key of folder
    // settings.
    folder = ReadOrEmpty(registry, Hive::CurrentUser, kUserShellFolders, "Personal");
  } else if (number >= 19 && number <= 25) {
    folder = ReadOrEmpty(registry, Hive::LocalMachine, kCurrentVersion,
                         kMachineFolderNames[number - 19]);
  }
  // Numbers outside 0..25 reach this point with an empty folder.
  return WithTrailingSeparator(folder);
}

}  // namespace core
