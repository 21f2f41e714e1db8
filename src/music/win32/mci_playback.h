#pragma once
#include <string>

#include "music/audio_playback.h"
#include "music/win32/message_window.h"

namespace music {

// A local file played through MCI (mciSendString): the system picks the device by the file's
// type (waveaudio for wave files, mpegvideo for MP3 and what the installed codecs play) and
// tells this object's window when the play has completed.
class MciPlayback : public AudioPlayback {
 public:
  MciPlayback();
  ~MciPlayback() override;

  void SetSource(const std::string& file) override;
  void Play() override;
  void Stop() override;
  void Clear() override;

  bool HasSource() const override { return !file_.empty(); }
  bool PlayRequested() const override { return playRequested_; }
  bool Opening() const override { return false; }  // MCI opens before it answers
  bool Failed() const override { return failed_; }
  bool Ended() const override { return ended_; }
  bool Paused() const override;
  bool Buffering() const override { return false; }
  long long DurationMs() const override;
  long long PositionMs() const override;

 private:
  // Sends "VERB ALIAS REST"; the answer into `answer` when given. False on an MCI error.
  bool Send(const std::wstring& verb, const std::wstring& rest = {}, std::wstring* answer = nullptr) const;
  long long StatusNumber(const wchar_t* item) const;
  void CloseDevice();

  std::wstring alias_;
  std::string file_;
  bool open_ = false;
  bool playRequested_ = false;
  bool failed_ = false;
  bool ended_ = false;
  MessageWindow window_;
};

}  // namespace music
