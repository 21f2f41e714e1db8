#pragma once
#include <memory>
#include <string>

namespace platform {

// The single-instance guard: a lock of the whole session named after `name` (on Windows the
// named mutex itself), held while this object lives (the runtime keeps it until the process
// ends); programs the holder starts do not hold it. Where such locks are files, they lie in
// `folder`.
class InstanceGuard {
 public:
  InstanceGuard();
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // False when another holder has the lock already. A lock that cannot be made at all does not
  // stop the program: the guard then counts as acquired.
  bool Acquire(const std::string& folder, const std::string& name);

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace platform
