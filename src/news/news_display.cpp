/*
 * Gives the show one entry point to the news: the first start that has a feed creates the ticker
 * window, and later starts, stops, steps and input are passed on to it. The stop and pause flags
 * and the status line sit in a context that the ticker holds by reference, so StartNews fills it
 * before it resets the ticker. Input is first turned into a decision; opening a link and pausing
 * are carried out here, other actions on the ticker.
 */
#include "news/news_display.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "news/logic/ticker_actions.h"
#include "platform/random.h"

namespace news {

NewsDisplay::NewsDisplay(core::Runtime& rt) : ctx_(rt) {
  ctx_.random = [](int n) { return platform::random::Random(n); };
}

NewsDisplay::~NewsDisplay() = default;

void NewsDisplay::StartNews(QWidget* fullscreenWindow, std::shared_ptr<StatusLine> statusLine,
                            int firstDelaySeconds) {
  const auto& s = ctx_.rt.SaverSetting;
  if (!s.UseFeed || s.FeedList.empty()) return;
  ctx_.fullscreenWindow = fullscreenWindow;
  ctx_.statusLine = std::move(statusLine);
  ctx_.NewsStopped = false;
  if (!ticker_) ticker_ = std::make_unique<TRSSFontForm>(ctx_);
  // ResetTicker copies this interval into its clock, so it has to be set first; a delay of 5 gives
  // 5000 ms.
  ticker_->Timer1->setInterval(firstDelaySeconds * 1000);
  ticker_->resize(s.BlogListWidth, ticker_->height());
  ticker_->ResetTicker();
  ticker_->raise();
}

void NewsDisplay::StopNews() {
  // Set before the ticker stops, because LoadFeed checks the flag when its download returns.
  ctx_.NewsStopped = true;
  if (ticker_) ticker_->StopTicker();
}

void NewsDisplay::NextNewsItem() {
  if (ticker_) ticker_->NextNewsItem();
}

void NewsDisplay::PreviousNewsItem() {
  if (ticker_) ticker_->PreviousNewsItem();
}

bool NewsDisplay::HandleNewsInput(const NewsMessage& message) {
  const NewsInputDecision decision = DecideNewsInput(message, ticker_ && ticker_->Panel());
  if (!decision.handled) return false;
  const int feedCount = static_cast<int>(ctx_.rt.SaverSetting.FeedList.size());
  if (ApplyTickerAction(decision.action, *ticker_, feedCount, ctx_.random)) return true;
  if (decision.action == NewsAction::OpenLink) OpenCurrentLink();
  if (decision.action == NewsAction::TogglePause) TogglePause();
  return true;
}

void NewsDisplay::TogglePause() {
  ctx_.NewsPaused = !ctx_.NewsPaused;
  if (ctx_.statusLine) {
    // The notice is written on both switches but shown only while paused.
    ctx_.statusLine->SetText(kPauseNotice);
    ctx_.statusLine->SetShown(ctx_.NewsPaused);
  }
}

// Only web addresses: a link from the network must not start local programs or open files.
void NewsDisplay::OpenCurrentLink() {
  const std::string& link = ticker_->Panel()->WebHint;
  if (IsWebAddress(link)) QDesktopServices::openUrl(QUrl(QString::fromStdString(link)));
}

}  // namespace news

namespace news {

void PrepareNewsApplication() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

}  // namespace news
