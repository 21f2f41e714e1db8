#pragma once
#include <functional>

#include "show/win_message.h"

namespace show {

// What the web harvest gets of the runner that starts it.
struct HarvestHooks {
  std::function<void()> WakeRunner;  // harvested pictures arrived: a stalled runner goes on
  std::function<void()> ShowNotice;  // shows "Downloading images...." (empty: no status panel)
};

// What runs beside the show but belongs to other subsystems (the music, the news display, the
// web harvest). The program hands these in, so the show depends on none of them; an empty one
// is simply absent.
struct ShowCompanions {
  std::function<void()> StartBackgroundMusic;  // the show opens, after the covers, before the runner
  std::function<void()> StopAllMusic;          // the show closes, before the runner stops
  std::function<void()> StartNews;             // the show opens, last
  std::function<void()> StopNews;              // the show closes, before the runner is freed
  // The input rule's first step: true when the news display took the message.
  std::function<bool(const WinMessage&)> HandleNewsInput;
  std::function<bool()> NewsPaused;  // the status line stays away while paused
  // Each runner's first tick: takes the web entries out of the picture list and starts
  // harvesting their pages.
  std::function<void(const HarvestHooks&)> StartWebHarvest;
  std::function<void()> ClearWebPageQueue;  // the show closes: no further page is started
};

}  // namespace show
