// A work folder on a full file system: a member that does not fit is not extracted, nothing
// half-written stays, and members that fit still are.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/package.h"
#include "core/settings_loader.h"
#include "../test_support.h"
#include "../zip_maker.h"

namespace {

using testing_support::MakeZip;
using testing_support::SaverBytes;
using testing_support::TempTree;

// A small tmpfs over a folder for as long as the object lives.
class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& folder, const char* size) : folder_(folder) {
    const std::string options = std::string("size=") + size + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
    else error_ = std::strerror(errno);
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string error_;
};

std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(FullWorkFolder, MembersThatDoNotFitAreSkippedWithoutLeftovers) {
  TempTree tree;
  SmallTmpfs tmpfs(tree.env.runtimeDir, "256k");
  if (!tmpfs.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.Error() << ")";

  // huge.jpg: a small archive member that unpacks to far more than fits; noise.jpg: a plain
  // member larger than the file system; small.jpg fits.
  const std::string huge = MakeZip({{"huge.jpg", std::string(4 << 20, 'H')}});
  const std::string noise = Noise(400 << 10);
  const std::string small = "SMALL-PICTURE";
  const std::string runtime(1000, 'R');
  std::size_t at = runtime.size();
  std::string zippos = "[zippos]\n";
  auto member = [&](const char* name, const std::string& bytes) {
    zippos += std::string(name) + "_1=" + std::to_string(at) + "\n" + name + "_2=" +
              std::to_string(at + bytes.size()) + "\n";
    at += bytes.size();
  };
  member("huge.jpg", huge);
  member("noise.jpg", noise);
  member("small.jpg", small);
  const std::string settings =
      "[Pictures]\nhuge.jpg=1\nnoise.jpg=1\nsmall.jpg=1\n" + zippos + "[notzip]\nnoise.jpg=1\nsmall.jpg=1\n";
  const std::string exe = tree.Write(
      "Full.scr", SaverBytes(runtime, huge + noise + small, "Full.ini", MakeZip({{"Full.ini", settings}})));

  core::Runtime rt = testing_support::StartedRuntime(tree, exe);
  core::DetectPackage(rt);
  ASSERT_TRUE(rt.Packaged);
  core::LocateSettings(rt);
  core::LoadSettings(rt);

  for (const char* name : {"huge.jpg", "noise.jpg"}) {
    std::string entry = name;
    EXPECT_FALSE(core::ResolveMediaEntry(rt, entry)) << name;
    EXPECT_FALSE(std::filesystem::exists(rt.WorkFolder + name)) << name;
  }
  std::string entry = "small.jpg";
  ASSERT_TRUE(core::ResolveMediaEntry(rt, entry));
  EXPECT_EQ(testing_support::ReadFile(entry), small);
  // Whatever stayed in the work folder is whole: the trailer, the settings copy and the
  // member copies that were written completely.
  for (const auto& file : std::filesystem::directory_iterator(rt.WorkFolder)) {
    const std::string name = file.path().filename().string();
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_NE(name, "noise.jpg~") << "a partial copy";
  }
  core::ClearWorkFolders(rt);
}

}  // namespace
