#pragma once
#include <memory>

#include "app/qt/rss_panel_status_line.h"
#include "news/news_display.h"
#include "show/qt/fullscreen_form.h"

// The show's news hooks, filled from the news display. Both must outlive the show's window
// being shown; the display must outlive the window (its close stops the news).
inline void ConnectNews(show::TFullscreenForm& form, news::NewsDisplay& display) {
  auto& companions = form.Slides.Companions;
  companions.StartNews = [&form, &display] {
    display.StartNews(&form, std::make_shared<RssPanelStatusLine>(*form.rssPanel, form.Slides.PanelTag), 2);
  };
  companions.StopNews = [&display] { display.StopNews(); };
  companions.HandleNewsInput = [&display](const show::WinMessage& m) {
    return display.HandleNewsInput({m.code, m.wParam, m.lParam});
  };
  companions.NewsPaused = [&display] { return display.NewsPaused(); };
}
