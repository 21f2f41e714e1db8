/*
 * Checks how a feed is picked, in order, at random or by a requested index, and how the pick leads
 * to a key and its URL. The index tests inject a scripted random source, so both the answers and
 * the ranges asked for can be compared. The last test needs its steps in order: the ini text is
 * parsed, the feed list is built from it, and then feeds are taken.
 */
#include "news/feeds/feed_choice.h"

#include <gtest/gtest.h>

#include "core/feed_list.h"

namespace {

using news::FirstFeedIndex;
using news::NextFeedIndex;
using news::RandomSource;
using news::TakeFeed;
using news::TakeFeedIndex;

// Hands out the given indexes in turn and notes the n it was asked for.
struct ScriptedRandom {
  std::vector<int> picks;
  std::vector<int> askedFor;
  // The returned source holds a pointer to this object, which must outlive it. Each draw takes one
  // entry of picks, so a test must supply at least as many as it draws.
  RandomSource Source() {
    return [this](int n) {
      askedFor.push_back(n);
      const int pick = picks.front();
      picks.erase(picks.begin());
      return pick;
    };
  }
};

TEST(FeedChoice, InOrderWrapsAndAtRandomAsksTheSource) {
  ScriptedRandom unused;
  std::vector<int> order = {FirstFeedIndex(3, false, unused.Source())};
  // Each step starts from the index before it: 0 gives 1, 1 gives 2, and 2 wraps to 0.
  for (int i = 0; i < 4; ++i) order.push_back(NextFeedIndex(order.back(), 3, false, unused.Source()));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_TRUE(unused.askedFor.empty());

  // At random the same feed may come again.
  ScriptedRandom random{{2, 2, 0}, {}};
  EXPECT_EQ(FirstFeedIndex(3, true, random.Source()), 2);
  EXPECT_EQ(NextFeedIndex(2, 3, true, random.Source()), 2);
  EXPECT_EQ(news::RandomFeedIndex(3, random.Source()), 0);
  EXPECT_EQ(random.askedFor, (std::vector<int>{3, 3, 3}));

  // Real draws cannot be predicted, so only the range is checked: 0 up to, but not including, 3.
  const RandomSource real = news::RandomIndexSource();
  for (int i = 0; i < 200; ++i) {
    const int pick = real(3);
    EXPECT_TRUE(pick >= 0 && pick < 3) << pick;
  }
}

TEST(FeedChoice, RequestedIndexWrapsAtBothEnds) {
  const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 0}, {-1, 2}};
  for (const auto& [requested, taken] : cases) EXPECT_EQ(TakeFeedIndex(requested, 3), taken) << requested;
}

TEST(FeedChoice, TakeFeedNamesTheKeyAndItsOwnUrl) {
  core::Runtime rt(core::ProcessContext{"/nowhere/saver", {}, {}});
  EXPECT_FALSE(TakeFeed(rt, 0));

  rt.SettingsIni.Parse(
      "[feeds]\nNews=http://a.example/rss\nNews [World]=http://b.example/world\n"
      "Lone [x]=http://c.example/\nBlank=\n[usefeed]\n");
  core::BuildFeedList(rt);
  ASSERT_EQ(rt.SaverSetting.FeedList, (core::StringList{"News", "News [World]"}));

  // With two feeds, -1 wraps to index 1, and 2 further down wraps to 0.
  const auto last = TakeFeed(rt, -1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->index, 1);
  EXPECT_EQ(last->name, "News [World]");
  EXPECT_EQ(last->url, "http://b.example/world");

  const auto first = TakeFeed(rt, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(first->url, "http://a.example/rss");

  // A key whose URL went missing after the list was built: named, nothing to fetch.
  rt.SaverSetting.FeedList.push_back("Blank");
  // The list now has three entries, so 2 no longer wraps.
  const auto blank = TakeFeed(rt, 2);
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->name, "Blank");
  EXPECT_EQ(blank->url, "");
}

}  // namespace
