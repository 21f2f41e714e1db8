/*
 * Checks the folder helpers against the running system itself: the temp folder must equal what
 * GetTempPathW reports, and the system folder must hold kernel32.dll. Folder making is tried
 * inside a temporary tree, with absolute paths first and then with a relative one, for which the
 * test moves the process's current folder into the tree and back.
 */
#include "platform/folders.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "../../core/test_support.h"
#include "platform/file_system.h"
#include "platform/process_paths.h"
#include "platform/win32/wide_text.h"

namespace {

using testing_support::TempTree;

TEST(Folders, TheSystemsFoldersEndWithABackslash) {
  platform::Environment env;
  const std::string temp = platform::PrivateTempFolder(env);
  wchar_t expected[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, expected);
  // GetTempPathW returns the length without the closing null, so the string takes just the path.
  EXPECT_EQ(temp, platform::Narrow(std::wstring(expected, length)));
  EXPECT_TRUE(temp.ends_with('\\'));
  env.tmpDir = "C:\\elsewhere";
  EXPECT_EQ(platform::PrivateTempFolder(env), "C:\\elsewhere\\");

  const std::string system = platform::SystemFolder(env);
  EXPECT_TRUE(system.ends_with("\\system32\\")) << system;
  EXPECT_TRUE(platform::FileExists(system + "kernel32.dll"));

  EXPECT_EQ(platform::WithTrailingSeparator("C:\\a//"), "C:\\a\\");
  EXPECT_EQ(platform::WithTrailingSeparator("C:\\a"), "C:\\a\\");
  // Empty stays empty: a lone backslash would name the root of the current drive.
  EXPECT_EQ(platform::WithTrailingSeparator(""), "");
  EXPECT_EQ(platform::kPathSeparator, '\\');
}

TEST(Folders, MakeFoldersMakesEveryMissingOneAbsoluteOrRelative) {
  TempTree tree;
  EXPECT_TRUE(platform::MakeFolders(tree.Path("a/b/c/")));
  EXPECT_TRUE(platform::FolderExists(tree.Path("a/b/c")));
  EXPECT_TRUE(platform::MakeFolders(tree.Path("a/b/c")));  // there already
  EXPECT_TRUE(platform::MakeFolders(tree.Path("mixed") + "/x\\y/"));

  const std::string cwd = platform::CurrentFolder();
  ASSERT_TRUE(SetCurrentDirectoryW(platform::Wide(tree.Path("")).c_str()));
  EXPECT_TRUE(platform::MakeFolders("Orvane\\Ü☃\\"));
  EXPECT_EQ(platform::AbsolutePath("Orvane\\x.ini"), tree.Path("Orvane/x.ini"));
  EXPECT_EQ(platform::CurrentFolder() + "\\", tree.Path(""));
  // The current folder belongs to the whole process, and Windows does not remove a folder that is
  // in use as one.
  SetCurrentDirectoryW(platform::Wide(cwd).c_str());
  EXPECT_TRUE(platform::FolderExists(tree.Path("Orvane/Ü☃")));

  // Below a file nothing can be made.
  tree.Write("file", "x");
  EXPECT_FALSE(platform::MakeFolders(tree.Path("file/sub/")));
  EXPECT_FALSE(platform::MakeFolders(""));
}

}  // namespace
