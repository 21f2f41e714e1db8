/*
 * Adapters that give one AudioPlayback the interface of three different players. Each translates
 * the same playback flags into its own state values, and the order of the tests decides which flag
 * wins when several are set.
 */
#include "music/media_players.h"

namespace music {

TMediaPlayer::TMediaPlayer(std::unique_ptr<AudioPlayback> playback) : playback_(std::move(playback)) {
  playback_->OnEnd = [this] { NotifyCompletion(); };
}

void TMediaPlayer::Open() { playback_->SetSource(FileName); }

void TMediaPlayer::Play() {
  // Each Play allows one further completion notice.
  notified_ = false;
  playback_->Play();
}

void TMediaPlayer::NotifyCompletion() {
  if (notified_ || !Notify) return;
  // Set before the handler runs: if the handler calls Play, the cleared flag must survive for the
  // next track's notice.
  notified_ = true;
  if (OnNotify) OnNotify();
}

TMPModes TMediaPlayer::Mode() const {
  if (!playback_->HasSource() || playback_->Failed()) return mpNotReady;
  if (playback_->Ended()) return mpStopped;
  if (playback_->Paused()) return mpPaused;
  // A source that is still opening already counts as playing once Play was requested.
  return playback_->PlayRequested() ? mpPlaying : mpStopped;
}

void TMediaPlayer2::SetURL(const std::string& url) { playback_->SetSource(url); }

int TMediaPlayer2::playState() const {
  if (!playback_->HasSource()) return wmppsUndefined;
  // Tested before the play request, so a source that failed reports stopped even if it was never
  // played.
  if (playback_->Failed() || playback_->Ended()) return wmppsStopped;
  if (!playback_->PlayRequested()) return wmppsReady;
  if (playback_->Paused()) return wmppsPaused;
  if (playback_->Opening()) return wmppsTransitioning;
  if (playback_->Buffering()) return wmppsBuffering;
  return wmppsPlaying;
}

int TMediaPlayer2::openState() const {
  if (!playback_->HasSource() || playback_->Failed()) return wmposUndefined;
  return playback_->Opening() ? wmposMediaOpening : wmposMediaOpen;
}

void TRealAudio::SetSource(const std::string& source) { playback_->SetSource(source); }

int TRealAudio::GetPlayState() const {
  if (!playback_->PlayRequested() || playback_->Failed() || playback_->Ended()) return Stopped;
  if (playback_->Paused()) return Paused;
  if (playback_->Opening()) return Contacting;
  if (playback_->Buffering()) return Buffering;
  return Playing;
}

}  // namespace music
