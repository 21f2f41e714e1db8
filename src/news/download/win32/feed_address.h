#pragma once
#include <windows.h>
#include <winhttp.h>

#include <optional>
#include <string>

// Addresses as the WinHTTP download takes them apart.
namespace news {

std::string Trimmed(const std::string& text);
std::string LowerAscii(std::string text);

// A file:// address as a path: "file:///C:/feeds/a.xml", "file://C:\feeds\a.xml", "file:///a".
std::string FilePath(const std::string& address);

struct HttpAddress {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring object;  // path and query
  bool secure = false;
};

// An http or https address taken apart; nothing for any other.
std::optional<HttpAddress> CrackedAddress(const std::string& url);

// A Location header read against the address it came from.
std::string ResolvedAddress(const std::string& base, const std::wstring& location);

}  // namespace news
