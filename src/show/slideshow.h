#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "show/interval_timer.h"
#include "show/run_orvanescreen.h"
#include "show/show_companions.h"
#include "show/show_input_rules.h"
#include "show/transition_surface.h"
#include "show/win_message.h"
#include "transitions/main_thread.h"

namespace show {

// What a show asks of the window that shows it.
class ShowWindow {
 public:
  virtual ~ShowWindow() = default;
  // Input and the status line count only while the window is on screen.
  virtual bool Visible() const = 0;
  // The bottom panel (`rssPanel`): shown with this text (UTF-8) above the show, or hidden.
  // A window without one ignores both.
  virtual void ShowPanel(const std::string& text) = 0;
  virtual void HidePanel() = 0;
  // The one message box of the show.
  virtual void ShowMessage(const std::string& text) = 0;
};

// What the bottom panel carries, its `Tag`: nothing of the show (the news display may write its
// own notices there), the status line, or the harvest's download notice.
enum PanelTag : int { kPanelFree = 0, kPanelStatusLine = 1, kPanelHarvestNotice = 100 };

// What a show is, without its windows: its runners (the main one and those of the monitor
// covers), the stopping state, how input steers it and ends it, what its bottom panel shows,
// and the order in which it opens and closes with its companions. A window layer creates the
// surfaces, translates its input into WinMessages and carries out what the show asks of it.
class Slideshow {
 public:
  Slideshow(core::Runtime& rt, std::shared_ptr<transitions::MainThread> loop, ShowWindow& window);
  ~Slideshow();
  Slideshow(const Slideshow&) = delete;
  Slideshow& operator=(const Slideshow&) = delete;

  core::Runtime& Runtime() { return rt_; }
  transitions::MainThread& Loop() { return *loop_; }

  // Opens the show: when pictures are to be shown on the monitor covers too, a runner on each
  // surface that cover_surfaces makes for them; the music; then the main runner on the surface
  // that main_surface makes (or the main runner there is goes on). The window then comes to the
  // front and calls StartNews.
  using SurfaceMaker = std::function<std::unique_ptr<TransitionSurface>()>;
  void Open(const std::function<std::vector<std::unique_ptr<TransitionSurface>>()>& cover_surfaces,
            const SurfaceMaker& main_surface);
  // Starts a runner in preview mode, the preview's only one.
  void OpenPreview(std::unique_ptr<TransitionSurface> surface);
  void StartNews();
  // Closes the show in its order: music, the main runner's timer and transition, the harvest,
  // the covers (free_cover_windows frees their windows after their runners), the news, the main
  // runner.
  void Close(const std::function<void()>& free_cover_windows);

  // One input message through the show's rules: it may steer the show (a show key), go to the
  // news display, or end the show (exit). handled: the message goes no further.
  struct InputOutcome {
    bool handled = false;
    bool exit = false;
  };
  InputOutcome ApplicationEvents1Message(const WinMessage& message);
  void RunShowKey(std::uint32_t key);

  void ShowNextNow();
  void ChangeZoom(bool zoomIn);
  void PreviousPicture();
  // Home and End: the first or last entry of the list.
  void ShowListEntry(bool last);
  void TogglePause();
  // Insert: in order becomes shuffle, anything else in order.
  void SwitchOrder();
  // Delete: the current picture leaves the list for this run, and the one after it comes.
  void DeleteCurrentPicture();

  void UpdateStatusLine();
  void ShowHarvestNotice();
  void ClearHarvestNotice();
  void ReportTimerError();

  // Set while the show closes: every runner step returns at once.
  bool ShowStopping = false;
  // The bottom panel's Tag (see PanelTag).
  int PanelTag = kPanelFree;
  ShowCompanions Companions;
  std::unique_ptr<TRunOrvanescreen> MainRunner;
  std::vector<std::unique_ptr<TRunOrvanescreen>> CoverRunners;

 private:
  ExitSwitches Switches() const;

  core::Runtime& rt_;
  std::shared_ptr<transitions::MainThread> loop_;
  ShowWindow& window_;

 public:
  // Refills the allowance of mouse moves once a second.
  IntervalTimer MouseTimer;
};

}  // namespace show
