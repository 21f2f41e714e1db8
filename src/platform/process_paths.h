#pragma once
#include <string>

namespace platform {

// The file of the running program as the system knows it, not as argument 0 names it (which
// the caller chooses freely); "" when the system does not say.
std::string ExecutablePath();

// The process's current folder, without a separator at its end; "" when it cannot be had.
std::string CurrentFolder();

}  // namespace platform
