#pragma once
#include <string>

namespace platform {

// The single-instance guard: an exclusive flock on folder + name + ".lock", held while this
// object lives (the runtime keeps it until the process ends).
class InstanceGuard {
 public:
  InstanceGuard() = default;
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // False when another holder has the lock already. A lock file that cannot be created at all
  // does not stop the program: the guard then counts as acquired.
  bool Acquire(const std::string& folder, const std::string& name);

 private:
  int fd_ = -1;
};

}  // namespace platform
