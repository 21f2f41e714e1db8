// Plays the given tracks in a loop through the music front end, as the show starts it for a
// saver whose tracks lie in a folder, for SECONDS seconds on this thread's message loop: what
// the gaps between tracks are measured on. usage: bench_music_gap_play SECONDS TRACK...
#include <windows.h>

#include <chrono>
#include <cstdlib>

#include "core/runtime.h"
#include "music/background_music.h"
#include "music/music_front_end.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  core::Runtime rt(core::ProcessContext{argv[0], {}, {}});
  rt.SaverSetting.PlayMusic = true;
  rt.SaverSetting.LoopMusic = true;
  rt.SaverSetting.RandomMusic = false;
  rt.SaverSetting.MediaPlayerMp3 = false;  // MP3 through mpegdll.dll, the rest through MCI
  for (int i = 2; i < argc; ++i) rt.SaverSetting.MusicList.push_back(argv[i]);
  music::MusicFrontEnd frontEnd;
  music::BackgroundMusic music(rt, frontEnd);
  music.StartBackgroundMusic();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
  while (std::chrono::steady_clock::now() < until) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  frontEnd.StopAllMusic(true);
  return 0;
}
