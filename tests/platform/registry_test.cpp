#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include "platform/folders.h"
#include "platform/posix/registry_text.h"
#include "temp_folder.h"

namespace platform {
// Readable failure messages for values.
void PrintTo(const RegistryValue& value, std::ostream* out) {
  // Prints the number in decimal, while the file holds hexadecimal: 10 shows as "dword:10" here
  // and is written as "dword:0000000a".
  if (value.type == RegistryValue::Type::Dword)
    *out << "dword:" << value.dword;
  else
    *out << '"' << value.text << '"';
}
}  // namespace platform

namespace {

using platform::Hive;
using platform::Registry;
using platform::RegistryValue;
using platform_test::ReadText;
using platform_test::TempFolder;
using platform_test::WriteText;

// The hive is not part of the path; it is passed to OpenKey separately, and WriteValues takes
// none.
constexpr const char* kSaverKey = "\\Software\\Quillant\\My Saver.scr";
constexpr const char* kShellFolders =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Gives each test a home folder of its own. Store() and File() read env_ at the time of the call,
// so a test may change env_ midway and the next Store() follows it.
class RegistryStore : public ::testing::Test {
 protected:
  RegistryStore() {
    // Only the path is set: the folder does not exist yet, so a first write has to create it and
    // its parents.
    env_.home = home_.Path() + "home";
    env_.installPrefix = "/opt/orvane/";
  }
  Registry Store() const { return Registry(env_); }
  std::string File() const { return platform::UserRegistryFile(env_); }
  // Puts raw text in the store's file, past the registry's own writer. The folder is made first
  // because WriteText creates none. A failed ASSERT leaves only this helper, not the calling test.
  void Plant(const std::string& text) const {
    ASSERT_TRUE(platform::MakeFolders(home_.Path() + "home/.config/orvane"));
    WriteText(File(), text);
  }

  TempFolder home_;
  platform::Environment env_;
};

// Three writes with different spellings must end up as two keys.
TEST_F(RegistryStore, WritesTheRegedit4FormAndMergesLaterWritesIntoTheSameKey) {
  const Registry store = Store();
  ASSERT_TRUE(
      store.WriteValues(kSaverKey, {{"ImageInterval", RegistryValue::Dword(10)},
                                    {"Caption", RegistryValue::String(R"(say "hi" \ bye)")}}));
  // An empty name is the key's default value, written as "@". The path lacks its leading
  // backslash, which makes no difference.
  ASSERT_TRUE(store.WriteValues("Software\\Quillant\\OrvanePro",
                                {{"", RegistryValue::String("/srv/pictures/")}}));
  // Another spelling of the same key and value: replaced in place, the new value appended.
  ASSERT_TRUE(store.WriteValues(
      "\\SOFTWARE\\quillant\\my saver.SCR\\",
      {{"imageinterval", RegistryValue::Dword(0xDEADBEEF)}, {"UseFeed", RegistryValue::Dword(1)}}));

  // The first spelling of key and value stays, and the number 10 has given way to deadbeef in its
  // old place. Numbers take eight lowercase hex digits; quotes and backslashes in strings get a
  // backslash in front.
  EXPECT_EQ(ReadText(File()),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n"
            "\"ImageInterval\"=dword:deadbeef\n"
            "\"Caption\"=\"say \\\"hi\\\" \\\\ bye\"\n"
            "\"UseFeed\"=dword:00000001\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Quillant\\OrvanePro]\n"
            "@=\"/srv/pictures/\"\n"
            "\n");
  struct stat st {};
  ASSERT_EQ(::stat((env_.home + "/.config/orvane").c_str(), &st), 0);
  // The folder made by the first write is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryStore, ReadsKeysAndValuesWithoutRegardToCaseAndKeepsTheirTypes) {
  // Covers what the writer itself does not produce: "\r\n" line ends, a number of fewer than eight
  // digits in upper case, and a key that follows without a blank line.
  Plant(
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\r\n"
      "\"ImageInterval\"=dword:A\r\n"
      "\"BlogInterval\"=\"10\"\r\n"
      "\"Path\"=\"C:\\\\x\\\\\\\"q\\\"\"\r\n"
      "@=\"default\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quillant\\HttpImages\\http://x/a[1].jpg]\r\n"
      "\"ImageInterval\"=dword:00000003\r\n");
  const Registry store = Store();
  const auto key = store.OpenKey(Hive::CurrentUser, "software\\QUILLANT\\my saver.scr");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Value("IMAGEINTERVAL"), RegistryValue::Dword(10));
  EXPECT_EQ(key->Value("bloginterval"), RegistryValue::String("10"));  // a string stays a string
  // In the file this reads C:\\x\\\"q\", and each backslash pair or escaped quote stands for one
  // character.
  EXPECT_EQ(key->Value("Path"), RegistryValue::String(R"(C:\x\"q")"));
  EXPECT_EQ(key->Value(""), RegistryValue::String("default"));
  EXPECT_FALSE(key->HasValue("UseFeed"));

  // The key's name has brackets of its own, so its header must run to the last "]" of the line and
  // not stop after "a[1".
  const auto bracketed =
      store.OpenKey(Hive::CurrentUser, "\\Software\\Quillant\\HttpImages\\http://x/a[1].jpg");
  ASSERT_TRUE(bracketed);
  EXPECT_EQ(bracketed->Value("ImageInterval"), RegistryValue::Dword(3));

  // A key that exists only as the parent of others does not open.
  EXPECT_FALSE(store.OpenKey(Hive::CurrentUser, "\\Software\\Quillant"));
  EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, kSaverKey));
  // An empty Environment yields no store file, which reads as a store without keys.
  EXPECT_FALSE(Registry(platform::Environment{}).OpenKey(Hive::CurrentUser, kSaverKey));
}

