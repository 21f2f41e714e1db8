#include "core/package_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/file_helpers.h"
#include "platform/file_io.h"

namespace core {

PackageStream::~PackageStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool PackageStream::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  size_ = st.st_size;
  return true;
}

bool PackageStream::Read(std::int64_t offset, std::int64_t length, std::string& bytes) const {
  if (fd_ < 0 || offset < 0 || length < 0 || offset + length > size_) return false;
  bytes.resize(static_cast<std::size_t>(length));
  std::int64_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, static_cast<std::size_t>(length - done),
                              offset + done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

bool PackageStream::CopyRangeToFile(std::int64_t offset, std::int64_t length,
                                    const std::string& path) const {
  if (fd_ < 0 || offset < 0 || length < 0 || offset + length > size_) return false;
  platform::AtomicFileWriter writer(path, 0644);
  std::string chunk;
  constexpr std::int64_t kChunk = 1 << 20;
  for (std::int64_t done = 0; done < length; done += kChunk) {
    const std::int64_t n = std::min(kChunk, length - done);
    if (!Read(offset + done, n, chunk) || !writer.Write(chunk.data(), chunk.size())) return false;
  }
  return writer.Commit();
}

}  // namespace core
