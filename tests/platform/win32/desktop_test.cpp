/*
 * Checks the Windows side of the desktop functions against the real system: a password library
 * loaded from fixture folders, the shell's display names, and the system-wide screen saver flag.
 * The flag test changes state outside the process and relies on the object's destructor to put it
 * back.
 */
#include "platform/desktop.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "../../core/test_support.h"
#include "platform/key_state.h"
#include "platform/screen_saver_suspension.h"

namespace {

TEST(Desktop, ChangePasswordCallsTheLibrarysEntryOrGivesMinusOne) {
  const std::string fixtures = ORVANE_TEST_MPR_DIR;
  // The two results differ with the number passed, which shows that it reaches the library.
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_with_entry\\", 1234), 235);
  // Without the trailing separator the folder works as well.
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_with_entry", 7), 8);
  EXPECT_EQ(platform::ChangePassword(fixtures + "platform_mpr_without_entry\\", 1234), -1);
  EXPECT_EQ(platform::ChangePassword(fixtures + "no_such_folder\\", 1234), -1);
  EXPECT_EQ(platform::ChangePassword("", 1234), -1);
}

TEST(Desktop, TheDisplayNameIsTheShellsNameOfTheFile) {
  testing_support::TempTree tree;
  const std::string file = tree.Write("My Saver.scr", "x");
  const std::string shown = platform::GetDisplayName(file);
  // Whether the shell shows the extension is a user setting, so both forms are right.
  EXPECT_TRUE(shown == "My Saver.scr" || shown == "My Saver") << shown;
  // A file that does not exist gives its path back unchanged.
  EXPECT_EQ(platform::GetDisplayName(tree.Path("missing.scr")), tree.Path("missing.scr"));
}

// The system's "screensaver running" flag, set while the object says so and cleared with it.
TEST(Desktop, TheScreenSaverRunningFlagIsTheSystemsOwn) {
  const auto running = [] {
    BOOL value = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &value, 0);
    return value != FALSE;
  };
  {
    platform::ScreenSaverSuspension flag;
    EXPECT_FALSE(running());
    flag.SetRunning(true);
    EXPECT_TRUE(flag.Running());
    EXPECT_TRUE(running());
  }
  // The destructor clears the flag; nothing here calls SetRunning(false).
  EXPECT_FALSE(running());
  EXPECT_FALSE(platform::IsKeyDown(VK_SHIFT));
}

}  // namespace
