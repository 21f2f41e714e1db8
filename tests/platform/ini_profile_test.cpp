/*
 * Reads and writes small INI files through ReadIniString and WriteIniString and compares whole
 * file texts, so that a change to any unrelated line shows up. Reading and writing have to agree
 * on how names match: letter case and blanks around a name do not count, and the first section of
 * a name is the one used. A write changes one line or adds lines, and it fails without touching
 * the file when the result could not be read back as meant.
 */
#include "platform/ini_profile.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using platform::ReadIniString;
using platform::WriteIniString;
using platform_test::ReadText;
using platform_test::TempFolder;
using platform_test::WriteText;

// Holds the awkward forms on purpose: an indented key with blanks in its name, an empty value, a
// line without "=", and a second section whose name differs from the first only in case.
constexpr const char* kLog =
    "; written by hand\n"
    "[Install]\n"
    "  /home/ann/My Saver.scr =  /srv/pictures/  \n"
    "My Saver=/srv/pictures/\n"
    "Empty=\n"
    "a line of unknown form\n"
    "\n"
    "[other]\n"
    "key=other value\n"
    "[install]\n"
    "Late=in a second section of the same name\n";

TEST(IniProfile, ReadsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
  TempFolder folder;
  const std::string file = folder.Path() + "log.ini";
  WriteText(file, kLog);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } const cases[] = {
      {"install", "/home/ann/my saver.SCR", "/srv/pictures/"},
      {"INSTALL", "my saver", "/srv/pictures/"},
      {"install", "Empty", ""},  // present but empty: not the default
      {"install", "key", "default"},
      {"install", "Late", "default"},  // only the first section of a name counts
      {"Other", "KEY", "other value"},
      {"missing", "key", "default"},
      {"install", "a line of unknown form", "default"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadIniString(file, c.section, c.key, "default"), c.expected)
        << c.section << " / " << c.key;
  // A missing file reads like a missing key.
  EXPECT_EQ(ReadIniString(folder.Path() + "none.ini", "install", "x", "default"), "default");
}

TEST(IniProfile, WritesInPlaceAtTheEndOfItsSectionOrInANewSectionKeepingEveryOtherLine) {
  TempFolder folder;
  const std::string file = folder.Path() + "log.ini";
  WriteText(file, kLog);
  // The key is matched without regard to case, and the file's own spelling "My Saver" stays; only
  // the value is replaced.
  ASSERT_TRUE(WriteIniString(file, "INSTALL", "my saver", "/new/"));
  // A new key goes after the last filled line of the first [Install] section, before the blank
  // line that sets off [other], and not into the second [install].
  ASSERT_TRUE(WriteIniString(file, "install", "OrvanePro", "/pro/"));
  // A new section goes to the end of the file, set off by a blank line.
  ASSERT_TRUE(WriteIniString(file, "fresh", "k", "v"));
  EXPECT_EQ(ReadText(file),
            "; written by hand\n"
            "[Install]\n"
            "  /home/ann/My Saver.scr =  /srv/pictures/  \n"
            "My Saver=/new/\n"
            "Empty=\n"
            "a line of unknown form\n"
            "OrvanePro=/pro/\n"
            "\n"
            "[other]\n"
            "key=other value\n"
            "[install]\n"
            "Late=in a second section of the same name\n"
            "\n"
            "[fresh]\n"
            "k=v\n");
}

TEST(IniProfile, CreatesAMissingFileAndKeepsTheLineEndsOfAnExistingOne) {
  TempFolder folder;
  const std::string file = folder.Path() + "log.ini";
  // In a file that did not exist the section starts at the first line, with no blank line before
  // it.
  ASSERT_TRUE(WriteIniString(file, "install", "/a b/c.scr", "/x/"));
  EXPECT_EQ(ReadText(file), "[install]\n/a b/c.scr=/x/\n");
  EXPECT_EQ(ReadIniString(file, "install", "/a b/c.scr", ""), "/x/");

  // Blanks around names do not count: the same key is found again, not added a second time.
  ASSERT_TRUE(WriteIniString(file, " install\t", "/a b/c.scr ", "/y/"));
  EXPECT_EQ(ReadText(file), "[install]\n/a b/c.scr=/y/\n");
  EXPECT_EQ(ReadIniString(file, "install ", "\t/a b/c.scr", ""), "/y/");

  const std::string dos = folder.Path() + "dos.ini";
  // The added line has to end in "\r\n" like the others, and the "\r" must not become part of a
  // value when it is read.
  WriteText(dos, "[install]\r\nA=1\r\n");
  ASSERT_TRUE(WriteIniString(dos, "install", "B", "2"));
  EXPECT_EQ(ReadText(dos), "[install]\r\nA=1\r\nB=2\r\n");
  EXPECT_EQ(ReadIniString(dos, "install", "a", ""), "1");
}

TEST(IniProfile, RefusesWritesThatWouldChangeTheFilesStructure) {
  TempFolder folder;
  const std::string file = folder.Path() + "log.ini";
  WriteText(file, kLog);
  // Written as it stands, this value would end its line early and start a section of its own.
  EXPECT_FALSE(WriteIniString(file, "install", "k", "one\n[other]\nkey=forged"));
  // In a line "a=b=v" the end of the key could no longer be told.
  EXPECT_FALSE(WriteIniString(file, "install", "a=b", "v"));
  EXPECT_FALSE(WriteIniString(file, "in]stall", "k", "v"));
  EXPECT_FALSE(WriteIniString(file, "install\r", "k", "v"));
  EXPECT_FALSE(WriteIniString(file, "install", ";k", "v")) << "would read as a comment";
  EXPECT_FALSE(WriteIniString(file, "install", "[k", "]")) << "would read as a section";
  // Missing parent folders are not created; the write fails.
  EXPECT_FALSE(WriteIniString(folder.Path() + "no/such/folder/log.ini", "install", "k", "v"));
  EXPECT_EQ(ReadText(file), kLog);
  // A name with a line break can never have been written, so it names nothing when read.
  WriteText(file, "[a]\nk=v\n");
  EXPECT_EQ(ReadIniString(file, "a", "k", "d"), "v");
  // A "\r" is not trimmed the way blanks and tabs are, or this name would match section "a".
  EXPECT_EQ(ReadIniString(file, "a\r", "k", "d"), "d");
  EXPECT_EQ(ReadIniString(file, "a", "k\r", "d"), "d");
}

}  // namespace
