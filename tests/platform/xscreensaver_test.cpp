#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/desktop.h"
#include "platform/posix/xscreensaver_install.h"
#include "temp_folder.h"

namespace {

using platform::InstallIntoXscreensaver;
using platform_test::ReadText;
using platform_test::TempFolder;
using platform_test::WriteText;

constexpr const char* kSaver = "/home/ann/savers/My Saver.scr";
constexpr const char* kEntry = "\t\t\t\t'/home/ann/savers/My Saver.scr' /s\t\t\t\t\\n";

// A settings file as the screensaver's own settings program leaves it (shortened): options,
// then the programs, some disabled ("-"), some with a visual ("GL:"), one wrapped over two
// lines, one with a shown name, a blank separator entry, then more options.
const std::string kHead =
    "# XScreenSaver Preferences File\n"
    "\n"
    "timeout:\t0:10:00\n"
    "lock:\t\tFalse\n"
    "imageDirectory:\t/home/ann/Pictures\n"
    "mode:\t\trandom\n"
    "selected:\t3\n"
    "textProgram:\tfortune\n"
    "\n";
const std::string kPrograms = "programs:\t\t\t\t\t\t\t\t      \\\n";
const std::string kOthers =
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "-\t\t\t\txflame -root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tatlantis -root -count 4 -size 1200 \\\n"
    "\t\t\t\t  -gradient\t\t\t\t    \\n\\\n"
    "\t\t\t\t  \"Pretty Name\" deco -root\t\t    \\n\\\n"
    "\\n\\\n"
    "- GL: \t\t\t\thydrostat -root\t\t\t\t    \\n\\\n";
const std::string kTail =
    "\n"
    "\n"
    "pointerHysteresis:\t10\n";

// kHead as it reads once the saver is selected.
std::string SelectedHead() {
  std::string head = kHead;
  head.replace(head.find("mode:\t\trandom"), 13, "mode:\t\tone");
  head.replace(head.find("selected:\t3"), 11, "selected:\t0");
  return head;
}

std::string Expected(const std::string& others) {
  return SelectedHead() + kPrograms + kEntry + "\\\n" + others + kTail;
}

TEST(Xscreensaver, ASettingsFileIsMadeWhenThereIsNone) {
  TempFolder home;
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), kSaver));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"),
            std::string("mode:\t\tone\nselected:\t0\nprograms:\t\\\n") + kEntry + "\\\n\n");
  EXPECT_FALSE(std::filesystem::exists(home.Path() + ".xscreensaver.bak"));
}

TEST(Xscreensaver, TheSaverBecomesTheFirstSelectedProgramAndEveryOtherLineStays) {
  TempFolder home;
  const std::string old = kHead + kPrograms + kOthers + kTail;
  WriteText(home.Path() + ".xscreensaver", old);
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), kSaver));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"), Expected(kOthers));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver.bak"), old);

  // Installing again changes nothing more.
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), kSaver));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"), Expected(kOthers));
}

TEST(Xscreensaver, AnEarlierEntryOfTheSaverIsMovedNotDoubled) {
  struct Case {
    const char* what;
    std::string programs;  // the programs value as found
  } const cases[] = {
      {"disabled, in the middle, wrapped by the settings program",
       "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
       "-\t\t\t\t'/home/ann/savers/My Saver.scr' \\\n"
       "\t\t\t\t  /s\t\t\t\t    \\n\\\n"
       "\t\t\t\txflame -root\t\t\t\t    \\n\n"},
      {"last, ending the value",
       "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
       "\t\t\t\txflame -root\t\t\t\t    \\n\\\n"
       "  GL: \t'/home/ann/savers/My Saver.scr' /s\t\\n\n"},
  };
  for (const auto& c : cases) {
    TempFolder home;
    WriteText(home.Path() + ".xscreensaver",
              kHead + kPrograms + c.programs + "dpmsEnabled:\tFalse\n");
    ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), kSaver));
    const std::string expected = SelectedHead() + kPrograms + kEntry + "\\\n" +
                                 "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
                                 "\t\t\t\txflame -root\t\t\t\t    \\n\n"
                                 "dpmsEnabled:\tFalse\n";
    EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"), expected) << c.what;
  }
}

