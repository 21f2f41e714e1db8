#pragma once
#include <string>

// Runs the saver's own installation hand-off (path FOLDER FILE true), which registers it with
// xscreensaver and selects it, and waits until the user's xscreensaver settings name it.
// False with a message in `error` when the hand-off fails or the settings never name it.
bool InstallSaver(const std::string& saver, const std::string& contentFolder,
                  const std::string& settingsName, std::string& error);
