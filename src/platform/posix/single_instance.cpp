#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// An exclusive flock on folder + name + ".lock"; the kernel drops it when the process ends.
struct InstanceGuard::Held {
  int fd = -1;
};

InstanceGuard::InstanceGuard() : held_(std::make_unique<Held>()) {}

InstanceGuard::~InstanceGuard() {
  if (held_->fd >= 0) ::close(held_->fd);
}

bool InstanceGuard::Acquire(const std::string& folder, const std::string& name) {
  if (held_->fd >= 0) return true;
  const std::string path = folder + name + ".lock";
  // O_CLOEXEC: a child we start (the install edit, a player) must not keep the lock alive.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
  }
  held_->fd = fd;
  return true;
}

}  // namespace platform
