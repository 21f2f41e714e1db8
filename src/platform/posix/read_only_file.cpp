/*
 * Reads ranges of one regular file through a descriptor that the object owns and closes. The size
 * is taken once, in Open, and bounds every later read.
 */
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct ReadOnlyFile::Handle {
  int fd = -1;
  std::int64_t size = 0;
};

ReadOnlyFile::ReadOnlyFile() : handle_(std::make_unique<Handle>()) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (handle_->fd >= 0) ::close(handle_->fd);
}

bool ReadOnlyFile::Open(const std::string& path) {
  if (handle_->fd >= 0) ::close(handle_->fd);
  *handle_ = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder can also be opened read-only, so the type has to be checked after opening.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  *handle_ = {fd, st.st_size};
  return true;
}

bool ReadOnlyFile::IsOpen() const { return handle_->fd >= 0; }

std::int64_t ReadOnlyFile::Size() const { return handle_->size; }

bool ReadOnlyFile::ReadAt(std::int64_t offset, std::int64_t length, std::string& bytes) const {
  if (handle_->fd < 0 || offset < 0 || length < 0 || offset + length > handle_->size) return false;
  bytes.resize(static_cast<std::size_t>(length));
  std::int64_t done = 0;
  while (done < length) {
    // pread may deliver less than asked, so the loop goes on from there; 0 means the file has
    // become shorter since Open.
    const ssize_t n = ::pread(handle_->fd, bytes.data() + done,
                              static_cast<std::size_t>(length - done), offset + done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace platform
