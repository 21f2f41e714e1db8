/*
 * Declares the Qt implementation of AudioPlayback. Its queries read the player directly where they
 * can, and the two flags where the player's own state would not tell a request or a finished play.
 */
#pragma once
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include "music/audio_playback.h"

namespace music {

// One Qt Multimedia player with its sound output (GStreamer underneath): local files, or
// addresses of any scheme the back end knows.
class QtAudioPlayback : public AudioPlayback {
 public:
  enum class Sources { LocalFiles, Addresses };
  explicit QtAudioPlayback(Sources sources);
  ~QtAudioPlayback() override;
  QtAudioPlayback(const QtAudioPlayback&) = delete;
  QtAudioPlayback& operator=(const QtAudioPlayback&) = delete;

  void SetSource(const std::string& source) override;
  void Play() override;
  void Stop() override;
  void Clear() override;

  bool HasSource() const override { return !player_.source().isEmpty(); }
  bool PlayRequested() const override { return playRequested_; }
  bool Opening() const override;
  bool Failed() const override;
  bool Ended() const override { return ended_; }
  bool Paused() const override { return player_.playbackState() == QMediaPlayer::PausedState; }
  bool Buffering() const override;
  long long DurationMs() const override { return player_.duration(); }
  // After a 180000 ms track has ended this gives 180000, whatever position the player reports
  // then.
  long long PositionMs() const override { return ended_ ? player_.duration() : player_.position(); }

 private:
  Sources sources_;
  QAudioOutput output_;
  // Declared after output_, so it is destroyed first and never outlives the output it plays to.
  QMediaPlayer player_;
  // Holds the request, not the state: it stays true after the end or a failure.
  bool playRequested_ = false;
  bool ended_ = false;
};

}  // namespace music
