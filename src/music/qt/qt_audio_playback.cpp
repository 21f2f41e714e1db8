/*
 * Plays one source through QMediaPlayer and keeps two flags beside it: whether play was asked for
 * and whether the source ran to its end. The status signal sets the end flag and raises OnEnd; a
 * new source, Play() or Clear() resets it. The state queries combine these flags with what the
 * player reports.
 */
#include "music/qt/qt_audio_playback.h"

namespace music {

QtAudioPlayback::QtAudioPlayback(Sources sources) : sources_(sources) {
  player_.setAudioOutput(&output_);
  QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
    if (status != QMediaPlayer::EndOfMedia || ended_) return;
    // Set before the call, so that a handler which plays again leaves the flag cleared.
    ended_ = true;
    if (OnEnd) OnEnd();
  });
}

QtAudioPlayback::~QtAudioPlayback() {
  OnEnd = nullptr;
  player_.stop();
}

void QtAudioPlayback::SetSource(const std::string& source) {
  ended_ = false;
  playRequested_ = false;
  // Addresses keep their own case and spaces; the tolerant parser accepts what users write.
  const QString text = QString::fromStdString(source);
  player_.setSource(sources_ == Sources::LocalFiles ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::TolerantMode));
}

void QtAudioPlayback::Play() {
  ended_ = false;
  playRequested_ = true;
  player_.play();
}

void QtAudioPlayback::Stop() {
  playRequested_ = false;
  player_.stop();
}

void QtAudioPlayback::Clear() {
  Stop();
  ended_ = false;
  player_.setSource(QUrl());
}

bool QtAudioPlayback::Opening() const {
  const auto status = player_.mediaStatus();
  // NoMedia counts as opening too: a source may be set before the player reports LoadingMedia.
  return HasSource() && !Failed() && (status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia);
}

bool QtAudioPlayback::Failed() const {
  return player_.error() != QMediaPlayer::NoError || player_.mediaStatus() == QMediaPlayer::InvalidMedia;
}

bool QtAudioPlayback::Buffering() const {
  const auto status = player_.mediaStatus();
  return status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
}

}  // namespace music
