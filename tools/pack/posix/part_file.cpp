/*
 * Writes the saver under a hidden temporary name and renames it over the output at the end. The
 * descriptor and path_ record what the destructor still has to clean up: Commit resets both as it
 * goes, so a failure at any step leaves just the remainder.
 */
#include "part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

struct PartFile::Handle {
  int fd = -1;
};

// ".NAME.part-XXXXXX" in the output's folder, so that the last step is a rename.
PartFile::PartFile(const std::string& output) : handle_(std::make_unique<Handle>()) {
  const auto slash = output.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string("./") : output.substr(0, slash + 1);
  // Without a slash, npos + 1 wraps to 0 and the whole name is taken: "a.scr" becomes
  // "./.a.scr.part-XXXXXX".
  std::string pattern = folder + "." + output.substr(slash + 1) + ".part-XXXXXX";
  handle_->fd = ::mkstemp(pattern.data());
  if (handle_->fd >= 0) path_ = pattern;
}

PartFile::~PartFile() {
  if (handle_->fd >= 0) ::close(handle_->fd);
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool PartFile::IsOpen() const { return handle_->fd >= 0; }

bool PartFile::Append(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(handle_->fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PartFile::CutBackTo(std::int64_t length) {
  // ftruncate leaves the write position alone; without the seek the next Append would leave a gap
  // of zeros.
  return ::ftruncate(handle_->fd, length) == 0 && ::lseek(handle_->fd, length, SEEK_SET) == length;
}

bool PartFile::Commit(const std::string& output) {
  // mkstemp makes the file private to its owner, so the mode is widened to make it runnable. The
  // data is flushed before the rename puts it in the output's place.
  if (handle_->fd < 0 || ::fsync(handle_->fd) != 0 || ::fchmod(handle_->fd, 0755) != 0) return false;
  ::close(handle_->fd);
  handle_->fd = -1;
  if (::rename(path_.c_str(), output.c_str()) != 0) return false;
  path_.clear();
  return true;
}

std::string NewTemporaryFile() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-pack-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  return path;
}
