/*
 * Checks the INI functions on real files in a temporary tree. Values written are read back and the
 * file's raw bytes looked at, so that encoding and untouched lines count as well as the values;
 * refused writes must not even create the file.
 */
#include "platform/ini_profile.h"

#include <gtest/gtest.h>

#include "../../core/test_support.h"

namespace {

using platform::ReadIniString;
using platform::WriteIniString;
using testing_support::ReadFile;
using testing_support::TempTree;

TEST(IniProfile, WrittenValuesReadBackWithNamesOfAnyScript) {
  TempTree tree;
  const std::string file = tree.Path("Ünïcode ☃/log.ini");
  EXPECT_EQ(ReadIniString(file, "install", "x", "default"), "default");  // no folder, no file
  std::filesystem::create_directories(testing_support::FsPath(tree.Path("Ünïcode ☃")));

  const std::string exe = "C:\\Savers\\Мой ☃ Saver.scr";
  ASSERT_TRUE(WriteIniString(file, "install", exe, "C:\\Inhalt Ü\\"));
  ASSERT_TRUE(WriteIniString(file, "install", "Мой ☃ Saver", "C:\\Inhalt Ü\\"));
  // Section and key match without ASCII case: this adds MY under the section that exists, and the
  // next write replaces its value, so that reading My gives "again".
  ASSERT_TRUE(WriteIniString(file, "Install", "MY", "replaced"));
  ASSERT_TRUE(WriteIniString(file, "install", "my", "again"));
  EXPECT_EQ(ReadIniString(file, "INSTALL", exe, ""), "C:\\Inhalt Ü\\");
  EXPECT_EQ(ReadIniString(file, "install", "мой ☃ saver", ""), "");  // case of ASCII only
  EXPECT_EQ(ReadIniString(file, "install", "Мой ☃ Saver", ""), "C:\\Inhalt Ü\\");
  EXPECT_EQ(ReadIniString(file, "install", "My", ""), "again");
  EXPECT_EQ(ReadIniString(file, "install", "missing", "d"), "d");
  EXPECT_EQ(ReadIniString(file, "other", "My", "d"), "d");
  // Kept in UTF-16, which the profile functions keep writing.
  EXPECT_TRUE(ReadFile(file).starts_with("\xFF\xFE"));
}

TEST(IniProfile, AFileInTheSystemCodePageStaysSo) {
  TempTree tree;
  const std::string file = tree.Write("log.ini", "; a comment\r\n[install]\r\nold=1\r\n");
  ASSERT_TRUE(WriteIniString(file, "install", "new", "2"));
  const std::string text = ReadFile(file);
  // No byte order mark: adding a value to an 8-bit file must not turn it into UTF-16.
  EXPECT_EQ(text.find("\xFF\xFE"), std::string::npos);
  EXPECT_NE(text.find("; a comment"), std::string::npos);
  EXPECT_EQ(ReadIniString(file, "install", "old", ""), "1");
  EXPECT_EQ(ReadIniString(file, "install", "new", ""), "2");
}

TEST(IniProfile, WritesThatWouldChangeTheFilesShapeAreRefused) {
  TempTree tree;
  const std::string file = tree.Path("log.ini");
  // A line break could add lines of its own (the second value would add x=1), a ] ends the section
  // name early, an = ends the key at k, and a leading semicolon makes the line a comment.
  for (const auto& [section, key, value] : {std::tuple{"install", "a\nb", "v"}, {"install", "k", "v\r\nx=1"},
                                            {"a]b", "k", "v"}, {"install", "k=k", "v"},
                                            {"install", ";k", "v"}, {"in\nstall", "k", "v"}})
    EXPECT_FALSE(WriteIniString(file, section, key, value)) << section << " " << key << " " << value;
  EXPECT_FALSE(std::filesystem::exists(testing_support::FsPath(file)));
}

}  // namespace
