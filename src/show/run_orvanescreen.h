#pragma once
#include <deque>
#include <memory>
#include <string>

#include "core/runtime.h"
#include "show/interval_timer.h"
#include "show/transition_surface.h"

namespace show {

class Slideshow;

// The slideshow runner: one per window that shows pictures. It owns a transition surface that
// fills its window and a picture timer, chooses the next picture, its effect and its interval,
// and restarts the timer whenever a transition has finished. What the show around it shares
// (the stopping flag, the status panel, the companions) it reaches through its Slideshow.
class TRunOrvanescreen {
 public:
  TRunOrvanescreen(Slideshow& show, std::unique_ptr<TransitionSurface> surface, bool previewMode);
  ~TRunOrvanescreen();
  TRunOrvanescreen(const TRunOrvanescreen&) = delete;
  TRunOrvanescreen& operator=(const TRunOrvanescreen&) = delete;

  void ApplySettings();
  void TimerTick();
  // An empty name chooses by the sequence mode; otherwise the named file is shown if it exists.
  // `fromHistory`: a picture reached by stepping back, not added to History again.
  void NextPicture(const std::string& fileName, bool fromHistory = false);
  void StartTransition();
  void TransitionDone();
  // Where CurrentFile stands in PictureList: the entry itself, or the entry that resolves to it
  // (plain and packaged entries resolve to other paths than they are written as); -1.
  int IndexOfCurrentFile();

  std::unique_ptr<TransitionSurface> Surface;
  std::unique_ptr<IntervalTimer> PictureTimer;
  std::string CurrentFile;
  int CurrentIndex = -1;
  bool PreviewMode = false;
  std::deque<std::string> History;
  int HistoryPos = -1;
  bool FirstPicture = true;
  bool WebHarvestStarted = false;

  static constexpr std::size_t kHistoryLimit = 1000;

 private:
  bool SplashDue();
  void LoadCaption();
  void LoadIntoSurface(const std::string& file);
  void StartTransitionAttempt(int retriesLeft);
  void StartWebHarvest();

  Slideshow& show_;
  core::Runtime& rt_;
  // Held by what may wake the runner later (the web harvest): gone with the runner.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace show
