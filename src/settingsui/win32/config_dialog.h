#pragma once
#include "core/runtime.h"

namespace settingsui::win32 {

// The settings dialog of the /c mode as the program's main window: shows who made the saver,
// the picture options, the exit conditions and the read-me; OK stores the choices, Cancel and
// closing store nothing. Returns when it has closed.
void RunConfigDialog(core::Runtime& rt);

}  // namespace settingsui::win32
