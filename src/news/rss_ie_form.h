#pragma once
#include <QFrame>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "browser/browser_view.h"
#include "news/fade_out.h"
#include "news/news_context.h"

namespace news {

// The item panel: a borderless, see-through window right of the ticker showing the current item
// as a small HTML page, fitted to the page once it has loaded.
class TRssIEForm : public QWidget {
 public:
  // `ticker`: the window the panel keeps to the right of.
  TRssIEForm(NewsContext& context, QWidget& ticker);

  // Places the window for a page of this size class, loads `pagePath` (when it exists) and
  // shows the window: fading in, or at once while the news is paused.
  void ShowPage(const std::string& pagePath, bool largePage, const std::string& link);

  // Fades the panel out by timer, then runs `then`. A newer page drops both: the step that
  // waited for the fade would have replaced a page that is gone already.
  void FadeOutThen(std::function<void()> then);
  bool FadingOut() const { return fadeOut_.Running(); }
  // The news stops: the fade ends where it is and what waited for it does not run.
  void StopFading() { fadeOut_.Cancel(); }

  // The fade-in target: the panel's opacity setting, or 0 when the panel is not to be seen.
  int FadeTarget() const;
  PanelScreen Screen() const;

  QFrame* Panel1 = nullptr;
  std::unique_ptr<browser::BrowserView> web;  // none without a browser: the panel then stays hidden
  QTimer* Timer1 = nullptr;
  int PanelAlphaTarget = 0;
  std::string WebHint;  // the current item's link

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Timer1Timer();
  void webDocumentComplete(bool ok);
  void ShowWindow();

  NewsContext& ctx_;
  QWidget& ticker_;
  FadeOut fadeOut_{*this, 3};
  int loads_ = 0;
};

}  // namespace news
