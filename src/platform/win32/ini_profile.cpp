#include "platform/ini_profile.h"

#include <windows.h>

#include <string_view>

#include "platform/ascii_case.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The profile functions write a file in the encoding it already has, and a new one in the
// system code page, where a name of another script would turn into question marks. A new file
// therefore starts as UTF-16 (its byte-order mark alone), which they then keep.
void CreateAsUnicode(const std::wstring& file) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;  // there already, or not to be made: theirs to say
  const BYTE mark[] = {0xFF, 0xFE};
  DWORD written = 0;
  WriteFile(handle, mark, sizeof mark, &written, nullptr);
  CloseHandle(handle);
}

}  // namespace

// The system's own profile functions.
std::string ReadIniString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& defaultValue) {
  if (HasLineBreak(section) || HasLineBreak(key)) return defaultValue;
  const std::wstring wideFile = Wide(file), wideSection = Wide(section), wideKey = Wide(key);
  const std::wstring wideDefault = Wide(defaultValue);
  std::wstring value(256, L'\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(),
                                                  wideDefault.c_str(), value.data(),
                                                  static_cast<DWORD>(value.size()), wideFile.c_str());
    // A value that filled the buffer may have been cut: read again with more room.
    if (length + 1 < value.size() || value.size() >= (1u << 20)) {
      value.resize(length);
      break;
    }
    value.resize(value.size() * 4);
  }
  // The system gives the default back converted twice; the caller's own bytes are the default.
  return value == wideDefault ? defaultValue : Narrow(value);
}

bool WriteIniString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
  // Each of these would change the file's structure instead of setting one value (a key that
  // reads as a comment or a section header, too).
  const std::string_view trimmedKey = TrimBlanks(key);
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      key.find('=') != std::string::npos || section.find(']') != std::string::npos ||
      trimmedKey.starts_with(';') || trimmedKey.starts_with('['))
    return false;
  const std::wstring wideFile = Wide(file);
  CreateAsUnicode(wideFile);
  return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                    wideFile.c_str()) != FALSE;
}

}  // namespace platform
