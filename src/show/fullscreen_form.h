#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/runtime.h"
#include "platform/screen_saver_suspension.h"
#include "show/monitor_covers.h"
#include "show/run_orvanescreen.h"
#include "show/show_input_rules.h"

namespace show {

// The bottom panel of the show: the status line (Tag 1) and the download notice (Tag 100).
class RssPanel : public QLabel {
 public:
  explicit RssPanel(QWidget* parent);
  int Tag = 0;
};

// What runs beside the show but belongs to other subsystems (the music, the news display).
// The program hands these in, so the show depends on neither; an empty one is simply absent.
struct ShowCompanions {
  std::function<void()> StartBackgroundMusic;  // FormShow, after the covers, before the runner
  std::function<void()> StopAllMusic;          // FormClose, before the runner stops
  std::function<void()> StartNews;             // FormShow, last
  std::function<void()> StopNews;              // FormClose, before the runner is freed
  // The input rule's first step: true when the news display took the message.
  std::function<bool(const WinMessage&)> HandleNewsInput;
  std::function<bool()> NewsPaused;            // the status line stays away while paused
};

// The window of the show proper: covers the primary monitor (or draws into a window handed
// over by the desktop's saver host), watches every input event of the application before it
// is dispatched and decides whether the show ends, steers it, or passes the input on.
class TFullscreenForm : public QWidget {
 public:
  // `hostWindow`: a window to draw into as a child covering it (0: a fullscreen window of our own).
  TFullscreenForm(core::Runtime& rt, unsigned long hostWindow = 0);
  ~TFullscreenForm() override;

  void FormShow();
  // The show has ended (or could not start: a host window that does not exist).
  bool Closed() const { return closed_; }
  void TryExit();
  void ShowNextNow();
  void ChangeZoom(bool zoomIn);
  void UpdateStatusLine();
  // Runs one message through the show's input rules; true when it is handled (goes no further).
  bool ApplicationEvents1Message(const WinMessage& message);

  ShowCompanions Companions;
  RssPanel* rssPanel = nullptr;
  QTimer* MouseTimer = nullptr;
  std::unique_ptr<TRunOrvanescreen> MainRunner;
  MonitorCovers Covers;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormClose();
  void SetScreenSaverRunning(bool closing, bool cursorToo);
  void RunShowKey(std::uint32_t key);
  void PreviousPicture();
  void ShowListEntry(bool last);
  void ClearHarvestNotice();
  void ShowHarvestNotice();
  ExitSwitches Switches() const;

  core::Runtime& rt_;
  unsigned long hostWindow_;
  bool closed_ = false;
  platform::ScreenSaverSuspension saverSuspension_;
  std::vector<std::unique_ptr<TRunOrvanescreen>> coverRunners_;
};

}  // namespace show
