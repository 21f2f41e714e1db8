#pragma once
#include "core/runtime.h"

namespace core {

// Program initialisation: WorkFolder, WorkTmpFolder, SystemFolder and DataFolder, created
// where missing (failures ignored).
void PrepareWorkFolders(Runtime& rt);

// The builder's call "path FOLDER FILE [true]": records the content folder, copies the
// settings file, optionally installs the saver. True when the command line was that call.
bool InstallHandOff(Runtime& rt);

void ParseCommandLine(Runtime& rt);
void ReadHostWindow(Runtime& rt);

// Settings, per-user overrides, media lists and the start-up shuffle.
void StartSequence(Runtime& rt);

// The password-change request; the result is not used by the caller.
int ChangePassword(const Runtime& rt);

// Program finalisation: empties WorkFolder, then WorkTmpFolder.
void ClearWorkFolders(const Runtime& rt);

}  // namespace core
