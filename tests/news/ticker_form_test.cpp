// The ticker window against feeds served on 127.0.0.1, with the real browser views.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include "news/window_alpha.h"
#include "news_fixture.h"

namespace {

using news_test::NewsFixture;
using news_test::RssFeed;
using news_test::WaitFor;

std::string ReadText(const std::string& path) { return testing_support::ReadFile(path); }

// The feeds have the indexes 0 to 4 in the order written. A load moves FeedIndex and FeedName to
// the chosen entry even when it brings no new feed, while Feed() keeps the last one that was read.
TEST(TickerForm, LoadFeedChoosesWrapsAndKeepsTheLastGoodFeed) {
  NewsFixture f("", "A=@/a.xml\nB=@/b.xml\nA [copy]=\nMissing=@/missing.xml\nRefused=http://127.0.0.1:1/x.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 3));
  const QByteArray b = RssFeed("Feed B", 5);
  f.http.Set("/b.xml", b);
  auto& ticker = f.Started();
  ASSERT_EQ(f.rt().SaverSetting.FeedList.size(), 5u) << "the bracketed key is listed: A has a URL";

  ticker.LoadFeed(5);  // past the end: the first feed
  EXPECT_EQ(ticker.FeedIndex, 0);
  EXPECT_EQ(ticker.Feed().title, "Feed A");
  EXPECT_EQ(ticker.ItemCount(), 3);

  // -1 wraps to 4, the last of five.
  ticker.LoadFeed(-1);  // the last feed, whose server is not there
  EXPECT_EQ(ticker.FeedIndex, 4);
  EXPECT_EQ(ticker.FeedName, "Refused");
  EXPECT_EQ(ticker.Feed().title, "Feed A") << "a failed download keeps the feed on screen";
  EXPECT_FALSE(ticker.Loading);

  // Set to 1 by hand, so that the 0 expected after the load can only come from the load.
  f.panelTag = 1;  // the show's status line is on
  ticker.LoadFeed(1);
  EXPECT_EQ(ticker.Feed().title, "Feed B");
  EXPECT_EQ(ticker.ItemIndex, 0);
  EXPECT_EQ(f.panelTag, 0) << "the download turns the show's status line off";
  EXPECT_TRUE(f.status->text().startsWith("  [B] ")) << f.status->text().toStdString();
  EXPECT_FALSE(f.status->isVisible()) << "hidden at the end of the transfer";
  // The fade goes in steps of 3 towards 200, so 197 is within one step of its end.
  EXPECT_TRUE(WaitFor([&] { return news::AlphaOf(ticker) >= 197; })) << "faded in after the load";

  ticker.LoadFeed(3);  // 404
  EXPECT_EQ(ticker.FeedName, "Missing");
  EXPECT_EQ(ticker.Feed().title, "Feed B");
  EXPECT_EQ(ticker.ItemCount(), 5);

  // Counts the requests for every path, so a fetch of any other feed in its place would show too.
  const std::size_t requests = f.http.Requests().size();
  ticker.LoadFeed(2);  // the full key has no URL: nothing is fetched
  EXPECT_EQ(ticker.FeedName, "A [copy]");
  EXPECT_EQ(f.http.Requests().size(), requests);
  EXPECT_EQ(ticker.Feed().title, "Feed B");
}

TEST(TickerForm, BrokenDocumentsAndAReplacedDownload) {
  NewsFixture f("", "A=@/a.xml\nBroken=@/broken.xml\nHtml=@/page.html\nSlow=@/slow.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 4));
  // The first 150 bytes break off inside the document, so its XML never closes.
  f.http.Set("/broken.xml", RssFeed("Feed X", 4).left(150));
  f.http.Set("/page.html", "<html><body><p>not a feed</p></body></html>");
  testing_support::LocalHttpServer::Answer never;
  never.never = true;
  f.http.Set("/slow.xml", never);
  auto& ticker = f.Started();

  ticker.LoadFeed(0);
  ticker.LoadFeed(1);
  EXPECT_EQ(ticker.Feed().title, "Feed A") << "a truncated document leaves the feed whole";
  EXPECT_EQ(ticker.ItemCount(), 4);
  ticker.LoadFeed(2);
  EXPECT_EQ(ticker.ItemCount(), 0) << "an unknown root leaves no items: the next feed comes";

  // A download that never ends is replaced by the next one, which the reader then sees.
  QTimer::singleShot(300, [&] { ticker.LoadFeed(0); });
  // The timer set above can fire only because LoadFeed runs an event loop while it waits. The
  // server never answers /slow.xml, so it is the inner load of feed 0 that should end the outer
  // call, well before 30 seconds.
  const auto start = std::chrono::steady_clock::now();
  ticker.LoadFeed(3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The outer call, which returns last, must not put its own feed's name or state back over those
  // of the inner one.
  EXPECT_EQ(ticker.FeedName, "A");
  EXPECT_EQ(ticker.Feed().title, "Feed A");
  EXPECT_EQ(ticker.ItemCount(), 4);
  EXPECT_FALSE(ticker.Loading);
}

// The list goes in pages of ten. Its text starts at the first item of the current page and runs to
// the end of the feed, with the current item in text3 and the others in text1.
TEST(TickerForm, ListPagesHighlightAndThePageScroll) {
  NewsFixture f("BlogInterval=60\n", "Many=@/many.xml\nTen=@/ten.xml\n");
  f.http.Set("/many.xml", RssFeed("Many", 25));
  f.http.Set("/ten.xml", RssFeed("Ten", 10));
  auto& ticker = f.Started();
  ticker.LoadFeed(0);
  ASSERT_EQ(ticker.ItemCount(), 25);
  const auto header = ticker.AAText2->Lines();
  ASSERT_EQ(header.size(), 3u);
  EXPECT_EQ(header[0], "<Title1>Many");
  EXPECT_TRUE(header[1].starts_with("<Text2> - ")) << header[1];
  EXPECT_TRUE(header[1].ends_with(", About Many, 25 Posts")) << header[1];

  // Items are counted from 0 and the lines on screen from 1, so item 3 is the line "4.".
  ticker.ShowNewsItem(3);
  auto lines = ticker.AAText->Lines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[3], "<text3>4. Many item 3");
  EXPECT_EQ(lines[4], "<text1>5. Many item 4");

  ticker.ShowNewsItem(12);
  lines = ticker.AAText->Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "<text1>11. Many item 10");
  EXPECT_EQ(lines[2], "<text3>13. Many item 12");

  // Item 9 is the last of its page and others follow, so the list starts to scroll to the next
  // page while this item is still the current one.
  ticker.ShowNewsItem(9);
  EXPECT_EQ(ticker.AAText->Lines()[9], "<text3>10. Many item 9");
  EXPECT_TRUE(ticker.AAText->Active()) << "the page scrolls away";
  ASSERT_NE(ticker.Panel(), nullptr);
  EXPECT_EQ(ticker.Panel()->WebHint, "http://example.org/9") << "the panel shows item 9 meanwhile";
  const auto scrollStart = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return !ticker.AAText->Active(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - scrollStart, std::chrono::milliseconds(6500));
  lines = ticker.AAText->Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "<text1>11. Many item 10");
  // After the scroll the first and the last line are both in text1: item 10 heads the page but has
  // not been shown yet.
  EXPECT_EQ(lines.back(), "<text1>25. Many item 24");

  ticker.LoadFeed(1);
  // The same index as before, but here it ends the feed, so there is no page to scroll to.
  ticker.ShowNewsItem(9);
  EXPECT_FALSE(ticker.AAText->Active()) << "no item follows: no page scroll";
  EXPECT_EQ(ticker.AAText->Lines()[9], "<text3>10. Ten item 9");
  ticker.NextNewsItem();
  EXPECT_EQ(ticker.ItemIndex, 0) << "down on the last item shows item 0";
  ticker.PreviousNewsItem();
  EXPECT_EQ(ticker.ItemIndex, 9) << "up on item 0 shows the last item";
}

TEST(TickerForm, PanelIsFittedToItsPageRightOfTheTicker) {
  NewsFixture f("", "A=@/a.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 3));
  // A page of exactly 180 x 60 pixels; its placeholders are filled once each.
  f.show->tree.Write("saver/rss_template.htm",
                     "<html><body style=\"margin:0\"><div style=\"width:180px;height:60px;overflow:hidden\">"
                     "##title##</div><i hidden>##title##</i></body></html>");
  // Set before the load, which writes the item's page from this template.
  f.rt().NewsItemTemplateFile = f.show->tree.Path("saver/rss_template.htm");
  auto& ticker = f.Started();
  ticker.LoadFeed(0);
  news::TRssIEForm* panel = ticker.Panel();
  ASSERT_NE(panel, nullptr);
  const std::string page = ReadText(f.rt().WorkFolder + "tmp.htm");
  // The second ##title## must stay as it is, which shows that the filling stops after the first
  // match.
  EXPECT_NE(page.find("Feed A item 0</div><i hidden>##title##"), std::string::npos) << page;
  // The size comes from the page once the browser has laid it out, some time after LoadFeed has
  // returned, so it has to be waited for.
  ASSERT_TRUE(WaitFor([&] { return panel->width() == 180 && panel->height() == 60; }))
      << panel->width() << " x " << panel->height();
  EXPECT_GT(panel->x(), ticker.x() + ticker.width());
  EXPECT_TRUE(f.display->Context().panel.PanelRightOfTicker);
  EXPECT_EQ(f.display->Context().panel.LastPanelHeight, 60);
  EXPECT_TRUE(WaitFor([&] { return news::AlphaOf(*panel) >= 237; })) << "faded in to BlogBlendValue";

  // The show's window hidden: the panel goes and no page is written.
  f.screen.hide();
  // The load above left a page here; with it removed, a file found after the next step could only
  // be a new one.
  QFile::remove(QString::fromStdString(f.rt().WorkFolder + "tmp.htm"));
  ticker.ShowNewsItem(1);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(f.rt().WorkFolder + "tmp.htm")));
}

