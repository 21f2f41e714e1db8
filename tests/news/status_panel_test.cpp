// The show's bottom panel while the news downloads its feeds, with the news wired in as the
// program does it: a download turns the show's status line off until F1 switches it on again,
// and the size of the body never becomes a mode of the panel.
#include <gtest/gtest.h>

#include "news_show.h"

namespace {

using news_test::NewsShow;
using news_test::RssFeed;
using testing_support::LocalHttpServer;

TEST(StatusPanel, ADownloadTurnsTheStatusLineOffWhateverTheSizeOfTheBody) {
  NewsShow s;
  ASSERT_NE(s.display->Ticker(), nullptr);
  s.Ticker().Timer1->stop();  // the feeds are loaded by the test, as the ticker's timer would
  struct Case {
    const char* what;
    QByteArray body;
    bool sized;
  };
  // 1 and 100 are the panel's own modes (status line, harvest notice).
  const std::vector<Case> cases = {
      {"a body of 1 byte", "x", true},
      {"a body of 100 bytes", QByteArray(100, ' '), true},
      {"a feed of unknown length", RssFeed("One", 2), false},
      {"a feed of known length", RssFeed("One", 2), true},
  };
  show::RssPanel& panel = *s.form->rssPanel;
  for (const Case& c : cases) {
    LocalHttpServer::Answer answer;
    answer.body = c.body;
    answer.sized = c.sized;
    s.http.Set("/one.xml", answer);
    if (s.form->Slides.PanelTag != 1) s.Key(Qt::Key_F1);
    ASSERT_TRUE(panel.isVisible()) << c.what << ": the status line is on";

    const int requests = s.http.Count("/one.xml");
    s.Ticker().LoadFeed(0);
    ASSERT_GT(s.http.Count("/one.xml"), requests) << c.what << ": fetched";
    s.form->Slides.UpdateStatusLine();
    EXPECT_EQ(s.form->Slides.PanelTag, 0) << c.what << ": the show's texts are off";
    EXPECT_FALSE(panel.isVisible()) << c.what;
    EXPECT_TRUE(panel.text().startsWith("  [One] ")) << c.what << ": " << panel.text().toStdString();

    s.Key(Qt::Key_F1);
    EXPECT_EQ(s.form->Slides.PanelTag, 1) << c.what << ": F1 brings the status line back";
    EXPECT_TRUE(panel.isVisible()) << c.what;
    EXPECT_TRUE(panel.text().startsWith("Time: ")) << c.what;
  }
}

}  // namespace
