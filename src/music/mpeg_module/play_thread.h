#pragma once

// What the decoder's playing thread asks of the system.

// Lowers the calling thread's priority to the module's setting (kMpegPriorityLower or
// kMpegPriorityIdle); kMpegPriorityNormal leaves it.
void SetPlayThreadPriority(int priority);

// The sound output library's drivers to try, in order, as its open call takes them.
const char* SoundOutputDrivers();
