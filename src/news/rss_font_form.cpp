/*
 * Runs the ticker window: a timer asks Timer1Step what is due, and the answer leads to loading a
 * feed, showing the next item or doing nothing. LoadFeed downloads and parses into feed_;
 * ShowNewsItem then draws the header and list, as scrolling text or as an HTML page, and
 * ShowItemPanel writes the item's page for the panel beside it. The timer's moves to another item
 * or feed wait for a fade-out, and the timer holds during fade-outs and downloads. ResetTicker
 * starts a run by clearing the indexes and the clock that carry the state between steps.
 */
#include "news/rss_font_form.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "browser/browser_module.h"
#include "core/feed_list.h"
#include "core/file_helpers.h"
#include "news/feeds/feed_choice.h"
#include "news/feeds/feed_parser.h"
#include "news/feeds/html_text.h"
#include "news/item_time.h"
#include "news/logic/item_page.h"
#include "news/logic/ticker_lines.h"
#include "news/window_alpha.h"

namespace news {
namespace {

constexpr int kDesignWidth = 429;
constexpr int kDesignHeight = 289;
constexpr int kPageScrollMs = 7050;

LineStyle Style(const char* name, const char* family, int pixels, bool bold, bool italic, QColor color) {
  LineStyle style;
  style.name = name;
  style.font = QFont(family);
  style.font.setPixelSize(pixels);
  style.font.setBold(bold);
  style.font.setItalic(italic);
  style.color = color;
  return style;
}

}  // namespace

TRSSFontForm::TRSSFontForm(NewsContext& context)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
      ctx_(context) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setGeometry(12, 12, kDesignWidth, kDesignHeight);
  // The window starts transparent; the fade-in raises the opacity later.
  SetAlpha(*this, 0);

  AAPanel = new QWidget(this);
  AAPanel->setGeometry(rect());
  AAText2 = new TAAScrollText(AAPanel);
  AAText2->setGeometry(7, -4, 415, 63);
  AAText = new TAAScrollText(AAPanel);
  AAText->setGeometry(7, 51, 415, 235);

  LineStyle title1 = Style("Title1", "Arial", 19, true, false, Qt::white);
  title1.shadow = true;
  title1.opacity = 80;
  title1.blur = 1;
  title1.gradient = true;
  title1.gradientEnd = QColor(0xC6, 0xC6, 0xC6);
  LineStyle text2 = Style("Text2", "MS PGothic", 11, false, true, QColor(0xF3, 0xF3, 0xF3));
  text2.opacity = 90;
  AAText2->AddStyle(title1);
  AAText2->AddStyle(text2);
  AAText2->AddStyle(Style("line", "Small Fonts", 3, false, false, Qt::white));
  LineStyle text3 = Style("text3", "Arial", 15, true, false, Qt::white);
  text3.shadow = true;
  text3.blur = 60;
  text3.gradient = true;
  text3.gradientEnd = QColor(0xD0, 0xD0, 0xD0);
  AAText->AddStyle(Style("Text1", "Arial", 13, false, false, QColor(0xF7, 0xF7, 0xF7)));
  AAText->AddStyle(text3);

