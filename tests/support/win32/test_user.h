#pragma once
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/win32/wide_text.h"

namespace testing_support {

// A fresh folder under the temporary folder for one test's files.
inline std::string NewTestRoot() {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    const auto root = base / ("orvane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(counter++));
    if (std::filesystem::create_directory(root)) {
      const std::u8string text = root.u8string();
      return std::string(text.begin(), text.end());
    }
  }
}

// Files a test made read-only go too.
inline void RemoveTestRoot(const std::string& root) {
  const std::filesystem::path path(std::u8string(root.begin(), root.end()));
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(path, ignored);
}

// The user a test's saver runs as: the temporary folder inside the test's folder (through the
// environment), and the current user's registry hive replaced, for this process, by a key of
// its own (RegOverridePredefKey) whose shell folders name an application-data folder inside
// the test's folder. Nested users stack; each gives the hive back to the one before it.
class TestUser {
 public:
  TestUser(const std::string& root, platform::Environment& env) : previous_(Current()) {
    env.tmpDir = root + "\\temp\\";
    std::filesystem::create_directories(std::filesystem::path(platform::Wide(env.tmpDir)));
    static std::atomic<unsigned> counter{0};
    keyPath_ = L"Software\\OrvaneTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(counter++);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath_.c_str());
    RegCreateKeyExW(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &hive_, nullptr);
    const std::wstring appData = platform::Wide(root + "\\home\\AppData\\Roaming");
    std::filesystem::create_directories(std::filesystem::path(appData));
    SetShellFolder(L"AppData", appData);
    RegOverridePredefKey(HKEY_CURRENT_USER, hive_);
    Current() = hive_;
  }
  ~TestUser() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(hive_);
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath_.c_str());
    Current() = previous_;
    if (previous_) RegOverridePredefKey(HKEY_CURRENT_USER, previous_);
  }
  TestUser(const TestUser&) = delete;
  TestUser& operator=(const TestUser&) = delete;

  // The registry no longer names the user's application-data folder.
  void ForgetDataFolder(platform::Environment&) {
    RegDeleteKeyValueW(hive_, kShellFolders, L"AppData");
  }

  // Points the shell folder `name` (My Pictures, Personal, ...) of this user at `folder`.
  void SetShellFolder(const wchar_t* name, const std::wstring& folder) {
    RegSetKeyValueW(hive_, kShellFolders, name, REG_SZ, folder.c_str(),
                    static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  }

 private:
  static constexpr const wchar_t* kShellFolders =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  static HKEY& Current() {
    static HKEY current = nullptr;
    return current;
  }

  HKEY previous_;
  HKEY hive_ = nullptr;
  std::wstring keyPath_;
};

}  // namespace testing_support
