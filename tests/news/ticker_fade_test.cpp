// The ticker and the item panel fade while the show goes on: a transition on screen keeps
// drawing its frames through every fade, in and out.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>

#include "gfx/copies.h"
#include "news/window_alpha.h"
#include "news_fixture.h"
#include "show/qt/orvanescreen.h"

namespace {

using news_test::NewsFixture;
using news_test::RssFeed;
using news_test::WaitFor;

// Slow transitions one after another on a surface of the show's window, counting their frames.
struct RunningTransitions {
  explicit RunningTransitions(QWidget& screen) : surface(&screen) {
    surface.SetAutoSize(false);
    surface.SetAligned(true);
    surface.setGeometry(0, 0, 640, 400);
    surface.SetBgMode(show::bmNone);
    auto& engine = surface.Engine();
    engine.SetStep(1);
    engine.SetDelay(20);
    engine.SetStyle(5);
    engine.on_progress = [this] { ++frames; };
    engine.on_complete = [this] { QTimer::singleShot(0, &surface, [this] { Next(); }); };
    surface.show();
    Next();
  }
  void Next() {
    gfx::Bitmap picture(640, 400);
    gfx::FillRect(picture, picture.Bounds(), (++pictures % 2) ? 0x0000C0u : 0xC00000u);
    surface.SetPicture(picture);
    surface.Execute();
  }

  show::TOrvanescreen surface;
  int frames = 0;
  int pictures = 0;
};

// Frames drawn from `start` until `done` holds. A fade that held the main thread would let
// none through: its last step is taken before `start` returns.
int FramesDuring(RunningTransitions& show, const std::function<void()>& start,
                 const std::function<bool()>& done) {
  const int before = show.frames;
  start();
  EXPECT_TRUE(WaitFor(done));
  return show.frames - before;
}

TEST(TickerFade, TheShowKeepsDrawingWhileTheTickerAndThePanelFade) {
  NewsFixture f("BlogInterval=1\n", "A=@/a.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 3));
  auto& ticker = f.Started();
  RunningTransitions show(f.screen);

  ticker.Timer1Timer();  // the first step: the first feed, item 0 and its panel
  ASSERT_EQ(ticker.ItemCount(), 3);
  ASSERT_NE(ticker.Panel(), nullptr);
  news::TRssIEForm& panel = *ticker.Panel();
  ASSERT_TRUE(WaitFor([&] { return news::AlphaOf(ticker) >= 197 && news::AlphaOf(panel) >= 237; }));

  // 200 down to 2 in steps of 3 every 4 ms (the panel: 240 every 3 ms) takes a quarter of a
  // second at the least, some ten frames of the transition.
  constexpr int kFewFrames = 3;
  EXPECT_GE(FramesDuring(show, [&] { ticker.FadeTicker(true); }, [&] { return news::AlphaOf(ticker) <= 2; }),
            kFewFrames) << "the ticker fading out";
  EXPECT_GE(FramesDuring(show, [&] { ticker.FadeTicker(false); }, [&] { return news::AlphaOf(ticker) >= 197; }),
            kFewFrames) << "the ticker fading in";
  EXPECT_GE(FramesDuring(show, [&] { ticker.Timer1Timer(); }, [&] { return ticker.ItemIndex == 1; }), kFewFrames)
      << "the panel fading out before the next item";
}

constexpr news::NewsMessage kRightKey{0x0100, 39, 0};

TEST(TickerFade, FeedKeysLoadOnceTheTickerHasFadedOutAndNotAfterTheNewsStopped) {
  NewsFixture f("", "A=@/a.xml\nB=@/b.xml\nC=@/c.xml\n");
  for (const char* name : {"A", "B", "C"})
    f.http.Set(QString("/%1.xml").arg(QChar(name[0]).toLower()), RssFeed(std::string("Feed ") + name, 2));
  auto& ticker = f.Started();
  ticker.LoadFeed(0);
  ASSERT_TRUE(WaitFor([&] { return news::AlphaOf(ticker) >= 197; }));

  // Two presses while the ticker fades: each counts from the feed before it.
  ASSERT_TRUE(f.display->HandleNewsInput(kRightKey));
  EXPECT_EQ(ticker.FeedIndex, 0) << "still fading";
  ASSERT_TRUE(f.display->HandleNewsInput(kRightKey));
  ASSERT_TRUE(WaitFor([&] { return ticker.FeedIndex == 2 && ticker.Feed().title == "Feed C"; }));
  EXPECT_EQ(f.http.Count("/b.xml"), 1);
  EXPECT_EQ(f.http.Count("/c.xml"), 1);

  ASSERT_TRUE(WaitFor([&] { return news::AlphaOf(ticker) >= 197; }));
  ASSERT_TRUE(f.display->HandleNewsInput(kRightKey));
  f.display->StopNews();
  WaitFor([] { return false; }, 1000);  // far longer than the fade
  EXPECT_EQ(f.http.Count("/a.xml"), 1) << "no feed is fetched once the news has stopped";
}

}  // namespace
