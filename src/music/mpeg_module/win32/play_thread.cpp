#include "music/mpeg_module/play_thread.h"

#include <windows.h>

#include "music/mpeg_module_api.h"

void SetPlayThreadPriority(int priority) {
  if (priority == kMpegPriorityLower) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  if (priority == kMpegPriorityIdle) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

// The system's wave output, the one the output library was built with.
const char* SoundOutputDrivers() { return "win32"; }
