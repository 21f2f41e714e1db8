/*
 * Builds small real folder trees and compares the paths that the folder functions return, and the
 * modes they leave on disk, with what the rules ask for. The private-folder tests fill a
 * platform::Environment by hand with paths inside a TempFolder, so the answers depend on these
 * fields and not on the process's own variables. A tree has to be in place before the call it is
 * meant for, since the functions look at the real file system. Cases that need a folder of another
 * owner run only as root.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/posix/registry_text.h"
#include "temp_folder.h"

namespace {

using platform_test::TempFolder;

// Only has to differ from the effective user id of the test, which is 0 wherever this is used.
constexpr uid_t kSomeoneElse = 65534;

// Takes the mode of the entry itself, as lstat does not follow a final symlink. The mask keeps the
// set-id and sticky bits, so a comparison with 0700 also fails when one of those is set.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A runtime folder that fails the check is no error: the answer moves on to the folder under
// tmpDir.
TEST(PrivateTempFolder, TakesTheRuntimeFolderOnlyWhenItIsARealPrivateFolderOfOurs) {
  struct Case {
    const char* what;
    std::function<void(const std::string& runtime, const std::string& root)> make;
    bool taken;
  };
  // The wide modes are set with chmod because mkdir's mode is cut by the umask: under 022, a mkdir
  // with 0770 would give 0750, which is not group-writable, and the case would test nothing.
  const Case cases[] = {
      {"private folder", [](auto& r, auto&) { ::mkdir(r.c_str(), 0700); }, true},
      {"group-writable",
       [](auto& r, auto&) {
         ::mkdir(r.c_str(), 0700);
         ::chmod(r.c_str(), 0770);
       },
       false},
      {"world-writable",
       [](auto& r, auto&) {
         ::mkdir(r.c_str(), 0700);
         ::chmod(r.c_str(), 0703);
       },
       false},
      {"missing", [](auto&, auto&) {}, false},
      {"a file", [](auto& r, auto&) { platform_test::WriteText(r, "x"); }, false},
      {"symlink to a private folder",
       [](auto& r, auto& root) {
         ::mkdir((root + "real").c_str(), 0700);
         // A failed ASSERT returns from this lambda only, so the loop below still goes on to its
         // comparison.
         ASSERT_EQ(::symlink((root + "real").c_str(), r.c_str()), 0);
       },
       false},
  };
  for (const auto& c : cases) {
    // A new root for each case, so that nothing made for one case is found by the next.
    TempFolder root;
    const std::string runtime = root.Path() + "run";
    c.make(runtime, root.Path());
    platform::Environment env;
    env.runtimeDir = runtime;
    env.tmpDir = root.Path() + "tmp";
    ::mkdir(env.tmpDir.c_str(), 0777);
    // For user id 1000 this ends in "tmp/orvane-1000/"; tmpDir has no trailing slash here, so one
    // must be put in between.
    const std::string fallback = env.tmpDir + "/orvane-" + std::to_string(::geteuid()) + "/";
    EXPECT_EQ(platform::PrivateTempFolder(env), c.taken ? runtime + "/" : fallback) << c.what;
  }
}

TEST(PrivateTempFolder, RefusesARuntimeFolderOfSomeoneElse) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a folder to another user";
  TempFolder root;
  platform::Environment env;
  env.runtimeDir = root.Path() + "run";
  env.tmpDir = root.Path();
  ::mkdir(env.runtimeDir.c_str(), 0700);
  // The mode stays 0700, which leaves the owner as the one reason to refuse the folder.
  ASSERT_EQ(::chown(env.runtimeDir.c_str(), kSomeoneElse, kSomeoneElse), 0);
  EXPECT_EQ(platform::PrivateTempFolder(env), root.Path() + "orvane-0/");
}

TEST(PrivateTempFolder, MakesAPrivateFolderInTheSharedTempFolderAndRepairsItsMode) {
  TempFolder root;
  platform::Environment env;
  env.tmpDir = root.Path();  // with its trailing slash: no doubled slash in the result
  const std::string expected = root.Path() + "orvane-" + std::to_string(::geteuid()) + "/";

  EXPECT_EQ(platform::PrivateTempFolder(env), expected);
  EXPECT_EQ(ModeOf(expected), 0700u);
  EXPECT_EQ(platform::PrivateTempFolder(env), expected);  // a second start finds it

  // A folder of our own with a wrong mode is put back to 0700, whereas a runtime folder with a
  // wrong mode is passed over.
  ASSERT_EQ(::chmod(expected.c_str(), 0777), 0);
  EXPECT_EQ(platform::PrivateTempFolder(env), expected);
  EXPECT_EQ(ModeOf(expected), 0700u);
}

// When the name is held by something that is not our folder, the answer is an empty string and no
// other name is tried.
TEST(PrivateTempFolder, RefusesAPlantedFolderInTheSharedTempFolder) {
  TempFolder root;
  platform::Environment env;
  env.tmpDir = root.Path() + "tmp";
  ::mkdir(env.tmpDir.c_str(), 0777);
  const std::string ours = env.tmpDir + "/orvane-" + std::to_string(::geteuid());

  // A symlink to a folder that someone else could read: neither taken nor repaired.
  const std::string target = root.Path() + "elsewhere";
  ::mkdir(target.c_str(), 0755);
  ASSERT_EQ(::symlink(target.c_str(), ours.c_str()), 0);
  EXPECT_EQ(platform::PrivateTempFolder(env), "");
  // An unchanged 0755 shows that no chmod went through the link.
  EXPECT_EQ(ModeOf(target), 0755u);
  ::unlink(ours.c_str());

  platform_test::WriteText(ours, "not a folder");
  EXPECT_EQ(platform::PrivateTempFolder(env), "");
  ::unlink(ours.c_str());

  if (::geteuid() == 0) {
    ::mkdir(ours.c_str(), 0700);
    ::chmod(ours.c_str(), 0777);
    // Root could change this folder's mode in spite of its owner, so the 0777 expected below shows
    // that the owner is checked before any repair.
    ASSERT_EQ(::chown(ours.c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_EQ(platform::PrivateTempFolder(env), "");
    EXPECT_EQ(ModeOf(ours), 0777u);
  }
}

TEST(Folders, SystemFolderAndRegistryFileFollowTheEnvironment) {
  platform::Environment env;
  env.moduleFolder = "/opt/orvane/lib/orvane";
  EXPECT_EQ(platform::SystemFolder(env), "/opt/orvane/lib/orvane/");

  env.home = "/home/ann/";
  EXPECT_EQ(platform::UserRegistryFile(env), "/home/ann/.config/orvane/user.reg");
  // A set configHome wins over home, and ".config" is then not added.
  env.configHome = "/cfg";
  EXPECT_EQ(platform::UserRegistryFile(env), "/cfg/orvane/user.reg");
  env = {};
  EXPECT_EQ(platform::UserRegistryFile(env), "");
}

TEST(Folders, MakeFoldersCreatesMissingParentsAndFailsWhereAFileIsInTheWay) {
  TempFolder root;
  EXPECT_TRUE(platform::MakeFolders(root.Path() + "a/b/c/"));
  EXPECT_TRUE(platform::MakeFolders(root.Path() + "a/b/c"));  // already there

  // The private mode applies to the parents made on the way, not just to the last folder.
  EXPECT_TRUE(platform::MakePrivateFolders(root.Path() + "p/q"));
  EXPECT_EQ(ModeOf(root.Path() + "p"), 0700u);
  EXPECT_EQ(ModeOf(root.Path() + "p/q"), 0700u);

  // The file stands in the way once as the last part of the path and once as a parent.
  platform_test::WriteText(root.Path() + "file", "x");
  EXPECT_FALSE(platform::MakeFolders(root.Path() + "file"));
  EXPECT_FALSE(platform::MakeFolders(root.Path() + "file/sub"));
  EXPECT_FALSE(platform::MakeFolders(""));
}

}  // namespace

namespace {

TEST(Environment, RunFromTheBuildTreeTheModuleFolderIsTheBuildsOwn) {
  std::string build = ORVANE_BIN_DIR;
  // Cuts the last four characters, so "/b/bin/" becomes "/b/"; the macro's path has to end in
  // "bin/" for this to hold.
  build.erase(build.size() - std::string("bin/").size());
  EXPECT_EQ(platform::Environment::FromProcess().moduleFolder, build + "lib/orvane/");
}

}  // namespace
