/*
 * Builds saver files out of a runtime, picture members and a zipped trailer, then checks how core
 * finds the package, unpacks it and extracts single members. A test writes such a file into its
 * own TempTree, and Detected prepares the folders and looks for the package. LocateSettings has to
 * follow before members are extracted, because their offsets stand in the settings file that came
 * out of the trailer. Damaged packages, odd entry names and impossible offsets are judged mostly
 * by which files exist afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_helpers.h"
#include "core/package.h"
#include "core/settings_loader.h"
#include "test_support.h"
#include "zip_maker.h"

namespace {

using testing_support::MakeZip;
using testing_support::ReadFile;
using testing_support::SaverBytes;
using testing_support::TempTree;

// The length matters: SaverBytes puts the members right behind the runtime, so the first member
// starts at offset 200000.
const std::string kRuntime(200000, 'R');

// DetectPackage unpacks the trailer into WorkFolder, so StartedRuntime has to prepare the folders
// first.
core::Runtime Detected(const TempTree& tree, const std::string& exe) {
  core::Runtime rt = testing_support::StartedRuntime(tree, exe);
  core::DetectPackage(rt);
  return rt;
}

TEST(Package, TrailerIsUnpackedAndMembersExtractOnDemand) {
  TempTree tree;
  const std::string plain = "PLAIN-PICTURE-BYTES";
  const std::string zipped = MakeZip({{"pics/b.jpg", "ZIPPED-PICTURE"}});
  const std::string members = plain + zipped;
  const auto start = kRuntime.size();
  // Offsets count from the start of the saver file, and _2 is one past the last byte: a.jpg has 19
  // bytes, from 200000 to 200019, where b.jpg begins. a.jpg is listed in [notzip] and is copied as
  // it is; b.jpg is not, so its bytes are unpacked as an archive.
  const std::string settings =
      "[Set]\nImageInterval=7\n[zippos]\na.jpg_1=" + std::to_string(start) +
      "\na.jpg_2=" + std::to_string(start + plain.size()) + "\nb.jpg_1=" +
      std::to_string(start + plain.size()) + "\nb.jpg_2=" + std::to_string(start + members.size()) +
      "\nc.jpg_1=0\nc.jpg_2=5\n[notzip]\na.jpg=1\n";
  const std::string trailer =
      MakeZip({{"My.ini", settings}, {"readme.txt", "hello"}, {"dir/extra.txt", "x"}});
  const std::string exe = tree.Write("My Saver.EXE", SaverBytes(kRuntime, members, "My.ini", trailer));

  core::Runtime rt = Detected(tree, exe);
  ASSERT_TRUE(rt.Packaged);
  EXPECT_TRUE(rt.PackagedExe);
  EXPECT_EQ(rt.SettingsFile, rt.WorkFolder + "My.ini");
  // dir/extra.txt is expected as extra.txt, because the folders inside the trailer are dropped.
  for (const char* name : {"My.ini", "readme.txt", "extra.txt"})
    EXPECT_TRUE(core::FileExists(rt.WorkFolder + name)) << name;

  core::LocateSettings(rt);
  core::LoadSettings(rt);
  EXPECT_EQ(rt.SaverSetting.ImageInterval, 7);

  ASSERT_TRUE(core::ExtractPackageMember(rt, "a.jpg", rt.WorkFolder + "a.jpg", ""));
  EXPECT_EQ(ReadFile(rt.WorkFolder + "a.jpg"), plain);
  ASSERT_TRUE(core::ExtractPackageMember(rt, "b.jpg", rt.WorkFolder + "b.jpg", ""));
  EXPECT_EQ(ReadFile(rt.WorkFolder + "b.jpg"), "ZIPPED-PICTURE");
  // An archive member unpacks into the destination asked for, its copy stays in WorkFolder.
  const std::string system = tree.Path("system/");
  std::filesystem::create_directories(system);
  ASSERT_TRUE(core::ExtractPackageMember(rt, "b.jpg", rt.WorkFolder + "b.jpg", system));
  EXPECT_TRUE(core::FileExists(system + "b.jpg"));
  // Missing offsets: nothing is written.
  EXPECT_TRUE(core::ExtractPackageMember(rt, "c.jpg", rt.WorkFolder + "c.jpg", ""));
  // The call above still returned true, so a true result does not prove that a file was written.
  EXPECT_FALSE(core::FileExists(rt.WorkFolder + "c.jpg"));
  EXPECT_FALSE(core::FileExists(rt.WorkFolder + "c.jpg~"));
}

TEST(Package, ScrNameIsNotPackagedExeAndPlainRuntimeIsUnpackaged) {
  TempTree tree;
  const std::string trailer = MakeZip({{"s.ini", "[Set]\n"}});
  core::Runtime scr = Detected(tree, tree.Write("s.scr", SaverBytes(kRuntime, "", "s.ini", trailer)));
  EXPECT_TRUE(scr.Packaged);
  EXPECT_FALSE(scr.PackagedExe);

  core::Runtime bare = Detected(tree, tree.Write("bare.exe", kRuntime));
  EXPECT_FALSE(bare.Packaged);
  EXPECT_FALSE(bare.PackagedExe);
  EXPECT_EQ(bare.Package, nullptr);
}

TEST(Package, MalformedPackagesNeverWriteOutsideTheWorkFolder) {
  TempTree tree;
  const std::string goodZip = MakeZip({{"s.ini", "[Set]\nImageInterval=9\n"}});
  struct Case {
    const char* what;
    std::string bytes;
    // True once a marker with a settings name is found, even if the trailer behind it cannot be
    // unpacked.
    bool packaged;
  };
  // The first entry lacks the ** that ends the settings name, and the last has over 150000 bytes
  // behind its marker; neither counts as a package.
  const Case cases[] = {
      {"marker without separator", kRuntime + "#orvane#s.ini" + goodZip, false},
      {"empty name", SaverBytes(kRuntime, "", "", goodZip), false},
      {"trailer that is not a zip", SaverBytes(kRuntime, "", "s.ini", "not a zip at all"), true},
      {"truncated trailer", SaverBytes(kRuntime, "", "s.ini", goodZip.substr(0, goodZip.size() / 2)), true},
      {"short executable", SaverBytes("tiny", "", "s.ini", goodZip), true},
      {"name with a path", SaverBytes(kRuntime, "", "../../escaped.ini", goodZip), true},
      {"marker too far from the end", "#orvane#s.ini**" + goodZip + std::string(150000, 'x'), false},
  };
  for (const auto& c : cases) {
    const std::string exe = tree.Write("cases/saver.scr", c.bytes);
    core::Runtime rt = Detected(tree, exe);
    EXPECT_EQ(rt.Packaged, c.packaged) << c.what;
    core::LocateSettings(rt);
    core::LoadSettings(rt);  // whatever the package held, the start goes on
    // Checked after loading, so that a file written by any of the three steps would be noticed.
    EXPECT_FALSE(std::filesystem::exists(tree.Path("escaped.ini"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(tree.Path("escaped.ini~"))) << c.what;
  }
}

TEST(Package, ZipEntryNamesLandUnderTheirBaseName) {
  TempTree tree;
  const std::string archive = tree.Write(
      "a.zip", MakeZip({{"../../outside.txt", "1"}, {"/abs/x.txt", "2"}, {"dir/", ""}, {"d/y.txt", "3"}}));
  const std::string dest = tree.Path("dest/");
  std::filesystem::create_directories(dest);
  EXPECT_TRUE(core::UnzipArchive(archive, dest));
  EXPECT_EQ(ReadFile(dest + "outside.txt"), "1");
  EXPECT_EQ(ReadFile(dest + "x.txt"), "2");
  EXPECT_EQ(ReadFile(dest + "y.txt"), "3");
  EXPECT_FALSE(std::filesystem::exists(tree.Path("outside.txt")));
  EXPECT_FALSE(core::UnzipArchive(tree.Write("bad.zip", "PK garbage"), dest));
}

// big.jpg ends far beyond the file, and rev.jpg ends before it starts, where an unsigned 400 - 500
// would wrap to a huge length. Both are in [notzip], so a failed unzip cannot be the reason that
// no file appears.
TEST(Package, MemberOffsetsOutsideTheFileAreMissing) {
  TempTree tree;
  const std::string settings =
      "[zippos]\nbig.jpg_1=10\nbig.jpg_2=999999999\nrev.jpg_1=500\nrev.jpg_2=400\n[notzip]\nbig.jpg=1\nrev.jpg=1\n";
  const std::string exe =
      tree.Write("s.scr", SaverBytes(kRuntime, "", "s.ini", MakeZip({{"s.ini", settings}})));
  core::Runtime rt = Detected(tree, exe);
  core::LocateSettings(rt);
  for (const char* member : {"big.jpg", "rev.jpg"}) {
    core::ExtractPackageMember(rt, member, rt.WorkFolder + member, "");
    EXPECT_FALSE(core::FileExists(rt.WorkFolder + member)) << member;
  }
}

}  // namespace
