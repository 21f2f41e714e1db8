#pragma once
#include <memory>
#include <string>

#include "music/audio_playback.h"
#include "music/win32/mci_playback.h"
#include "music/win32/message_window.h"

namespace music {

// An internet address: the system's URL monikers fetch it (http, https, ftp; redirects, proxy
// and cache as the system is set up) into a temporary file of the address's type, which MCI
// then plays. Opening lasts as long as the fetch; a fetch that fails is a source that failed.
class AddressPlayback : public AudioPlayback {
 public:
  AddressPlayback();
  ~AddressPlayback() override;

  void SetSource(const std::string& address) override;
  void Play() override;
  void Stop() override;
  void Clear() override;

  bool HasSource() const override { return !address_.empty(); }
  bool PlayRequested() const override { return playRequested_; }
  bool Opening() const override { return fetch_ != nullptr; }
  bool Failed() const override { return fetchFailed_ || track_.Failed(); }
  bool Ended() const override { return track_.Ended(); }
  bool Paused() const override { return track_.Paused(); }
  bool Buffering() const override { return false; }
  long long DurationMs() const override { return track_.DurationMs(); }
  long long PositionMs() const override { return track_.PositionMs(); }

  struct Fetch;  // shared with the thread that fetches

 private:
  void Fetched();
  void Forget();  // abandons a running fetch and removes the fetched file

  std::string address_;
  bool playRequested_ = false;
  bool fetchFailed_ = false;
  std::shared_ptr<Fetch> fetch_;  // while one runs
  std::wstring file_;             // the fetched file
  MciPlayback track_;
  MessageWindow window_;
};

}  // namespace music
