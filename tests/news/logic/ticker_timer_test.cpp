#include <gtest/gtest.h>

#include "news/logic/ticker_timer.h"

namespace {

using news::TimerAction;

// Runs the ticker's steps over a feed list, moving through items and feeds as the ticker
// would, and writes down what each step did: "-" nothing, "F" first feed, "I" next item,
// "N" next feed.
struct TickerRun {
  news::TickerClock clock;
  news::TickerView view;
  std::vector<int> itemsPerFeed;
  int feed = 0;

  std::string Steps(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      view.itemCount = itemsPerFeed.empty() ? 0 : itemsPerFeed[static_cast<std::size_t>(feed)];
      view.feedCount = static_cast<int>(itemsPerFeed.size());
      switch (news::Timer1Step(clock, view)) {
        case TimerAction::None: out += '-'; break;
        case TimerAction::FirstFeed: out += 'F'; view.ItemIndex = 0; break;
        case TimerAction::NextItem: out += 'I'; ++view.ItemIndex; break;
        case TimerAction::NextFeed:
          out += 'N';
          feed = (feed + 1) % static_cast<int>(itemsPerFeed.size());
          view.ItemIndex = 0;
          break;
      }
    }
    return out;
  }
};

TEST(TickerTimer, FirstStepLoadsTheFirstFeedAndStepsEverySecondAfterwards) {
  TickerRun run;
  run.itemsPerFeed = {3, 2};
  run.view.BlogInterval = 3;
  EXPECT_EQ(run.clock.intervalMs, 2000);
  EXPECT_EQ(run.Steps(1), "F");
  EXPECT_TRUE(run.clock.firstStepDone);
  EXPECT_EQ(run.clock.intervalMs, 1000);
  // Items 1 and 2 after three seconds each, the next feed three seconds after the last item.
  EXPECT_EQ(run.Steps(9), "--I--I--N");
  EXPECT_EQ(run.Steps(6), "--I--N");
}

TEST(TickerTimer, EmptyFeedListStopsAfterTheFirstStep) {
  TickerRun run;
  EXPECT_EQ(run.Steps(5), "-----");
  EXPECT_TRUE(run.clock.firstStepDone);
}

TEST(TickerTimer, FeedWithoutItemsIsLeftAfterThreeSeconds) {
  TickerRun run;
  run.itemsPerFeed = {0, 0};
  EXPECT_EQ(run.Steps(7), "F--N--N");
}

TEST(TickerTimer, LoadingSkipsAndPauseHoldsAtTheInterval) {
  TickerRun run;
  run.itemsPerFeed = {5};
  run.view.BlogInterval = 4;
  run.Steps(2);  // first feed, one second on item 0
  run.view.Loading = true;
  EXPECT_EQ(run.Steps(10), "----------");
  EXPECT_EQ(run.clock.SecondsOnItem, 1) << "nothing counted while loading";
  run.view.Loading = false;
  run.view.NewsPaused = true;
  EXPECT_EQ(run.Steps(10), "----------");
  EXPECT_EQ(run.clock.SecondsOnItem, 4);
  run.view.NewsPaused = false;
  EXPECT_EQ(run.Steps(1), "I") << "the first step after the pause moves on at once";
}

TEST(TickerTimer, IntervalOfZeroOrLessStepsEverySecond) {
  for (int interval : {0, -5}) {
    TickerRun run;
    run.itemsPerFeed = {3};
    run.view.BlogInterval = interval;
    EXPECT_EQ(run.Steps(5), "FIINI") << interval;
  }
}

}  // namespace
