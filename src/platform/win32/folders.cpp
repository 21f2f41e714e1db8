#include "platform/folders.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the folders of a path begin: after "C:\", "\\server\share\" or a leading "\".
std::size_t FirstFolderAt(const std::string& path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t at = 2, separators = 0;
    while (at < path.size() && separators < 2) separators += IsSeparator(path[at++]);
    return at;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  return IsSeparator(path.front()) ? 1 : 0;
}

}  // namespace

const char kPathSeparator = '\\';

std::string WithTrailingSeparator(std::string path) {
  if (path.empty()) return path;
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  if (!IsSeparator(path.back()) && path.back() != ':') path += '\\';
  return path;
}

// The environment names another one for tests and tools; the system's own otherwise, which
// lies in the user's profile (or where TMP names).
std::string PrivateTempFolder(const Environment& env) {
  if (!env.tmpDir.empty()) return WithTrailingSeparator(env.tmpDir);
  wchar_t folder[MAX_PATH + 2];
  const DWORD length = GetTempPathW(MAX_PATH + 2, folder);
  if (length == 0 || length > MAX_PATH + 1) return {};
  return WithTrailingSeparator(Narrow(std::wstring_view(folder, length)));
}

std::string SystemFolder(const Environment&) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return WithTrailingSeparator(Narrow(std::wstring_view(folder, length)));
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  // Relative paths too: a data folder that the registry did not name lies below the current one.
  for (std::size_t at = FirstFolderAt(path); at <= path.size(); ++at) {
    if (at < path.size() && !IsSeparator(path[at])) continue;
    const std::string partial = path.substr(0, at);
    if (!partial.empty() && !IsSeparator(partial.back())) CreateDirectoryW(Wide(partial).c_str(), nullptr);
  }
  return IsFolder(Wide(path));
}

bool MakePrivateFolders(const std::string& path) { return MakeFolders(path); }

}  // namespace platform
