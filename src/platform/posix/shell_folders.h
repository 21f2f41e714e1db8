#pragma once
#include <optional>
#include <string_view>

#include "platform/environment.h"
#include "platform/registry.h"

namespace platform {

// The keys that programs read their well-known folders from, answered from the XDG locations
// instead of being stored: the current user's "Shell Folders" and "User Shell Folders" keys and
// the local machine's "\Software\Microsoft\Windows\CurrentVersion". keyPath has no leading
// backslash. Nothing for any other key. A folder that cannot be worked out (no home) is absent.
std::optional<RegistryKey> ShellFolderKey(const Environment& env, Hive hive,
                                          std::string_view keyPath);

}  // namespace platform
