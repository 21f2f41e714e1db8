/*
 * Covers per-user settings kept in the registry on top of the loaded ones. Values are written
 * under the key for the saver, applied to a runtime, and compared with the loaded defaults, which
 * shows both what is taken and what is ignored. Which values count depends on SaverKind. The last
 * test goes the other way, saving from one runtime and reading into a fresh one.
 */
#include <gtest/gtest.h>

#include "core/settings_loader.h"
#include "core/user_overrides.h"
#include "test_support.h"

namespace {

using platform::RegistryValue;
using testing_support::LoadedRuntime;
using testing_support::TempTree;

TEST(UserOverrides, ApplyByKindAndStopAtAWrongType) {
  TempTree tree;
  core::Runtime rt = LoadedRuntime(tree, tree.Write("pics/My Saver.scr", "runtime"));
  // The key ends in the program's file name, spaces included, and leaves out its folder.
  EXPECT_EQ(core::UserOverridesKey(rt), "\\Software\\Quillant\\My Saver.scr");

  core::ApplyUserOverrides(rt);  // no key: nothing changes
  EXPECT_EQ(rt.SaverSetting.ImageInterval, 3);

  ASSERT_TRUE(rt.Registry.WriteValues(core::UserOverridesKey(rt),
                                      {{"ImageInterval", RegistryValue::Dword(10)},
                                       {"ImageSize", RegistryValue::Dword(257)},
                                       {"CaptionForceHide", RegistryValue::Dword(0)},
                                       {"ImageSequence", RegistryValue::Dword(2)},
                                       {"VideoSize", RegistryValue::Dword(4)}}));
  core::ApplyUserOverrides(rt);
  EXPECT_EQ(rt.SaverSetting.ImageInterval, 10);
  // 257 is 0x101, and only its low byte, 1, arrives.
  EXPECT_EQ(rt.SaverSetting.ImageSize, 1);
  // The stored value has the opposite sense: CaptionForceHide 0 turns ForceHide on.
  EXPECT_TRUE(rt.SaverSetting.ForceHide);
  EXPECT_EQ(rt.SaverSetting.ImageSequence, 2);
  EXPECT_EQ(rt.SaverSetting.VideoSize, 0);  // not an image row
  EXPECT_EQ(rt.SaverSetting.EffectSpeed2, 3);

  // A text value stops the reading there: later values are not applied.
  ASSERT_TRUE(rt.Registry.WriteValues(core::UserOverridesKey(rt),
                                      {{"BlogInterval", RegistryValue::String("30")},
                                       {"MouseMoveExit", RegistryValue::Dword(1)},
                                       {"UseFeed", RegistryValue::Dword(1)}}));
  // A new runtime starts from the loaded defaults, so nothing applied to the first one can hide a
  // value that was not read.
  core::Runtime again = LoadedRuntime(tree, tree.Path("pics/My Saver.scr"));
  core::ApplyUserOverrides(again);
  // UseFeed was written last yet is applied, so reading follows a fixed order of its own and not
  // the order of writing.
  EXPECT_TRUE(again.SaverSetting.UseFeed);  // before the text value
  EXPECT_FALSE(again.SaverSetting.MouseMove);
  EXPECT_EQ(again.SaverSetting.ImageInterval, 3);
}

TEST(UserOverrides, VideoKindTakesVideoRowsOnly) {
  TempTree tree;
  core::Runtime rt = LoadedRuntime(tree, tree.Write("my video/s.scr", "runtime"));
  // The kind is set by hand after loading, so the same stored values can be tried under different
  // kinds.
  rt.SaverKind = 2;
  ASSERT_TRUE(rt.Registry.WriteValues(core::UserOverridesKey(rt),
                                      {{"ImageInterval", RegistryValue::Dword(10)},
                                       {"VideoSize", RegistryValue::Dword(4)},
                                       {"PlayMusic", RegistryValue::Dword(0)}}));
  core::ApplyUserOverrides(rt);
  EXPECT_EQ(rt.SaverSetting.ImageInterval, 3);
  EXPECT_EQ(rt.SaverSetting.VideoSize, 4);
  // The stored 0 is ignored for this kind; the identical value takes effect below once the kind is
  // 3.
  EXPECT_TRUE(rt.SaverSetting.PlayMusic);

  rt.SaverKind = 3;  // web savers take PlayMusic, read last
  core::ApplyUserOverrides(rt);
  EXPECT_FALSE(rt.SaverSetting.PlayMusic);
}

TEST(UserOverrides, WrittenValuesComeBack) {
  TempTree tree;
  core::Runtime rt = LoadedRuntime(tree, tree.Write("s.scr", "runtime"));
  rt.SaverSetting.ImageInterval = 42;
  rt.SaverSetting.ForceHide = true;
  rt.SaverSetting.MouseMove = true;
  rt.SaverSetting.ImageSize = 3;
  ASSERT_TRUE(core::WriteUserSettings(rt));
  const auto key = rt.Registry.OpenKey(platform::Hive::CurrentUser, core::UserOverridesKey(rt));
  ASSERT_TRUE(key);
  // Saving inverts the flag just as reading does, so ForceHide true is stored as 0.
  EXPECT_EQ(key->Value("CaptionForceHide"), RegistryValue::Dword(0));
  // Value names are found whatever their case.
  EXPECT_EQ(key->Value("mousemoveexit"), RegistryValue::Dword(1));
  // Pins the number of stored values; a setting added to or removed from what is saved must change
  // it.
  EXPECT_EQ(key->Values().size(), 13u);

  // The same program path gives the same key, and these values differ from the loaded ones, so 42
  // can only have come from the registry.
  core::Runtime fresh = LoadedRuntime(tree, tree.Path("s.scr"));
  core::ApplyUserOverrides(fresh);
  EXPECT_EQ(fresh.SaverSetting.ImageInterval, 42);
  EXPECT_TRUE(fresh.SaverSetting.ForceHide);
  EXPECT_TRUE(fresh.SaverSetting.MouseMove);
  EXPECT_EQ(fresh.SaverSetting.ImageSize, 3);
}

}  // namespace
