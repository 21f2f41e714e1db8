#pragma once
#include "core/runtime.h"
#include "music/music_front_end.h"

namespace music {

// Starts the saver's music when the show begins. A packaged saver plays one music-list entry
// at a time and comes back here at the end of each; an unpackaged one hands the whole list to
// the front end.
class BackgroundMusic {
 public:
  BackgroundMusic(core::Runtime& rt, MusicFrontEnd& frontEnd) : rt_(rt), frontEnd_(frontEnd) {}

  void StartBackgroundMusic();
  // Puts the decoder module from the package into the library folder when it is not there.
  void EnsureDecoderLibrary();

  int MusicStartIndex = -1;  // the entry a packaged start played last; -1: none

 private:
  core::Runtime& rt_;
  MusicFrontEnd& frontEnd_;
};

}  // namespace music
