/*
 * Follows media entries from settings text to usable paths. The tests parse entry names and effect
 * lists, resolve entries against real files in a temporary tree, and unpack a picture from a saver
 * file assembled in memory. ResolveMediaEntry is the centre of most of them: it returns whether
 * the entry is usable and rewrites its argument in place, so both results are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/media_lists.h"
#include "core/package.h"
#include "core/settings_loader.h"
#include "test_support.h"
#include "zip_maker.h"

namespace {

using testing_support::TempTree;

TEST(MediaEntries, ParsersAndTests) {
  // A number counts only once a comma follows it, so "5,6,7" gives 5 and 6 but loses 7. Empty,
  // non-numeric and out-of-range items are skipped without ending the parse; 175 is accepted and
  // 176 is not.
  const std::pair<const char*, std::vector<int>> sets[] = {
      {"5,6,7,", {5, 6, 7}}, {"5,6,7", {5, 6}}, {"5,,x,200,-1,0,", {0, 5}}, {"", {}}, {"175,176,", {175}},
  };
  for (const auto& [text, numbers] : sets) {
    core::EffectSet expected;
    for (int n : numbers) expected.set(n);
    EXPECT_EQ(core::ParseEffectSet(text), expected) << text;
  }
  EXPECT_EQ(core::PictureKey("C:\\Pics\\[best] sunset.jpg"), "best sunset.jpg");
  EXPECT_EQ(core::DecodeEntry("a**b.jpg"), "a=b.jpg");
  // Pairs of stars are replaced from the left: the first two become the equals sign and the third
  // stays.
  EXPECT_EQ(core::DecodeEntry("a***b"), "a=*b");
  EXPECT_TRUE(core::IsPictureFile("PHOTO.JPG"));
  EXPECT_TRUE(core::IsPictureFile("x.png"));
  EXPECT_FALSE(core::IsPictureFile("x.jpeg"));
  EXPECT_FALSE(core::IsPictureFile("x.tif"));
  EXPECT_FALSE(core::IsPictureFile("dir.jpg/x"));
}

TEST(MediaEntries, UnpackagedSearchOrder) {
  TempTree tree;
  const std::string exe = tree.Write("S/s.scr", "runtime");
  core::Runtime rt = testing_support::StartedRuntime(tree, exe);
  core::LocateSettings(rt);
  rt.SampleFolder = tree.Path("Content/");
  // Each candidate in turn: create it, check that it wins over the later ones.
  const std::string candidates[] = {tree.Path("S/sample/a.jpg"), tree.Path("Content/a.jpg"),
                                    tree.Path("Content/sample/a.jpg"), tree.Path("S/a.jpg")};
  // Goes from the lowest priority to the highest, so each new file meets the ones it must beat:
  // S/a.jpg is found while alone, then loses to Content/sample/a.jpg. Creating them in listed
  // order would prove nothing about the later ones.
  for (auto it = std::rbegin(candidates); it != std::rend(candidates); ++it) {
    std::filesystem::create_directories(std::filesystem::path(*it).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup.
    std::ofstream(*it) << "x";
    std::string entry = "a.jpg";
    EXPECT_TRUE(core::ResolveMediaEntry(rt, entry));
    EXPECT_EQ(entry, *it);
  }
  std::string missing = "pics\\none.jpg";
  EXPECT_FALSE(core::ResolveMediaEntry(rt, missing));
  // A failed lookup still rewrites the entry, to the first place searched and with forward
  // slashes.
  EXPECT_EQ(missing, tree.Path("S/sample/pics/none.jpg"));
}

TEST(MediaEntries, UrlFolderAndPrefixForms) {
  TempTree tree;
  core::Runtime rt = testing_support::StartedRuntime(tree, tree.Write("S/s.scr", "runtime"));
  core::LocateSettings(rt);
  const std::string folder = tree.Path("Pics/");
  std::filesystem::create_directories(folder);
  const std::string file = tree.Write("f.jpg", "x");

  struct Case {
    std::string entry;
    bool exists;
    std::string path;
  };
  const Case cases[] = {
      {"(URL) http://example.invalid/a.jpg", true, "http://example.invalid/a.jpg"},
      {"http**//x", false, tree.Path("S/sample/http=//x")},
      {folder, true, folder},
      {"(Favorites) " + folder, true, folder},
      {tree.Path("NoSuch/"), false, tree.Path("NoSuch/")},
      {"(URL) " + file, true, file},
      {"(File) " + file, true, file},
      {"(Resource) " + file, true, "(Resource) " + file},
      {"(External) /no/such/file", false, "(External) /no/such/file"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::string entry = c.entry;
    EXPECT_EQ(core::ResolveMediaEntry(rt, entry), c.exists) << c.entry;
    EXPECT_EQ(entry, c.path) << c.entry;
  }
}

