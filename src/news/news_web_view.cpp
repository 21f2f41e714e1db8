/*
 * Provides the browser page and view for news text, with the page's own scripts switched off. The
 * pages share one profile, made on first use, whose injected script turns off text selection. A
 * view installs such a page on itself and takes neither focus nor a context menu. ReadContentSize
 * measures a loaded page by script and delivers the result later through a callback.
 */
#include "news/news_web_view.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace news {
namespace {

// One profile for every news page of the run, off the record: no cache or cookies on disk.
QWebEngineProfile* NewsProfile() {
  static QWebEngineProfile* profile = [] {
    // Owned by the application object, which must therefore exist before the first news page is
    // made.
    auto* p = new QWebEngineProfile(qApp);
    QWebEngineScript noSelection;
    noSelection.setName("no-selection");
    noSelection.setInjectionPoint(QWebEngineScript::DocumentReady);
    // The application world is separate from the page's own scripts, so this still runs with
    // JavascriptEnabled off.
    noSelection.setWorldId(QWebEngineScript::ApplicationWorld);
    noSelection.setSourceCode(
        "document.documentElement.style.userSelect = 'none';"
        "document.documentElement.style.cursor = 'default';");
    p->scripts()->insert(noSelection);
    return p;
  }();
  return profile;
}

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

NewsWebPage::NewsWebPage(QObject* parent) : QWebEnginePage(NewsProfile(), parent) {
  QWebEngineSettings* s = settings();
  // Covers the page's main world only; the size script runs in the application world and keeps
  // working.
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  setBackgroundColor(Qt::black);
}

// A null page drops the request for a new window.
QWebEnginePage* NewsWebPage::createWindow(WebWindowType) { return nullptr; }
void NewsWebPage::javaScriptAlert(const QUrl&, const QString&) {}
// False answers as if the user had cancelled, without a dialog.
bool NewsWebPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }
bool NewsWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

NewsWebView::NewsWebView(QWidget* parent) : QWebEngineView(parent) {
  setPage(new NewsWebPage(this));
  setContextMenuPolicy(Qt::NoContextMenu);
  setFocusPolicy(Qt::NoFocus);
}

void NewsWebView::ReadContentSize(std::function<void(int, int)> done) {
  page()->runJavaScript(kContentSize, QWebEngineScript::ApplicationWorld,
                        [done = std::move(done)](const QVariant& result) {
                          // The script returns null for a page without a body; that becomes an
                          // empty list, and `done` is not called.
                          const QVariantList size = result.toList();
                          if (size.size() == 2) done(size[0].toInt(), size[1].toInt());
                        });
}

}  // namespace news
