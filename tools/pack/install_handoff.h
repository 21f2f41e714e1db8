#pragma once
#include <string>

// Runs the saver's own installation hand-off (path FOLDER FILE true), which makes it the
// desktop's screen saver: here it registers the saver with xscreensaver and selects it, and
// this waits until the user's xscreensaver settings name it; on Windows it hands the saver to
// the display control panel, and this waits for the hand-off to end. False with a message in
// `error` when the hand-off fails (or the settings never name the saver).
bool InstallSaver(const std::string& saver, const std::string& contentFolder,
                  const std::string& settingsName, std::string& error);