TEST_F(RegistryStore, AStoreThatCannotBeParsedReadsAsEmptyAndIsNeverOverwritten) {
  // The later texts have, in order: an escape other than quote or backslash, a string without its
  // end, a value type that is not supported, a number of nine hex digits (one more than 32 bits
  // can hold), a foreign hive, and a header without its closing bracket.
  const char* damaged[] = {
      "[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n\"A\"=dword:00000001\n",  // no header
      "REGEDIT4\n\n\"A\"=dword:00000001\n",  // value outside a key
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n\"A\"=\"a\\tb\"\n",
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n\"A\"=\"open\n",
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n\"A\"=hex:01,02\n",
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr]\n\"A\"=dword:100000000\n",
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Quillant\\My Saver.scr]\n\"A\"=dword:00000001\n",
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\My Saver.scr\n",
  };
  for (const char* text : damaged) {
    Plant(text);
    const Registry store = Store();
    EXPECT_FALSE(store.OpenKey(Hive::CurrentUser, kSaverKey)) << text;
    // Since the damaged file reads as empty, a merge into that reading would drop everything the
    // user still has in it. The write has to fail instead.
    EXPECT_FALSE(store.WriteValues(kSaverKey, {{"B", RegistryValue::Dword(2)}})) << text;
    EXPECT_EQ(ReadText(File()), text);
  }
}

TEST_F(RegistryStore, RefusesWritesThatWouldBreakTheLineForm) {
  const Registry store = Store();
  // A valid store comes first, so that the refused writes have something they could damage.
  ASSERT_TRUE(store.WriteValues(kSaverKey, {{"A", RegistryValue::Dword(1)}}));
  const std::string before = ReadText(File());
  EXPECT_FALSE(store.WriteValues(kSaverKey, {{"B", RegistryValue::String("two\nlines")}}));
  EXPECT_FALSE(store.WriteValues(kSaverKey, {{"B\r", RegistryValue::Dword(1)}}));
  EXPECT_FALSE(store.WriteValues("\\Software\\Quillant\\a\nb", {{"B", RegistryValue::Dword(1)}}));
  // Without its backslash this path is empty and names no key.
  EXPECT_FALSE(store.WriteValues("\\", {{"B", RegistryValue::Dword(1)}}));
  EXPECT_EQ(ReadText(File()), before);
}

// A write reads the whole file, merges its values and puts the file back. Without a lock around
// all three steps, one process could write back a copy that lacks what the other has just added.
TEST_F(RegistryStore, WritersInTwoProcessesNeverLoseEachOthersValues) {
  constexpr int kPerWriter = 60;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // The child leaves through _exit, so it never runs the fixture's destructor, which would
    // remove the folder that the parent and the other writer still use.
    if (writers[w] == 0) {
      const Registry store = Store();
      bool ok = true;
      for (int i = 0; i < kPerWriter; ++i)
        ok &= store.WriteValues(kSaverKey, {{"w" + std::to_string(w) + "_" + std::to_string(i),
                                             RegistryValue::Dword(static_cast<std::uint32_t>(i))}});
      ::_exit(ok ? 0 : 1);
    }
  }
  // Both writers must have ended before the store is read below.
  for (const pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto key = Store().OpenKey(Hive::CurrentUser, kSaverKey);
  ASSERT_TRUE(key);
  // The names, w0_0 to w1_59, are all different, so a complete store has 120 values and each lost
  // update lowers the count.
  EXPECT_EQ(key->Values().size(), 2u * kPerWriter);
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < kPerWriter; ++i)
      EXPECT_EQ(key->Value("w" + std::to_string(w) + "_" + std::to_string(i)),
                RegistryValue::Dword(static_cast<std::uint32_t>(i)));
}