TEST(TickerForm, HiddenListAndPanelStillStepAndCarryTheLink) {
  NewsFixture f("BlogListShow=0\nBlogShow=0\n", "A=@/a.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 3));
  auto& ticker = f.Started();
  ticker.LoadFeed(0);
  f.display->HandleNewsInput({0x0100, 32, 0});  // pause
  ticker.ShowNewsItem(1);
  // With BlogShow=0 the panel is still made and given the item's link; only its display is left
  // out.
  news::TRssIEForm* panel = ticker.Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->WebHint, "http://example.org/1");
  // Lets queued events run first, so that an alpha of 0 does not merely mean that a fade had no
  // chance to start.
  QApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(news::AlphaOf(*panel), 0) << "paused, the panel is shown fully transparent";
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(ticker.isVisible());
  EXPECT_EQ(news::AlphaOf(ticker), 0);
}

TEST(TickerForm, HtmlListMode) {
  NewsFixture f("BlogListCustomized=1\n", "A=@/a.xml\n");
  f.http.Set("/a.xml", RssFeed("Feed A", 3));
  f.show->tree.Write("saver/list.htm", "<html><body><h1>##BlogName##</h1><p>##TimeTag##</p><table>##BlogList##</table></body></html>");
  f.rt().NewsListTemplateFile = f.show->tree.Path("saver/list.htm");
  auto& ticker = f.Started();
  ticker.LoadFeed(0);
  ticker.ShowNewsItem(1);
  const std::string list = ReadText(f.rt().WorkFolder + "tmp2.htm");
  EXPECT_NE(list.find("<h1>Feed A</h1>"), std::string::npos) << list;
  // Item 1 is the current one, so its row is the one in bold, numbered from 1 as in the text list.
  EXPECT_NE(list.find("<tr height=\"24\"><td nowrap><b>2. Feed A item 1</font></b></td></tr>"), std::string::npos);
  EXPECT_NE(list.find(", About Feed A, 3 Posts</p>"), std::string::npos);
  ASSERT_NE(ticker.web2, nullptr);
  // isVisibleTo asks whether the child would show if the ticker did, so the result does not depend
  // on the ticker's own state. The HTML view and the text panel take turns.
  EXPECT_TRUE(ticker.web2->Widget()->isVisibleTo(&ticker));
  EXPECT_FALSE(ticker.AAPanel->isVisibleTo(&ticker));

  // Without its template the ticker falls back to the scrolling text.
  f.rt().NewsListTemplateFile = f.show->tree.Path("saver/none.htm");
  // No feed is loaded again: the choice between HTML and text is made anew when an item is shown.
  ticker.ShowNewsItem(2);
  EXPECT_TRUE(ticker.AAPanel->isVisibleTo(&ticker));
  EXPECT_EQ(ticker.AAText->Lines()[2], "<text3>3. Feed A item 2");
}

}  // namespace
