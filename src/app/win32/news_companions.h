#pragma once
#include <windows.h>

#include <memory>

#include "news/status_line.h"
#include "news/win32/news_display.h"
#include "show/win32/fullscreen_form.h"

// The show's bottom panel behind the news display's status line: the panel's window and the
// show's panel Tag. Both go with the show's window, which the news display outlives; the
// window's close stops the news, and nothing runs between the window's end and the display's.
class RssPanelStatusLine : public news::StatusLine {
 public:
  RssPanelStatusLine(show::RssPanel& panel, int& panelTag) : panel_(panel), tag_(panelTag) {}

  void SetText(const std::string& text) override { panel_.SetText(text); }
  void SetShown(bool shown) override {
    if (shown) panel_.Place();
    ::ShowWindow(panel_.Handle(), shown ? SW_SHOWNA : SW_HIDE);
  }
  // Nothing of the show on the panel; F1 brings the status line back.
  void SwitchShowTextsOff() override { tag_ = show::kPanelFree; }

 private:
  show::RssPanel& panel_;
  int& tag_;
};

// The show's news hooks, filled from the news display, which must outlive the window.
inline void ConnectNews(show::TFullscreenForm& form, news::NewsDisplay& display) {
  auto& companions = form.Slides.Companions;
  companions.StartNews = [&form, &display] {
    display.StartNews(form.Handle(), std::make_shared<RssPanelStatusLine>(*form.rssPanel, form.Slides.PanelTag), 2);
  };
  companions.StopNews = [&display] { display.StopNews(); };
  companions.HandleNewsInput = [&display](const show::WinMessage& m) {
    return display.HandleNewsInput({m.code, m.wParam, m.lParam});
  };
  companions.NewsPaused = [&display] { return display.NewsPaused(); };
}
