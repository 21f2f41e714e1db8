#pragma once
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_view.h"
#include "news/aa_scroll_text.h"
#include "news/download/feed_download.h"
#include "news/fade_out.h"
#include "news/feed_model.h"
#include "news/logic/ticker_timer.h"
#include "news/news_context.h"
#include "news/rss_ie_form.h"

namespace news {

// The ticker: a borderless, see-through window in the top left corner of the show with the
// current feed's title and time line and the numbered list of its items, the current one
// highlighted. It fetches the feeds, steps through their items and keeps the item panel beside it.
class TRSSFontForm : public QWidget {
 public:
  explicit TRSSFontForm(NewsContext& context);
  ~TRSSFontForm() override;

  void ResetTicker();
  void LoadFeed(int N);
  void ShowNewsItem(int N);
  void ShowItemPanel(int N);
  // true: fade out, then run `afterFadeOut`; false: restart transparent at the home position
  // and fade in. Both fades run by timer: the show goes on meanwhile.
  void FadeTicker(bool fadeOut, std::function<void()> afterFadeOut = {});
  void NextNewsItem();
  void PreviousNewsItem();
  void StopTicker();

  const FeedModel& Feed() const { return feed_; }
  TRssIEForm* Panel() const { return panel_.get(); }
  int ItemCount() const { return static_cast<int>(feed_.items.size()); }
  int SecondsOnItem() const { return clock_.SecondsOnItem; }
  bool FirstStepDone() const { return clock_.firstStepDone; }
  // The ticker's one-second step (Timer1's handler).
  void Timer1Timer();

  std::unique_ptr<browser::BrowserView> web2;  // made when the HTML list is first shown
  QWidget* AAPanel = nullptr;
  TAAScrollText* AAText2 = nullptr;
  TAAScrollText* AAText = nullptr;
  QTimer* FormShowTimer = nullptr;
  QTimer* Timer1 = nullptr;

  int FeedIndex = 0;
  std::string FeedName;
  bool Loading = false;
  int ItemIndex = 0;
  int TickerAlphaTarget = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormShowTimerTimer();
  void ShowTicker();
  void ShowNextItemAfterPanelFade();
  bool FadingOut() const;
  bool HtmlListMode() const;
  std::vector<std::string> TitleTexts(bool scrollingText) const;
  void ShowHtmlList(const std::vector<std::string>& titleTexts, const std::string& title,
                    const std::string& timeLine);
  void PageEnd();
  void WriteStatus(const std::string& text);
  void ConnectStatusLine();

  NewsContext& ctx_;
  FeedModel feed_;
  FeedDownload http_;
  FadeOut fadeOut_{*this, 4};
  TickerClock clock_;
  std::unique_ptr<TRssIEForm> panel_;
  // The list after the page that is scrolling away; shown when the scroll ends.
  QTimer pageEndTimer_;
  std::vector<std::string> followingLines_;
  qint64 expectedBytes_ = 0;
};

}  // namespace news
