#pragma once
#include "core/runtime.h"

// Runs the fullscreen show as the program's main window; returns when it has closed.
int RunShowWindow(core::Runtime& rt, int& argc, char** argv);

// Runs the preview window of the run mode inside the host window; returns when it has closed
// (or at once when there is nothing to show).
int RunPreviewWindow(core::Runtime& rt, int& argc, char** argv);
