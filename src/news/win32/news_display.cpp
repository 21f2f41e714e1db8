/*
 * Connects the show to the ticker. StartNews creates the ticker on first use and restarts its
 * clock; HandleNewsInput turns a message into a decision and offers it to the ticker before
 * handling links and pausing here; StopNews halts the ticker but keeps it for the next start. The
 * stop and pause flags live in the shared context, where the ticker reads them.
 */
#include "news/win32/news_display.h"

#include <shellapi.h>

#include "news/logic/ticker_actions.h"
#include "platform/random.h"
#include "platform/win32/wide_text.h"

namespace news {

NewsDisplay::NewsDisplay(core::Runtime& rt, std::function<bool()> pumpOnce) : ctx_(rt) {
  ctx_.random = [](int n) { return platform::random::Random(n); };
  ctx_.pumpOnce = std::move(pumpOnce);
}

NewsDisplay::~NewsDisplay() = default;

void NewsDisplay::StartNews(HWND fullscreenWindow, std::shared_ptr<StatusLine> statusLine, int firstDelaySeconds) {
  const auto& s = ctx_.rt.SaverSetting;
  if (!s.UseFeed || s.FeedList.empty()) return;
  ctx_.statusLine = std::move(statusLine);
  // Cleared before the ticker restarts: while it is set, LoadFeed does not show what it downloads.
  ctx_.NewsStopped = false;
  if (!ticker_) ticker_ = std::make_unique<TRSSFontForm>(ctx_, fullscreenWindow);
  ticker_->SetWidth(s.BlogListWidth);
  ticker_->ResetTicker(firstDelaySeconds * 1000);
  SetWindowPos(ticker_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void NewsDisplay::StopNews() {
  // Set before the ticker stops, so that a LoadFeed still waiting inside its download sees it on
  // return and shows nothing.
  ctx_.NewsStopped = true;
  if (ticker_) ticker_->StopTicker();
}

bool NewsDisplay::HandleNewsInput(const NewsMessage& message) {
  const NewsInputDecision decision = DecideNewsInput(message, ticker_ && ticker_->ItemShown());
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
    // Both toggles write the same text; only the visibility follows the pause.
    ctx_.statusLine->SetText(kPauseNotice);
    ctx_.statusLine->SetShown(ctx_.NewsPaused);
  }
}

// Only web addresses: a link from the network must not start local programs or open files.
void NewsDisplay::OpenCurrentLink() {
  const TRSSFontForm& ticker = *ticker_;
  // ItemIndex is kept apart from the feed, so it may not fit the items now loaded.
  if (ticker.ItemIndex < 0 || ticker.ItemIndex >= ticker.ItemCount()) return;
  const std::string& link = ticker.Feed().items[static_cast<std::size_t>(ticker.ItemIndex)].Link;
  if (IsWebAddress(link))
    ShellExecuteW(nullptr, L"open", platform::Wide(link).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace news
