#include "platform/registry.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "core/registry_helpers.h"
#include "platform/win32/wide_text.h"

namespace {

using platform::Hive;
using platform::Registry;
using platform::RegistryValue;

// A key of this test's own under the real current user's hive, removed afterwards.
class TestKey {
 public:
  TestKey()
      : path_("\\Software\\Quillant\\orvane-test-" + std::to_string(GetCurrentProcessId()) + " Ü☃.scr") {}
  ~TestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, platform::Wide(path_.substr(1)).c_str()); }
  const std::string& Path() const { return path_; }

  // Stores a value of any type through the system itself.
  void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
    RegSetKeyValueW(HKEY_CURRENT_USER, platform::Wide(path_.substr(1)).c_str(), name, type, data, size);
  }

 private:
  std::string path_;
};

TEST(Registry, ValuesKeepTheirTypeAndNamesMatchWithoutCase) {
  const TestKey key;
  const Registry registry{platform::Environment{}};
  EXPECT_FALSE(registry.OpenKey(Hive::CurrentUser, key.Path()));

  ASSERT_TRUE(registry.WriteValues(key.Path(), {{"ImageInterval", RegistryValue::Dword(10)},
                                                 {"", RegistryValue::String("C:\\Pics Ü☃")},
                                                 {"Notes", RegistryValue::String("first")}}));
  ASSERT_TRUE(registry.WriteValues(key.Path(), {{"notes", RegistryValue::String("second")}}));
  const auto opened = registry.OpenKey(Hive::CurrentUser, key.Path().substr(1) + "\\");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Value("imageinterval"), RegistryValue::Dword(10));
  EXPECT_EQ(opened->Value(""), RegistryValue::String("C:\\Pics Ü☃"));
  EXPECT_EQ(opened->Value("NOTES"), RegistryValue::String("second"));
  EXPECT_EQ(opened->Values().size(), 3u);
  EXPECT_FALSE(opened->HasValue("Missing"));
}

// What the documents' helpers make of the types: a string read of a DWORD fails, and so does
// every read of a binary value; the helpers read as text only text.
TEST(Registry, ReadsOfAnotherTypeFail) {
  const TestKey key;
  const Registry registry{platform::Environment{}};
  const DWORD dword = 7;
  const BYTE binary[] = {1, 2, 3};
  const wchar_t text[] = L"30";
  key.SetRaw(L"Dword", REG_DWORD, &dword, sizeof dword);
  key.SetRaw(L"Binary", REG_BINARY, binary, sizeof binary);
  key.SetRaw(L"Text", REG_SZ, text, sizeof text);
  key.SetRaw(L"Expandable", REG_EXPAND_SZ, L"%TEMP%\\x", sizeof L"%TEMP%\\x");
  const auto opened = registry.OpenKey(Hive::CurrentUser, key.Path());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Value("Dword"), RegistryValue::Dword(7));
  EXPECT_EQ(opened->Value("Binary")->type, RegistryValue::Type::Other);
  EXPECT_EQ(opened->Value("Text"), RegistryValue::String("30"));
  EXPECT_EQ(opened->Value("Expandable"), RegistryValue::String("%TEMP%\\x"));  // as stored

  EXPECT_EQ(core::ReadRegistryString(registry, Hive::CurrentUser, key.Path(), "Text"), "30");
  EXPECT_EQ(core::ReadRegistryString(registry, Hive::CurrentUser, key.Path(), "Dword"), std::nullopt);
  EXPECT_EQ(core::ReadRegistryString(registry, Hive::CurrentUser, key.Path(), "Binary"), std::nullopt);
  EXPECT_EQ(core::ReadRegistryString(registry, Hive::CurrentUser, key.Path(), "Missing"), "");
  EXPECT_EQ(core::ReadRegistryString(registry, Hive::CurrentUser, key.Path() + "\\none", "Text"), "");
}

TEST(Registry, KeysThatCannotBeMadeOrValuesOfNoTypeAreRefused) {
  const TestKey key;
  const Registry registry{platform::Environment{}};
  // Below a key that lasts only until the system restarts, no lasting key can be made.
  HKEY fleeting = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::Wide(key.Path().substr(1)).c_str(), 0, nullptr,
                            REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &fleeting, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(fleeting);
  EXPECT_FALSE(registry.WriteValues(key.Path() + "\\Lasting", {{"x", RegistryValue::Dword(1)}}));
  EXPECT_FALSE(registry.OpenKey(Hive::CurrentUser, key.Path() + "\\Lasting"));
  EXPECT_FALSE(registry.WriteValues(key.Path(), {{"x", {RegistryValue::Type::Other, {}, 0}}}));
  EXPECT_FALSE(registry.WriteValues("", {{"x", RegistryValue::Dword(1)}}));
}

// The local machine's keys are the system's, and the shell folders the user's.
TEST(Registry, TheSystemsFoldersAreReadFromTheirKeys) {
  const Registry registry{platform::Environment{}};
  const std::string programs = core::GetSpecialFolder(registry, 19);
  EXPECT_FALSE(programs.empty());
  EXPECT_TRUE(programs.ends_with('\\')) << programs;
  const std::string appData = core::GetSpecialFolder(registry, 0);
  EXPECT_TRUE(appData.ends_with("\\")) << appData;
  EXPECT_EQ(GetFileAttributesW(platform::Wide(appData).c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace
