#pragma once
#include <memory>
#include <string>

#include <QLabel>
#include <QWidget>

#include "core/runtime.h"
#include "platform/screen_saver_suspension.h"
#include "show/qt/monitor_covers.h"
#include "show/slideshow.h"

namespace show {

// The bottom panel of the show: the status line, the download notice and the news display's
// notices. What it carries is the show's PanelTag.
class RssPanel : public QLabel {
 public:
  explicit RssPanel(QWidget* parent);
};

// The window of the show proper: covers the primary monitor (or draws into a window handed
// over by the desktop's saver host), watches every input event of the application before it
// is dispatched and hands it to the show, which decides whether the show ends, steers it, or
// passes the input on.
class TFullscreenForm : public QWidget, public ShowWindow {
 public:
  // `hostWindow`: a window to draw into as a child covering it (0: a fullscreen window of our own).
  TFullscreenForm(core::Runtime& rt, unsigned long hostWindow = 0);
  ~TFullscreenForm() override;

  void FormShow();
  // The show has ended (or could not start: a host window that does not exist).
  bool Closed() const { return closed_; }
  void TryExit();
  // Runs one message through the show's input rules; true when it is handled (goes no further).
  bool ApplicationEvents1Message(const WinMessage& message);

  // ShowWindow
  bool Visible() const override { return isVisible(); }
  void ShowPanel(const std::string& text) override;
  void HidePanel() override;
  void ShowMessage(const std::string& text) override;

  RssPanel* rssPanel = nullptr;
  MonitorCovers Covers;
  // What the show is; its runners draw on this window and on the covers.
  Slideshow Slides;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormClose();
  void SetScreenSaverRunning(bool closing, bool cursorToo);

  core::Runtime& rt_;
  unsigned long hostWindow_;
  bool closed_ = false;
  platform::ScreenSaverSuspension saverSuspension_;
};

}  // namespace show
