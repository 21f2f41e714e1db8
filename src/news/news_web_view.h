#pragma once
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

// The browser view of the news windows. Its pages carry text received from the network, so they
// run no scripts, raise no dialogs and open no windows; they keep nothing on disk either.
namespace news {

class NewsWebPage : public QWebEnginePage {
 public:
  explicit NewsWebPage(QObject* parent);

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                        QString* result) override;
};

class NewsWebView : public QWebEngineView {
 public:
  explicit NewsWebView(QWidget* parent);

  // Reads the size of the loaded page's content (body margins included) and hands it to
  // `done`; not called when the page cannot tell.
  void ReadContentSize(std::function<void(int width, int height)> done);
};

}  // namespace news
