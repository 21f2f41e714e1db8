/*
 * Pins down how settings text is parsed, looked up and written back. Parse takes text directly,
 * while an object built on a path reads that file and UpdateFile rewrites it. Lookups return the
 * caller's default when a value is absent or unusable.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(IniFile, ReadsWithTheSettingsFileRules) {
  core::IniFile ini;
  ini.Parse(
      "ignored=before any section\r\n"
      "[set]\r\n"
      "  FontName  =  Arial  \r\n"
      "; a comment\r\n"
      "ImageSize=0x2\r\n"
      "Tiny=0x\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "dup=second\r\n"
      "[Pictures]\n"
      "a.jpg=1\n"
      "no equals sign\n"
      "b**c.jpg=0\n");
  EXPECT_EQ(ini.ReadString("Set", "fontname", "x"), "Arial");
  // Hexadecimal is accepted, so 0x2 gives 2; a bare 0x has no digits and yields the default 7.
  EXPECT_EQ(ini.ReadInteger("SET", "ImageSize", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Set", "Tiny", 7), 7);
  EXPECT_EQ(ini.ReadString("Set", "Empty", "default"), "default");
  EXPECT_EQ(ini.ReadString("Set", "DUP", ""), "first");
  EXPECT_EQ(ini.ReadString("Set", "ignored", "none"), "none");
  // The line without an equals sign still takes a place, as an empty key, and b**c.jpg comes back
  // undecoded.
  EXPECT_EQ(ini.SectionKeys("pictures"), (std::vector<std::string>{"a.jpg", "", "b**c.jpg"}));
  EXPECT_FALSE(ini.ValueExists("Pictures", "no equals sign"));
}

TEST(IniFile, WriteBackKeepsUnknownSectionsAndDropsComments) {
  testing_support::TempTree tree;
  const std::string file = tree.Write("s.002", "; comment\n[Set]\nImageInterval=3\n\n[Mine]\nx=1\n");
  core::IniFile ini(file);
  ini.WriteInteger("Set", "ImageInterval", 10);
  ini.WriteBool("Caption", "FontBold", true);
  ASSERT_TRUE(ini.UpdateFile());
  // The untouched [Mine] survives, [Caption] is appended, and lines now end in CR LF with a blank
  // line after each section.
  EXPECT_EQ(testing_support::ReadFile(file),
            "[Set]\r\nImageInterval=10\r\n\r\n[Mine]\r\nx=1\r\n\r\n[Caption]\r\nFontBold=1\r\n\r\n");
}

// Editors that save UTF-8 may put a byte-order mark first; the first section is still a section.
TEST(IniFile, ByteOrderMarkBeforeTheFirstSection) {
  core::IniFile ini;
  ini.Parse("\xEF\xBB\xBF[Set]\r\nImageInterval=9\r\n");
  EXPECT_EQ(ini.ReadInteger("Set", "ImageInterval", 3), 9);
  EXPECT_EQ(ini.Text(), "[Set]\r\nImageInterval=9\r\n\r\n");
}

TEST(IniFile, MissingFileIsEmpty) {
  core::IniFile ini("/nonexistent/orvane/settings.002");
  EXPECT_FALSE(ini.SectionExists("Set"));
  EXPECT_EQ(ini.ReadInteger("Set", "ImageInterval", 3), 3);
}

}  // namespace
