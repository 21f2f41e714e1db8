// The show's keys and ticks as sequences, without a window: what comes on screen after each.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/text_helpers.h"
#include "slideshow_fixture.h"

namespace {

using show_test::SlideshowFixture;
using show_test::WindowlessShow;

// Builds settings for pictures shown in order. The interval is not 0, as the timer would then not
// start again after a picture, and speed 1 has the largest step and the shortest delay, which
// keeps the waits short. The text ends inside the "Pictures" section, so whatever a test appends
// should open a section of its own.
std::string InOrder(int pictures) {
  std::string text = "[Set]\nImageSequence=0\nImageInterval=7\nEffectSpeed2=1\n[Pictures]\n";
  for (int i = 0; i < pictures; ++i) text += "p" + std::to_string(i) + ".png=1\n";
  return text;
}

// Runs a sequence of steps ("T" a tick of the picture timer, or a show key) and says which
// picture shows after each, as "0 1 2".
std::string Shown(WindowlessShow& w, SlideshowFixture& f, const std::vector<std::string>& steps) {
  // The lookup below uses at(), which throws on an unknown name, so a misspelt step fails the test
  // instead of being skipped.
  static const std::map<std::string, std::uint32_t> keys = {
      {"PgDn", show::vk::kNext}, {"PgUp", show::vk::kPrior}, {"Home", show::vk::kHome},
      {"End", show::vk::kEnd},   {"Del", show::vk::kDelete}, {"Ins", show::vk::kInsert}};
  std::ostringstream shown;
  for (const auto& step : steps) {
    if (step == "T") {
      w.Tick();
    } else {
      EXPECT_FALSE(w.Key(keys.at(step))) << step << " is a show key: the show goes on";
      // Tick waits for its transition by itself, Key does not; without this wait the next step
      // would arrive in the middle of a change.
      SlideshowFixture::WaitIdle(w.Runner());
    }
    // CurrentFile is a full path, so it is compared with the fixture's paths; -1 means that none
    // of p0 to p9 is showing.
    int at = -1;
    for (int i = 0; i < 10; ++i)
      if (w.Runner().CurrentFile == f.Picture(i)) at = i;
    shown << (shown.tellp() > 0 ? " " : "") << at;
  }
  return shown.str();
}

TEST(SlideshowKeys, SequencesOfKeysAndTicks) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    const char* shown;
    std::vector<int> left;  // the pictures left in the list
  };
  // The order keeps a place of its own, which Home and End do not move. In the Home case three
  // ticks leave it at p2; Home shows p0, Delete removes p0, and the order goes on from p2 to p3,
  // then p4. In the last case End shows p4, but Page Down goes from p1 to p2. Page Up does move
  // the place, so the picture deleted after it is followed by its own neighbour.
  const std::vector<Case> cases = {
      {"ticks go in order and wrap", {"T", "T", "T", "T", "T", "T"}, "0 1 2 3 4 0", {0, 1, 2, 3, 4}},
      {"Delete in the middle shows the picture after it", {"T", "T", "Del", "T"}, "0 1 2 3", {0, 2, 3, 4}},
      {"Delete at the start", {"T", "Del", "T"}, "0 1 2", {1, 2, 3, 4}},
      {"Delete at the end wraps to the first", {"T", "T", "T", "T", "T", "Del", "T"}, "0 1 2 3 4 0 1", {0, 1, 2, 3}},
      {"two Deletes in a row skip nothing", {"T", "T", "Del", "Del", "T"}, "0 1 2 3 4", {0, 3, 4}},
      {"Delete after stepping back", {"T", "T", "T", "PgUp", "Del", "T"}, "0 1 2 1 2 3", {0, 2, 3, 4}},
      {"Delete after Home goes on where the order was", {"T", "T", "T", "Home", "Del", "T"}, "0 1 2 0 3 4", {1, 2, 3, 4}},
      {"Page Down steps on, Page Up back, wrapping", {"T", "PgUp", "PgDn", "PgDn"}, "0 4 0 1", {0, 1, 2, 3, 4}},
      {"End and Home leave the order where it was", {"T", "T", "End", "PgDn", "Home", "T"}, "0 1 4 2 0 3", {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Delete changes the list held by the runtime, so each case needs a fixture of its own.
    SlideshowFixture f(InOrder(5), 5);
    WindowlessShow w(*f.rt);
    w.Open();
    EXPECT_EQ(Shown(w, f, c.steps), c.shown) << c.what;
    std::vector<std::string> left;
    for (int i : c.left) left.push_back("p" + std::to_string(i) + ".png");
    std::vector<std::string> names;
    for (const auto& entry : f.rt->SaverSetting.PictureList) names.push_back(core::FileNamePart(entry));
    EXPECT_EQ(names, left) << c.what;
  }
}

TEST(SlideshowKeys, DeletingTheLastPictureKeepsTheScreen) {
  SlideshowFixture f(InOrder(1), 1);
  WindowlessShow w(*f.rt);
  w.Open();
  w.Tick();
  w.Key(show::vk::kDelete);
  SlideshowFixture::WaitIdle(w.Runner());
  EXPECT_TRUE(f.rt->SaverSetting.PictureList.empty());
  // With no picture left to change to, the old one, 64 pixels wide, has to stay on screen.
  EXPECT_EQ(w.Runner().Surface->Engine().ScreenImage().Width(), 64);
}

TEST(SlideshowKeys, PauseInsertAndTheStatusLine) {
  SlideshowFixture f(InOrder(3) + "[Caption]\n", 3);
  WindowlessShow w(*f.rt);
  w.Open();
  w.Tick();
  auto& runner = w.Runner();

  // Pause does two things, manual mode for the engine and a stopped picture timer, and the second
  // press must undo both.
  w.Key(show::vk::kPause);
  EXPECT_TRUE(runner.Surface->Engine().Manual());
  EXPECT_FALSE(runner.PictureTimer->IsActive());
  w.Key(show::vk::kPause);
  EXPECT_FALSE(runner.Surface->Engine().Manual());
  EXPECT_TRUE(runner.PictureTimer->IsActive());

  w.Key(show::vk::kF1);
  EXPECT_EQ(w.slides.PanelTag, show::kPanelStatusLine);
  EXPECT_TRUE(w.panelShown);
  // Only the start is compared, as the time itself differs from run to run.
  EXPECT_EQ(w.panel.rfind("Time: ", 0), 0u) << w.panel;
  EXPECT_NE(w.panel.find("Total images: 3   -   Play Sequence: In Order   -   Current image: p0.png"),
            std::string::npos)
      << w.panel;
  w.Key(show::vk::kInsert);
  EXPECT_EQ(f.rt->SaverSetting.ImageSequence, 1);
  // Insert must rewrite an open status line at once, without waiting for a tick.
  EXPECT_NE(w.panel.find("Play Sequence: Shuffle"), std::string::npos) << w.panel;
  w.Key(show::vk::kInsert);
  EXPECT_EQ(f.rt->SaverSetting.ImageSequence, 0);
  w.Key(show::vk::kOemPlus);
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.Surface->Presentation().ZoomLevel, 1);
  // Each zoom level adds 25 %, so level 1 reads 125 %.
  EXPECT_TRUE(w.panel.ends_with("Manual Size: 125%")) << w.panel;
  w.Key(show::vk::kF1);
  // Giving the tag back matters as much as hiding the panel: it tells who is using the panel at
  // the moment.
  EXPECT_EQ(w.slides.PanelTag, show::kPanelFree);
  EXPECT_FALSE(w.panelShown);
}

TEST(SlideshowKeys, ANoticeOfTheHarvestGoesAtTheNextTick) {
  SlideshowFixture f(InOrder(2), 2);
  WindowlessShow w(*f.rt);
  w.Open();
  w.slides.ShowHarvestNotice();
  EXPECT_EQ(w.panel, "Downloading images....");
  // The notice and the status line share one panel, so a refresh of the status line must leave a
  // notice alone.
  w.slides.UpdateStatusLine();
  EXPECT_TRUE(w.panelShown) << "the notice stays until the next tick";
  w.Tick();
  EXPECT_FALSE(w.panelShown);
  EXPECT_EQ(w.slides.PanelTag, show::kPanelFree);
}

}  // namespace
