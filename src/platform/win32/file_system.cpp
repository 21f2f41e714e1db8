/*
 * Answers questions about files and changes them through the wide Win32 calls, with Wide
 * converting paths on the way in and Narrow the found names on the way out. The tests share one
 * attribute lookup, and a path whose query fails counts as neither file nor folder.
 */
#include "platform/file_system.h"

#include <windows.h>

#include "platform/folders.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

DWORD Attributes(const std::string& path) {
  // The invalid value has every bit set, the directory bit too, so callers must rule it out before
  // they test a bit.
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The system matches the mask itself, as its own listings do.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  const std::wstring pattern = Wide(WithTrailingSeparator(folder) + mask);
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, 0);
  // A missing folder and a mask without matches both end here, as an empty list.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(entry.cFileName));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return names;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != FALSE; }

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

void MakeFilePlain(const std::string& path) {
  // This replaces the settable attributes as a whole, so hidden and system go along with
  // read-only.
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Files here have no permission bits, only the read-only attribute.
void SetArchivedPermissions(const std::string& path, std::uint32_t permissionBits) {
  // One write bit of owner, group or others is enough: 0644 & 0222 leaves 0200, writable; 0444 &
  // 0222 leaves 0, read-only.
  const bool writable = (permissionBits & 0222) != 0;
  SetFileAttributesW(Wide(path).c_str(), writable ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY);
}

}  // namespace platform
