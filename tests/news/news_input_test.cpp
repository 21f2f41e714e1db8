// The news keys and buttons as a person gives them: real input events to the show's window,
// through its application-wide filter, with the news display wired in as the program does it.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "news_show.h"

namespace {

using news_test::NewsShow;
using news_test::RssFeed;
using news_test::WaitFor;

// Collects the addresses handed to the desktop instead of starting a browser.
class OpenedAddresses : public QObject {
  Q_OBJECT
 public:
  OpenedAddresses() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~OpenedAddresses() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QStringList urls;

 public slots:
  void Open(const QUrl& url) { urls << url.toString(); }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "ftp", "mailto"};
};

TEST(NewsInput, KeysWheelAndButtonsStepItemsAndFeeds) {
  NewsShow s;
  ASSERT_TRUE(s.NewsShown());
  auto& t = s.Ticker();
  EXPECT_EQ(t.FeedName, "One");

  struct Step {
    std::function<void()> input;
    int feed, item;
    const char* what;
  };
  const std::vector<Step> steps = {
      {[&] { s.Key(Qt::Key_Down); }, 0, 1, "Down: next item"},
      {[&] { s.Key(Qt::Key_Up); }, 0, 0, "Up: previous item"},
      {[&] { s.Key(Qt::Key_Up); }, 0, 2, "Up on item 0: the last item"},
      {[&] { s.Wheel(-120); }, 0, 0, "wheel towards the reader: next item, wrapping"},
      {[&] { s.Wheel(120); }, 0, 2, "wheel away: previous item"},
      {[&] { s.Key(Qt::Key_Right); }, 1, 0, "Right: next feed"},
      {[&] { s.Key(Qt::Key_Right); }, 2, 0, "Right: next feed"},
      {[&] { s.Key(Qt::Key_Right); }, 0, 0, "Right on the last feed: the first"},
      {[&] { s.Key(Qt::Key_Left); }, 2, 0, "Left on the first feed: the last"},
      {[&] { s.Key(Qt::Key_Left); }, 1, 0, "Left: previous feed"},
      {[&] { s.Release(Qt::BackButton); }, 0, 0, "first extra button: previous feed"},
      {[&] { s.Release(Qt::ForwardButton); }, 1, 0, "second extra button: next feed"},
  };
  for (const auto& step : steps) {
    step.input();
    EXPECT_EQ(t.FeedIndex, step.feed) << step.what;
    EXPECT_EQ(t.ItemIndex, step.item) << step.what;
    EXPECT_TRUE(s.form->isVisible()) << step.what << ": the news took it, the show goes on";
  }

  // The middle button: a feed at random (here the random source answers 2). The first draw is
  // the feed's; the panel's placement draws after it.
  int asked = 0;
  s.display->Context().random = [&asked](int n) {
    if (asked == 0) asked = n;
    return 2;
  };
  s.Release(Qt::MiddleButton);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(t.FeedIndex, 2);
  EXPECT_EQ(t.FeedName, "Three");

  // Space pauses: the notice in the status line, the timer holds; again resumes.
  s.Key(Qt::Key_Space);
  EXPECT_TRUE(s.display->NewsPaused());
  EXPECT_TRUE(s.form->rssPanel->isVisible());
  EXPECT_TRUE(s.form->rssPanel->text().startsWith("  Pause scrolling: press spacebar to continue."));
  EXPECT_EQ(s.form->Slides.PanelTag, 0);
  s.Key(Qt::Key_Space);
  EXPECT_FALSE(s.display->NewsPaused());
  EXPECT_FALSE(s.form->rssPanel->isVisible());

  // A key the news does not use ends the show.
  s.Key(Qt::Key_A);
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_FALSE(s.Ticker().isVisible()) << "the news stops with the show";
  EXPECT_TRUE(s.display->NewsStopped());
}

TEST(NewsInput, EnterOpensOnlyWebLinksAndEndsTheShow) {
  struct Case {
    const char* link;
    bool opened;
  };
  for (const Case& c : {Case{"http://example.org/", true}, Case{"ftp://example.org/", false},
                        Case{"mailto:someone@example.org?x=", false}}) {
    OpenedAddresses opened;
    NewsShow s(RssFeed("One", 2, c.link));
    ASSERT_TRUE(s.NewsShown()) << c.link;
    s.Key(Qt::Key_Return);
    EXPECT_EQ(opened.urls.size(), c.opened ? 1 : 0) << c.link;
    if (c.opened) {
      EXPECT_EQ(opened.urls.value(0), QString(c.link) + "0");
    }
    EXPECT_FALSE(s.form->isVisible()) << c.link << ": Enter ends the show either way";
  }
}

TEST(NewsInput, WithoutTheNewsTheKeysEndTheShow) {
  NewsShow s(RssFeed("One", 2), "UseFeed=0\n");
  QApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(s.display->Ticker(), nullptr) << "UseFeed off: nothing is created";
  s.Key(Qt::Key_Down);
  EXPECT_FALSE(s.form->isVisible());
}

}  // namespace

#include "news_input_test.moc"
