/*
 * Hands window messages to DecideInput together with the exit switches and checks the verdict: end
 * the show, act on a show key, or leave the message to the news. The tests pass an allowance for
 * mouse moves that lives with the caller and is used up from call to call. The last argument is a
 * callback that may claim a message for the news, or null when there is none.
 */
#include "show/show_input_rules.h"

#include <gtest/gtest.h>

namespace {

using show::ExitSwitches;
using show::WinMessage;
namespace msg = show::msg;

const WinMessage kKeyA{msg::kKeyDown, 'A', 0};
const WinMessage kEscape{msg::kKeyDown, 27, 0};
const WinMessage kLeft{msg::kLButtonDown, 1, 0};
const WinMessage kRight{msg::kRButtonDown, 2, 0};
// Windows packs the wheel's turn and the number of an extra button into the upper 16 bits, hence
// the shift here and 0x10000, button 1, in kBack.
const WinMessage kWheel{msg::kMouseWheel, 120u << 16, 0};
const WinMessage kMiddleUp{msg::kMButtonUp, 0, 0};
const WinMessage kBack{msg::kXButtonUp, 0x10000, 0};
const WinMessage kMove{msg::kMouseMove, 0, 0};

bool Exits(const WinMessage& m, const ExitSwitches& s) {
  // A fresh allowance for each call keeps the cases of the table independent: one move can never
  // use it up here.
  int allowance = 20;
  return show::DecideInput(m, s, allowance, nullptr).exit;
}

TEST(ShowInputRules, ExitSwitchTable) {
  ExitSwitches defaults;
  ExitSwitches escOnly;
  escOnly.OnlyEscKeyExit = true;
  ExitSwitches cursor;
  cursor.ShowCursor = true;
  cursor.KeyboardPress = false;
  ExitSwitches none{false, false, false, false, false};
  ExitSwitches keysOff = defaults;
  keysOff.KeyboardPress = false;

  struct Case {
    const char* what;
    ExitSwitches switches;
    WinMessage message;
    bool exits;
  };
  // KeyboardPress is off in cursor, none and keysOff, yet a key is refused only in keysOff, where
  // a left press still ends the show. In the other two a press does not end it, so the key has to.
  const Case cases[] = {
      {"defaults: key", defaults, kKeyA, true},
      {"defaults: left press", defaults, kLeft, true},
      {"defaults: right press", defaults, kRight, true},
      {"defaults: move", defaults, kMove, false},
      {"defaults: wheel", defaults, kWheel, true},
      {"esc only: key", escOnly, kKeyA, false},
      {"esc only: escape", escOnly, kEscape, true},
      {"esc only: left press", escOnly, kLeft, false},
      {"esc only: wheel", escOnly, kWheel, false},
      {"esc only: extra button", escOnly, kBack, false},
      {"cursor: press", cursor, kLeft, false},
      {"cursor: key", cursor, kKeyA, true},
      {"cursor: middle release", cursor, kMiddleUp, true},
      {"no switch: key", none, kKeyA, true},
      {"no switch: press", none, kLeft, false},
      {"keys off: key", keysOff, kKeyA, false},
      {"keys off: press", keysOff, kLeft, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Exits(c.message, c.switches), c.exits) << c.what;
}

TEST(ShowInputRules, TwentyMovesAreToleratedTheTwentyFirstEnds) {
  ExitSwitches s;
  s.MouseMove = true;
  // One allowance must serve all 21 calls; setting it again inside the loop would let moves go on
  // for ever.
  int allowance = 20;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(show::DecideInput(kMove, s, allowance, nullptr).exit) << i;
  EXPECT_TRUE(show::DecideInput(kMove, s, allowance, nullptr).exit);
}

TEST(ShowInputRules, ShowKeysNewsAndScreensaveCommand) {
  ExitSwitches s;
  int allowance = 20;
  for (std::uint32_t key : {0x13u, 0x21u, 0x22u, 0x23u, 0x24u, 0x2Du, 0x2Eu, 0x70u, 0xBBu, 0xBDu}) {
    // Show keys count as such even when they arrive as system key messages, and they never end the
    // show although the default switches let other keys do so.
    const auto d = show::DecideInput({msg::kSysKeyDown, key, 0}, s, allowance, nullptr);
    EXPECT_TRUE(d.showKey && d.handled && !d.exit) << key;
  }
  const auto screensave = show::DecideInput({msg::kSysCommand, msg::kScScreenSave, 0}, s, allowance, nullptr);
  EXPECT_TRUE(screensave.handled);

  auto takesAll = [](const WinMessage&) { return true; };
  const auto arrow = show::DecideInput({msg::kKeyDown, 0x27, 0}, s, allowance, takesAll);
  EXPECT_TRUE(arrow.newsTook);
  EXPECT_FALSE(arrow.exit);
  // A key the news took keeps the show open but is not reported as handled, so callers must look
  // at newsTook as well.
  EXPECT_FALSE(arrow.handled);
  ExitSwitches escOnly;
  escOnly.OnlyEscKeyExit = true;
  // Key 13 claimed by the news ends the show even under OnlyEscKeyExit.
  EXPECT_TRUE(show::DecideInput({msg::kKeyDown, 13, 0}, escOnly, allowance, takesAll).exit);
}

}  // namespace
