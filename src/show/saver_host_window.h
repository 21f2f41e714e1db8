#pragma once
#include <string>
#include <vector>

namespace show {

// The window a desktop's saver host hands the show to draw in: the argument pair
// "-window-id N" / "--window-id N", else the environment value XSCREENSAVER_WINDOW; both may be
// hexadecimal ("0x...") or decimal. 0 when neither names a window.
unsigned long SaverHostWindow(const std::vector<std::string>& args, const char* environmentValue);

}  // namespace show
