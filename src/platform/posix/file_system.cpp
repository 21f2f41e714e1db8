/*
 * Answers questions about files and changes them by path. The calls follow symbolic links, except
 * RemoveFile, whose unlink drops the link itself. Nothing is cached, so an answer holds only for
 * the moment of its call.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folders.h"

namespace platform {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  const std::string dirPath = WithTrailingSeparator(folder);
  DIR* dir = ::opendir(dirPath.c_str());
  if (!dir) return names;
  // fnmatch would want a dot for "*.*" and so miss "README".
  const bool everything = mask == "*.*" || mask == "*";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows links, so a link to a folder and a dangling link are both left out.
    if (::stat((dirPath + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (!everything && ::fnmatch(mask.c_str(), name.c_str(), 0) != 0) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  // access can succeed for root whatever the bits say, so the bits are tested first.
  return ::stat(path.c_str(), &st) == 0 &&
         ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0);
}

void MakeFilePlain(const std::string& path) { ::chmod(path.c_str(), 0644); }

// Recorded bits of 0 become 0400, and 0755 stays as it is.
void SetArchivedPermissions(const std::string& path, std::uint32_t permissionBits) {
  ::chmod(path.c_str(), static_cast<mode_t>((permissionBits & 0777) | S_IRUSR));
}

}  // namespace platform
