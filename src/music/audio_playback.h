#pragma once
// One sound source played by the system's sound back end, and what the player adapters read of
// it. Opening may be asynchronous (the players they stand in for open synchronously), so the
// adapters tell "still opening" and "failed to open" apart from "stopped".
#include <functional>
#include <memory>
#include <string>

namespace music {

class AudioPlayback {
 public:
  virtual ~AudioPlayback() = default;

  virtual void SetSource(const std::string& source) = 0;  // a file or an address, as made for
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Clear() = 0;  // stops and forgets the source

  virtual bool HasSource() const = 0;
  virtual bool PlayRequested() const = 0;
  virtual bool Opening() const = 0;  // a source is set and has neither loaded nor failed yet
  virtual bool Failed() const = 0;   // the source could not be opened or played
  virtual bool Ended() const = 0;    // played to its end
  virtual bool Paused() const = 0;
  virtual bool Buffering() const = 0;
  virtual long long DurationMs() const = 0;  // 0 while not known
  // At the end the position is the length, whatever the back end reports after it stopped.
  virtual long long PositionMs() const = 0;

  // Raised when the source has been played to its end.
  std::function<void()> OnEnd;
};

// The system's sound back end, held by the music front end for its whole life: it makes the
// playbacks of the player slots.
class SoundBackEnd {
 public:
  virtual ~SoundBackEnd() = default;
  virtual std::unique_ptr<AudioPlayback> FilePlayback() = 0;     // local files
  virtual std::unique_ptr<AudioPlayback> AddressPlayback() = 0;  // internet addresses
};

std::unique_ptr<SoundBackEnd> OpenSoundBackEnd();

}  // namespace music
