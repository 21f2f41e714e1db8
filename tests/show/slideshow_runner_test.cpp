/*
 * Drives a single slideshow runner through its timer ticks and checks what it shows, remembers and
 * schedules. A tick stops the picture timer and starts a transition; when the transition ends, the
 * timer starts again with the interval of the picture now showing. Tests therefore call TimerTick,
 * wait until the surface is idle and only then read the interval. Each runner works on the
 * settings of its fixture's runtime and may change them, so runs that must not affect each other
 * use separate fixtures.
 */
#include <gtest/gtest.h>

#include "slideshow_fixture.h"

namespace {

using show_test::SlideshowFixture;

constexpr const char* kInOrder =
    "[Set]\nImageSequence=0\nImageInterval=7\nEffectSpeed2=1\n[Pictures]\np0.png=1\np1.png=1\np2.png=1\n";

// The in-order settings with more keys for the "Set" section.
std::string InOrderWith(const std::string& setKeys) {
  // Cuts the six characters of the section's header line from kInOrder, so that it appears only
  // once. The added keys must end with a line break, or the last would run into ImageSequence.
  return "[Set]\n" + setKeys + std::string(kInOrder).substr(6);
}

TEST(SlideshowRunner, InOrderTicksShowEachPictureThenWrapAround) {
  SlideshowFixture f(kInOrder);
  show_test::WindowlessShow fw(*f.rt);
  show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
  EXPECT_TRUE(runner.PictureTimer->IsActive());
  // The first picture is due after 100 ms, not after the 7 s that apply between pictures.
  EXPECT_EQ(runner.PictureTimer->Interval(), 100);
  EXPECT_EQ(runner.Surface->Engine().Step(), 10);
  EXPECT_EQ(runner.Surface->Engine().Delay(), 1);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    runner.TimerTick();
    EXPECT_FALSE(runner.PictureTimer->IsActive()) << "the timer rests while a transition runs";
    SlideshowFixture::WaitIdle(runner);
    EXPECT_TRUE(runner.PictureTimer->IsActive()) << "the end of a transition restarts it";
    EXPECT_EQ(runner.PictureTimer->Interval(), 7000);
    shown.push_back(runner.CurrentFile);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{f.Picture(0), f.Picture(1), f.Picture(2), f.Picture(0)}));
  // History records showings, not distinct pictures: p0 came twice and counts twice.
  EXPECT_EQ(runner.History.size(), 4u);
  EXPECT_EQ(runner.Surface->Picture().Width(), 64);  // small pictures keep their size
}

TEST(SlideshowRunner, EmptyOrUnresolvableListsStallWithoutError) {
  // The first list is empty, the second names files that do not exist; in both cases the tick
  // finds nothing to show and the timer stays off, so the search is not repeated.
  for (const char* settings : {"[Set]\nImageSequence=0\n", "[Set]\n[Pictures]\nnone.png=1\ngone.jpg=1\n"}) {
    SlideshowFixture f(settings, 0);
    show_test::WindowlessShow fw(*f.rt);
    show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
    runner.TimerTick();
    SlideshowFixture::WaitIdle(runner);
    EXPECT_TRUE(runner.CurrentFile.empty()) << settings;
    EXPECT_FALSE(runner.PictureTimer->IsActive()) << settings;
    EXPECT_TRUE(runner.History.empty()) << settings;
  }
}

TEST(SlideshowRunner, PerPictureEffectsAndIntervals) {
  SlideshowFixture f(std::string(kInOrder) + "[effects]\np0.png=5,\np1.png=\n[intervals]\np0.png=10\n");
  show_test::WindowlessShow fw(*f.rt);
  show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
  runner.TimerTick();
  EXPECT_EQ(runner.Surface->Engine().Style(), 5);
  SlideshowFixture::WaitIdle(runner);
  // The picture's own 10 s replace the general 7 s for this picture only; p1 has no entry and gets
  // 7 s again.
  EXPECT_EQ(runner.PictureTimer->Interval(), 10000);
  runner.TimerTick();
  EXPECT_EQ(runner.Surface->Engine().Style(), 0);  // an empty set: an instant change
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.PictureTimer->Interval(), 7000);
}

