#include "music/mpeg_module/play_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "music/mpeg_module_api.h"

void SetPlayThreadPriority(int priority) {
  const int nice = priority == kMpegPriorityLower ? 5 : priority == kMpegPriorityIdle ? 19 : 0;
  // The nice value of this thread alone: Linux keeps one per thread.
  if (nice) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice);
}

// The desktop's sound server (PipeWire serves the same protocol), else the sound card. Other
// output modules are not tried: some accept a machine without sound and then spin.
const char* SoundOutputDrivers() { return "pulse,alsa"; }
