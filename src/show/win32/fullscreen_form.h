#pragma once
#include <memory>
#include <string>

#include "core/runtime.h"
#include "platform/screen_saver_suspension.h"
#include "show/slideshow.h"
#include "show/win32/message_loop.h"
#include "show/win32/monitor_covers.h"
#include "show/win32/native_window.h"
#include "show/win32/rss_panel.h"

namespace show {

// The window of the show proper: covers the primary monitor, sees every message the
// application's loop takes before it is dispatched and hands the input to the show, which
// decides whether the show ends, steers it, or passes the input on. Its close ends the loop.
class TFullscreenForm : public NativeWindow, public ShowWindow {
 public:
  TFullscreenForm(core::Runtime& rt, std::shared_ptr<Win32MessageLoop> loop);
  ~TFullscreenForm() override;

  void FormShow();
  bool Closed() const { return closed_; }
  void TryExit();
  // One message through the show's input rules; true when it is handled (goes no further).
  bool ApplicationEvents1Message(const MSG& message);

  // ShowWindow
  bool Visible() const override { return NativeWindow::Visible(); }
  void ShowPanel(const std::string& text) override;
  void HidePanel() override;
  void ShowMessage(const std::string& text) override;

  std::unique_ptr<RssPanel> rssPanel;
  MonitorCovers Covers;
  Slideshow Slides;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FormClose();
  void SetScreenSaverRunning(bool closing, bool cursorToo);

  core::Runtime& rt_;
  std::shared_ptr<Win32MessageLoop> loop_;
  bool closed_ = false;
  platform::ScreenSaverSuspension saverSuspension_;
};

}  // namespace show
