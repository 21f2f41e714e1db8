#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/registry.h"

namespace platform {

// Where the current user's hive is kept: configHome/orvane/user.reg.
std::string UserRegistryFile(const Environment& env);

// The current user's hive as it is kept on disk, in the REGEDIT4 text form:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Quillant\My Saver.scr]
//   "ImageInterval"=dword:0000000a
//   @="/home/me/pictures/"
//
// Key paths are kept without their leading backslash, in the order they were first written.
struct StoredKey {
  std::string path;
  RegistryKey values;
};
using StoredHive = std::vector<StoredKey>;

// Nothing when the text is not in that form; such a file is kept as it is, never rewritten.
std::optional<StoredHive> ParseRegistryText(std::string_view text);
std::string FormatRegistryText(const StoredHive& hive);

// The stored key whose path matches without regard to case, or nullptr.
const StoredKey* FindStoredKey(const StoredHive& hive, std::string_view path);
StoredKey& FindOrAddStoredKey(StoredHive& hive, std::string_view path);

}  // namespace platform
