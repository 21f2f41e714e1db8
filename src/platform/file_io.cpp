#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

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
    : path_(std::move(path)), temp_(path_ + ".XXXXXX"), mode_(newFileMode) {
  struct stat existing {};
  if (::stat(path_.c_str(), &existing) == 0) mode_ = existing.st_mode & 07777;
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  failed_ = fd_ < 0;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

bool AtomicFileWriter::Write(const char* data, std::size_t size) {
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
  const bool written = ::fchmod(fd_, mode_) == 0 && ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!written || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t newFileMode) {
  AtomicFileWriter writer(path, newFileMode);
  return writer.Write(content.data(), content.size()) && writer.Commit();
}

}  // namespace platform
