#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of ~/.xscreensaver with this executable as the first entry of `programs:` (run with
// /s), `mode: one` and `selected: 0`; every other line as it was. An old entry of the same
// executable is moved, not doubled. Empty text gives a minimal file. Nothing when the path
// cannot be written as an entry (a line break in it).
std::optional<std::string> XscreensaverConfigSelecting(std::string_view text,
                                                       const std::string& exePath);

}  // namespace platform
