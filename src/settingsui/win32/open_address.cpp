#include "settingsui/open_address.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/wide_text.h"

namespace settingsui {
namespace {

// "www.example.com" as typed by a person has no scheme; "mailto:a@b" and "https://..." do.
bool HasScheme(const std::string& address) {
  const std::size_t colon = address.find(':');
  // No colon, or nothing before it, means no scheme.
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      return false;
  }
  return true;
}

}  // namespace

void OpenAddress(const std::string& address) {
  if (address.empty()) return;
  const std::string full = HasScheme(address) ? address : "http://" + address;
  ShellExecuteW(nullptr, L"open", platform::Wide(full).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace settingsui
