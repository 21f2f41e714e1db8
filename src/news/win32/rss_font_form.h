#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "news/download/win32/feed_download.h"
#include "news/feed_model.h"
#include "news/logic/ticker_timer.h"
#include "news/win32/scroll_text.h"
#include "news/win32/ticker_context.h"

namespace news {

// The ticker: a borderless, layered, top-most window in the top left corner of the show with
// the current feed's title and time line and the numbered list of its items, the current one
// highlighted. It fetches the feeds and steps through their items. Its fades set the layered
// window's opacity step by step from timers of its own, which the show's message loop runs:
// nothing here sleeps.
class TRSSFontForm {
 public:
  // `owner`: the show's window, which the ticker stays above.
  TRSSFontForm(TickerContext& context, HWND owner);
  ~TRSSFontForm();
  TRSSFontForm(const TRSSFontForm&) = delete;
  TRSSFontForm& operator=(const TRSSFontForm&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetWidth(int width);
  // The first step comes after `firstDelayMs`, then one every second.
  void ResetTicker(int firstDelayMs);
  void LoadFeed(int N);
  void ShowNewsItem(int N);
  // true: fade out, then run `afterFadeOut`; false: restart transparent at the home position
  // and fade in.
  void FadeTicker(bool fadeOut, std::function<void()> afterFadeOut = {});
  void NextNewsItem();
  void PreviousNewsItem();
  void StopTicker();
  // The ticker's one-second step (Timer1's handler).
  void Timer1Timer();

  const FeedModel& Feed() const { return feed_; }
  int ItemCount() const { return static_cast<int>(feed_.items.size()); }
  // An item has been shown: the news keys apply from then on.
  bool ItemShown() const { return itemShown_; }

  std::unique_ptr<TAAScrollText> AAText2;  // the header: title and time line, never scrolled
  std::unique_ptr<TAAScrollText> AAText;   // the item list

  int FeedIndex = 0;
  std::string FeedName;
  bool Loading = false;
  int ItemIndex = 0;
  int TickerAlphaTarget = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void Paint();
  void SetAlpha(int alpha);
  void ShowTicker();
  void ShowNextItem();
  void FormShowTimerTimer();
  void StartFadeOut(std::function<void()> then);
  void FadeOutStep();
  void FinishFadeOut();
  bool FadingOut() const { return fadingOut_; }
  void PageEnd();
  void ConnectStatusLine();
  void WriteStatus(const std::string& text);

  TickerContext& ctx_;
  HWND hwnd_ = nullptr;
  int alpha_ = 0;
  FeedModel feed_;
  FeedDownload http_;
  TickerClock clock_;
  bool itemShown_ = false;
  bool fadingOut_ = false;
  std::vector<std::function<void()>> afterFadeOut_;
  std::vector<std::string> followingLines_;  // the list after a page that scrolls away
  std::int64_t expectedBytes_ = 0;
};

}  // namespace news
