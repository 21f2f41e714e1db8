#pragma once
#include "core/runtime.h"

// Runs the settings dialog as the program's main window; returns when it has closed.
int RunSettingsWindow(core::Runtime& rt, int& argc, char** argv);
