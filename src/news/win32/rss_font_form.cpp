/*
 * Runs the ticker window on timers and window messages. A one-second timer asks Timer1Step what is
 * due, such as the next item, or a fade-out followed by the next feed. LoadFeed downloads and
 * parses a feed into feed_, ShowNewsItem turns its titles into header and list lines for the two
 * text objects, and FadeTicker brings the window back. Downloads can turn the show's message loop
 * while they wait, so timer handlers may run inside LoadFeed; Loading and the fade state tell
 * Timer1Step that a step is still under way.
 */
#include "news/win32/rss_font_form.h"

#include <algorithm>

#include "core/feed_list.h"
#include "news/feeds/feed_parser.h"
#include "news/feeds/html_text.h"
#include "news/item_time.h"
#include "news/logic/ticker_lines.h"

namespace news {
namespace {

constexpr wchar_t kClassName[] = L"TRSSFontForm";
constexpr int kDesignWidth = 429;
constexpr int kDesignHeight = 289;
constexpr int kHome = 12;
// At the list's default of 30 ms a step this leaves room for at most 235 scroll ticks, the rests
// at line tops included.
constexpr UINT kPageScrollMs = 7050;

// The window's timers.
enum : UINT_PTR { kFormShowTimer = 1, kTimer1, kFadeOutTimer, kScrollTimer, kPageEndTimer, kHeaderTimer };

LineStyle Style(const char* name, const wchar_t* font, int pixels, bool bold, bool italic, COLORREF color,
                int opacity = 100) {
  LineStyle style;
  style.name = name;
  style.font = font;
  style.pixels = pixels;
  style.bold = bold;
  style.italic = italic;
  style.color = color;
  style.opacity = opacity;
  return style;
}

LineStyle WithGradient(LineStyle style, COLORREF end) {
  style.gradient = true;
  style.gradientEnd = end;
  return style;
}

RECT HeaderBounds(int width) { return {7, -4, width - 7, 59}; }
// Starts 8 rows above the header's lower edge; Paint draws the list second, so its lines win
// there.
RECT ListBounds(int width, int height) { return {7, 51, width - 7, height - 3}; }

void RegisterOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = kClassName;
    return RegisterClassExW(&type) != 0;
  }();
  (void)registered;
}

}  // namespace

TRSSFontForm::TRSSFontForm(TickerContext& context, HWND owner) : ctx_(context) {
  RegisterOnce(&TRSSFontForm::Procedure);
  // Owned by the show's window, so that it stays above it; never activated, so that the
  // show keeps the keyboard.
  hwnd_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                          WS_POPUP, kHome, kHome, kDesignWidth, kDesignHeight, owner, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  // Set only now, so messages sent during creation go to DefWindowProcW rather than to an object
  // still being built.
  if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The window starts fully transparent and stays so until a fade-in or ShowNextItem raises the
  // opacity.
  SetAlpha(0);

  AAText2 = std::make_unique<TAAScrollText>(hwnd_, kHeaderTimer, HeaderBounds(kDesignWidth));
  AAText = std::make_unique<TAAScrollText>(hwnd_, kScrollTimer, ListBounds(kDesignWidth, kDesignHeight));
  // The names are what the tags at the start of the lines refer to; a tag with an unknown name
  // gets the default style.
  AAText2->AddStyle(WithGradient(Style("Title1", L"Arial", 19, true, false, RGB(255, 255, 255), 80), RGB(0xC6, 0xC6, 0xC6)));
  AAText2->AddStyle(Style("Text2", L"MS PGothic", 11, false, true, RGB(0xF3, 0xF3, 0xF3), 90));
  AAText2->AddStyle(Style("line", L"Small Fonts", 3, false, false, RGB(255, 255, 255)));
  AAText->AddStyle(Style("Text1", L"Arial", 13, false, false, RGB(0xF7, 0xF7, 0xF7)));
  AAText->AddStyle(WithGradient(Style("text3", L"Arial", 15, true, false, RGB(255, 255, 255)), RGB(0xD0, 0xD0, 0xD0)));
  ConnectStatusLine();
}

