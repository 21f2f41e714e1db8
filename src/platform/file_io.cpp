/*
 * Reads a file whole and replaces files in one step. A writer collects bytes in a temporary file
 * beside the target, unnamed where the file system allows it; Commit sets its mode, flushes it,
 * names it if needed and renames it over the target. The first error sticks in failed_, so Commit
 * then refuses, and the destructor discards whatever was not committed.
 */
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
    // strtol stops at the dash, so "a.ini.tmp-812-0" gives 812. Signal 0 only asks whether the
    // process exists; an error other than ESRCH, such as EPERM for another user's process, means
    // it may be alive, and its file stays.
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

AtomicFileWriter::AtomicFileWriter(std::string path, mode_t newFileMode)
    : path_(std::move(path)), mode_(newFileMode) {
  struct stat existing {};
  // Replacing a file keeps its permission bits; newFileMode counts only when stat finds nothing.
  if (::stat(path_.c_str(), &existing) == 0) mode_ = existing.st_mode & 07777;
  RemoveLeftoverTemps(path_);
  // An unnamed file first: a writer killed while writing leaves nothing behind.
  fd_ = ::open(FolderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd_ < 0) {  // a file system without unnamed files: a named temp from the start
    temp_ = TempName(path_) + "-XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  }
  failed_ = fd_ < 0;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
}

bool AtomicFileWriter::Write(const char* data, std::size_t size) {
  // write may take fewer bytes than offered: of 10000, 4096 may go first, and the loop sends the
  // other 5904.
  while (!failed_ && size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  if (failed_ || fd_ < 0) return false;
  // Flushed before the rename, so a crash cannot leave the target's name on data that never
  // reached the disk.
  bool written = ::fchmod(fd_, mode_) == 0 && ::fsync(fd_) == 0;
  if (written && temp_.empty()) {
    temp_ = TempName(path_);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // linkat cannot replace an existing name, so the file is linked under a temporary one and
    // rename does the replacing.
    written = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    // An empty temp_ keeps the cleanup below from unlinking a name this writer did not create.
    if (!written) temp_.clear();
  }
  const bool closed = ::close(fd_) == 0;
  // Tells the destructor there is nothing left to close or unlink.
  fd_ = -1;
  if (!written || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t newFileMode) {
  AtomicFileWriter writer(path, newFileMode);
  return writer.Write(content.data(), content.size()) && writer.Commit();
}

}  // namespace platform
