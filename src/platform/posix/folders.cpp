#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool IsOwnPrivateFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

std::string RuntimeFolderIfOurs(const std::string& runtimeDir) {
  if (runtimeDir.empty()) return {};
  struct stat st {};
  if (::lstat(runtimeDir.c_str(), &st) != 0 || !IsOwnPrivateFolder(st)) return {};
  return WithTrailingSeparator(runtimeDir);
}

// ${TMPDIR:-/tmp}/orvane-<uid>: the temp folder is shared with everyone, so the folder we find
// there may have been planted. It is opened without following a symlink and checked through
// that same handle, so nothing can be swapped in between the check and the mode repair.
std::string OwnFolderInSharedTemp(const std::string& tmpDir) {
  std::string base = tmpDir.empty() ? std::string("/tmp") : tmpDir;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string folder = base + "/orvane-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};

  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (ok && (st.st_mode & 07777) != 0700) ok = ::fchmod(fd, 0700) == 0;
  ::close(fd);
  return ok ? folder + "/" : std::string();
}

bool MakeFoldersWithMode(const std::string& path, mode_t mode) {
  if (path.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    const std::size_t next = path.find('/', pos + 1);
    partial = path.substr(0, next);
    pos = next;
    if (partial.empty() || partial == "/" || partial.back() == '/') continue;
    if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

const char kPathSeparator = '/';

std::string WithTrailingSeparator(std::string path) {
  if (path.empty()) return path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.back() != '/') path += '/';
  return path;
}

// $XDG_RUNTIME_DIR/ when it is set and a real folder of ours that no one else may write, else
// ${TMPDIR:-/tmp}/orvane-<uid>/ created with mode 0700 and checked to be a real folder owned by
// us (a wrong mode of our own folder is repaired).
std::string PrivateTempFolder(const Environment& env) {
  std::string folder = RuntimeFolderIfOurs(env.runtimeDir);
  return folder.empty() ? OwnFolderInSharedTemp(env.tmpDir) : folder;
}

std::string SystemFolder(const Environment& env) { return WithTrailingSeparator(env.moduleFolder); }

bool MakeFolders(const std::string& path) { return MakeFoldersWithMode(path, 0777); }

bool MakePrivateFolders(const std::string& path) { return MakeFoldersWithMode(path, 0700); }

}  // namespace platform
