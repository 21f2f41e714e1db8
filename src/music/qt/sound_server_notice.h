#pragma once

namespace music {

// Without a sound server each of Qt's players complains on the error output, once or twice per
// track it tries. The show then simply runs silent, and this says so in one line instead while
// it lives; every other message goes on as before. Main thread only; nested ones add nothing.
class SoundServerNotice {
 public:
  SoundServerNotice();
  ~SoundServerNotice();
  SoundServerNotice(const SoundServerNotice&) = delete;
  SoundServerNotice& operator=(const SoundServerNotice&) = delete;
};

// The one line said instead.
inline constexpr const char* kNoSoundServerNotice = "No sound server: the show runs silent.";

}  // namespace music
