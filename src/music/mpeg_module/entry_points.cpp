// The module's C entry points. Exactly these names are exported (see exports.map); each call
// records its outcome for LastError.
#include <mpg123.h>

#include <memory>

#include "decoder_session.h"
#include "music/mpeg_module_api.h"

namespace {
// Exists from init to deinit; every entry point but LastError works on this one session, so a host
// has one track at a time.
std::unique_ptr<DecoderSession> session;
int lastError = kMpegOk;

// Runs one call against the session, recording its outcome; `ok` is what the call returns
// when it succeeds.
template <typename Call>
int Record(Call&& call, int ok = 1) {
  // Opening an unreadable file, for example, returns 0 here and leaves kMpegUnreadable in
  // lastError.
  if (!session) {
    lastError = kMpegNotInitialised;
    return 0;
  }
  lastError = call(*session);
  return lastError == kMpegOk ? ok : 0;
}

// Readers return the value itself (0 without a session).
template <typename Get>
int Read(Get&& get) {
  // A 0 can also be a real value, such as kMpegClosed from GetPlayerMode; only lastError tells the
  // two apart.
  if (!session) {
    lastError = kMpegNotInitialised;
    return 0;
  }
  lastError = kMpegOk;
  return get(*session);
}
}  // namespace

extern "C" {

int init() {
  // A repeated init keeps the session together with its open track.
  if (!session) {
    if (mpg123_init() != MPG123_OK) {
      lastError = kMpegDecoderFailed;
      return 0;
    }
    session = std::make_unique<DecoderSession>();
  }
  lastError = kMpegOk;
  return 1;
}

int deinit() {
  // The session's destructor joins the play thread, which runs this module's code, so a host has
  // to call this before it unloads the module.
  session.reset();
  lastError = kMpegOk;
  return 1;
}

int Open(const char* fileName) { return Record([&](DecoderSession& s) { return s.Open(fileName); }); }
int Pause() { return Record([](DecoderSession& s) { return s.Pause(); }); }
int Restart() { return Record([](DecoderSession& s) { return s.Restart(); }); }
int Stop() { return Record([](DecoderSession& s) { return s.Stop(); }); }
int SetPriority(int priority) { return Record([&](DecoderSession& s) { return s.SetPriority(priority); }); }
int SetOutputDevice(int device, const char* outputFile) {
  return Record([&](DecoderSession& s) { return s.SetOutputDevice(device, outputFile); });
}
int Play(int startMs, int endMs, int* endFlag) {
  // The session keeps the endFlag pointer and its play thread writes through it, so the integer
  // must outlive the play.
  return Record([&](DecoderSession& s) { return s.Play(startMs, endMs, endFlag); });
}
int Close() { return Record([](DecoderSession& s) { return s.Close(); }); }
int Seek(int positionMs) { return Record([&](DecoderSession& s) { return s.Seek(positionMs); }); }
int ResetPlayerMode() { return Record([](DecoderSession& s) { return s.ResetPlayerMode(); }); }

int GetFrequency() { return Read([](DecoderSession& s) { return s.Frequency(); }); }
int GetBitrate() { return Read([](DecoderSession& s) { return s.Bitrate(); }); }
int GetLayer() { return Read([](DecoderSession& s) { return s.Layer(); }); }
int GetPlayerMode() { return Read([](DecoderSession& s) { return s.Mode(); }); }
int GetCurrentPos() { return Read([](DecoderSession& s) { return s.PositionMs(); }); }
int GetLength() { return Read([](DecoderSession& s) { return s.LengthMs(); }); }

// Bypasses Record and Read, so asking for the error does not reset it.
int LastError() { return lastError; }

}  // extern "C"
