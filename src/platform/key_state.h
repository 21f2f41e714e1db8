#pragma once

namespace platform {

// Whether a key is held down right now on the display (virtual-key codes: 0x10 Shift,
// 0x1B Escape; other codes read as up). False without a display.
bool IsKeyDown(int virtualKey);

}  // namespace platform
