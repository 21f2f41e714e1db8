#include <gtest/gtest.h>

#include <deque>

#include "news/logic/panel_placement.h"

namespace {

using news::PanelRect;

// A random source that answers from a script (or always the lowest or highest value) and
// writes down every range it was asked for.
struct ScriptedRandom {
  enum class Mode { Lowest, Highest, Script } mode = Mode::Lowest;
  std::deque<int> script;
  std::vector<int> asked;

  news::RandomSource Source() {
    return [this](int k) {
      asked.push_back(k);
      if (k <= 0) return 0;
      if (mode == Mode::Highest) return k - 1;
      if (mode == Mode::Script && !script.empty()) {
        const int v = script.front();
        script.pop_front();
        return v;
      }
      return 0;
    };
  }
};

const news::PanelScreen kScreen{1920, 1080, 449};

TEST(PanelPlacement, StartingSizeByPageKind) {
  struct Case {
    bool large;
    ScriptedRandom::Mode mode;
    PanelRect expected;
    std::vector<int> asked;
  };
  const Case cases[] = {
      // Large: 800..1099 wide, 200..399 high.
      {true, ScriptedRandom::Mode::Lowest, {459, 0, 800, 200}, {100, 50, 200, 300, 651, 870}},
      {true, ScriptedRandom::Mode::Highest, {508 + 302, 670, 1099, 399}, {100, 50, 200, 300, 303, 671}},
      // Short text: 400..599 wide, 100..149 high, shifted further right and down first.
      {false, ScriptedRandom::Mode::Lowest, {459, 0, 400, 100}, {100, 50, 80, 60, 50, 200, 1051, 970}},
      {false, ScriptedRandom::Mode::Highest, {567 + 743, 920, 599, 149},
       {100, 50, 80, 60, 50, 200, 744, 921}},
  };
  for (const auto& c : cases) {
    ScriptedRandom random;
    random.mode = c.mode;
    const PanelRect p = news::PlacePanel(kScreen, c.large, {}, random.Source());
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(random.asked, c.asked) << "the draws, in the order written";
  }
}

TEST(PanelPlacement, ScreenLimitsAndTheRememberedSize) {
  ScriptedRandom random;
  // Too wide and too high for a 1024 x 250 screen.
  const news::PanelScreen small{1024, 250, 449};
  PanelRect p = news::PlacePanel(small, true, {}, random.Source());
  EXPECT_EQ(p.left, 459);
  EXPECT_EQ(p.width, 1024 - 459 - 20);
  EXPECT_EQ(p.top, 5);
  EXPECT_EQ(p.height, 250 - 5 - 20);

  // A wide panel last time keeps its size; one that no longer fits starts near the left.
  news::PanelMemory memory{true, 700, 1200};
  p = news::PlacePanel(kScreen, false, memory, random.Source());
  EXPECT_EQ(p.left, 459);
  EXPECT_EQ(p.height, 700);
  EXPECT_EQ(p.width, 1200);
  random.mode = ScriptedRandom::Mode::Highest;
  memory = {true, 1200, 1600};
  p = news::PlacePanel(kScreen, false, memory, random.Source());
  EXPECT_EQ(p.top, 44);
  EXPECT_EQ(p.height, 1080 - 44 - 49);
  EXPECT_EQ(p.left, 44);
  EXPECT_EQ(p.width, 1920 - 44 - 29);
  // Not right of the ticker last time, or narrow: placed afresh.
  for (const news::PanelMemory other : {news::PanelMemory{false, 700, 1600}, news::PanelMemory{true, 700, 500}}) {
    random.mode = ScriptedRandom::Mode::Lowest;
    p = news::PlacePanel(kScreen, false, other, random.Source());
    EXPECT_EQ(p.width, 400);
  }
}

TEST(PanelPlacement, FittingToThePage) {
  ScriptedRandom random;
  EXPECT_EQ(news::WidthBeforeFitting(kScreen, 420), 500);
  EXPECT_EQ(news::WidthBeforeFitting({900, 600, 449}, 420), 420) << "no room for 500";

  // A page narrower and lower than the window: the window shrinks to it.
  PanelRect p = news::FitPanel(kScreen, {600, 100, 700, 300}, 420, 130, random.Source());
  EXPECT_EQ(p.left, 600);
  EXPECT_EQ(p.top, 100);
  EXPECT_EQ(p.width, 420);
  EXPECT_EQ(p.height, 130);

  // A page taller than the room below: moved up to the top region when it fits the screen.
  random.mode = ScriptedRandom::Mode::Highest;
  p = news::FitPanel(kScreen, {600, 900, 500, 100}, 500, 700, random.Source());
  EXPECT_EQ(p.top, 34);
  EXPECT_EQ(p.height, 700);

  // Content wider than the room right of the ticker: the panel takes that room, and its left
  // edge never goes left of the ticker's right edge.
  random.mode = ScriptedRandom::Mode::Lowest;
  p = news::FitPanel(kScreen, {470, 100, 1000, 300}, 3000, 300, random.Source());
  EXPECT_GE(p.left, kScreen.tickerRight);
  EXPECT_LE(p.left + p.width, kScreen.width);
  const news::PanelScreen narrow{800, 600, 449};
  for (int contentWidth : {200, 340, 900}) {
    p = news::FitPanel(narrow, {460, 50, 600, 200}, contentWidth, 150, random.Source());
    EXPECT_GE(p.left, narrow.tickerRight) << contentWidth;
  }
}

TEST(PanelPlacement, RemembersTheFittedWindow) {
  ScriptedRandom random;
  random.mode = ScriptedRandom::Mode::Script;
  news::PanelMemory memory;
  random.script = {0};
  news::RememberPanel(memory, kScreen, {600, 80, 900, 250}, random.Source());
  EXPECT_TRUE(memory.PanelRightOfTicker);
  EXPECT_EQ(memory.LastPanelHeight, 250);
  EXPECT_EQ(memory.LastPanelWidth, 900);
  random.script = {1};
  news::RememberPanel(memory, kScreen, {449, 80, 900, 250}, random.Source());
  EXPECT_FALSE(memory.PanelRightOfTicker);
  EXPECT_EQ(memory.LastPanelWidth, 500) << "one time in five the width is forgotten";
}

TEST(PanelPlacement, LargePages) {
  EXPECT_FALSE(news::IsLargePage(std::string(999, 'x')));
  EXPECT_TRUE(news::IsLargePage(std::string(1000, 'x')));
  EXPECT_TRUE(news::IsLargePage("<p><IMG src=a.png></p>"));
  EXPECT_FALSE(news::IsLargePage("<p>imagine</p>"));
}

}  // namespace
