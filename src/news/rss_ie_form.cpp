/*
 * Shows one news item in a browser view inside a see-through window beside the ticker. ShowPage
 * places the window by a rough size class, starts the load and fades in; when the page is
 * complete, webDocumentComplete measures its content and fits the window to it. The final place
 * goes into the shared panel memory, which the next ShowPage uses for its first placement. The
 * page load and the fades run on their own, so a newer page has to cancel or outdate what an older
 * one began.
 */
#include "news/rss_ie_form.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

#include "browser/browser_module.h"
#include "news/window_alpha.h"

namespace news {
namespace {

// The extent of everything inside the body, plus its right and bottom margins.
constexpr const char* kContentSize = R"((function () {
  var body = document.body;
  if (!body) return null;
  var range = document.createRange();
  range.selectNodeContents(body);
  var box = range.getBoundingClientRect();
  var style = getComputedStyle(body);
  var right = box.right + window.scrollX + (parseFloat(style.marginRight) || 0);
  var bottom = box.bottom + window.scrollY + (parseFloat(style.marginBottom) || 0);
  return [Math.ceil(right), Math.ceil(bottom)];
})())";

}  // namespace

TRssIEForm::TRssIEForm(NewsContext& context, QWidget& ticker)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
      ctx_(context),
      ticker_(ticker) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(533, 284);
  SetAlpha(*this, 150);
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Panel1);
  web = browser::CreateNewsView(Panel1);
  auto* inner = new QVBoxLayout(Panel1);
  inner->setContentsMargins(1, 1, 1, 1);
  // Without a browser the panel is still built, but ShowWindow keeps it unmapped.
  if (web) {
    inner->addWidget(web->Widget());
    web->LoadFinished = [this](const QUrl&, bool ok) { webDocumentComplete(ok); };
  }
  Timer1 = new QTimer(this);
  Timer1->setInterval(2);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

PanelScreen TRssIEForm::Screen() const {
  PanelScreen screen;
  // The show's window may be gone, as the guarded pointer then reads null; the default screen size
  // is used in that case.
  if (ctx_.fullscreenWindow) {
    screen.width = ctx_.fullscreenWindow->width();
    screen.height = ctx_.fullscreenWindow->height();
  }
  screen.tickerRight = ticker_.x() + ticker_.width();
  return screen;
}

int TRssIEForm::FadeTarget() const {
  const auto& s = ctx_.rt.SaverSetting;
  return s.BlogShow ? ClampAlpha(s.BlogBlendValue) : 0;
}

void TRssIEForm::FadeOutThen(std::function<void()> then) {
  // A fade-in still under way would undo it step by step.
  Timer1->stop();
  fadeOut_.Start(std::move(then));
}

void TRssIEForm::ShowPage(const std::string& pagePath, bool largePage, const std::string& link) {
  fadeOut_.Cancel();
  const PanelRect place = PlacePanel(Screen(), largePage, ctx_.panel, ctx_.random);
  move(place.left, place.top);
  resize(std::max(1, place.width), std::max(1, place.height));
  WebHint = link;
  if (web && QFileInfo::exists(QString::fromStdString(pagePath))) {
    // Numbers the load, so that a size measured for an earlier page can be told apart in
    // webDocumentComplete.
    ++loads_;
    web->Load(QUrl::fromLocalFile(QString::fromStdString(pagePath)));
  }
  if (!ctx_.NewsPaused) {
    // Made transparent before it is shown, so the panel does not flash at its old opacity.
    SetAlpha(*this, 0);
    ShowWindow();
    Timer1->start();
  } else {
    SetAlpha(*this, FadeTarget());
    ShowWindow();
  }
}

// A panel that is not to be seen stays unmapped: without a compositing manager an opacity of 0
// would still show the window. Without a browser it would show an empty frame.
void TRssIEForm::ShowWindow() {
  if (FadeTarget() > 0 && web) show();
}

void TRssIEForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  raise();
}

void TRssIEForm::Timer1Timer() {
  PanelAlphaTarget = FadeTarget();
  if (PanelAlphaTarget == 0) SetAlpha(*this, 0);
  // As in the ticker, the fade ends within 3 of its target: for 200 it climbs from 0 to 198 and
  // stops.
  if (AlphaOf(*this) < PanelAlphaTarget - 3)
    SetAlpha(*this, AlphaOf(*this) + 3);
  else
    Timer1->stop();
}

void TRssIEForm::webDocumentComplete(bool ok) {
  if (!ok) return;
  const PanelScreen screen = Screen();
  const int width = WidthBeforeFitting(screen, this->width());
  // The width is settled before measuring, because text wraps to the window's width and the
  // content height follows from that.
  if (width != this->width()) resize(width, height());
  const int load = loads_;
  web->RunScript(kContentSize, [this, load](const QVariant& result) {
    // A newer page has been loaded meanwhile: it is fitted when it is complete.
    const QVariantList size = result.toList();
    // The answer comes later. If load 4 was measured but loads_ is already 5, the result belongs
    // to a replaced page and is dropped, as is the null from a page without a body.
    if (load != loads_ || size.size() != 2) return;
    const int contentWidth = size[0].toInt(), contentHeight = size[1].toInt();
    const PanelScreen now = Screen();
    const PanelRect fitted =
        FitPanel(now, {x(), y(), this->width(), height()}, contentWidth, contentHeight, ctx_.random);
    move(fitted.left, fitted.top);
    // At least one pixel each way, even if the fitted size comes out as 0 or less.
    resize(std::max(1, fitted.width), std::max(1, fitted.height));
    if (ctx_.NewsPaused && ctx_.rt.SaverSetting.BlogShow) SetAlpha(*this, PanelAlphaTarget);
    // Stored after the move and resize, so the memory holds the window's fitted place and not the
    // rough one.
    RememberPanel(ctx_.panel, now, {x(), y(), this->width(), height()}, ctx_.random);
  });
}

}  // namespace news