  FormShowTimer = new QTimer(this);
  FormShowTimer->setInterval(2);
  connect(FormShowTimer, &QTimer::timeout, this, [this] { FormShowTimerTimer(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(2000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  pageEndTimer_.setSingleShot(true);
  connect(&pageEndTimer_, &QTimer::timeout, this, [this] { PageEnd(); });
  ConnectStatusLine();
}

TRSSFontForm::~TRSSFontForm() {
  close();
  // The panel refers to this window: it goes first.
  panel_.reset();
}

void TRSSFontForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The header and the list keep their margins; the list takes the rest of the height.
  if (web2) web2->Widget()->setGeometry(rect());
  AAPanel->setGeometry(rect());
  // The margins match the constructor's design size: a width of 429 gives 429 - 14 = 415, and a
  // height of 289 gives the list 289 - 54 = 235.
  AAText2->setGeometry(7, -4, width() - 14, 63);
  AAText->setGeometry(7, 51, width() - 14, height() - 54);
}

void TRSSFontForm::ConnectStatusLine() {
  FeedDownload::Observer observer;
  observer.statusChanged = [this](const QString& text) {
    WriteStatus("  [" + FeedName + "] " + text.toStdString());
  };
  observer.transferStarted = [this](qint64 expected) {
    // Kept for the progress text, because the progress callback receives just the bytes so far.
    expectedBytes_ = expected;
    if (ctx_.statusLine) ctx_.statusLine->SwitchShowTextsOff();
  };
  observer.progress = [this](qint64 received) {
    WriteStatus("  Progress: " + std::to_string(received) + " of " + std::to_string(expectedBytes_));
  };
  observer.transferEnded = [this] {
    // While the news is paused the line carries the pause notice, so the end of a transfer must
    // not hide it.
    if (ctx_.statusLine && !ctx_.NewsPaused) ctx_.statusLine->SetShown(false);
  };
  http_.SetObserver(std::move(observer));
}

void TRSSFontForm::WriteStatus(const std::string& text) {
  if (ctx_.statusLine) ctx_.statusLine->SetText(text);
}

void TRSSFontForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  raise();
}

void TRSSFontForm::closeEvent(QCloseEvent* event) {
  hide();
  // This is the item page that ShowItemPanel writes for the panel.
  QFile::remove(QString::fromStdString(ctx_.rt.WorkFolder + "tmp.htm"));
  http_.Disconnect();
  QWidget::closeEvent(event);
}

// With the list not to be seen the window stays unmapped: without a compositing manager an
// opacity of 0 would still show it.
void TRSSFontForm::ShowTicker() {
  if (ctx_.rt.SaverSetting.BlogListShow) show();
}

void TRSSFontForm::ResetTicker() {
  FeedIndex = 0;
  ItemIndex = 0;
  clock_.SecondsOnItem = 0;
  Loading = false;
  core::BuildFeedList(ctx_.rt);
  clock_.firstStepDone = false;
  // Timer1Timer changes the timer when the two intervals differ, so they must agree here. With a
  // first delay of 5 seconds both hold 5000 until the first step that is not held sets the clock
  // to 1000.
  clock_.intervalMs = Timer1->interval();  // the first delay, until the first step
  Timer1->start();
}

void TRSSFontForm::StopTicker() {
  Timer1->stop();
  pageEndTimer_.stop();
  // Cancelling also drops the step that waited for the fade; otherwise a stopped ticker could
  // still go on to load the next feed.
  fadeOut_.Cancel();
  if (panel_) panel_->StopFading();
  AAText->SetActive(false);
  http_.Disconnect();
  hide();
  if (panel_) panel_->hide();
}

void TRSSFontForm::Timer1Timer() {
  TickerView view;
  // A step that waits for a fade is still under way: the timer holds, as during a download.
  view.Loading = Loading || FadingOut();
  view.NewsPaused = ctx_.NewsPaused;
  view.ItemIndex = ItemIndex;
  view.itemCount = ItemCount();
  view.feedCount = static_cast<int>(ctx_.rt.SaverSetting.FeedList.size());
  view.BlogInterval = ctx_.rt.SaverSetting.BlogInterval;
  // With a BlogInterval of 12, the twelfth counted step on an item returns NextItem, or NextFeed
  // when it is the last item. A feed without items gives NextFeed on the third counted step.
  const TimerAction action = Timer1Step(clock_, view);
  // Setting the interval of a running QTimer restarts its count, so it is left alone unless the
  // step changed it.
  if (Timer1->interval() != clock_.intervalMs) Timer1->setInterval(clock_.intervalMs);
  const auto& s = ctx_.rt.SaverSetting;
  switch (action) {
    case TimerAction::None:
      break;
    case TimerAction::FirstFeed:
      LoadFeed(FirstFeedIndex(view.feedCount, s.RandomFeed, ctx_.random));
      break;
    case TimerAction::NextItem:
      // The panel still shows the old item, so it fades out before the list moves on. Without a
      // panel there is nothing to wait for.
      if (panel_)
        panel_->FadeOutThen([this] { ShowNextItemAfterPanelFade(); });
      else
        ShowNextItemAfterPanelFade();
      break;
    case TimerAction::NextFeed:
      // The next feed is chosen once the ticker has faded out.
      FadeTicker(true, [this] {
        // Counted again here because the fade runs by timer, and the count taken at the start of
        // the step may be old by now.
        const int feedCount = static_cast<int>(ctx_.rt.SaverSetting.FeedList.size());
        LoadFeed(NextFeedIndex(FeedIndex, feedCount, ctx_.rt.SaverSetting.RandomFeed, ctx_.random));
      });
      break;
  }
}

void TRSSFontForm::ShowNextItemAfterPanelFade() {
  raise();
  if (panel_) panel_->raise();
  if (ctx_.rt.SaverSetting.BlogListShow) SetAlpha(*this, TickerAlphaTarget);
  ShowTicker();
  ShowNewsItem(ItemIndex + 1);
}

// Covers both windows: the ticker's fade leads to a new feed, the panel's to a new item.
// Timer1Timer treats either as loading, so a second move cannot start before the first is done.
bool TRSSFontForm::FadingOut() const { return fadeOut_.Running() || (panel_ && panel_->FadingOut()); }

void TRSSFontForm::FadeTicker(bool fadeOut, std::function<void()> afterFadeOut) {
  if (!ctx_.NewsStopped) ShowTicker();
  if (fadeOut) {
    // A fade-in still under way would undo it step by step.
    FormShowTimer->stop();
    fadeOut_.Start(std::move(afterFadeOut));
  } else {
    SetAlpha(*this, 0);
    move(12, 12);
    // A fade-out under way leads to a newer feed, which fades in when it has been loaded.
    if (!fadeOut_.Running()) FormShowTimer->start();
  }
}

void TRSSFontForm::FormShowTimerTimer() {
  const auto& s = ctx_.rt.SaverSetting;
  TickerAlphaTarget = s.BlogListShow ? ClampAlpha(s.BlogListBlendValue) : 0;
  if (TickerAlphaTarget == 0) SetAlpha(*this, 0);
  // Stopping within 3 of the target keeps the last step from going past it. For a target of 150, a
  // fade from 0 goes up in threes and ends at 147. A target of 0 fails this test at once and stops
  // the timer.
  if (AlphaOf(*this) < TickerAlphaTarget - 3)
    SetAlpha(*this, AlphaOf(*this) + 3);
  else
    FormShowTimer->stop();
}

void TRSSFontForm::LoadFeed(int N) {
  try {
    const std::optional<FeedTarget> target = TakeFeed(ctx_.rt, N);
    if (!target) return;
    FeedIndex = target->index;
    // Ends a download still open from an earlier feed before the new one starts.
    http_.Disconnect();
    FeedName = target->name;
    if (target->url.empty()) return;
    // Holds Timer1's steps while Get is under way. The show can stop before Get returns, which is
    // why NewsStopped is checked again afterwards.
    Loading = true;
    const DownloadResult download = http_.Get(QString::fromStdString(target->url));
    // A failed or replaced download, or a show that ended meanwhile, leaves the screen as it is.
    if (download.outcome == DownloadResult::Outcome::Ok && !ctx_.NewsStopped) {
      std::string error;
      const std::string_view document(download.body.constData(), static_cast<std::size_t>(download.body.size()));
      if (ParseFeed(document, feed_, error)) {
        // Cleared before ShowNewsItem, because placing the first item's panel uses this same
        // memory.
        ctx_.panel.PanelRightOfTicker = false;
        ShowNewsItem(0);
        http_.Disconnect();
        Loading = false;
        FadeTicker(false);
      }
    }
  } catch (...) {
  }
  // Reached after success, a failed download or parse, and an exception alike, so the timer is not
  // left held. The early returns above come before this call sets the flag.
  Loading = false;
}

bool TRSSFontForm::HtmlListMode() const {
  // Asked again for each item shown, so a changed setting or a removed template file takes effect
  // at the next item.
  return ctx_.rt.SaverSetting.BlogListCustomized && core::FileExists(ctx_.rt.NewsListTemplateFile);
}

std::vector<std::string> TRSSFontForm::TitleTexts(bool scrollingText) const {
  std::vector<std::string> texts;
  texts.reserve(feed_.items.size());
  // Only the scrolling list has a width to pass on; titles for the HTML list are made without one.
  const std::optional<int> width = scrollingText ? std::optional<int>(AAText->width()) : std::nullopt;
  for (const auto& item : feed_.items) texts.push_back(ItemTitleText(item.Title, width));
  return texts;
}

void TRSSFontForm::ShowNewsItem(int N) {
  if (feed_.items.empty()) return;
  try {
    // Callers pass ItemIndex + 1 or ItemIndex - 1 unchecked, so N can be one past the last item or
    // -1 and is brought into range here.
    ItemIndex = WrapItemIndex(N, ItemCount());
    // A newer item replaces the page that was still scrolling away.
    pageEndTimer_.stop();
    // The list's browser view is made only for the HTML list: it costs a browser page. Without
    // a browser the list scrolls as text.
    const bool htmlTemplate = HtmlListMode();
    if (htmlTemplate && !web2) {
      web2 = browser::CreateNewsView(this);
      if (web2) web2->Widget()->setGeometry(rect());
    }
    const bool htmlList = web2 && htmlTemplate;
    // The text panel and the browser view fill the same window, so exactly one of them is made
    // visible.
    AAPanel->setVisible(!htmlList);
    if (web2) web2->Widget()->setVisible(htmlList);
    // front() relies on the check for an empty feed at the top.
    const TickerHeader header = MakeTickerHeader(feed_.title, feed_.description,
                                                 ItemTimeText(feed_.items.front().PubDate), ItemCount());
    const std::vector<std::string> titleTexts = TitleTexts(!htmlList);
    if (htmlList) {
      ShowHtmlList(titleTexts, header.title, header.timeLine);
    } else {
      AAText2->SetLines(HeaderLines(header));
      AAText->SetLines(StyledListLines(MakeListPage(titleTexts, ItemIndex)));
      // At the end of a list page the current lines scroll away. The lines that follow are worked
      // out now and kept, and PageEnd puts them up after 7050 ms. The panel is shown in this
      // branch too, because it returns early.
      if (PageEndsAt(ItemIndex, ItemCount())) {
        ShowItemPanel(ItemIndex);
        AAText->SetActive(true);
        followingLines_ = FollowingLines(titleTexts, ItemIndex);
        pageEndTimer_.start(kPageScrollMs);
        return;
      }
    }
    ShowItemPanel(ItemIndex);
  } catch (...) {
  }
}

void TRSSFontForm::PageEnd() {
  // The scroll must end before the new lines are set, or they would start out moving. A newer item
  // or a stop cancels the timer, so lines kept for an old position do not appear.
  AAText->SetActive(false);
  AAText->SetLines(followingLines_);
}

void TRSSFontForm::ShowHtmlList(const std::vector<std::string>& titleTexts, const std::string& title,
                                const std::string& timeLine) {
  std::string templateText;
  core::ReadWholeFile(ctx_.rt.NewsListTemplateFile, templateText);
  const std::string rows = HtmlListRows(MakeListPage(titleTexts, ItemIndex));
  const std::string page = FillListTemplate(templateText, title, timeLine, rows);
  // A different name from the item page's tmp.htm, since both files can be in use at once.
  const std::string path = ctx_.rt.WorkFolder + "tmp2.htm";
  core::WriteFileAtomically(path, page);
  if (core::FileExists(path)) web2->Load(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void TRSSFontForm::ShowItemPanel(int N) {
  // With no items the last index is -1, so even N = 0 is refused before feed_.items is read.
  if (N == -1 || N > ItemCount() - 1) return;
  // A hidden show window hides the panel as well. If no show window is set, this test is passed
  // over and the panel is shown.
  if (ctx_.fullscreenWindow && !ctx_.fullscreenWindow->isVisible()) {
    if (panel_) panel_->hide();
    return;
  }
  if (!panel_) panel_ = std::make_unique<TRssIEForm>(ctx_, *this);
  const FeedItem& item = feed_.items[static_cast<std::size_t>(N)];
  const std::string time = ItemTimeText(item.PubDate);
  std::string page;
  if (core::FileExists(ctx_.rt.NewsItemTemplateFile)) {
    // A page from a template is shown without the raised frame that the panel is built with.
    panel_->Panel1->setFrameShadow(QFrame::Plain);
    panel_->Panel1->setFrameShape(QFrame::NoFrame);
    std::string templateText;
    core::ReadWholeFile(ctx_.rt.NewsItemTemplateFile, templateText);
    page = FillItemTemplate(templateText, item.Title, item.Description, time);
  } else {
    page = BuiltInItemPage(item.Title, item.Description, time);
  }
  // Done before the page is written and judged for size, so the file and IsLargePage see the same
  // text.
  page = AsCrLfLines(page);
  const std::string path = ctx_.rt.WorkFolder + "tmp.htm";
  core::WriteFileAtomically(path, page);
  panel_->ShowPage(path, IsLargePage(page), item.Link);
}

void TRSSFontForm::NextNewsItem() {
  // Stops a list page that is still scrolling; ShowNewsItem starts the scroll again if the new
  // item ends a page too.
  AAText->SetActive(false);
  ShowNewsItem(ItemIndex + 1);
}

void TRSSFontForm::PreviousNewsItem() {
  AAText->SetActive(false);
  ShowNewsItem(ItemIndex - 1);
}

}  // namespace news
