/*
 * Shows news pages with their own scripts, plug-ins, pop-ups and input focus switched off.
 * NewNewsView builds an EngineNewsView, whose page takes the profile shared through NewsProfile
 * and whose events reach the owner by way of Attach. The view owns the page, so deleting the view
 * ends both.
 */
#include "browser/module/news_view.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "browser/module/engine_view.h"

namespace browser {
namespace {

// One profile for every news page of the run, off the record: no cache or cookies on disk.
QWebEngineProfile* NewsProfile() {
  // Made on the first call and owned by the application object, which must therefore exist before
  // the first news view is created.
  static QWebEngineProfile* profile = [] {
    auto* p = new QWebEngineProfile(qApp);
    QWebEngineScript noSelection;
    noSelection.setName("no-selection");
    // By this point the document element that the script styles exists.
    noSelection.setInjectionPoint(QWebEngineScript::DocumentReady);
    // The page settings switch JavaScript off for the page's own world only; scripts in the
    // application world, this one and those given to RunScript, still run.
    noSelection.setWorldId(QWebEngineScript::ApplicationWorld);
    noSelection.setSourceCode(
        "document.documentElement.style.userSelect = 'none';"
        "document.documentElement.style.cursor = 'default';");
    p->scripts()->insert(noSelection);
    return p;
  }();
  return profile;
}

// The news pages carry text received from the network.
class NewsWebPage : public QWebEnginePage {
 public:
  explicit NewsWebPage(QObject* parent) : QWebEnginePage(NewsProfile(), parent) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    setBackgroundColor(Qt::black);
  }

 protected:
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
};

class EngineNewsView final : public EngineView<BrowserView> {
 public:
  explicit EngineNewsView(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    auto* page = new NewsWebPage(view);
    view->setPage(page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setFocusPolicy(Qt::NoFocus);
    Attach(view, page);
  }
  ~EngineNewsView() override {
    Detach();
    // Null when the parent widget has already deleted the view; then nothing is left to do.
    delete view_;  // and its page with it
  }
};

}  // namespace

BrowserView* NewNewsView(QWidget* parent) { return new EngineNewsView(parent); }

}  // namespace browser
