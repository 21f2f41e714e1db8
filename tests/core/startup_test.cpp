/*
 * Checks the steps at the start of a saver process: reading the command line, taking over from an
 * installer, and preparing and clearing the folders. ParseCommandLine is tested on a bare Runtime,
 * as it needs no folders; the hand-off and clearing tests use StartedRuntime, because they write
 * into folders that must exist. The last test covers ListFiles, the helper that lists a folder by
 * mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/file_helpers.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "platform/ini_profile.h"
#include "test_support.h"

namespace {

using testing_support::TempTree;

// Password and preview mode need a second argument, and without it /a and /p fall back to the
// default mode. That argument is the host window, and text that is no number gives 0. /c:4567
// selects the configuration but leaves the host at 0. No arguments at all mean the default mode,
// while an empty or unknown one means show.
TEST(Startup, RunModeFromTheTestLetter) {
  TempTree tree;
  const std::string exe = tree.Write("s.scr", "runtime");
  struct Case {
    std::vector<std::string> args;
    int mode;
    platform::WindowId host;
  };
  const Case cases[] = {
      {{}, core::rmDefault, 0},          {{"/a"}, core::rmDefault, 0},
      {{"/p"}, core::rmDefault, 0},      {{"/a", "0"}, core::rmPassword, 0},
      {{"/a", "1234"}, core::rmPassword, 1234}, {{"/p", "5555"}, core::rmPreview, 5555},
      {{"/p", "abc"}, core::rmPreview, 0}, {{"/c:4567"}, core::rmConfig, 0},
      {{"-S"}, core::rmShow, 0},         {{"/s"}, core::rmShow, 0},
      {{"/x"}, core::rmShow, 0},         {{"xs"}, core::rmShow, 0},
      {{"/saver"}, core::rmShow, 0},     {{"s"}, core::rmShow, 0},
      {{"/"}, core::rmShow, 0},          {{""}, core::rmShow, 0},
  };
  for (const auto& c : cases) {
    core::Runtime rt(core::ProcessContext{exe, c.args, tree.env});
    core::ParseCommandLine(rt);
    // args may be empty, so the first one is read only after checking.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(rt.RunMode, c.mode) << shown;
    EXPECT_EQ(rt.HostWindow, c.host) << shown;
  }
}

// The file is called s.scr in each case, so the folder name alone decides, in any case of letters.
// When two words match, flash comes before web: FLASH web gives 1, not 3.
TEST(Startup, SaverKindFromTheWholePath) {
  TempTree tree;
  const std::pair<const char*, int> cases[] = {
      {"Website/s.scr", 3}, {"my Video/s.scr", 2}, {"FLASH web/s.scr", 1}, {"plain/s.scr", 0}};
  for (const auto& [relative, kind] : cases) {
    core::Runtime rt(core::ProcessContext{tree.Write(relative, "x"), {"/s"}, tree.env});
    core::ParseCommandLine(rt);
    EXPECT_EQ(rt.SaverKind, kind) << relative;
  }
}

// What the install command does is the system's: tests of each system's own (posix/, win32/).
TEST(Startup, InstallHandOffRecordsTheFolderAndCopiesTheSettings) {
  TempTree tree;
  const std::string exe = tree.Write("Saver(Orvane)/My.scr", "runtime");
  const std::string sample = tree.Path("Sample/");
  tree.Write("Sample/My.002", "[Set]\nImageInterval=5\n");
  core::Runtime rt = testing_support::StartedRuntime(tree, exe, {"path", sample, "My.002"});
  ASSERT_TRUE(core::InstallHandOff(rt));
  const std::string log = rt.DataFolder + "log.ini";
  // The sample folder is recorded under three keys: the full path of the saver, its base name and
  // one fixed name. LocateSettings later finds it by the base name.
  EXPECT_EQ(platform::ReadIniString(log, "install", rt.ExePath, ""), sample);
  EXPECT_EQ(platform::ReadIniString(log, "install", "My", ""), sample);
  EXPECT_EQ(platform::ReadIniString(log, "install", "OrvanePro", ""), sample);
  EXPECT_EQ(testing_support::ReadFile(rt.DataFolder + "My.002"), "[Set]\nImageInterval=5\n");

  // The first argument must be exactly path in lower case, and at least three arguments are
  // needed; otherwise the call returns false.
  core::Runtime notHandOff = testing_support::StartedRuntime(tree, exe, {"Path", sample, "My.002"});
  EXPECT_FALSE(core::InstallHandOff(notHandOff));
  core::Runtime tooFew = testing_support::StartedRuntime(tree, exe, {"path", sample});
  EXPECT_FALSE(core::InstallHandOff(tooFew));
}

// Files directly in WorkFolder and WorkTmpFolder are removed, hidden ones included, but other
// subfolders are not entered.
TEST(Startup, ClearWorkFoldersEmptiesFilesOnly) {
  TempTree tree;
  core::Runtime rt = testing_support::StartedRuntime(tree, tree.Write("s.scr", "runtime"));
  ASSERT_TRUE(core::FolderExists(rt.WorkTmpFolder));
  ASSERT_TRUE(core::FolderExists(rt.DataFolder));
  // Each temporary stream closes at the end of its statement, so no file is still open when the
  // folders are cleared.
  std::ofstream(rt.WorkFolder + "a.jpg") << "x";
  std::ofstream(rt.WorkFolder + ".hidden") << "x";
  std::ofstream(rt.WorkTmpFolder + "t.htm") << "x";
  // An ofstream does not create folders, so sub has to exist before the next line writes into it.
  std::filesystem::create_directories(rt.WorkFolder + "sub");
  std::ofstream(rt.WorkFolder + "sub/kept") << "x";
  core::ClearWorkFolders(rt);
  EXPECT_FALSE(core::FileExists(rt.WorkFolder + "a.jpg"));
  EXPECT_FALSE(core::FileExists(rt.WorkFolder + ".hidden"));
  EXPECT_FALSE(core::FileExists(rt.WorkTmpFolder + "t.htm"));
  EXPECT_TRUE(core::FileExists(rt.WorkFolder + "sub/kept"));
}

TEST(Startup, DataFolderIsRelativeWithoutTheUsersApplicationData) {
  TempTree tree;
  // Must come before the Runtime is built, since the context takes its environment from tree.env.
  tree.ForgetDataFolder();
  core::Runtime rt(core::ProcessContext{tree.Write("s.scr", "x"), {}, tree.env});
  const auto cwd = std::filesystem::current_path();
  // The data folder will be relative, so the current folder is moved into the tree to keep it from
  // landing elsewhere. It belongs to the whole process and is restored right after the call,
  // before any check.
  std::filesystem::current_path(testing_support::FsPath(tree.Path("")));
  core::PrepareWorkFolders(rt);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(rt.DataFolder, core::ToLocalPath("Orvane/"));
  // DataFolder no longer resolves from the restored current folder, so the check uses the full
  // path in the tree.
  EXPECT_TRUE(core::FolderExists(tree.Path("Orvane")));
}

}  // namespace

namespace {

TEST(FileHelpers, ListFilesSkipsFoldersAndKeepsHiddenFiles) {
  TempTree tree;
  tree.Write("f/a.b.c", "x");
  tree.Write("f/.hidden", "x");
  tree.Write("f/plain", "x");
  tree.Write("f/sub/inner.txt", "x");
  std::vector<std::string> with, without;
  core::ListFiles(tree.Path("f"), "*.*", with, true);
  core::ListFiles(tree.Path("f/"), "*.*", without, false);
  // The order of a folder listing is not fixed, so both lists are sorted before comparing.
  std::sort(with.begin(), with.end());
  std::sort(without.begin(), without.end());
  EXPECT_EQ(with, (std::vector<std::string>{".hidden", "a.b.c", "plain"}));
  EXPECT_EQ(without, (std::vector<std::string>{"", "a.b", "plain"}));
}

}  // namespace
