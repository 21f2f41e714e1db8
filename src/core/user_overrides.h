#pragma once
#include <string>

#include "core/runtime.h"

namespace core {

// "\Software\Quillant\" + the executable's file name as the process received it.
std::string UserOverridesKey(const Runtime& rt);

// Lays the user's stored values over SaverSetting (packaged savers only). Stops silently at the
// first value that is not a DWORD.
void ApplyUserOverrides(Runtime& rt);

// Stores the settings dialog's values for this saver. False when the store could not be written.
bool WriteUserSettings(const Runtime& rt);

}  // namespace core
