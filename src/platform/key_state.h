#pragma once

namespace platform {

// Whether a key is held down right now (virtual-key codes; on the X display only 0x10 Shift and
// 0x1B Escape, other codes read as up there). False without a display.
bool IsKeyDown(int virtualKey);

}  // namespace platform
