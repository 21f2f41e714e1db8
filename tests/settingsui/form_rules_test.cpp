// The dialog's decisions without a window: what the labels, boxes and tabs show and what a
// banner click opens.
#include <gtest/gtest.h>

#include "saver_fixtures.h"
#include "settingsui/banner.h"
#include "settingsui/contact_labels.h"
#include "settingsui/form_content.h"

namespace {

using settingsui::ContactLabels;
using testing_support::TempTree;

// The web site line goes to the first thing present. A web site takes it and leaves the e-mail
// address to the author's name as a link; without a site the address takes the line; with neither,
// the author's name moves there.
TEST(ContactLabels, SchemeCutEmailAndAuthorPlacement) {
  // After the scheme is cut, 120 characters remain and the label shows the first 100. The hint
  // still holds the whole address of 127 characters.
  const std::string longSite = "http://" + std::string(120, 'w');
  std::string umlauts;  // 120 characters of two bytes each
  // The label limit counts characters, not bytes: 100 of these take 200 bytes, hence substr(0,
  // 200) below. A lone \xFC is not valid UTF-8, so in the case after it each byte counts as one
  // character and 100 bytes stay.
  for (int i = 0; i < 120; ++i) umlauts += "\xC3\xBC";
  struct Case {
    std::string author, website, email;
    std::string websiteText, websiteHint, authorHint;
    bool authorIsLink, authorOnWebsiteLine;
  };
  const Case cases[] = {
      {"Ann", "http://example.com/a", "", "example.com/a", "http://example.com/a", "", false, false},
      {"Ann", "HTTP://Example.com", "", "Example.com", "HTTP://Example.com", "", false, false},
      {"Ann", "https://example.com", "", "https://example.com", "https://example.com", "", false, false},
      {"Ann", longSite, "", std::string(100, 'w'), longSite, "", false, false},
      {"Ann", "http://" + umlauts, "", umlauts.substr(0, 200), "http://" + umlauts, "", false, false},
      {"Ann", "http://" + std::string(120, '\xFC'), "", std::string(100, '\xFC'),
       "http://" + std::string(120, '\xFC'), "", false, false},
      {"Ann", "www.example.com", "ann@example.com", "www.example.com", "www.example.com",
       "mailto:ann@example.com", true, false},
      {"Ann", "", "ann@example.com", "ann@example.com", "mailto:ann@example.com", "", false, false},
      {"Ann", "", "", "", "", "", false, true},
  };
  for (const Case& c : cases) {
    const ContactLabels l = settingsui::DecideContactLabels(c.author, c.website, c.email);
    SCOPED_TRACE(c.website + " | " + c.email);
    EXPECT_EQ(l.authorText, c.author);
    EXPECT_EQ(l.websiteText, c.websiteText);
    EXPECT_EQ(l.websiteHint, c.websiteHint);
    EXPECT_EQ(l.authorHint, c.authorHint);
    EXPECT_EQ(l.authorIsLink, c.authorIsLink);
    EXPECT_EQ(l.authorOnWebsiteLine, c.authorOnWebsiteLine);
  }
}

TEST(Banner, ClickAddressGetsAScheme) {
  EXPECT_EQ(settingsui::BannerAddress(""), "");
  EXPECT_EQ(settingsui::BannerAddress("www.example.com/buy"), "http://www.example.com/buy");
  EXPECT_EQ(settingsui::BannerAddress("https://example.com"), "https://example.com");
  EXPECT_EQ(settingsui::BannerAddress("ftp://example.com/f"), "ftp://example.com/f");
}

TEST(Banner, OnlyAResolvedPictureWithTheSwitchOn) {
  TempTree tree;
  // The settings below name no picture, so the plan has to find this file beside the saver. Its
  // four bytes are no real JPEG, so the path is planned without decoding the picture.
  tree.Write("saver/orvanebanner.jpg", "JPEG");
  const std::string on = "[Set]\nBuild_UseBanner=1\nBuild_HideTitle=1\nBuild_BannerTips=Buy\n"
                         "Build_BannerURL=www.example.com\n";
  auto rt = testing_support::StartSaver(tree, testing_support::UnpackagedSaver(tree, on));
  const settingsui::BannerPlan plan = settingsui::PlanBanner(*rt);
  EXPECT_EQ(plan.picturePath, tree.Path("saver/orvanebanner.jpg"));
  EXPECT_TRUE(plan.inFront);
  EXPECT_EQ(plan.hint, "Buy");
  EXPECT_TRUE(plan.handCursor);

  // The plan is made afresh from the runtime's settings at each call, so changing them here needs
  // no second start.
  rt->SaverSetting.Build_UseBanner = false;
  EXPECT_EQ(settingsui::PlanBanner(*rt).picturePath, "");
  // The switch goes back on so that the empty path below can come just from the picture name,
  // which matches no file in the tree.
  rt->SaverSetting.Build_UseBanner = true;
  rt->SaverSetting.Build_BannerImage = "elsewhere.jpg";
  EXPECT_EQ(settingsui::PlanBanner(*rt).picturePath, "");
}

TEST(FormContent, CaptionMusicAndNewsBoxes) {
  struct Case {
    const char* settings;
    bool captionVisible, captionTicked;
    // Read from the runtime, not from the returned content. It can differ from the file: the case
    // with a caption for a.jpg sets no Position and ends at 3.
    int positionAfter;
    // The caption box moves up when it is visible, music is there and news is not. In the last
    // case music stands alone, but there is no caption box to move.
    bool musicVisible, rssVisible, captionMovedUp;
  };
  const Case cases[] = {
      // No position and no per-picture captions: no box.
      {"[Caption]\nPosition=0\n", false, false, 0, false, false, false},
      // Per-picture captions make the box show; the position becomes the bottom.
      {"[captions]\na.jpg=Hello\n", true, true, 3, false, false, false},
      {"[Caption]\nPosition=2\nForceHide=1\n", true, false, 2, false, false, false},
      // Music but no news: the caption box takes the news box's place.
      {"[Caption]\nPosition=1\n[Music]\nsong.mp3=1\n", true, true, 1, true, false, true},
      {"[Caption]\nPosition=1\n[Music]\nsong.mp3=1\n[feeds]\nNews=http://n.invalid/\n", true,
       true, 1, true, true, false},
      {"[Music]\nsong.mp3=1\n", false, false, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // A new tree for each case keeps one case's files and changed Position out of the next.
    TempTree tree;
    auto rt = testing_support::StartSaver(tree, testing_support::UnpackagedSaver(tree, c.settings));
    const settingsui::FormContent content = settingsui::PrepareFormContent(*rt);
    EXPECT_EQ(content.caption.visible, c.captionVisible);
    EXPECT_EQ(content.caption.ticked, c.captionTicked);
    EXPECT_EQ(rt->SaverSetting.Position, c.positionAfter);
    EXPECT_EQ(content.music.visible, c.musicVisible);
    EXPECT_EQ(content.rss.visible, c.rssVisible);
    EXPECT_EQ(content.captionMovedUp, c.captionMovedUp);
  }
}

TEST(FormContent, NoUserSettingLeavesOnlyTheReadme) {
  TempTree tree;
  const std::string exe = testing_support::UnpackagedSaver(tree, "[Set]\nNoUserSetting=1\n");
  {
    // The block ends this runtime before the same saver file is started again below.
    auto rt = testing_support::StartSaver(tree, exe);
    const auto content = settingsui::PrepareFormContent(*rt);
    EXPECT_FALSE(content.optionTabsVisible);
    EXPECT_FALSE(content.readmeTabVisible);  // no read-me either
    // True although the read-me tab is hidden, so this follows from NoUserSetting and not from a
    // read-me being found.
    EXPECT_TRUE(content.openOnReadme);
  }
  // Written after the first run, so one saver is seen both without and with a read-me. The lone
  // line feed comes back as a carriage return and line feed.
  tree.Write("saver/readme.txt", "Thanks for watching.\n");
  auto rt = testing_support::StartSaver(tree, exe);
  const auto content = settingsui::PrepareFormContent(*rt);
  EXPECT_EQ(content.readme, "Thanks for watching.\r\n");
  EXPECT_TRUE(content.readmeTabVisible);
}

TEST(FormContent, OutOfRangeListValuesSelectNothing) {
  TempTree tree;
  auto rt = testing_support::StartSaver(
      tree, testing_support::UnpackagedSaver(tree, "[Set]\nImageSize=4\nImageSequence=2\n"));
  const auto content = settingsui::PrepareFormContent(*rt);
  // -1 means no entry is selected. The size 4 is not pulled back to the nearest entry, and the
  // valid sequence 2 beside it is kept.
  EXPECT_EQ(content.sizeIndex, -1);
  EXPECT_EQ(content.sequenceIndex, 2);
}

// Either flag is enough to disable the switches, and both together do not cancel out.
TEST(FormContent, CursorOrEscOnlyDisableTheEventSwitches) {
  EXPECT_TRUE(settingsui::EventExitsEnabled(false, false));
  EXPECT_FALSE(settingsui::EventExitsEnabled(true, false));
  EXPECT_FALSE(settingsui::EventExitsEnabled(false, true));
  EXPECT_FALSE(settingsui::EventExitsEnabled(true, true));
}

}  // namespace