TEST(SlideshowRunner, AnIntervalOfZeroStaysOnThePicture) {
  SlideshowFixture f("[Set]\nImageSequence=0\nImageInterval=0\n[Pictures]\np0.png=1\np1.png=1\n");
  show_test::WindowlessShow fw(*f.rt);
  show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
  runner.TimerTick();
  SlideshowFixture::WaitIdle(runner);
  EXPECT_EQ(runner.CurrentFile, f.Picture(0));
  // An interval of 0 means no further change, so the end of the transition leaves the timer off
  // instead of firing at once.
  EXPECT_FALSE(runner.PictureTimer->IsActive());
}

TEST(SlideshowRunner, SplashComesFirstUnlessItIsTheBuildersOwn) {
  {
    SlideshowFixture f(InOrderWith("ShowSplash=1\nSplashImage=p2.png\nAllowReverseTransition=1\n"));
    show_test::WindowlessShow fw(*f.rt);
    show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
    runner.TimerTick();
    EXPECT_TRUE(runner.CurrentFile.empty());  // the splash is no picture of the list
    EXPECT_EQ(runner.Surface->Engine().Style(), 0);
    // The tick that shows the splash also switches reverse transitions off in the shared settings.
    EXPECT_FALSE(f.rt->SaverSetting.AllowReverseTransition);
    SlideshowFixture::WaitIdle(runner);
    runner.TimerTick();
    // The splash did not use up a place in the order, so the list still starts with its first
    // picture.
    EXPECT_EQ(runner.CurrentFile, f.Picture(0));
  }
  {
    SlideshowFixture f(InOrderWith("ShowSplash=1\nSplashImage=Orvane.JPG\n"));
    f.tree.Write("saver/Orvane.JPG", "x");
    show_test::WindowlessShow fw(*f.rt);
    show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
    runner.TimerTick();
    // This splash is refused for its file name, and the same tick goes straight on to the first
    // picture. Both splash settings are cleared, so later ticks do not meet it again.
    EXPECT_EQ(runner.CurrentFile, f.Picture(0));
    EXPECT_FALSE(f.rt->SaverSetting.ShowSplash);
    EXPECT_TRUE(f.rt->SaverSetting.SplashImage.empty());
  }
}

TEST(SlideshowRunner, HistoryKeepsTheNewestThousand) {
  SlideshowFixture f(kInOrder);
  show_test::WindowlessShow fw(*f.rt);
  show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
  // An empty name asks for the next picture in order. Of the 1003 showings the three oldest drop
  // out, and the last one, number 1002 counted from 0, is p0, as 1002 is a multiple of 3.
  for (int i = 0; i < 1003; ++i) runner.NextPicture("");
  EXPECT_EQ(runner.History.size(), 1000u);
  EXPECT_EQ(runner.History.back(), f.Picture(1002 % 3));
  runner.NextPicture(f.Picture(0), true);  // stepping back adds nothing
  EXPECT_EQ(runner.History.size(), 1000u);
}

TEST(SlideshowRunner, CaptionsFollowTheSettingsAndNeverShowInPreview) {
  const std::string settings = std::string(kInOrder) + "[Caption]\nPosition=3\n[captions]\np0.png=First\n";
  SlideshowFixture f(settings);
  show_test::WindowlessShow fw(*f.rt);
  show::TRunOrvanescreen runner(fw.slides, fw.Surface(), false);
  runner.NextPicture("");
  EXPECT_EQ(runner.Surface->Presentation().CaptionText, "First");
  runner.NextPicture("");
  // Without an entry in "captions" the file name without its extension is shown.
  EXPECT_EQ(runner.Surface->Presentation().CaptionText, "p1");
  SlideshowFixture g(settings);
  show_test::WindowlessShow gw(*g.rt);
  // The last argument makes the runner a preview: the same settings then give no caption even for
  // p0, which has one, and the picture is padded to the client area.
  show::TRunOrvanescreen preview(gw.slides, gw.Surface(), true);
  preview.NextPicture("");
  EXPECT_TRUE(preview.Surface->Presentation().CaptionText.empty());
  EXPECT_TRUE(preview.Surface->Presentation().PadToClient);
}

}  // namespace
