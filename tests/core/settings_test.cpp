/*
 * Checks how a saver's settings are located, read with defaults, and written back. LoadedRuntime
 * runs the usual order: prepare the folders, locate the settings file, load it into SaverSetting.
 * Tests that need a record in the data folder or the registry stop after the first step, plant it,
 * and call LocateSettings themselves. The save test goes the other way, from changed values in
 * memory to the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings_loader.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "platform/ini_profile.h"
#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::LoadedRuntime;
using testing_support::TempTree;

// With no settings file anywhere, SettingsFile still names a path in DataFolder, and the sample
// folder falls back to the folder of the saver.
TEST(Settings, NoFileGivesEveryDefault) {
  TempTree tree;
  const std::string exe = tree.Write("saver/My Saver.scr", "runtime");
  const core::Runtime rt = LoadedRuntime(tree, exe);
  const auto& s = rt.SaverSetting;
  EXPECT_EQ(rt.SaverName, "My Saver");
  EXPECT_EQ(rt.SettingsFile, rt.DataFolder + "My Saver.002");
  EXPECT_EQ(rt.SampleFolder, rt.ExeFolder);
  EXPECT_EQ(s.ImageSequence, 1);
  EXPECT_EQ(s.ImageInterval, 3);
  EXPECT_EQ(s.EffectSpeed2, 3);
  EXPECT_TRUE(s.PlayMusic);
  EXPECT_TRUE(s.MousePress);
  EXPECT_TRUE(s.KeyboardPress);
  EXPECT_EQ(s.FontName, "MS Sans Serif");
  EXPECT_EQ(s.FontColor, 16777215);
  EXPECT_EQ(s.Build_BannerImage, "orvanebanner.jpg");
  EXPECT_EQ(s.TempImageFile, rt.DataFolder + "tempimagefile");
  EXPECT_EQ(s.Back_Image_Path, rt.SampleFolder + core::ToLocalPath("background/"));
  EXPECT_EQ(s.UseEffects.count(), 105u);
  EXPECT_TRUE(s.UseEffects.test(59) && s.UseEffects.test(144) && !s.UseEffects.test(1));
  EXPECT_TRUE(s.PictureList.empty() && s.FeedList.empty());
}

// Section and key names match in any case, and blanks around a value are dropped. Empty or
// unreadable numbers such as EffectSpeed2=fast leave the default, while 0x0A is read as 10.
TEST(Settings, GarbageKeepsDefaultsAndBytesTruncate) {
  TempTree tree;
  const std::string exe = tree.Write("saver/s.scr", "runtime");
  tree.Write("saver/s.002",
             "[set]\nImageSize=258\nMouseMove=abc\nKeyboardPress=2\nMousePress=\n"
             "ImageInterval=0x0A\nEffectSpeed2=fast\nuseeffects=5,6,7\n"
             "[CAPTION]\nPosition=7\nfontname = Arial \n");
  core::Runtime rt = LoadedRuntime(tree, exe);
  const auto& s = rt.SaverSetting;
  // A settings file beside the saver is used in place of the path in DataFolder.
  EXPECT_EQ(rt.SettingsFile, rt.ExeFolder + "s.002");
  // ImageSize is kept as a byte: 258 - 256 = 2.
  EXPECT_EQ(s.ImageSize, 2);
  EXPECT_FALSE(s.MouseMove);
  EXPECT_TRUE(s.KeyboardPress);
  EXPECT_TRUE(s.MousePress);
  EXPECT_EQ(s.ImageInterval, 10);
  EXPECT_EQ(s.EffectSpeed2, 3);
  EXPECT_EQ(s.Position, 0);
  EXPECT_EQ(s.FontName, "Arial");
  // An effect number counts only with a comma behind it, so 5,6,7 gives two effects and the 7 is
  // lost.
  EXPECT_EQ(s.UseEffects.count(), 2u);

  // Position is checked against its range instead of being cut to a byte: 258 gives 0, not 2.
  // Loading again is enough to pick up the new value, without locating the file again.
  for (const char* position : {"-1", "258", "0"}) {
    rt.SettingsIni.WriteString("Caption", "Position", position);
    core::LoadSettings(rt);
    EXPECT_EQ(rt.SaverSetting.Position, 0) << position;
  }
  // A valid value must come through, which shows that the zeros above are not just a value that
  // never changes.
  rt.SettingsIni.WriteString("Caption", "Position", "5");
  core::LoadSettings(rt);
  EXPECT_EQ(rt.SaverSetting.Position, 5);
}

TEST(Settings, ShortNameIsReadThroughTheDisplayName) {
  TempTree tree;
  const std::string exe = tree.Write("saver/MYSAVE~1.SCR", "runtime");
  const core::Runtime rt = LoadedRuntime(tree, exe);
  // A file whose own name looks like a short one shows under that name.
  EXPECT_EQ(rt.SaverName, "MYSAVE~1");
}

// Each source is tried alone, in a tree of its own, so the record of one saver cannot answer for
// the other.
TEST(Settings, SampleFolderComesFromTheInstallRecordThenTheRegistry) {
  TempTree tree;
  const std::string exe = tree.Write("saver/s.scr", "runtime");
  const std::string content = tree.Path("content/");
  std::filesystem::create_directories(content);
  {
    core::Runtime rt = testing_support::StartedRuntime(tree, exe);
    // The key is the saver's name without its extension. The record has to be written after
    // StartedRuntime, which makes DataFolder, and before LocateSettings, which reads it.
    platform::WriteIniString(rt.DataFolder + "log.ini", "install", "s", content);
    core::LocateSettings(rt);
    EXPECT_EQ(rt.SampleFolder, content);
  }
  {
    TempTree other;
    const std::string exe2 = other.Write("saver/t.scr", "runtime");
    core::Runtime rt = testing_support::StartedRuntime(other, exe2);
    ASSERT_TRUE(rt.Registry.WriteValues("\\Software\\Quillant\\t",
                                        {{"", platform::RegistryValue::String(other.Path("pics"))}}));
    core::LocateSettings(rt);
    // The registry value has no separator at its end; LocateSettings adds it, so that file names
    // can be appended directly.
    EXPECT_EQ(rt.SampleFolder, other.Path("pics/"));
  }
}

// Only some keys are written back: ImageInterval changes, while Author keeps its text from the
// file although the value in memory differs. Keys the file lacked, such as FontName, are added
// with their current value.
TEST(Settings, SaveWritesEditableKeysAndKeepsTheRest) {
  TempTree tree;
  const std::string exe = tree.Write("saver/s.scr", "runtime");
  const std::string file = tree.Write(
      "saver/s.002",
      "[Set]\nImageInterval=3\nuseeffects=5,6,\nAuthor=Someone\n[Pictures]\na.jpg=1\nb.jpg=0\n");
  core::Runtime rt = LoadedRuntime(tree, exe);
  rt.SaverSetting.ImageInterval = 10;
  rt.SaverSetting.Author = "changed in memory only";
  ASSERT_TRUE(core::SaveSettings(rt));
  // A fresh IniFile reads from disk, so the checks do not see values still held by the runtime.
  core::IniFile reread(file);
  EXPECT_EQ(reread.ReadInteger("Set", "ImageInterval", 0), 10);
  EXPECT_EQ(reread.ReadString("Set", "useeffects", ""), "5,6,");
  EXPECT_EQ(reread.ReadString("Set", "Author", ""), "Someone");
  EXPECT_EQ(reread.SectionKeys("Pictures"), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(reread.ReadString("Caption", "FontName", ""), "MS Sans Serif");

  // A read-only settings file is left as it is.
  std::filesystem::permissions(testing_support::FsPath(file), std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  // On POSIX, a rename can replace a read-only file, so a save that works by renaming has to check
  // the permission itself and return false.
  const std::string before = ReadFile(file);
  rt.SaverSetting.ImageInterval = 20;
  EXPECT_FALSE(core::SaveSettings(rt));
  EXPECT_EQ(ReadFile(file), before);
}

}  // namespace