// The order matters. The text objects kill their timers on the window, so they go while it still
// exists, and the pointer is cleared before DestroyWindow, whose messages would otherwise reach an
// object being torn down.
TRSSFontForm::~TRSSFontForm() {
  StopTicker();
  AAText.reset();
  AAText2.reset();
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK TRSSFontForm::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* self = reinterpret_cast<TRSSFontForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
    return self->HandleMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TRSSFontForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void TRSSFontForm::OnTimer(UINT_PTR id) {
  switch (id) {
    case kFormShowTimer:
      FormShowTimerTimer();
      break;
    case kTimer1:
      Timer1Timer();
      break;
    case kFadeOutTimer:
      FadeOutStep();
      break;
    case kScrollTimer:
      AAText->Step();
      break;
    case kPageEndTimer:
      // Windows timers repeat; this one is meant to fire once per page.
      KillTimer(hwnd_, kPageEndTimer);
      PageEnd();
      break;
    default:
      break;
  }
}

void TRSSFontForm::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int w = client.right, h = client.bottom;
  if (w > 0 && h > 0) {
    // Both texts are composed in memory and copied in one call, so no half-drawn frame shows. Zero
    // is black, which fills what neither text covers.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h, 0);
    AAText2->PaintInto(frame, w, h);
    AAText->PaintInto(frame, w, h);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, frame.data(), &info, DIB_RGB_COLORS);
  }
  EndPaint(hwnd_, &ps);
}

void TRSSFontForm::SetAlpha(int alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  SetLayeredWindowAttributes(hwnd_, 0, static_cast<BYTE>(alpha_), LWA_ALPHA);
}

void TRSSFontForm::SetWidth(int width) {
  RECT r;
  GetWindowRect(hwnd_, &r);
  const int height = r.bottom - r.top;
  SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The header and the list keep their margins; the list takes the rest of the height.
  AAText2->SetBounds(HeaderBounds(width));
  AAText->SetBounds(ListBounds(width, height));
}

void TRSSFontForm::ConnectStatusLine() {
  FeedDownload::Observer observer;
  observer.statusChanged = [this](const std::string& text) { WriteStatus("  [" + FeedName + "] " + text); };
  observer.transferStarted = [this](std::int64_t expected) {
    expectedBytes_ = expected;
    if (ctx_.statusLine) ctx_.statusLine->SwitchShowTextsOff();
  };
  observer.progress = [this](std::int64_t received) {
    WriteStatus("  Progress: " + std::to_string(received) + " of " + std::to_string(expectedBytes_));
  };
  // While paused the panel stays up, because TogglePause has shown it for the pause notice.
  observer.transferEnded = [this] {
    if (ctx_.statusLine && !ctx_.NewsPaused) ctx_.statusLine->SetShown(false);
  };
  http_.SetObserver(std::move(observer));
  if (ctx_.pumpOnce) http_.SetMessagePump(ctx_.pumpOnce);
}

void TRSSFontForm::WriteStatus(const std::string& text) {
  if (ctx_.statusLine) ctx_.statusLine->SetText(text);
}

