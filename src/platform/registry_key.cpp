/*
 * Keeps a key's values in insertion order and finds them by a linear scan that ignores case.
 */
#include "platform/registry.h"

#include "platform/ascii_case.h"

namespace platform {

std::optional<RegistryValue> RegistryKey::Value(std::string_view name) const {
  for (const auto& [stored, value] : values_)
    if (EqualsNoCase(stored, name)) return value;
  return std::nullopt;
}

void RegistryKey::Set(std::string name, RegistryValue value) {
  for (auto& [stored, old] : values_) {
    if (EqualsNoCase(stored, name)) {
      // The name keeps its first spelling and place; only the value changes.
      old = std::move(value);
      return;
    }
  }
  values_.emplace_back(std::move(name), std::move(value));
}

}  // namespace platform
