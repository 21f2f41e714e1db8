#pragma once
#include "core/runtime.h"

// The one window of the run mode (or none: the password change needs none), opened once the
// start sequence has run; returns when it has closed, with the process's exit code. A packaged
// copy named .exe runs the show whatever its arguments.
int RunModeWindow(core::Runtime& rt, int& argc, char** argv);
