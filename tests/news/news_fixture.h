#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "../show/slideshow_fixture.h"
#include "../support/local_http_server.h"
#include "app/qt/rss_panel_status_line.h"
#include "news/news_display.h"
#include "show/qt/fullscreen_form.h"

namespace news_test {

// An RSS document of `count` items titled "<title> item <i>", linked to http://example.org/<i>.
inline QByteArray RssFeed(const std::string& title, int count, const std::string& link = "http://example.org/") {
  std::string items;
  for (int i = 0; i < count; ++i)
    items += "<item><title>" + title + " item " + std::to_string(i) + "</title><link>" + link +
             std::to_string(i) + "</link><description>&lt;p&gt;Text of item " + std::to_string(i) +
             "&lt;/p&gt;</description><pubDate>Tue, 15 Dec 2026 06:00:00 GMT</pubDate></item>";
  return QByteArray::fromStdString("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title +
                                   "</title><description>About " + title + "</description>" + items +
                                   "</channel></rss>");
}

// Polls the event loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 15000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A show that ended asked the application to quit, which makes every later local event loop
// (the feed downloads run one) return at once; the program ends then, a test goes on.
inline void ClearQuitRequest() {
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

// A saver with the news on and its feeds served by a local server, a window standing for the
// show's (1280 x 800) with the show's bottom panel, and the news display, not yet started.
struct NewsFixture {
  // `feeds`: the lines of the "feeds" section; "@" in a value stands for the server's address.
  NewsFixture(const std::string& setKeys, const std::string& feeds, const std::string& more = "") {
    std::string section;
    for (std::size_t at = 0; at < feeds.size();) {
      const auto mark = feeds.find('@', at);
      section += feeds.substr(at, mark == std::string::npos ? std::string::npos : mark - at);
      if (mark == std::string::npos) break;
      section += http.Url("").toStdString();
      at = mark + 1;
    }
    show = std::make_unique<show_test::SlideshowFixture>(
        "[Set]\nUseFeed=1\nRandomFeed=0\n" + setKeys + "[feeds]\n" + section + more + "[Pictures]\n", 0);
    ClearQuitRequest();
    screen.setGeometry(0, 0, 1280, 800);
    status = new show::RssPanel(&screen);
    screen.show();
    display = std::make_unique<news::NewsDisplay>(*show->rt);
  }

  // Starts the news with the ticker's own timer held, so the test takes the steps.
  news::TRSSFontForm& Started() {
    display->StartNews(&screen, std::make_shared<RssPanelStatusLine>(*status, panelTag), 2);
    display->Ticker()->Timer1->stop();
    return *display->Ticker();
  }

  core::Runtime& rt() { return *show->rt; }

  testing_support::LocalHttpServer http;
  std::unique_ptr<show_test::SlideshowFixture> show;
  QWidget screen;
  show::RssPanel* status = nullptr;
  int panelTag = show::kPanelFree;  // the show's Tag of the panel
  std::unique_ptr<news::NewsDisplay> display;
};

}  // namespace news_test
