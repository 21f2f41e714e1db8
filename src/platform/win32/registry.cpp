/*
 * Copies the values of a registry key into a RegistryKey snapshot, and writes values under the
 * current user's hive. Paths, names and texts are converted to UTF-16 on the way in and to UTF-8
 * on the way out. An opened key belongs to an OpenedKey, which closes it on every return path.
 * Strings and 32-bit numbers are carried over; a value of another type is kept by name as Other,
 * which WriteValues refuses.
 */
#include "platform/registry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

std::wstring KeyPath(std::string_view path) {
  while (path.starts_with('\\')) path.remove_prefix(1);
  while (path.ends_with('\\')) path.remove_suffix(1);
  return Wide(path);
}

HKEY Root(Hive hive) { return hive == Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// A string value may lack its terminating zero, or carry several.
std::string StringData(const std::vector<BYTE>& data, DWORD size) {
  // `size` is in bytes; the division drops an odd last one, so 7 bytes give 3 characters.
  std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
  const auto end = text.find(L'\0');
  if (end != std::wstring::npos) text.resize(end);
  return Narrow(text);
}

RegistryValue ValueOf(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:  // read as stored, not expanded
      return RegistryValue::String(StringData(data, size));
    case REG_DWORD:
      // A REG_DWORD whose data is not exactly four bytes ends up as Other.
      if (size == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, data.data(), sizeof value);
        return RegistryValue::Dword(value);
      }
      break;
    default:
      break;
  }
  return {RegistryValue::Type::Other, {}, 0};
}

class OpenedKey {
 public:
  OpenedKey(HKEY root, const std::wstring& path, REGSAM access) {
    if (RegOpenKeyExW(root, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  explicit OpenedKey(HKEY key) : key_(key) {}
  ~OpenedKey() {
    if (key_) RegCloseKey(key_);
  }
  // Two owners of one handle would close it twice.
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

// The system's registry: nothing to keep but where the environment says things are.
Registry::Registry(const Environment& env) : env_(env) {}

std::optional<RegistryKey> Registry::OpenKey(Hive hive, std::string_view keyPath) const {
  const std::wstring path = KeyPath(keyPath);
  if (path.empty()) return std::nullopt;
  const OpenedKey key(Root(hive), path, KEY_QUERY_VALUE);
  if (!key.get()) return std::nullopt;

  DWORD count = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                       &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  RegistryKey snapshot;
  std::wstring name;
  std::vector<BYTE> data;
  for (DWORD i = 0; i < count; ++i) {
    // Another process may add to the key meanwhile: grow the buffers when told they are short.
    for (DWORD attempt = 0; attempt < 4; ++attempt) {
      // The reported longest name leaves out the terminating zero, hence one character more.
      name.assign(longestName + 1, L'\0');
      data.assign(longestData + sizeof(wchar_t), 0);
      DWORD nameLength = longestName + 1, size = static_cast<DWORD>(data.size()), type = 0;
      const LSTATUS status = RegEnumValueW(key.get(), i, name.data(), &nameLength, nullptr, &type,
                                           data.data(), &size);
      if (status == ERROR_MORE_DATA) {
        // The added 64 lets even a length of 0 grow: 0, 64, 192. A value still too long at the
        // fourth attempt is left out of the snapshot.
        longestName = longestName * 2 + 64;
        longestData = std::max<DWORD>(longestData * 2, size);
        continue;
      }
      if (status == ERROR_SUCCESS) {
        name.resize(nameLength);
        snapshot.Set(Narrow(name), ValueOf(type, data, size));
      }
      break;
    }
  }
  return snapshot;
}

bool Registry::WriteValues(std::string_view keyPath,
                           const std::vector<std::pair<std::string, RegistryValue>>& values) const {
  const std::wstring path = KeyPath(keyPath);
  if (path.empty()) return false;
  // Checked before the key is created, so a refused list leaves the registry untouched.
  for (const auto& value : values)
    if (value.second.type == RegistryValue::Type::Other) return false;
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  const OpenedKey key(created);
  for (const auto& [name, value] : values) {
    const std::wstring wideName = Wide(name);
    LSTATUS status;
    if (value.type == RegistryValue::Type::Dword) {
      const DWORD dword = value.dword;
      status = RegSetValueExW(key.get(), wideName.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&dword), sizeof dword);
    } else {
      const std::wstring text = Wide(value.text);
      // The size is in bytes and includes the terminating zero: "abc" is written as 8 bytes.
      status = RegSetValueExW(key.get(), wideName.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // The values written before the failing one stay in the key.
    if (status != ERROR_SUCCESS) return false;
  }
  return true;
}

}  // namespace platform
