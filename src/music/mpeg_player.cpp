/*
 * Plays a file through the decoder module's C functions and finds out by polling when it has
 * ended. LoadLibrary has to succeed before Open, and Open before Play; api_ stays null while no
 * usable module is loaded. The module's play thread sets endFlag_, which the position timer and
 * the faster end watch look at. Whichever sees it first stops both timers and raises OnPlayEnd
 * from its timer callback.
 */
#include "music/mpeg_player.h"

#include <atomic>

namespace music {

struct TMPEGPlayer::EntryPoints {
  MpegInitFn init;
  MpegDeinitFn deinit;
  MpegOpenFn Open;
  MpegPauseFn Pause;
  MpegRestartFn Restart;
  MpegStopFn Stop;
  MpegSetPriorityFn SetPriority;
  MpegSetOutputDeviceFn SetOutputDevice;
  MpegPlayFn Play;
  MpegCloseFn Close;
  MpegGetFrequencyFn GetFrequency;
  MpegGetBitrateFn GetBitrate;
  MpegGetLayerFn GetLayer;
  MpegGetPlayerModeFn GetPlayerMode;
  MpegGetCurrentPosFn GetCurrentPos;
  MpegGetLengthFn GetLength;
  MpegResetPlayerModeFn ResetPlayerMode;
  MpegSeekFn Seek;
  MpegLastErrorFn LastError;
};

namespace {
// How often the end flag is looked at near the end of a play: a short gap between tracks for a
// few dozen wake-ups per track.
constexpr int kEndWatchMs = 40;

// The cast takes its type from the field passed as target, so the compiler cannot notice a name
// paired with the wrong field.
template <typename Fn>
bool Resolve(void* module, const char* name, Fn& target) {
  target = reinterpret_cast<Fn>(DecoderModuleEntry(module, name));
  return target != nullptr;
}
}  // namespace

TMPEGPlayer::TMPEGPlayer() {
  PositionTimer.setInterval(1000);
  endWatch_.setInterval(kEndWatchMs);
}

TMPEGPlayer::~TMPEGPlayer() {
  // The order matters: the tick calls into the module, and the module's thread writes endFlag_ in
  // this object, so both must have ended before the module is unloaded.
  PositionTimer.stop();
  if (api_) {
    if (opened_) {
      api_->Stop();
      api_->Close();
    }
    api_->deinit();
  }
  UnloadLibrary();
}

bool TMPEGPlayer::LoadLibrary() {
  if (module_) return true;
  // The two parts are joined as they are, so LibraryFolder must end with a separator.
  const std::string path = LibraryFolder.empty() ? kMpegModuleName : LibraryFolder + kMpegModuleName;
  module_ = OpenDecoderModule(path);
  api_ = std::make_unique<EntryPoints>();
  EntryPoints& e = *api_;
  const bool complete = module_ && Resolve(module_, "init", e.init) && Resolve(module_, "deinit", e.deinit) &&
      Resolve(module_, "Open", e.Open) && Resolve(module_, "Pause", e.Pause) &&
      Resolve(module_, "Restart", e.Restart) && Resolve(module_, "Stop", e.Stop) &&
      Resolve(module_, "SetPriority", e.SetPriority) && Resolve(module_, "SetOutputDevice", e.SetOutputDevice) &&
      Resolve(module_, "Play", e.Play) && Resolve(module_, "Close", e.Close) &&
      Resolve(module_, "GetFrequency", e.GetFrequency) && Resolve(module_, "GetBitrate", e.GetBitrate) &&
      Resolve(module_, "GetLayer", e.GetLayer) && Resolve(module_, "GetPlayerMode", e.GetPlayerMode) &&
      Resolve(module_, "GetCurrentPos", e.GetCurrentPos) && Resolve(module_, "GetLength", e.GetLength) &&
      Resolve(module_, "ResetPlayerMode", e.ResetPlayerMode) && Resolve(module_, "Seek", e.Seek) &&
      Resolve(module_, "LastError", e.LastError);
  // init runs only when every name was found. Unloading on failure makes api_ null again, which
  // Open tests, and lets a later call try afresh.
  if (!complete || e.init() == 0) {
    UnloadLibrary();
    errorText_ = "Can't load MPEG library";
    return false;
  }
  return true;
}

void TMPEGPlayer::UnloadLibrary() {
  api_.reset();
  if (module_) CloseDecoderModule(module_);
  module_ = nullptr;
}

bool TMPEGPlayer::Check(int /*result*/, const char* what) {
  // The result is ignored because GetLength returns a value, not a success code. LastError covers
  // just the latest call, so no other module call may come between.
  if (api_->LastError() > 0) {
    errorText_ = what;
    return false;
  }
  return true;
}

bool TMPEGPlayer::Open() {
  if (!api_) {
    errorText_ = "Can't load MPEG library";
    return false;
  }
  if (StreamName.empty()) {
    errorText_ = "Can't play non-specified stream";
    return false;
  }
  if (opened_) Close();
  if (!Check(api_->Open(StreamName.c_str()), "Can't open the stream")) return false;
  opened_ = true;
  played_ = false;
  position_ = 0;
  length_ = api_->GetLength();
  return Check(length_, "Can't read the stream's length");
}

bool TMPEGPlayer::Play() {
  if (!api_ || !opened_) {
    errorText_ = "Can't play non-specified stream";
    return false;
  }
  // Cleared before the module starts: a leftover 1 would pass for the end of this play, and
  // clearing later could wipe out the end of a very short one.
  std::atomic_ref<int>(endFlag_).store(0);
  // A restart reuses the settings given at the first play, so changes to StartPos, EndPos,
  // Priority or OutputDevice wait for the next Open.
  if (played_) {
    if (!Check(api_->Restart(), "Can't restart the stream")) return false;
  } else {
    if (!Check(api_->SetPriority(Priority), "Can't set the priority") ||
        !Check(api_->SetOutputDevice(OutputDevice, nullptr), "Can't open the output device") ||
        !Check(api_->Play(StartPos, EndPos, &endFlag_), "Can't play the stream"))
      return false;
    played_ = true;
  }
  PositionTimer.start();
  position_ = api_->GetCurrentPos();
  WatchForTheEndWhenNear();
  return true;
}

// Keeps the track open and marked as played, so the next Play goes through Restart. With nothing
// open it succeeds.
bool TMPEGPlayer::Stop() {
  PositionTimer.stop();
  endWatch_.stop();
  if (!api_ || !opened_) return true;
  return Check(api_->Stop(), "Can't stop the stream");
}

bool TMPEGPlayer::Close() {
  PositionTimer.stop();
  endWatch_.stop();
  if (!api_ || !opened_) return true;
  // Cleared first, so the track counts as closed even if the module then reports a failure.
  opened_ = false;
  played_ = false;
  api_->Stop();
  return Check(api_->Close(), "Can't close the stream");
}

int TMPEGPlayer::PlayerMode() const { return api_ ? api_->GetPlayerMode() : kMpegClosed; }

void TMPEGPlayer::PositionTimerTick() {
  if (!api_) return;
  position_ = api_->GetCurrentPos();
  if (!SeeTheEnd()) WatchForTheEndWhenNear();
}

void TMPEGPlayer::WatchForTheEndWhenNear() {
  // The position counts what has gone to the sound output; the flag follows once that has
  // been heard, within the output's buffer after the play's end.
  const int playEnd = EndPos > 0 ? EndPos : length_;
  // With a length of 180000 and a period of 1000, position 178900 leaves 1100 ms and waits for
  // another tick, while 179200 leaves 800 ms and starts the watch.
  if (playEnd - position_ <= PositionTimer.interval() && !endWatch_.isActive()) endWatch_.start();
}

bool TMPEGPlayer::SeeTheEnd() {
  if (std::atomic_ref<int>(endFlag_).load() == 0) return false;
  // Timers and flag are reset before OnPlayEnd, because a handler may start the next track on this
  // player, and resetting afterwards would undo that new play's state.
  PositionTimer.stop();
  endWatch_.stop();
  std::atomic_ref<int>(endFlag_).store(0);
  if (OnPlayEnd) OnPlayEnd();
  return true;
}

}  // namespace music
