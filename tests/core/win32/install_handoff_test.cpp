#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../test_support.h"
#include "core/file_helpers.h"
#include "core/startup.h"

namespace {

using testing_support::TempTree;

const std::string kDeskCpl = ORVANE_TEST_DESK_CPL_DIR;

// The command line the stand-in for the display control panel was given, once it has come.
std::string InstalledCommandLine(std::chrono::milliseconds wait) {
  const std::string file = kDeskCpl + "installed.txt";
  for (auto until = std::chrono::steady_clock::now() + wait;
       !core::FileExists(file) && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return testing_support::ReadFile(file);
}

// The documents' install command: the system folder's rundll32 with the display control panel's
// entry and the saver's path, unquoted; started only for the exact fourth argument "true". It
// runs as a process of its own in the saver's current folder, where rundll32 finds the
// stand-in (wine has no desk.cpl of its own).
TEST(InstallHandOff, TrueStartsTheControlPanelsInstallEntry) {
  TempTree tree;
  const std::string exe = tree.Write("Saver(Orvane)/My Saver.scr", "runtime");
  const std::string sample = tree.Path("Sample/");
  tree.Write("Sample/My.002", "[Set]\n");
  std::filesystem::remove(kDeskCpl + "installed.txt");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(kDeskCpl);

  core::Runtime upper = testing_support::StartedRuntime(tree, exe, {"path", sample, "My.002", "TRUE"});
  ASSERT_TRUE(core::InstallHandOff(upper));
  EXPECT_EQ(InstalledCommandLine(std::chrono::milliseconds(1500)), "");

  core::Runtime rt = testing_support::StartedRuntime(tree, exe, {"path", sample, "My.002", "true"});
  ASSERT_TRUE(core::InstallHandOff(rt));
  EXPECT_EQ(InstalledCommandLine(std::chrono::seconds(30)), rt.ExePath);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(rt.SystemFolder, "C:\\windows\\system32\\");
}

}  // namespace