// With the list not to be seen the window stays hidden: an opacity of 0 is not always
// honoured (X servers without a compositing manager draw such windows opaque).
void TRSSFontForm::ShowTicker() {
  if (!ctx_.rt.SaverSetting.BlogListShow) return;
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Puts the ticker back to its state before the first step. The same delay goes into clock_ and the
// system timer, since Timer1Timer sets the timer again only when Timer1Step changes
// clock_.intervalMs.
void TRSSFontForm::ResetTicker(int firstDelayMs) {
  FeedIndex = 0;
  ItemIndex = 0;
  clock_.SecondsOnItem = 0;
  Loading = false;
  core::BuildFeedList(ctx_.rt);
  clock_.firstStepDone = false;
  clock_.intervalMs = firstDelayMs;
  SetTimer(hwnd_, kTimer1, static_cast<UINT>(std::max(firstDelayMs, 1)), nullptr);
}

// Also drops the steps waiting for a fade, so they cannot load a feed later. The scroll timer is
// stopped through SetActive, as it belongs to the list.
void TRSSFontForm::StopTicker() {
  for (UINT_PTR id : {kFormShowTimer, kTimer1, kFadeOutTimer, kPageEndTimer}) KillTimer(hwnd_, id);
  fadingOut_ = false;
  afterFadeOut_.clear();
  if (AAText) AAText->SetActive(false);
  http_.Disconnect();
  ShowWindow(hwnd_, SW_HIDE);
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
  const int intervalBefore = clock_.intervalMs;
  const TimerAction action = Timer1Step(clock_, view);
  // Setting a running timer again restarts its period, so this happens only when the interval has
  // changed.
  if (clock_.intervalMs != intervalBefore) SetTimer(hwnd_, kTimer1, static_cast<UINT>(clock_.intervalMs), nullptr);
  switch (action) {
    case TimerAction::None:
      break;
    case TimerAction::FirstFeed:
      LoadFeed(FirstFeedIndex(view.feedCount, ctx_.rt.SaverSetting.RandomFeed, ctx_.random));
      break;
    case TimerAction::NextItem:
      ShowNextItem();
      break;
    case TimerAction::NextFeed:
      // The next feed is chosen once the ticker has faded out.
      FadeTicker(true, [this] {
        const int feedCount = static_cast<int>(ctx_.rt.SaverSetting.FeedList.size());
        LoadFeed(NextFeedIndex(FeedIndex, feedCount, ctx_.rt.SaverSetting.RandomFeed, ctx_.random));
      });
      break;
  }
}

void TRSSFontForm::ShowNextItem() {
  SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Jumps straight to the target opacity; a fade-in still running finds the target reached and
  // ends at its next tick.
  if (ctx_.rt.SaverSetting.BlogListShow) SetAlpha(TickerAlphaTarget);
  ShowTicker();
  ShowNewsItem(ItemIndex + 1);
}

// Both directions make the window visible first, unless the news has stopped or the list is
// switched off. The callback is used only when fading out.
void TRSSFontForm::FadeTicker(bool fadeOut, std::function<void()> afterFadeOut) {
  if (!ctx_.NewsStopped) ShowTicker();
  if (fadeOut) {
    // A fade-in still under way would undo it step by step.
    KillTimer(hwnd_, kFormShowTimer);
    StartFadeOut(std::move(afterFadeOut));
  } else {
    SetAlpha(0);
    SetWindowPos(hwnd_, nullptr, kHome, kHome, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A fade-out under way leads to a newer feed, which fades in when it has been loaded.
    if (!FadingOut()) SetTimer(hwnd_, kFormShowTimer, 2, nullptr);
  }
}

// The target is read from the settings at each tick. The climb ends within 3 of it: for a target
// of 200 the opacity goes from 195 to 198 and stops, as 198 is not below 197.
void TRSSFontForm::FormShowTimerTimer() {
  const auto& s = ctx_.rt.SaverSetting;
  TickerAlphaTarget = s.BlogListShow ? std::clamp(s.BlogListBlendValue, 0, 255) : 0;
  if (TickerAlphaTarget == 0) SetAlpha(0);
  if (alpha_ < TickerAlphaTarget - 3)
    SetAlpha(alpha_ + 3);
  else
    KillTimer(hwnd_, kFormShowTimer);
}

// Joins a fade under way; what waits runs, in the order it came, once the opacity is 2 or less.
void TRSSFontForm::StartFadeOut(std::function<void()> then) {
  if (then) afterFadeOut_.push_back(std::move(then));
  if (fadingOut_) return;
  // Already transparent: the waiting steps run at once, inside this call, without a timer.
  if (alpha_ <= 2) {
    FinishFadeOut();
    return;
  }
  fadingOut_ = true;
  SetTimer(hwnd_, kFadeOutTimer, 4, nullptr);
}

void TRSSFontForm::FadeOutStep() {
  // From 198 this takes 66 steps to reach 0; from 200 it ends at 2, which counts as transparent.
  if (alpha_ > 2) SetAlpha(alpha_ - 3);
  if (alpha_ <= 2) FinishFadeOut();
}

void TRSSFontForm::FinishFadeOut() {
  KillTimer(hwnd_, kFadeOutTimer);
  fadingOut_ = false;
  // A waiting step may start another fade (or download, running the loop): it finds this one
  // over and an empty queue.
  std::vector<std::function<void()>> waiting;
  waiting.swap(afterFadeOut_);
  for (auto& then : waiting) then();
}

void TRSSFontForm::LoadFeed(int N) {
  try {
    const std::optional<FeedTarget> target = TakeFeed(ctx_.rt, N);
    if (!target) return;
    FeedIndex = target->index;
    http_.Disconnect();
    FeedName = target->name;
    if (target->url.empty()) return;
    // Must be set before Get, since the message loop can deliver Timer1 ticks during the download.
    Loading = true;
    const DownloadResult download = http_.Get(target->url);
    // A failed or replaced download, or a show that ended meanwhile, leaves the screen as it is.
    if (download.outcome == DownloadResult::Outcome::Ok && !ctx_.NewsStopped) {
      std::string error;
      if (ParseFeed(download.body, feed_, error)) {
        // The new lines go in ahead of the fade, so that the fade-in already shows them.
        ShowNewsItem(0);
        http_.Disconnect();
        Loading = false;
        FadeTicker(false);
      }
    }
  } catch (...) {
  }
  // Reached after failures and exceptions too; left set, it would hold back Timer1's steps.
  Loading = false;
}

// Accepts an index past either end and leaves it to WrapItemIndex to bring it into the list, so
// callers simply add or subtract 1. An empty feed leaves the screen and ItemIndex alone.
void TRSSFontForm::ShowNewsItem(int N) {
  if (feed_.items.empty()) return;
  try {
    ItemIndex = WrapItemIndex(N, ItemCount());
    // A newer item replaces the page that was still scrolling away.
    KillTimer(hwnd_, kPageEndTimer);
    // The list is always the scrolling text here: there is no browser view for the HTML list.
    const TickerHeader header =
        MakeTickerHeader(feed_.title, feed_.description, ItemTimeText(feed_.items.front().PubDate), ItemCount());
    std::vector<std::string> titleTexts;
    // Every title is prepared, not just the visible page's, because MakeListPage and
    // FollowingLines are given the whole list.
    for (const auto& item : feed_.items) titleTexts.push_back(ItemTitleText(item.Title, AAText->Width()));
    AAText2->SetLines(HeaderLines(header));
    AAText->SetLines(StyledListLines(MakeListPage(titleTexts, ItemIndex)));
    itemShown_ = true;
    // At the end of a page the lines begin to scroll away, and PageEnd replaces them after
    // kPageScrollMs. The lines that follow are worked out now and stored, so PageEnd needs neither
    // the titles nor the feed.
    if (PageEndsAt(ItemIndex, ItemCount())) {
      AAText->SetActive(true);
      followingLines_ = FollowingLines(titleTexts, ItemIndex);
      SetTimer(hwnd_, kPageEndTimer, kPageScrollMs, nullptr);
    }
  } catch (...) {
  }
}

void TRSSFontForm::PageEnd() {
  AAText->SetActive(false);
  AAText->SetLines(followingLines_);
}

void TRSSFontForm::NextNewsItem() {
  // Ends a page scroll under way, because ShowNewsItem cancels the timer that would have stopped
  // it.
  AAText->SetActive(false);
  ShowNewsItem(ItemIndex + 1);
}

void TRSSFontForm::PreviousNewsItem() {
  AAText->SetActive(false);
  ShowNewsItem(ItemIndex - 1);
}

}  // namespace news
