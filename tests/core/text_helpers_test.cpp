/*
 * Checks the small text functions that other core code relies on for paths, numbers and file
 * names, each with plain input and expected output.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

namespace {

// PosText ignores case and counts from 1, so 0 means not found. FileBaseName cuts at the first dot
// after the last separator: a.scr.scr gives a.
TEST(TextHelpers, PosRemoveAndBaseName) {
  EXPECT_EQ(core::PosText("SCR", "c:\\x\\my.scr"), 9);
  EXPECT_EQ(core::PosText("web", "C:\\Website\\saver.scr"), 4);
  EXPECT_EQ(core::PosText("zz", "abc"), 0);
  EXPECT_EQ(core::RemoveChars("[a]b]", "[]"), "ab");

  const std::pair<const char*, const char*> baseNames[] = {
      {"C:\\x\\My Saver.scr", "My Saver"}, {"C:\\x.y\\z", "z"},     {"C:\\x\\a.scr.scr", "a"},
      {"/home/u/My Saver.scr", "My Saver"}, {"Mr. Smith", "Mr"},     {"noext", "noext"},
  };
  for (const auto& [path, expected] : baseNames) EXPECT_EQ(core::FileBaseName(path), expected) << path;
}

// The whole text must be a number, so 12abc is refused. Hex may fill 32 bits and wraps to
// negative, as 0xFFFFFFFF gives -1; one digit more gives no value.
TEST(TextHelpers, IniIntegersAcceptDecimalAndHexOnly) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0x2", 2},      {"0X1f", 31},  {"0x", std::nullopt}, {"258", 258},    {"-1", -1},
      {"+7", 7},       {"abc", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt},
      {"0xFFFFFFFF", -1}, {"0x100000000", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(core::ParseIniInteger(text), expected) << text;
}

// Both slashes and a drive colon end a folder part. The result can be empty, so callers must
// handle that.
TEST(TextHelpers, SafeFileNameKeepsOnlyTheLastPart) {
  EXPECT_EQ(core::SafeFileName("..\\..\\evil.txt"), "evil.txt");
  EXPECT_EQ(core::SafeFileName("/etc/passwd"), "passwd");
  EXPECT_EQ(core::SafeFileName("C:evil"), "evil");
  EXPECT_EQ(core::SafeFileName(".."), "");
  EXPECT_EQ(core::SafeFileName("dir/"), "");
}

}  // namespace
