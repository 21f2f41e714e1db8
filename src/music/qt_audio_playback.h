#pragma once
#include <functional>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace music {

// One Qt Multimedia player with its sound output, and what the three player adapters read of
// it. Opening is asynchronous here (the players it stands in for open synchronously), so the
// adapters tell "still opening" and "failed to open" apart from "stopped".
class QtAudioPlayback {
 public:
  QtAudioPlayback();
  ~QtAudioPlayback();
  QtAudioPlayback(const QtAudioPlayback&) = delete;
  QtAudioPlayback& operator=(const QtAudioPlayback&) = delete;

  void SetSource(const QUrl& url);
  void Play();
  void Stop();
  void Clear();

  bool HasSource() const { return !player_.source().isEmpty(); }
  bool PlayRequested() const { return playRequested_; }
  bool Opening() const;   // a source is set and has neither loaded nor failed yet
  bool Failed() const;    // the source could not be opened or played
  bool Ended() const { return ended_; }  // played to its end
  bool Playing() const { return player_.playbackState() == QMediaPlayer::PlayingState && !ended_; }
  bool Paused() const { return player_.playbackState() == QMediaPlayer::PausedState; }
  bool Buffering() const;
  qint64 DurationMs() const { return player_.duration(); }
  // At the end the position is the length, whatever the back end reports after it stopped.
  qint64 PositionMs() const { return ended_ ? player_.duration() : player_.position(); }

  // Raised when the source has been played to its end.
  std::function<void()> OnEnd;

 private:
  QAudioOutput output_;
  QMediaPlayer player_;
  bool playRequested_ = false;
  bool ended_ = false;
};

}  // namespace music
