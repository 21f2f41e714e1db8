#pragma once
#include <memory>

#include "app/rss_panel_status_line.h"
#include "news/news_display.h"
#include "show/fullscreen_form.h"

// The show's news hooks, filled from the news display. Both must outlive the show's window
// being shown; the display must outlive the window (its close stops the news).
inline void ConnectNews(show::TFullscreenForm& form, news::NewsDisplay& display) {
  form.Companions.StartNews = [&form, &display] {
    display.StartNews(&form, std::make_shared<RssPanelStatusLine>(*form.rssPanel), 2);
  };
  form.Companions.StopNews = [&display] { display.StopNews(); };
  form.Companions.HandleNewsInput = [&display](const show::WinMessage& m) {
    return display.HandleNewsInput({m.code, m.wParam, m.lParam});
  };
  form.Companions.NewsPaused = [&display] { return display.NewsPaused(); };
}
