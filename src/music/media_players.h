#pragma once
// The three media players of the documents' slots over the system's sound back end, each
// exposing the state the music front end reads, in the units and values it expects.
#include <functional>
#include <memory>
#include <string>

#include "music/audio_playback.h"

namespace music {

// Local files of any format the sound back end plays (the MCI slot). Modes as the MCI
// player names them.
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

class TMediaPlayer {
 public:
  std::string FileName;
  bool Notify = false;               // raise OnNotify when the play has completed
  std::function<void()> OnNotify;

  explicit TMediaPlayer(std::unique_ptr<AudioPlayback> playback);
  void Open();
  void Play();
  // Raises the completion notice of the current play now, unless it has been raised already:
  // the poll can see a track at its end before the back end reports it, and the notice must
  // not go lost with the player the poll then releases.
  void NotifyCompletion();
  void Stop() { playback_->Stop(); }
  void Close() { playback_->Clear(); }
  // mpNotReady: nothing open, or it could not be opened or played. mpPlaying from the play
  // request on, also while the back end is still opening; mpStopped once played to the end.
  TMPModes Mode() const;
  long long Position() const { return playback_->PositionMs(); }  // ms
  long long Length() const { return playback_->DurationMs(); }    // ms; 0 while not known

 private:
  std::unique_ptr<AudioPlayback> playback_;
  bool notified_ = false;  // the current play's completion notice has been raised
};

// Internet addresses over http(s) (the Windows Media slot). Seconds as floating point, and
// the control's play and open states.
class TMediaPlayer2 {
 public:
  enum PlayState { wmppsUndefined = 0, wmppsStopped = 1, wmppsPaused = 2, wmppsPlaying = 3,
                   wmppsBuffering = 6, wmppsTransitioning = 9, wmppsReady = 10 };
  enum OpenState { wmposUndefined = 0, wmposMediaOpening = 12, wmposMediaOpen = 13 };

  explicit TMediaPlayer2(std::unique_ptr<AudioPlayback> playback) : playback_(std::move(playback)) {}

  void SetURL(const std::string& url);
  void Play() { playback_->Play(); }           // controls.play
  bool HasCurrentMedia() const { return playback_->HasSource(); }
  double Duration() const { return playback_->DurationMs() / 1000.0; }         // currentMedia.duration
  double CurrentPosition() const { return playback_->PositionMs() / 1000.0; }  // controls.currentPosition
  int playState() const;
  int openState() const;

 private:
  std::unique_ptr<AudioPlayback> playback_;
};

// Streaming addresses (rtsp) and RealMedia files (the RealPlayer slot). Integer
// milliseconds, and the control's play states.
class TRealAudio {
 public:
  enum PlayState { Stopped = 0, Contacting = 1, Buffering = 2, Playing = 3, Paused = 4 };

  explicit TRealAudio(std::unique_ptr<AudioPlayback> playback) : playback_(std::move(playback)) {}

  void SetSource(const std::string& source);
  void DoPlay() { playback_->Play(); }
  int GetPosition() const { return static_cast<int>(playback_->PositionMs()); }
  int GetPlayState() const;
  int GetLength() const { return static_cast<int>(playback_->DurationMs()); }

 private:
  std::unique_ptr<AudioPlayback> playback_;
};

}  // namespace music
