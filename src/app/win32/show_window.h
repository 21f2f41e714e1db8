#pragma once
#include "core/runtime.h"

// The fullscreen show and the preview, each with its message loop; return the exit code.
int RunShowWindow(core::Runtime& rt);
int RunPreviewWindow(core::Runtime& rt);
