/*
 * Takes feed addresses apart for the WinHTTP download: file addresses become Windows paths, http
 * and https ones are split into what a connection and a request need, and redirect targets are
 * made absolute. The functions share no state.
 */
#include "news/download/win32/feed_address.h"

#include <shlwapi.h>

#include <cctype>

#include "platform/win32/wide_text.h"

namespace news {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string FilePath(const std::string& address) {
  std::string path = address.substr(7);
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += path[i] == '/' ? '\\' : path[i];
    }
  }
  return decoded;
}

std::optional<HttpAddress> CrackedAddress(const std::string& url) {
  const std::wstring wide = platform::Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 asks for pointers into `wide` instead of copies. They are not terminated there,
  // so each part is copied by its length while `wide` still lives.
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0 ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
    return std::nullopt;
  HttpAddress address;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.object.empty()) address.object = L"/";
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return address;
}

std::string ResolvedAddress(const std::string& base, const std::wstring& location) {
  std::wstring resolved(4096, L'\0');
  DWORD size = static_cast<DWORD>(resolved.size());
  if (UrlCombineW(platform::Wide(base).c_str(), location.c_str(), resolved.data(), &size, 0) != S_OK)
    return platform::Narrow(location);
  resolved.resize(size);
  return platform::Narrow(resolved);
}

}  // namespace news
