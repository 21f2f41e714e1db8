#pragma once
// The entry points of the MP3 decoder module (libmpegdll.so), shared by the module and the
// player that loads it. All return 0 on failure unless noted; after every call LastError()
// tells what went wrong (0 = nothing).
#include <cstdint>

extern "C" {
using MpegInitFn = int (*)();                         // non-zero: ready
using MpegDeinitFn = int (*)();
using MpegOpenFn = int (*)(const char* fileName);     // one track at a time
using MpegPauseFn = int (*)();
using MpegRestartFn = int (*)();                      // resumes, or plays the open track again
using MpegStopFn = int (*)();
using MpegSetPriorityFn = int (*)(int priority);      // MpegPriority
using MpegSetOutputDeviceFn = int (*)(int device, const char* outputFile);
// Plays the open track from startMs to endMs (0: to its end); sets *endFlag to 1 once the
// last sound has been played.
using MpegPlayFn = int (*)(int startMs, int endMs, int* endFlag);
using MpegCloseFn = int (*)();
using MpegGetFrequencyFn = int (*)();                 // Hz
using MpegGetBitrateFn = int (*)();                   // kbit/s
using MpegGetLayerFn = int (*)();                     // 1..3
using MpegGetPlayerModeFn = int (*)();                // MpegPlayerMode
using MpegGetCurrentPosFn = int (*)();                // ms
using MpegGetLengthFn = int (*)();                    // ms
using MpegResetPlayerModeFn = int (*)();              // a finished track counts as stopped
using MpegSeekFn = int (*)(int positionMs);
using MpegLastErrorFn = int (*)();                    // MpegError of the last call
}

enum MpegPlayerMode : int {
  kMpegClosed = 0,
  kMpegStopped = 1,
  kMpegPaused = 2,
  kMpegPlaying = 3,
  kMpegFinished = 4,  // played to its end, until ResetPlayerMode or the next play
};

enum MpegPriority : int { kMpegPriorityNormal = 0, kMpegPriorityLower = 1, kMpegPriorityIdle = 2 };

// Output devices: the desktop's default sound output. With an output file the sound is written
// there as WAV instead.
enum MpegOutputDevice : int { kMpegDefaultDevice = 0 };

enum MpegError : int {
  kMpegOk = 0,
  kMpegNotInitialised = 1,
  kMpegNoTrack = 2,
  kMpegUnreadable = 3,    // not a file the decoder understands
  kMpegOutputFailed = 4,  // the sound output could not be opened
  kMpegBadArgument = 5,
  kMpegBusy = 6,          // the call needs the track not to be playing
  kMpegDecoderFailed = 7,
};
