/*
 * Builds the feed list from settings text and checks which entries survive: A is switched off,
 * NoUrl has no address, and D [x] is refused, while B, C [2] and C pass without a [usefeed] line.
 */
#include <gtest/gtest.h>

#include "core/feed_list.h"
#include "test_support.h"

namespace {

TEST(FeedList, EnabledFeedsInSectionOrder) {
  testing_support::TempTree tree;
  core::Runtime rt(core::ProcessContext{"s.scr", {}, tree.env});
  rt.SettingsIni.Parse(
      "[feeds]\nA=http://a.invalid/rss\nB=http://b.invalid/rss\nNoUrl=\nC [2]=http://c2.invalid\n"
      "D [x]=http://d.invalid\nC=http://c.invalid\nE=http://e.invalid\n"
      "[usefeed]\nA=0\nE=1\n");
  core::BuildFeedList(rt);
  EXPECT_EQ(rt.SaverSetting.FeedList, (core::StringList{"B", "C [2]", "C", "E"}));
  EXPECT_FALSE(core::IsFeedEnabled(rt, "D [x]"));
  EXPECT_FALSE(core::IsFeedEnabled(rt, "Missing"));
}

}  // namespace
