#pragma once
#include <optional>
#include <string>

#include "platform/registry.h"

namespace core {

// The key's default value when valueName is empty, else the named value; "" when the key or
// value is missing; nothing when the value is not text (the caller decides what that means).
std::optional<std::string> ReadRegistryString(const platform::Registry& registry,
                                              platform::Hive hive, const std::string& keyPath,
                                              const std::string& valueName);

// A special folder 0..25 read from the registry, with a trailing separator when not empty.
// Never fails: "" for anything it cannot read.
std::string GetSpecialFolder(const platform::Registry& registry, int number);

}  // namespace core
