#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../test_support.h"
#include "core/file_helpers.h"
#include "core/startup.h"
#include "platform/ini_profile.h"
#include "platform/win32/wide_text.h"

namespace {

using testing_support::TempTree;

// The folders as the documents have them on Windows: WorkFolder under the temporary folder,
// DataFolder under the user's application data from the shell folders in the registry, the
// system folder, every one ending in a backslash.
TEST(SystemFolders, WorkAndDataFoldersAreTheSystemsOwn) {
  TempTree tree;
  core::Runtime rt = testing_support::StartedRuntime(tree, tree.Write("saver/s.scr", "runtime"));
  EXPECT_EQ(rt.WorkFolder, tree.env.tmpDir + "Orvane\\");
  EXPECT_EQ(rt.WorkTmpFolder, tree.env.tmpDir + "Orvane\\tmp\\");
  EXPECT_EQ(rt.DataFolder, tree.Path("home/AppData/Roaming/Orvane/"));
  for (const std::string& folder : {rt.WorkTmpFolder, rt.DataFolder, rt.SystemFolder})
    EXPECT_TRUE(core::FolderExists(folder)) << folder;

  // Without a folder of the test's, the temporary folder is the system's (TMP, else the
  // profile's).
  platform::Environment system;
  core::Runtime own(core::ProcessContext{rt.ExePath, {}, system});
  core::PrepareWorkFolders(own);
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  EXPECT_EQ(own.WorkFolder, platform::Narrow(std::wstring(temp, length)) + "Orvane\\");
}

// Started by its short 8.3 name, the saver is still called by its long one, and finds its
// settings file by that name.
TEST(SystemFolders, ShortNameStartsTheSaverOfTheLongName) {
  TempTree tree;
  const std::string exe = tree.Write("saver/My Saver.scr", "runtime");
  tree.Write("saver/My Saver.002", "[Set]\nImageInterval=9\n");
  wchar_t shortPath[MAX_PATH];
  ASSERT_GT(GetShortPathNameW(platform::Wide(exe).c_str(), shortPath, MAX_PATH), 0u);
  const std::string shortName = platform::Narrow(shortPath);
  ASSERT_NE(shortName.find('~'), std::string::npos) << shortName;

  const core::Runtime rt = testing_support::LoadedRuntime(tree, shortName);
  EXPECT_EQ(rt.SaverName, "My Saver");
  EXPECT_EQ(rt.SaverSetting.ImageInterval, 9);
}

// Where the application-data folder cannot be written, the start goes on: the hand-off's
// record and copy are simply missing, nothing lands anywhere else, the settings are the
// defaults.
TEST(SystemFolders, DataFolderThatCannotBeWrittenLeavesTheStartGoingOn) {
  TempTree tree;
  core::Runtime rt = testing_support::StartedRuntime(tree, tree.Write("saver/s.scr", "runtime"));
  // A file where the data folder would be: nothing can be made inside it.
  const std::string blocked = rt.DataFolder.substr(0, rt.DataFolder.size() - 1);
  std::filesystem::remove_all(testing_support::FsPath(blocked));
  tree.Write("home/AppData/Roaming/Orvane", "not a folder");
  tree.Write("Sample/s.002", "[Set]\nImageInterval=5\n");

  core::Runtime handOff = testing_support::StartedRuntime(
      tree, rt.ExePath, {"path", tree.Path("Sample/"), "s.002"});
  EXPECT_TRUE(core::InstallHandOff(handOff));
  EXPECT_EQ(platform::ReadIniString(handOff.DataFolder + "log.ini", "install", "s", "none"), "none");
  EXPECT_FALSE(core::FileExists(handOff.DataFolder + "s.002"));

  core::Runtime started = testing_support::LoadedRuntime(tree, rt.ExePath);
  EXPECT_EQ(started.SaverSetting.ImageInterval, 3);
  EXPECT_EQ(testing_support::ReadFile(blocked), "not a folder");
  std::vector<std::string> roaming;
  core::ListFiles(tree.Path("home/AppData/Roaming"), "*.*", roaming, true);
  EXPECT_EQ(roaming, (std::vector<std::string>{"Orvane"}));
}

}  // namespace
