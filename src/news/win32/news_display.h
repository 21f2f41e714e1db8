#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "core/runtime.h"
#include "news/logic/news_input.h"
#include "news/win32/rss_font_form.h"
#include "news/win32/ticker_context.h"

namespace news {

// The news display of the show: starts and stops the ticker, takes the news keys and buttons,
// and holds the flags the show asks about. One per run; the ticker it creates lives as long.
// There is no item panel here (it needs a browser engine): the keys apply once the ticker has
// shown an item, and Enter opens the current item's own link.
class NewsDisplay {
 public:
  // `pumpOnce`: the show's loop turned once, for the feed downloads (see TickerContext).
  NewsDisplay(core::Runtime& rt, std::function<bool()> pumpOnce);
  ~NewsDisplay();

  // Nothing unless UseFeed is on and FeedList has an entry. `fullscreenWindow`: the show's
  // window, which owns the ticker (so it stays above); `statusLine`: the show's bottom panel;
  // `firstDelaySeconds`: the wait before the ticker's first step.
  void StartNews(HWND fullscreenWindow, std::shared_ptr<StatusLine> statusLine, int firstDelaySeconds);
  void StopNews();
  // True when the news display took the message (also Enter: the show then ends).
  bool HandleNewsInput(const NewsMessage& message);

  bool NewsPaused() const { return ctx_.NewsPaused; }

 private:
  void TogglePause();
  void OpenCurrentLink();

  TickerContext ctx_;
  std::unique_ptr<TRSSFontForm> ticker_;
};

}  // namespace news
