/*
 * Runs a show on top of its runners: it opens and closes them together with the companions, passes
 * input through DecideInput and carries out the show key that comes back. Steering works on
 * MainRunner alone, mostly by loading a picture, starting its transition and restarting the
 * picture timer. Settings, the picture list and the mouse allowance are shared through the
 * runtime, and PanelTag settles who owns the bottom panel.
 */
#include "show/slideshow.h"

#include <ctime>

#include "core/media_entries.h"
#include "show/status_line.h"

namespace show {

// The loop parameter has been moved from by the time MouseTimer is built, so the timer takes the
// loop from loop_, which is declared before it. The allowance is filled here too, so that moves
// are tolerated before the timer's first refill.
Slideshow::Slideshow(core::Runtime& rt, std::shared_ptr<transitions::MainThread> loop, ShowWindow& window)
    : rt_(rt), loop_(std::move(loop)), window_(window), MouseTimer(*loop_, [this] { rt_.MouseMoveAllowance = 20; }) {
  rt_.MouseMoveAllowance = 20;
  MouseTimer.SetInterval(1000);
  MouseTimer.Start();
}

// Members die in reverse order of declaration, which would release MouseTimer and loop_ before the
// runners, so the runners are dropped by hand while the rest still stands.
Slideshow::~Slideshow() {
  CoverRunners.clear();
  MainRunner.reset();
}

void Slideshow::Open(const std::function<std::vector<std::unique_ptr<TransitionSurface>>()>& cover_surfaces,
                     const SurfaceMaker& main_surface) {
  if (rt_.SaverSetting.ImageSameMonitor && cover_surfaces) {
    for (auto& surface : cover_surfaces()) {
      auto runner = std::make_unique<TRunOrvanescreen>(*this, std::move(surface), false);
      runner->Surface->Engine().SetThreaded(true);
      runner->Surface->Execute();  // nothing to show before the first picture
      CoverRunners.push_back(std::move(runner));
    }
  }
  if (Companions.StartBackgroundMusic) Companions.StartBackgroundMusic();
  if (MainRunner) {
    MainRunner->Surface->Execute();
  } else {
    MainRunner = std::make_unique<TRunOrvanescreen>(*this, main_surface(), false);
    MainRunner->Surface->Engine().SetThreaded(true);
  }
}

void Slideshow::OpenPreview(std::unique_ptr<TransitionSurface> surface) {
  MainRunner = std::make_unique<TRunOrvanescreen>(*this, std::move(surface), true);
}

void Slideshow::StartNews() {
  if (Companions.StartNews) Companions.StartNews();
}

void Slideshow::Close(const std::function<void()>& free_cover_windows) {
  if (Companions.StopAllMusic) Companions.StopAllMusic();
  // The main runner is stopped early but destroyed last: its timer must not bring in another
  // picture while the covers and the news are taken down.
  if (MainRunner) {
    MainRunner->PictureTimer->Stop();
    MainRunner->Surface->Stop();
  }
  if (Companions.ClearWebPageQueue) Companions.ClearWebPageQueue();
  CoverRunners.clear();
  if (free_cover_windows) free_cover_windows();
  if (Companions.StopNews) Companions.StopNews();
  MainRunner.reset();
}

ExitSwitches Slideshow::Switches() const {
  const auto& s = rt_.SaverSetting;
  return {s.MouseMove, s.MousePress, s.KeyboardPress, s.ShowCursor, s.OnlyEscKeyExit};
}

Slideshow::InputOutcome Slideshow::ApplicationEvents1Message(const WinMessage& message) {
  if (!window_.Visible()) return {};
  const InputDecision d = DecideInput(message, Switches(), rt_.MouseMoveAllowance, Companions.HandleNewsInput);
  if (d.showKey) RunShowKey(message.wParam);
  // The status line stays off after this until F1 sets the tag again.
  if (d.newsTook) PanelTag = kPanelFree;
  return {d.handled, d.exit};
}

void Slideshow::RunShowKey(std::uint32_t key) {
  // This check also covers TogglePause, PreviousPicture, ShowListEntry and DeleteCurrentPicture,
  // which use MainRunner without testing it; a direct caller needs a runner in place.
  if (!MainRunner) return;
  switch (key) {
    case vk::kPause: return TogglePause();
    case vk::kPrior: return PreviousPicture();
    case vk::kNext: return ShowNextNow();
    case vk::kEnd:
    case vk::kHome: return ShowListEntry(key == vk::kEnd);
    case vk::kInsert: return SwitchOrder();
    case vk::kDelete: return DeleteCurrentPicture();
    case vk::kF1:
      PanelTag = PanelTag == kPanelStatusLine ? kPanelFree : kPanelStatusLine;
      return UpdateStatusLine();
    case vk::kOemPlus: return ChangeZoom(true);
    case vk::kOemMinus: return ChangeZoom(false);
    default: return;
  }
}

// The engine's manual flag is the pause state. PreviousPicture and ShowNextNow clear it, so
// stepping on also ends a pause.
void Slideshow::TogglePause() {
  auto& engine = MainRunner->Surface->Engine();
  if (engine.Manual()) {
    engine.SetManual(false);
    MainRunner->PictureTimer->Start();
  } else {
    engine.SetManual(true);
    MainRunner->PictureTimer->Stop();
  }
}

void Slideshow::SwitchOrder() {
  auto& s = rt_.SaverSetting;
  s.ImageSequence = s.ImageSequence == 0 ? 1 : 0;
  UpdateStatusLine();
}

void Slideshow::DeleteCurrentPicture() {
  auto& list = rt_.SaverSetting.PictureList;
  // With a negative index nothing is erased, but the show still moves on. With entry 3 deleted at
  // position 3, CurrentIndex becomes 2, and the next step in order finds the old entry 4 at 3.
  const int at = MainRunner->IndexOfCurrentFile();
  if (at >= 0) {
    list.erase(list.begin() + at);
    // The entries after it move up one place: the position follows them, so that the next
    // step in order comes to the picture that followed the deleted one.
    if (MainRunner->CurrentIndex >= at) --MainRunner->CurrentIndex;
  }
  ShowNextNow();
}

void Slideshow::ShowListEntry(bool last) {
  const auto& list = rt_.SaverSetting.PictureList;
  if (list.empty()) return;
  // The entry as the runner would show it: resolved (a packaged one is extracted first).
  std::string entry = last ? list.back() : list.front();
  // The entry is a copy, so resolving it leaves the one stored in the list unchanged.
  core::ResolveMediaEntry(rt_, entry);
  MainRunner->NextPicture(entry);
  MainRunner->StartTransition();
  MainRunner->PictureTimer->Stop();
  MainRunner->PictureTimer->Start();
  UpdateStatusLine();
}

void Slideshow::PreviousPicture() {
  TRunOrvanescreen& runner = *MainRunner;
  runner.Surface->Engine().SetManual(false);
  if (rt_.SaverSetting.ImageSequence == 1) {
    if (!runner.History.empty()) {
      runner.PictureTimer->Stop();
      const int count = static_cast<int>(runner.History.size());
      // -1 means that no walk back has begun. The last history entry counts as the current
      // picture, so with five entries the first step goes to index 3, the next to 2, and so on
      // down to 0; a single entry gives -1, which is raised to 0.
      runner.HistoryPos = runner.HistoryPos == -1 ? count - 2 : runner.HistoryPos - 1;
      if (runner.HistoryPos < 0) runner.HistoryPos = 0;
      runner.NextPicture(runner.History[static_cast<std::size_t>(runner.HistoryPos)], true);
      runner.StartTransition();
    }
  } else {
    const auto& list = rt_.SaverSetting.PictureList;
    int i = runner.IndexOfCurrentFile();
    if (i >= 0) {
      runner.PictureTimer->Stop();
      if (--i < 0) i = static_cast<int>(list.size()) - 1;
      std::string entry = list[static_cast<std::size_t>(i)];
      core::ResolveMediaEntry(rt_, entry);
      runner.NextPicture(entry);
      runner.StartTransition();
      runner.CurrentIndex = i;
    }
  }
  UpdateStatusLine();
  runner.PictureTimer->Start();
}

void Slideshow::ShowNextNow() {
  if (!MainRunner) return;
  MainRunner->Surface->Engine().SetManual(false);
  MainRunner->NextPicture("");
  MainRunner->StartTransition();
  MainRunner->PictureTimer->Stop();
  MainRunner->PictureTimer->Start();
  UpdateStatusLine();
}

void Slideshow::ChangeZoom(bool zoomIn) {
  if (!MainRunner) return;
  // The zoom level is applied when a picture is loaded, so the change shows from the next picture
  // on.
  MainRunner->Surface->Presentation().ZoomLevel += zoomIn ? 1 : -1;
  ShowNextNow();
}

void Slideshow::ShowHarvestNotice() {
  PanelTag = kPanelHarvestNotice;
  window_.ShowPanel("Downloading images....");
}

void Slideshow::ClearHarvestNotice() {
  // F1 or input taken by the news may have changed the tag meanwhile; the panel is then left
  // alone.
  if (PanelTag != kPanelHarvestNotice) return;
  window_.HidePanel();
  PanelTag = kPanelFree;
}

void Slideshow::UpdateStatusLine() {
  if (!window_.Visible() || !MainRunner) return;
  // While the news is paused the panel stays as it is, since the news display may have its own
  // notice there.
  if (Companions.NewsPaused && Companions.NewsPaused()) return;
  if (PanelTag == kPanelStatusLine) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);  // the main thread's only use of it
    const StatusLineState state{local.tm_hour, local.tm_min,
                                static_cast<int>(rt_.SaverSetting.PictureList.size()),
                                rt_.SaverSetting.ImageSequence, MainRunner->CurrentFile,
                                MainRunner->Surface->Presentation().ZoomLevel};
    window_.ShowPanel(StatusLineText(state, rt_.SettingsIni));
  } else if (PanelTag != kPanelHarvestNotice) {
    window_.HidePanel();
  }
}

void Slideshow::ReportTimerError() { window_.ShowMessage("Timer Error"); }

}  // namespace show