TEST_F(RegistryStore, ShellFoldersComeFromTheXdgLocationsAndCannotBeWritten) {
  // Opens a new store on each call, so changes to env_ and to the files take effect at once.
  // "<absent>" stands for a missing key as well as a missing value.
  auto folder = [&](const char* key, const char* name) {
    const auto opened = Store().OpenKey(Hive::CurrentUser, key);
    const auto value = opened ? opened->Value(name) : std::nullopt;
    return value ? value->text : std::string("<absent>");
  };
  // Copied, because env_ is cleared at the end while the expectations above that still need the
  // path.
  const std::string home = env_.home;
  EXPECT_EQ(folder(kShellFolders, "AppData"), home + "/.local/share");
  EXPECT_EQ(folder(kShellFolders, "cache"), home + "/.cache");
  EXPECT_EQ(folder(kShellFolders, "Desktop"), home + "/Desktop");
  EXPECT_EQ(folder(kShellFolders, "My Pictures"), home + "/Pictures");
  EXPECT_EQ(folder(kShellFolders, "Personal"), home + "/Documents");
  EXPECT_EQ(folder(kShellFolders, "Cookies"), "<absent>");

  env_.dataHome = "/data/home";
  env_.cacheHome = "/cache/home";
  // Needed for the folder it makes: user-dirs.dirs goes into the same .config.
  Plant("");
  WriteText(env_.home + "/.config/user-dirs.dirs",
            "# written by the desktop\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_PICTURES_DIR=\"/media/photos\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  EXPECT_EQ(folder(kShellFolders, "AppData"), "/data/home");
  EXPECT_EQ(folder(kShellFolders, "Cache"), "/cache/home");
  EXPECT_EQ(folder(kShellFolders, "Desktop"), home + "/Schreibtisch");
  EXPECT_EQ(folder(kShellFolders, "My Pictures"), "/media/photos");
  // The entry "$HOME/" comes back without its trailing slash.
  EXPECT_EQ(folder(kShellFolders, "Personal"), home);
  // The file has no entry for this one, so the default name under home still applies.
  EXPECT_EQ(folder(kShellFolders, "Templates"), home + "/Templates");
  EXPECT_EQ(folder("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                   "Personal"),
            home);

  // The answers come from the environment, and a refused write keeps a stored value from standing
  // beside them.
  EXPECT_FALSE(Store().WriteValues(kShellFolders, {{"AppData", RegistryValue::String("/x")}}));

  env_ = {};  // no home, no XDG variables: nothing to answer with
  EXPECT_EQ(folder(kShellFolders, "AppData"), "<absent>");
  EXPECT_EQ(folder(kShellFolders, "Desktop"), "<absent>");
}

TEST_F(RegistryStore, TheLocalMachineAnswersOnlyItsFolderKey) {
  const auto key =
      Store().OpenKey(Hive::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion");
  ASSERT_TRUE(key);
  // Built from installPrefix, which the fixture sets to "/opt/orvane/".
  EXPECT_EQ(key->Value("ProgramFilesDir"), RegistryValue::String("/opt/orvane/share/"));
  EXPECT_EQ(key->Value("commonfilesdir"), RegistryValue::String("/opt/orvane/share/"));
  EXPECT_EQ(key->Value("SystemRoot"), RegistryValue::String("/"));
  EXPECT_EQ(key->Value("WallPaperDir"), RegistryValue::String("/usr/share/backgrounds/"));

  // The write goes to the current user's store, so the same path still does not open under the
  // local machine.
  ASSERT_TRUE(
      Store().WriteValues("\\Software\\Microsoft\\Windows", {{"A", RegistryValue::Dword(1)}}));
  EXPECT_TRUE(Store().OpenKey(Hive::CurrentUser, "\\Software\\Microsoft\\Windows"));
  EXPECT_FALSE(Store().OpenKey(Hive::LocalMachine, "\\Software\\Microsoft\\Windows"));
  EXPECT_FALSE(Store().OpenKey(Hive::LocalMachine, "\\Software\\Quillant"));
}

}  // namespace
