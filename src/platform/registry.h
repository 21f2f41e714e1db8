#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/environment.h"

namespace platform {

enum class Hive { CurrentUser, LocalMachine };

// A registry value keeps its type: reading a DWORD that is stored as text must fail. Other
// stands for the system's further types (binary, multi-string, ...), which neither read takes.
struct RegistryValue {
  enum class Type { String, Dword, Other };
  Type type = Type::String;
  std::string text;
  std::uint32_t dword = 0;

  static RegistryValue String(std::string s) { return {Type::String, std::move(s), 0}; }
  static RegistryValue Dword(std::uint32_t v) { return {Type::Dword, {}, v}; }
  bool operator==(const RegistryValue&) const = default;
};

// The values of one key as they were when the key was opened. Value names match without
// regard to case; the empty name is the key's default value.
class RegistryKey {
 public:
  std::optional<RegistryValue> Value(std::string_view name) const;
  bool HasValue(std::string_view name) const { return Value(name).has_value(); }
  void Set(std::string name, RegistryValue value);  // replaces a value of the same name
  const std::vector<std::pair<std::string, RegistryValue>>& Values() const { return values_; }

 private:
  std::vector<std::pair<std::string, RegistryValue>> values_;
};

// The registry: the current user's keys, which the program may write, and the local machine's,
// which it only reads. Key paths look like "\Software\Quillant\My Saver.scr" (the leading
// backslash is optional) and match without regard to case. On Windows it is the system's own.
// Where the system has no registry, a stand-in keeps the current user's keys in a file of ours
// (userFile, else the one the environment names), and the keys that tell where the well-known
// folders are answer for the environment instead of being stored.
class Registry {
 public:
  explicit Registry(const Environment& env);
  Registry(const Environment& env, std::string userFile);  // the stand-in only

  // A snapshot of the key, or nothing when it does not exist. Never creates it.
  std::optional<RegistryKey> OpenKey(Hive hive, std::string_view keyPath) const;

  // Creates the current-user key when missing and stores the values into it, safe against other
  // processes that write at the same time. False when they cannot be stored, or when a value
  // has the type Other. The stand-in stores all or none; it refuses a key answered from the
  // environment and a key path, name or text that holds a line break, and never overwrites a
  // store it cannot read (OpenKey reads that as empty). The system's registry stores value after
  // value: what was stored before a failure stays.
  bool WriteValues(std::string_view keyPath,
                   const std::vector<std::pair<std::string, RegistryValue>>& values) const;

 private:
  Environment env_;
  std::string userFile_;
};

}  // namespace platform
