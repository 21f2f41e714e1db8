#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/posix/registry_text.h"
#include "platform/posix/shell_folders.h"

namespace platform {
namespace {

std::string_view KeyPathWithoutSlashes(std::string_view path) {
  while (path.starts_with('\\')) path.remove_prefix(1);
  while (path.ends_with('\\')) path.remove_suffix(1);
  return path;
}

// One line per value and per key in the stored form: a line break inside a name or a text
// would end the value early and leave a store that can no longer be read.
bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

// Holds an exclusive flock on the lock file beside the store for as long as it lives, so that
// the read-merge-write of one writer never interleaves with another's.
class StoreLock {
 public:
  explicit StoreLock(const std::string& lockFile)
      : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) return;
    int locked;
    while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& file) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
}

}  // namespace

// The stand-in: the current user's keys in a REGEDIT4 text file, rewritten whole under an
// exclusive lock; the local machine's keys and the shell-folder keys answered from the XDG
// locations.
Registry::Registry(const Environment& env) : Registry(env, UserRegistryFile(env)) {}

Registry::Registry(const Environment& env, std::string userFile)
    : env_(env), userFile_(std::move(userFile)) {}

std::optional<RegistryKey> Registry::OpenKey(Hive hive, std::string_view keyPath) const {
  const std::string_view path = KeyPathWithoutSlashes(keyPath);
  if (auto shellFolders = ShellFolderKey(env_, hive, path)) return shellFolders;
  if (hive != Hive::CurrentUser || path.empty() || userFile_.empty()) return std::nullopt;

  // No lock needed to read: writers replace the file by rename, so a reader sees a whole one.
  const FileRead file = ReadWholeFile(userFile_);
  if (file.status != FileRead::Status::Read) return std::nullopt;
  const auto stored = ParseRegistryText(file.text);
  if (!stored) return std::nullopt;
  const StoredKey* key = FindStoredKey(*stored, path);
  return key ? std::optional(key->values) : std::nullopt;
}

bool Registry::WriteValues(std::string_view keyPath,
                           const std::vector<std::pair<std::string, RegistryValue>>& values) const {
  const std::string_view path = KeyPathWithoutSlashes(keyPath);
  if (path.empty() || userFile_.empty() || !FitsOnOneLine(path)) return false;
  if (ShellFolderKey(env_, Hive::CurrentUser, path)) return false;  // answered, not stored
  for (const auto& [name, value] : values)
    if (!FitsOnOneLine(name) || !FitsOnOneLine(value.text) ||
        value.type == RegistryValue::Type::Other)
      return false;

  if (!MakePrivateFolders(FolderOf(userFile_))) return false;
  const StoreLock lock(userFile_ + ".lock");
  if (!lock.Held()) return false;

  // Re-read under the lock: another process may have written since any earlier read.
  const FileRead file = ReadWholeFile(userFile_);
  if (file.status == FileRead::Status::Failed) return false;
  auto stored = ParseRegistryText(file.text);
  if (!stored) return false;

  StoredKey& key = FindOrAddStoredKey(*stored, path);
  for (const auto& [name, value] : values) key.values.Set(name, value);
  return WriteFileAtomically(userFile_, FormatRegistryText(*stored), FileReaders::OwnerOnly);
}

}  // namespace platform
