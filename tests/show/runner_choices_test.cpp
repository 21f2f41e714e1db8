/*
 * Pins down the choices a slideshow makes between two pictures: how fast a transition runs, which
 * index comes next, which effect is drawn, how long a picture stays and what its caption says. The
 * functions under test take the state they need as arguments, so no window, timer or picture file
 * is involved. Two of the choices are random, and they are checked by drawing many times and
 * looking at what came out.
 */
#include "show/runner_choices.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RunnerChoices, SpeedTable) {
  const std::pair<int, std::optional<std::pair<int, int>>> cases[] = {
      {1, {{10, 1}}}, {2, {{6, 20}}}, {3, {{4, 30}}}, {4, {{2, 30}}}, {5, {{1, 30}}},
      {0, std::nullopt}, {7, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [speed, expected] : cases) {
    // A speed outside the table gives no value rather than a default, so callers have to test the
    // result before using it.
    const auto got = show::SpeedFor(speed);
    ASSERT_EQ(got.has_value(), expected.has_value()) << speed;
    if (got) {
      EXPECT_EQ(got->step, expected->first) << speed;
      EXPECT_EQ(got->delay, expected->second) << speed;
    }
  }
}

TEST(RunnerChoices, NextIndexInOrderWrapsAndShuffleAvoidsRepeats) {
  std::vector<int> order;
  int index = -1;
  // Starting from -1, nothing shown yet, the first step lands on 0.
  for (int i = 0; i < 7; ++i) order.push_back(index = show::NextIndex(0, index, 3));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(show::NextIndex(2, 5, 3), 0);   // a stale index past the end starts over
  EXPECT_EQ(show::NextIndex(0, -7, 3), 0);
  EXPECT_EQ(show::NextIndex(1, 0, 1), 0);   // one picture: shown again and again
  // With no pictures the answer is -1, which must not be used as an index.
  EXPECT_EQ(show::NextIndex(1, -1, 0), -1);

  index = 0;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int next = show::NextIndex(1, index, 4);
    EXPECT_NE(next, index);
    seen.insert(index = next);
  }
  // Each draw picks among the three other pictures, so with even odds 200 draws practically cannot
  // miss one.
  EXPECT_EQ(seen.size(), 4u);
}

TEST(RunnerChoices, EffectNumbersComeFromTheSet) {
  core::EffectSet only5;
  only5.set(5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(show::ChooseEffectNumber(only5), 5);
  EXPECT_EQ(show::ChooseEffectNumber(core::EffectSet{}), 0);
  core::EffectSet outside;  // 0 and 173..175 name no effect: the draw must still end
  outside.set(0);
  outside.set(174);
  EXPECT_EQ(show::ChooseEffectNumber(outside), 0);
  core::EffectSet two;
  two.set(1);
  two.set(172);
  std::set<int> drawn;
  // 1 and 172 are the lowest and highest effect numbers, so both ends of the range must be
  // reachable.
  for (int i = 0; i < 200; ++i) drawn.insert(show::ChooseEffectNumber(two));
  EXPECT_EQ(drawn, (std::set<int>{1, 172}));
}

TEST(RunnerChoices, PerPictureSections) {
  core::IniFile ini;
  ini.Parse(
      "[effects]\nbest sunset.jpg=5,\nnone.jpg=\n[intervals]\nbest sunset.jpg=10\nbad.jpg=abc\n"
      "[captions]\nsea.jpg=The sea\n");
  core::EffectSet global;
  global.set(7);
  // An entry that is present but empty means no effects at all; only a picture without an entry
  // falls back to the global set.
  EXPECT_EQ(show::EffectSetFor(ini, "best sunset.jpg", global), core::EffectSet().set(5));
  EXPECT_EQ(show::EffectSetFor(ini, "none.jpg", global), core::EffectSet());
  EXPECT_EQ(show::EffectSetFor(ini, "other.jpg", global), global);
  EXPECT_EQ(show::PictureIntervalMs(ini, "best sunset.jpg", 3), 10000);
  EXPECT_EQ(show::PictureIntervalMs(ini, "bad.jpg", 3), 3000);
  EXPECT_EQ(show::PictureIntervalMs(ini, "other.jpg", 4), 4000);
  // Intervals beyond the timer's range saturate rather than wrap into a short or negative one.
  core::IniFile limits;
  // 2147484 s is 2147484000 ms, just 353 more than the largest int.
  limits.Parse("[intervals]\nlong.jpg=2147484\nneg.jpg=-2147484\n");
  EXPECT_EQ(show::PictureIntervalMs(limits, "long.jpg", 3), 2147483647);
  EXPECT_EQ(show::PictureIntervalMs(limits, "neg.jpg", 3), -2147483647 - 1);
  EXPECT_EQ(show::PictureIntervalMs(limits, "other.jpg", 3000000), 2147483647);
  // The section is searched by file name without its folder; otherwise the name minus its last
  // extension serves, so "My Trip.final" keeps its inner dot.
  EXPECT_EQ(show::CaptionFor(ini, "/w/Orvane/sea.jpg"), "The sea");
  EXPECT_EQ(show::CaptionFor(ini, "/w/Orvane/My Trip.final.jpg"), "My Trip.final");
  EXPECT_TRUE(show::IsSuppressedSplash("/x/Orvane.JPG"));
  EXPECT_FALSE(show::IsSuppressedSplash("/x/orvane.jpg.png"));
}

}  // namespace
