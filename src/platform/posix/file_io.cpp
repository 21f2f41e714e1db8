#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// A temp file gets a name only for the moment between linking it in and renaming it over the
// target: "<target>.tmp-<pid>-<n>". A writer killed in that moment leaves it behind; the next
// writer of the same target removes such names whose process is gone.
std::string TempPrefix(const std::string& path) { return path + ".tmp-"; }

std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void RemoveLeftoverTemps(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string prefix = TempPrefix(slash == std::string::npos ? path : path.substr(slash + 1));
  DIR* dir = ::opendir(FolderOf(path).c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const long pid = std::strtol(entry->d_name + prefix.size(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

FileRead ReadWholeFile(const std::string& path) {
  FileRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    return result;
  }
  result.status = FileRead::Status::Read;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = FileRead::Status::Failed;
      result.text.clear();
      break;
    }
    if (n == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

// The temp file, while it has no name, is known by its descriptor only.
struct AtomicFileWriter::Pending {
  std::string path;
  std::string temp;
  mode_t mode = 0;
  int fd = -1;
  bool failed = false;
};

AtomicFileWriter::AtomicFileWriter(std::string path, FileReaders newFileReaders)
    : pending_(std::make_unique<Pending>()) {
  Pending& p = *pending_;
  p.path = std::move(path);
  p.mode = newFileReaders == FileReaders::OwnerOnly ? 0600 : 0644;
  struct stat existing {};
  if (::stat(p.path.c_str(), &existing) == 0) p.mode = existing.st_mode & 07777;
  RemoveLeftoverTemps(p.path);
  // An unnamed file first: a writer killed while writing leaves nothing behind.
  p.fd = ::open(FolderOf(p.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (p.fd < 0) {  // a file system without unnamed files: a named temp from the start
    p.temp = TempName(p.path) + "-XXXXXX";
    p.fd = ::mkostemp(p.temp.data(), O_CLOEXEC);
  }
  p.failed = p.fd < 0;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (pending_->fd >= 0) {
    ::close(pending_->fd);
    if (!pending_->temp.empty()) ::unlink(pending_->temp.c_str());
  }
}

bool AtomicFileWriter::Write(const char* data, std::size_t size) {
  Pending& p = *pending_;
  while (!p.failed && size > 0) {
    const ssize_t n = ::write(p.fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      p.failed = true;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return !p.failed;
}

bool AtomicFileWriter::Commit() {
  Pending& p = *pending_;
  if (p.failed || p.fd < 0) return false;
  bool written = ::fchmod(p.fd, p.mode) == 0 && ::fsync(p.fd) == 0;
  if (written && p.temp.empty()) {
    p.temp = TempName(p.path);
    const std::string self = "/proc/self/fd/" + std::to_string(p.fd);
    written = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, p.temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!written) p.temp.clear();
  }
  const bool closed = ::close(p.fd) == 0;
  p.fd = -1;
  if (!written || !closed || ::rename(p.temp.c_str(), p.path.c_str()) != 0) {
    if (!p.temp.empty()) ::unlink(p.temp.c_str());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content,
                         FileReaders newFileReaders) {
  AtomicFileWriter writer(path, newFileReaders);
  return writer.Write(content.data(), content.size()) && writer.Commit();
}

}  // namespace platform
