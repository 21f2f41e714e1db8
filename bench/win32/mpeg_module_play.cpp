// Plays one MP3 file through mpegdll.dll to the default sound output, with the calls the
// saver's MPEG player makes, and returns once the module reports the end. Without a file it
// returns at once: the cost of starting a program, measured beside it.
#include <windows.h>

#include <cstdio>

#include "music/mpeg_module_api.h"

template <typename F>
F Entry(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

int main(int argc, char** argv) {
  if (argc != 2) return 0;
  const HMODULE module = LoadLibraryW(L"mpegdll.dll");
  if (!module || !Entry<MpegInitFn>(module, "init")()) {
    std::fprintf(stderr, "mpegdll.dll does not load\n");
    return 1;
  }
  int endFlag = 0;
  if (!Entry<MpegOpenFn>(module, "Open")(argv[1]) ||
      !Entry<MpegSetPriorityFn>(module, "SetPriority")(kMpegPriorityNormal) ||
      !Entry<MpegSetOutputDeviceFn>(module, "SetOutputDevice")(kMpegDefaultDevice, nullptr) ||
      !Entry<MpegPlayFn>(module, "Play")(0, 0, &endFlag)) {
    std::fprintf(stderr, "the module refused the track (error %d)\n", Entry<MpegLastErrorFn>(module, "LastError")());
    return 1;
  }
  // The saver looks once a second; a shorter look here only sharpens the measured time.
  while (__atomic_load_n(&endFlag, __ATOMIC_ACQUIRE) == 0) Sleep(100);
  Entry<MpegStopFn>(module, "Stop")();
  Entry<MpegCloseFn>(module, "Close")();
  Entry<MpegDeinitFn>(module, "deinit")();
  return 0;
}
