/*
 * Runs the full-screen show with the news attached inside the test process, fed by a local HTTP
 * server. The constructor fills the server, writes its URLs into the settings, builds form and
 * display on one runtime, connects them and then shows the form. Tests wait for the ticker and its
 * panel, then steer the show with events sent to the form's window.
 */
#pragma once
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <string>

#include "app/qt/news_companions.h"
#include "news_fixture.h"
#include "show/qt/fullscreen_form.h"

namespace news_test {

// The show with the news: three feeds of three, four and two items (or the given first one),
// not random.
struct NewsShow {
  explicit NewsShow(const QByteArray& first = RssFeed("One", 3), const std::string& setKeys = "UseFeed=1\n") {
    http.Set("/one.xml", first);
    http.Set("/two.xml", RssFeed("Two", 4));
    http.Set("/three.xml", RssFeed("Three", 2));
    const std::string feeds = "[feeds]\nOne=" + http.Url("/one.xml").toStdString() +
                              "\nTwo=" + http.Url("/two.xml").toStdString() +
                              "\nThree=" + http.Url("/three.xml").toStdString() + "\n";
    show = std::make_unique<show_test::SlideshowFixture>(
        "[Set]\nImageSequence=0\nEffectSpeed2=1\nRandomFeed=0\n" + setKeys + feeds + "[Pictures]\np0.png=1\n", 1);
    news_test::ClearQuitRequest();
    form = std::make_unique<show::TFullscreenForm>(*show->rt);
    display = std::make_unique<news::NewsDisplay>(*show->rt);
    ConnectNews(*form, *display);
    form->FormShow();
  }
  // The members' own order would destroy the display before the form connected to it. Here the
  // form goes first, and the runtime both were built on goes last.
  ~NewsShow() {
    form.reset();
    display.reset();
  }

  // Waits for the ticker's first feed and its panel.
  bool NewsShown() {
    return WaitFor([this] {
      auto* t = display->Ticker();
      return t && t->ItemCount() > 0 && t->Panel() && t->Panel()->isVisible();
    });
  }
  // Valid only once display->Ticker() is not null, as after a successful NewsShown().
  news::TRSSFontForm& Ticker() { return *display->Ticker(); }

  // sendEvent delivers before it returns, so a temporary event lives long enough.
  void Send(QEvent&& event) { QCoreApplication::sendEvent(form->windowHandle(), &event); }
  void Key(int key) { Send(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier)); }
  void Wheel(int delta) {
    const QPointF at(5, 5);
    Send(QWheelEvent(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
  }
  void Release(Qt::MouseButton button) {
    const QPointF at(5, 5);
    Send(QMouseEvent(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier));
  }

  testing_support::LocalHttpServer http;
  std::unique_ptr<show_test::SlideshowFixture> show;
  std::unique_ptr<show::TFullscreenForm> form;
  std::unique_ptr<news::NewsDisplay> display;
};

}  // namespace news_test
