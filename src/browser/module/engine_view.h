#pragma once
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

#include "browser/browser_view.h"

namespace browser {

// What both kinds of view do alike over an engine view and its page. Connected to the page, so
// nothing is reported once the page is gone.
template <class Interface>
class EngineView : public Interface {
 public:
  QWidget* Widget() override { return view_; }
  void Load(const QUrl& url) override {
    if (view_) view_->load(url);
  }
  QUrl Url() const override { return page_ ? page_->url() : QUrl(); }
  void RunScript(const QString& source, std::function<void(const QVariant&)> done) override {
    if (!page_) return;
    // A page that goes answers what is still pending at once, while its owner is being deleted.
    std::weak_ptr<bool> alive = alive_;
    page_->runJavaScript(source, QWebEngineScript::ApplicationWorld,
                         [alive, done = std::move(done)](const QVariant& result) {
                           if (!alive.expired()) done(result);
                         });
  }

 protected:
  // Reports the page's top-level navigations and completed documents.
  void Attach(QWebEngineView* view, QWebEnginePage* page) {
    view_ = view;
    page_ = page;
    urlChanged_ = QObject::connect(page, &QWebEnginePage::urlChanged, page, [this](const QUrl& url) {
      if (this->UrlChanged) this->UrlChanged(url);
    });
    loadingChanged_ =
        QObject::connect(page, &QWebEnginePage::loadingChanged, page, [this](const QWebEngineLoadingInfo& info) {
          const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
          if ((ok || info.status() == QWebEngineLoadingInfo::LoadFailedStatus) && this->LoadFinished)
            this->LoadFinished(info.url(), ok);
        });
  }
  // First in every destructor: no result or event reaches the owner from here on.
  void Detach() {
    alive_.reset();
    QObject::disconnect(urlChanged_);
    QObject::disconnect(loadingChanged_);
  }

  QPointer<QWebEngineView> view_;  // a child of the owner's widget, which may delete it first
  QPointer<QWebEnginePage> page_;

 private:
  QMetaObject::Connection urlChanged_, loadingChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace browser
