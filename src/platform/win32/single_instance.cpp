#include "platform/single_instance.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

// A named mutex of the session, made without a security descriptor and not owned; the handle
// is not inherited, so a program we start does not keep it, and the system closes it when the
// process ends. Names are the system's, so `folder` plays no part.
struct InstanceGuard::Held {
  HANDLE mutex = nullptr;
};

InstanceGuard::InstanceGuard() : held_(std::make_unique<Held>()) {}

InstanceGuard::~InstanceGuard() {
  if (held_->mutex) CloseHandle(held_->mutex);
}

bool InstanceGuard::Acquire(const std::string&, const std::string& name) {
  if (held_->mutex) return true;
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide(name).c_str());
  const DWORD error = GetLastError();
  if (mutex && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  // One that another user made and keeps from us exists as well.
  if (!mutex) return error != ERROR_ACCESS_DENIED;
  held_->mutex = mutex;
  return true;
}

}  // namespace platform
