/*
 * Checks the table that turns mouse and key messages into news actions, and the test an address
 * must pass before it is opened. Each message is decided twice, with the second argument true and
 * then false, because the same input must be declined in the second case.
 */
#include <gtest/gtest.h>

#include "news/logic/news_input.h"

namespace {

using news::NewsAction;

TEST(NewsInputRules, TheTable) {
  constexpr std::uint32_t kKeyDown = 0x0100, kSysKeyDown = 0x0104, kMButtonUp = 0x0208,
                          kWheel = 0x020A, kXButtonUp = 0x020C;
  struct Case {
    std::uint32_t code, wParam;
    bool handled;
    NewsAction action;
  };
  // The wheel step is the signed high word: 120 << 16 gives +120, while 0xFF88 is 65416 - 65536 =
  // -120. A message can be handled and still cause no action, as with a step of 0 or a side button
  // with an extra low bit set.
  const Case cases[] = {
      {kMButtonUp, 0x0010, true, NewsAction::RandomFeed},
      {kWheel, 120u << 16, true, NewsAction::PreviousItem},
      {kWheel, 0xFF880000u, true, NewsAction::NextItem},   // -120 in the high word
      {kWheel, 0, true, NewsAction::None},
      {kXButtonUp, 0x20000, true, NewsAction::NextFeed},
      {kXButtonUp, 0x10000, true, NewsAction::PreviousFeed},
      {kXButtonUp, 0x20004, true, NewsAction::None},       // shift held as well
      {kKeyDown, 13, true, NewsAction::OpenLink},
      {kSysKeyDown, 13, true, NewsAction::OpenLink},
      {kKeyDown, 32, true, NewsAction::TogglePause},
      {kKeyDown, 37, true, NewsAction::FadePreviousFeed},
      {kKeyDown, 38, true, NewsAction::PreviousItem},
      {kKeyDown, 39, true, NewsAction::FadeNextFeed},
      {kKeyDown, 40, true, NewsAction::NextItem},
      {kKeyDown, 'A', false, NewsAction::None},
      {kKeyDown, 27, false, NewsAction::None},
  };
  for (const auto& c : cases) {
    const auto d = news::DecideNewsInput({c.code, c.wParam, 0}, true);
    EXPECT_EQ(d.handled, c.handled) << std::hex << c.code << " " << c.wParam;
    EXPECT_EQ(d.action, c.action) << std::hex << c.code << " " << c.wParam;
    EXPECT_FALSE(news::DecideNewsInput({c.code, c.wParam, 0}, false).handled)
        << "nothing is taken before the ticker and the panel exist";
  }
}

TEST(NewsInputRules, OnlyWebAddressesAreOpened) {
  // The scheme may be in any letter case.
  for (const char* yes : {"http://example.org/a", "HTTPS://example.org", "hTtP://x"})
    EXPECT_TRUE(news::IsWebAddress(yes)) << yes;
  // The scheme must start at the first character and be followed by "://", so a leading space, a
  // single slash or a longer scheme name fails.
  for (const char* no : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x", "http:/x",
                         " http://x", "/usr/bin/xterm", "httpx://y"})
    EXPECT_FALSE(news::IsWebAddress(no)) << no;
}

}  // namespace
