#include "platform/key_state.h"

#include <windows.h>

namespace platform {

// The keyboard as it is now, not as the messages this thread has read so far report it: the
// show asks before its first message arrives.
bool IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace platform
