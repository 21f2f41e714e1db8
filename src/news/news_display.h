#pragma once
#include <QWidget>

#include <memory>

#include "core/runtime.h"
#include "news/logic/news_input.h"
#include "news/news_context.h"
#include "news/rss_font_form.h"

namespace news {

// The news display of the show: starts and stops the ticker, takes the news keys and buttons,
// and holds the flags the show asks about. One per run; the ticker it creates lives as long.
class NewsDisplay {
 public:
  explicit NewsDisplay(core::Runtime& rt);
  ~NewsDisplay();

  // Nothing unless UseFeed is on and FeedList has an entry. `statusLine`: the show's bottom
  // panel; `firstDelaySeconds`: the wait before the ticker's first step.
  void StartNews(QWidget* fullscreenWindow, std::shared_ptr<StatusLine> statusLine, int firstDelaySeconds);
  void StopNews();
  // True when the news display took the message (also Enter: the show then ends).
  bool HandleNewsInput(const NewsMessage& message);
  void NextNewsItem();
  void PreviousNewsItem();

  bool NewsPaused() const { return ctx_.NewsPaused; }
  bool NewsStopped() const { return ctx_.NewsStopped; }
  TRSSFontForm* Ticker() const { return ticker_.get(); }
  NewsContext& Context() { return ctx_; }

 private:
  void TogglePause();
  void OpenCurrentLink();

  NewsContext ctx_;
  std::unique_ptr<TRSSFontForm> ticker_;
};

}  // namespace news

namespace news {

// Before the application object is made: the browser views need contexts shared with it.
void PrepareNewsApplication();

}  // namespace news
