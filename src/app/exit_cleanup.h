#pragma once
#include "core/runtime.h"

// Empties the work folders at every end of the process: a normal return, exit(), and on POSIX
// systems the signals a desktop's saver host uses to stop a saver (SIGTERM, SIGINT, SIGHUP).
class ExitCleanup {
 public:
  explicit ExitCleanup(const core::Runtime& rt);
  ~ExitCleanup();
  ExitCleanup(const ExitCleanup&) = delete;
  ExitCleanup& operator=(const ExitCleanup&) = delete;
};
