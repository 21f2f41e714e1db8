#pragma once
#include <string>

namespace platform {

// Registers the saver with xscreensaver in home/.xscreensaver: a programs entry that starts
// the executable with /s, moved first and selected; every other line kept; the previous file
// kept as .xscreensaver.bak. True when the file was written; false (and nothing changed) when
// home is empty, the file cannot be read, or the path holds a line break.
bool InstallIntoXscreensaver(const std::string& home, const std::string& exePath);

}  // namespace platform