TEST(Xscreensaver, ThePathIsQuotedForTheShellAndTheMissingSettingsAreAdded) {
  TempFolder home;
  WriteText(home.Path() + ".xscreensaver",
            "lock:\tFalse\nprograms:\tmaze -root\ndpmsEnabled:\tFalse\n");
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/it's a \\ saver.scr"));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"),
            "lock:\tFalse\n"
            "mode:\t\tone\n"
            "selected:\t0\n"
            "programs:\t\\\n"
            "\t\t\t\t'/srv/it'\\\\''s a \\\\ saver.scr' /s\t\t\t\t\\n\\\n"
            "\t\t\t\tmaze -root\n"
            "dpmsEnabled:\tFalse\n");
  EXPECT_FALSE(InstallIntoXscreensaver(home.Path(), "/srv/two\nlines.scr"));

  // A file cut off after a continuing line: what is added must not join that line's value.
  WriteText(home.Path() + ".xscreensaver", "lock:\tFalse\nfade:\t\\");
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/s.scr"));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"),
            "lock:\tFalse\nfade:\t\\\n\nmode:\t\tone\nselected:\t0\nprograms:\t\\\n"
            "\t\t\t\t'/srv/s.scr' /s\t\t\t\t\\n\\\n\n");
  EXPECT_FALSE(InstallIntoXscreensaver("", kSaver));

  // A setting whose old value went on over further lines: those lines go with it, or the next
  // one would start a resource of its own (here a second list of programs).
  WriteText(home.Path() + ".xscreensaver", "selected:\t3 \\\n programs:\t2\\n\\\nmode:\trandom\n");
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/s.scr"));
  const std::string once = ReadText(home.Path() + ".xscreensaver");
  EXPECT_EQ(once, "selected:\t0\nmode:\t\tone\nprograms:\t\\\n\t\t\t\t'/srv/s.scr' /s\t\t\t\t\\n\\\n\n");
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/s.scr"));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"), once);

  // A backslash followed by blanks ends the line: moved below the header, that program must
  // keep not continuing, or it would swallow the next setting.
  WriteText(home.Path() + ".xscreensaver", "programs:\tmaze \\  \nlock:\tFalse\n");
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/s.scr"));
  const std::string moved = ReadText(home.Path() + ".xscreensaver");
  EXPECT_NE(moved.find("\t\t\t\tmaze \\ \nlock:\tFalse\n"), std::string::npos) << moved;
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), "/srv/s.scr"));
  EXPECT_EQ(ReadText(home.Path() + ".xscreensaver"), moved);
}

// The entry as the screensaver daemon hands it to /bin/sh: the line's text with the resource
// escapes undone (\\ is one backslash) and the closing \n dropped.
std::string CommandOfFirstEntry(const std::string& file) {
  const std::string text = ReadText(file);
  const auto start = text.find('\n', text.find("programs:")) + 1;
  std::string line = text.substr(start, text.find('\n', start) - start);
  line = line.substr(0, line.rfind("\\n"));
  std::string command;
  for (std::size_t i = 0; i < line.size(); ++i)
    command += (line[i] == '\\' && i + 1 < line.size()) ? line[++i] : line[i];
  return command;
}

TEST(Xscreensaver, TheEntryStartsTheSaverThroughTheShellWhateverItsName) {
  TempFolder home;
  const std::string saver = home.Path() + "it's a $HOME `x` \\ saver.scr";
  WriteText(saver, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran\"\n");
  ASSERT_EQ(::chmod(saver.c_str(), 0755), 0);
  ASSERT_TRUE(InstallIntoXscreensaver(home.Path(), saver));

  const std::string command = CommandOfFirstEntry(home.Path() + ".xscreensaver");
  const pid_t shell = ::fork();
  if (shell == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(shell, &status, 0), shell);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  EXPECT_EQ(ReadText(home.Path() + "ran"), "/s\n") << command;
}

TEST(Xscreensaver, TheDetachedInstallLeavesTheEditToAnOrphanAndNoZombie) {
  TempFolder home;
  // Orphans come to this process instead of init, so the test can wait for the editor.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  platform::Environment env;
  env.home = home.Path();
  platform::InstallAsScreenSaver(env, kSaver);
  int status = -1;
  const pid_t editor = ::waitpid(-1, &status, 0);
  errno = 0;
  const pid_t another = ::waitpid(-1, nullptr, WNOHANG);
  const int anotherErrno = errno;
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);

  EXPECT_GT(editor, 0);  // the process in between was reaped by the call itself
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(another, -1);
  EXPECT_EQ(anotherErrno, ECHILD);
  EXPECT_NE(ReadText(home.Path() + ".xscreensaver").find(kEntry), std::string::npos);
}

}  // namespace
