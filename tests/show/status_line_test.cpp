/*
 * These checks pin the exact status line text that StatusLineText builds from a state and the
 * parsed captions. One state object is reassigned between checks, and the second parse supplies
 * the caption for the last one.
 */
#include "show/status_line.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLine, TextWithCaptionAndManualSize) {
  core::IniFile ini;
  ini.Parse("[captions]\nsea.jpg=The sea\n");
  show::StatusLineState state{9, 5, 12, 1, "/w/Orvane/sea.jpg", 1};
  EXPECT_EQ(show::StatusLineText(state, ini),
            "Time: 9:5   -   Total images: 12   -   Play Sequence: Shuffle   -   Current image: "
            "sea.jpg, Image Caption: The sea   -   Manual Size: 125%");
  // Sequence 7 has no name, zoom 0 drops the Manual Size part and an empty path leaves the image
  // name blank.
  state = {23, 59, 0, 7, "", 0};
  EXPECT_EQ(show::StatusLineText(state, ini),
            "Time: 23:59   -   Total images: 0   -   Play Sequence:    -   Current image: ");
  state.imageSequence = 2;
  state.zoomLevel = -2;
  EXPECT_NE(show::StatusLineText(state, ini).find("Intelligent Random"), std::string::npos);
  EXPECT_NE(show::StatusLineText(state, ini).find("Manual Size: 50%"), std::string::npos);

  // A caption written on Windows beside a file name in UTF-8: each is read for itself.
  ini.Parse("[captions]\ncaf\xC3\xA9.jpg=Caf\xE9 cr\xE8me\n");
  // The caption's lone E9 and E8 bytes must come out as two-byte UTF-8.
  state = {9, 5, 1, 0, "/w/caf\xC3\xA9.jpg", 0};
  EXPECT_EQ(show::StatusLineText(state, ini),
            "Time: 9:5   -   Total images: 1   -   Play Sequence: In Order   -   Current image: "
            "caf\xC3\xA9.jpg, Image Caption: Caf\xC3\xA9 cr\xC3\xA8me");
}

}  // namespace