TEST(MediaEntries, PackagedEntriesExtractOnceAndLocalFilesWin) {
  TempTree tree;
  // The length matters: the picture follows at offset 1000 and, being 6 bytes long, ends at 1006,
  // which are the _1 and _2 numbers in [zippos]. Change either string's size and those numbers
  // must change too.
  const std::string runtime(1000, 'R');
  const std::string picture = "PIXELS";
  const std::string local = tree.Write("Author/Pics/a.jpg", "LOCAL");
  const std::string settings =
      "[Pictures]\n" + local + "=1\nC:\\Author\\Pics\\a**b.jpg=1\noff.jpg=0\nempty.jpg=\n"
      "(Resource) logo.jpg=1\nno equals\n"
      "[zippos]\na**b.jpg_1=1000\na**b.jpg_2=1006\nlogo.jpg_1=1000\nlogo.jpg_2=1006\n"
      "[notzip]\na**b.jpg=1\nlogo.jpg=1\n";
  const std::string exe = tree.Write(
      "s.scr", testing_support::SaverBytes(runtime, picture, "s.ini",
                                           testing_support::MakeZip({{"s.ini", settings}})));
  core::Runtime rt = testing_support::StartedRuntime(tree, exe);
  core::DetectPackage(rt);
  core::LocateSettings(rt);
  core::LoadSettings(rt);
  core::BuildMediaList(rt, "Pictures", rt.SaverSetting.PictureList);

  // An entry is dropped for the value 0 but kept for an empty one, and the line without an equals
  // sign leaves an empty string. The (Resource) entry is not listed; its file is put in the work
  // folder instead.
  EXPECT_EQ(rt.SaverSetting.PictureList,
            (core::StringList{local, "C:\\Author\\Pics\\a**b.jpg", "empty.jpg", ""}));
  EXPECT_TRUE(core::FileExists(rt.WorkFolder + "logo.jpg"));

  std::string entry = local;
  EXPECT_TRUE(core::ResolveMediaEntry(rt, entry));
  EXPECT_EQ(entry, local);

  entry = "C:\\Author\\Pics\\a**b.jpg";
  ASSERT_TRUE(core::ResolveMediaEntry(rt, entry));
  // The [zippos] lookup uses the name with its stars, but the extracted file gets the decoded
  // name.
  EXPECT_EQ(entry, rt.WorkFolder + "a=b.jpg");
  EXPECT_EQ(testing_support::ReadFile(entry), picture);

  std::string none;
  EXPECT_FALSE(core::ResolveMediaEntry(rt, none));
  std::string absent = "absent.jpg";
  EXPECT_FALSE(core::ResolveMediaEntry(rt, absent));
}

TEST(MediaLists, ShuffleIsAPermutation) {
  core::StringList list;
  for (int i = 0; i < 50; ++i) list.push_back(std::to_string(i));
  const core::StringList original = list;
  bool changed = false;
  // A correct shuffle may by chance return the original order, so up to five attempts are allowed
  // before the test fails.
  for (int attempt = 0; attempt < 5 && !changed; ++attempt) {
    core::ShuffleList(list);
    changed = list != original;
  }
  EXPECT_TRUE(changed);
  core::StringList sorted = list;
  // The order is textual, with "10" before "2", which is harmless because both lists are sorted
  // alike; a lost or doubled item would still show.
  std::sort(sorted.begin(), sorted.end());
  core::StringList expected = original;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
}

}  // namespace
