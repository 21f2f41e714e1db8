#pragma once
#include "core/runtime.h"

namespace core {

// Decides ExeFolder, SaverName, SettingsFile (unpackaged), SampleFolder and TempImageFile, and
// opens SettingsIni over the settings file.
void LocateSettings(Runtime& rt);

// Fills SaverSetting from SettingsIni.
void LoadSettings(Runtime& rt);

// Writes the user-editable fields into SettingsIni and the file. Reports nothing: a file that
// cannot be written stays as it was. Returns whether the file was written.
bool SaveSettings(Runtime& rt);

// The key list of the allowed effects when the settings file has none.
extern const char* const kDefaultUseEffects;

}  // namespace core
