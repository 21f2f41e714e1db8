#pragma once
#include <string>

namespace platform {

// Starts a command line as WinExec does with its window hidden, in wide form so that any file
// name survives; the caller does not wait for it. False when it could not be started.
bool StartHidden(const std::string& commandLine);

}  // namespace platform
