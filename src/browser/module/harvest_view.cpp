/*
 * Shows web pages in an engine view and tells the owner of each image request they make.
 * NewHarvestView builds an EngineHarvestView, which sets up an off-the-record profile, a page on
 * it, a request watcher and the visible view. Navigation and load events reach the owner through
 * the connections made by Attach, image requests through the watcher's callback. The page uses
 * both profile and watcher, so tear-down has to follow a fixed order.
 */
#include "browser/module/harvest_view.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "browser/module/engine_view.h"

namespace browser {
namespace {

// Pop-up windows are refused, script dialogs answered at once, and the top-level document goes
// only to http, https and file addresses.
class HarvestWebPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
  // Frames inside the page may go anywhere; the scheme test binds the main frame only. It also
  // lets "about" through, so about:blank can load.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return true;
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about";
  }
};

class ImageRequestWatcher : public QWebEngineUrlRequestInterceptor {
 public:
  explicit ImageRequestWatcher(std::function<void()> onImage) : onImage_(std::move(onImage)) {}
  // Only observes: the request is neither blocked nor redirected.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeImage) onImage_();
  }

 private:
  std::function<void()> onImage_;
};

class EngineHarvestView final : public EngineView<HarvestView> {
 public:
  explicit EngineHarvestView(QWidget* parent)
      : profile_(std::make_unique<QWebEngineProfile>()),  // off the record
        watcher_([this] {
          // Tested at each request, so the owner may set or clear ImageRequested after
          // construction.
          if (ImageRequested) ImageRequested();
        }) {
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // No parent: the destructor deletes the page itself, ahead of the profile.
    auto* page = new HarvestWebPage(profile_.get(), nullptr);
    page->setAudioMuted(true);
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    page->setUrlRequestInterceptor(&watcher_);
    auto* view = new QWebEngineView(parent);
    view->setPage(page);
    Attach(view, page);
  }
  ~EngineHarvestView() override {
    Detach();
    // The page goes before its profile and its request watcher.
    if (view_) view_->setPage(nullptr);
    // Both are guarded pointers, so whatever the parent widget has already deleted is null here
    // and the delete does nothing.
    delete page_;
    delete view_;
  }

  void SetPluginsEnabled(bool enabled) override {
    if (page_) page_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, enabled);
  }
  QByteArray UserAgent() const override { return profile_->httpUserAgent().toUtf8(); }

 private:
  // Destroyed after the destructor's body has deleted the page that uses them.
  std::unique_ptr<QWebEngineProfile> profile_;
  ImageRequestWatcher watcher_;
};

}  // namespace

HarvestView* NewHarvestView(QWidget* parent) { return new EngineHarvestView(parent); }

}  // namespace browser
