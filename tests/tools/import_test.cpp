// orvane-pack --import: a saver made elsewhere put behind this runtime.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/zip_maker.h"
#include "saver_reading.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using saver_reading::kBin;
using testing_support::RunProgram;
using testing_support::TempTree;

// What a saver made on Windows looks like: a PE runtime, then members (some zipped, some
// plain, two sharing one range, one listed without a place), then the trailer with a settings
// file in CRLF lines and Windows-1252 text, and a read-me beside it.
std::string WindowsMadeSaver(const TempTree& tree) {
  // The three signature bytes stay, as the loop starts at index 3. The rest repeats only every 251
  // bytes, so a member read from a slightly wrong offset gives other bytes.
  std::string runtime = "MZ\x90";
  runtime.resize(300000);
  for (std::size_t i = 3; i < runtime.size(); ++i) runtime[i] = static_cast<char>(i * 7 % 251);

  const std::string a = testing_support::MakeZip({{"a.jpg", "picture a"}});
  const std::string b = "picture b";
  const std::string shared = "picture c and d";
  const std::string song = testing_support::MakeZip({{"song.mp3", "a song"}});
  const std::size_t at = runtime.size();
  // Places are offsets from the start of the whole file, and the second is one past the last byte:
  // the 9 bytes of b.png run from `start` to `start + 9`.
  auto place = [&](const std::string& name, std::size_t start, std::size_t length) {
    return name + "_1=" + std::to_string(start) + "\r\n" + name + "_2=" +
           std::to_string(start + length) + "\r\n";
  };
  // The order here must match the sums in the [zippos] section below, where each start adds up the
  // sizes before it.
  const std::string members = a + b + shared + song;
  // The picture list names a.jpg with its Windows folder while its place is listed under the bare
  // name, so the two must be matched by file name. The [notzip] section names the members stored
  // plain; a.jpg and song.mp3 are absent because they are zipped.
  const std::string settings =
      "; made on Windows\r\n[Set]\r\nImageInterval=9\r\nScrName=Caf\xe9 Saver\r\nuseeffects=4,7,\r\n"
      "[Caption]\r\nPosition=3\r\n"
      "[Pictures]\r\nC:\\Pics\\a.jpg=1\r\nb.png=1\r\nc.jpg=1\r\nd.jpg=1\r\ngone.jpg=1\r\n"
      "[Music]\r\nsong.mp3=1\r\n[captions]\r\nb.png=Caf\xe9 au lait\r\n"
      "[zippos]\r\n" + place("a.jpg", at, a.size()) + place("b.png", at + a.size(), b.size()) +
      place("c.jpg", at + a.size() + b.size(), shared.size()) +
      place("d.jpg", at + a.size() + b.size(), shared.size()) +
      place("song.mp3", at + a.size() + b.size() + shared.size(), song.size()) +
      "gone.jpg_1=0\r\ngone.jpg_2=0\r\n[notzip]\r\nb.png=1\r\nc.jpg=1\r\nd.jpg=1\r\n";
  const std::string trailer =
      testing_support::MakeZip({{"Saver.ini", settings}, {"readme.txt", "Read me\r\n"}});
  return tree.Write("win/Win Saver.scr",
                    testing_support::SaverBytes(runtime, members, "Saver.ini", trailer));
}

testing_support::ProgramResult Import(const std::string& source, const std::string& out) {
  return RunProgram({kBin + "orvane-pack", "--import", source, "--out", out}, {}, true);
}

// The state a saver starts with, less what comes from its own file name.
json StartState(const TempTree& tree, const std::string& saver) {
  json state = saver_reading::Inspect(tree, saver);
  state.erase("SaverName");
  return state;
}

// Compares the two savers first as a show, through the state each reports, and then as files,
// through their places and member bytes.
TEST(Import, AWindowsMadeSaverRunsTheSameShowBehindThisRuntime) {
  TempTree tree;
  const std::string source = WindowsMadeSaver(tree);
  const std::string out = tree.Path("win/Imported.scr");
  const auto result = Import(source, out);
  ASSERT_EQ(result.exitCode, 0) << result.out;

  const json original = StartState(tree, source), imported = StartState(tree, out);
  EXPECT_EQ(imported, original);
  EXPECT_EQ(imported["SaverSetting"]["ImageInterval"], 9);
  // Only gone.jpg, listed with the empty range 0 to 0, may fail to resolve, and it must do so in
  // the imported saver too.
  for (const auto& resolved : imported["Resolved"]["PictureList"])
    EXPECT_EQ(resolved["exists"], resolved["path"] != imported["WorkFolder"].get<std::string>() + "gone.jpg");

  const auto before = saver_reading::ReadSaver(tree, source), after = saver_reading::ReadSaver(tree, out);
  ASSERT_TRUE(after.found);
  // The literal is split because "E" is a hexadecimal digit and would be read as part of the
  // escape.
  EXPECT_EQ(after.fileBytes.substr(0, 4), "\x7f" "ELF");
  EXPECT_EQ(after.trailerFiles, before.trailerFiles);
  for (const char* member : {"a.jpg", "b.png", "c.jpg", "d.jpg", "song.mp3"}) {
    // The new runtime has another length, so each start must move while the bytes found there stay
    // the same.
    EXPECT_NE(after.settings.ReadInteger("zippos", std::string(member) + "_1", 0),
              before.settings.ReadInteger("zippos", std::string(member) + "_1", 0)) << member;
    EXPECT_EQ(saver_reading::MemberBytes(after, member), saver_reading::MemberBytes(before, member)) << member;
  }
  // Two names for one range must still share it after the move.
  EXPECT_EQ(after.settings.ReadInteger("zippos", "c.jpg_1", 0), after.settings.ReadInteger("zippos", "d.jpg_1", 0));
  // The default of -1 tells a stored 0 from a missing key: a member without a place keeps its 0
  // and is not shifted with the others.
  EXPECT_EQ(after.settings.ReadInteger("zippos", "gone.jpg_1", -1), 0);
  // The caption keeps its single Windows-1252 byte; it is not turned into UTF-8.
  EXPECT_EQ(after.settings.ReadString("captions", "b.png", ""), "Caf\xe9 au lait");
}

TEST(Import, NoPackageOrADamagedOneWritesNothing) {
  TempTree tree;
  const std::string runtime(200000, 'x');
  // The start at 100 lies inside the file of some 200000 bytes and only the end is far beyond it,
  // so checking the start alone would not catch this member.
  const std::string settings = "[Pictures]\r\na.jpg=1\r\n[zippos]\r\na.jpg_1=100\r\na.jpg_2=99999999\r\n";
  // The cases get further one by one: no marker, a marker whose name never ends, an unreadable
  // archive, an archive without its settings, and settings that point outside the file.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"no package", runtime, "holds no content package"},
      {"marker without a name's end", runtime + "#orvane#Saver.ini", "holds no content package"},
      {"archive that is no zip", runtime + "#orvane#Saver.ini**PK\x03\x04 broken", "trailer archive cannot be read"},
      {"archive without the settings", testing_support::SaverBytes(runtime, "", "Saver.ini",
          testing_support::MakeZip({{"readme.txt", "x"}})), "holds no readable Saver.ini"},
      {"member beyond the end", testing_support::SaverBytes(runtime, "", "Saver.ini",
          testing_support::MakeZip({{"Saver.ini", settings}})), "member a.jpg lies outside the file"},
  };
  const std::string out = tree.Write("out/imported.scr", "the old saver");
  for (const auto& c : cases) {
    // The source is written anew for each case, while the output file stays the same and must keep
    // its old bytes throughout.
    const auto result = Import(tree.Write("source.scr", c.bytes), out);
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << c.what << ": " << result.out;
    EXPECT_EQ(testing_support::ReadFile(out), "the old saver") << c.what;
    EXPECT_EQ(saver_reading::FolderListing(tree.Path("out")), std::vector<std::string>{"imported.scr"}) << c.what;
  }
  // A source that does not exist fails with the same exit code as a damaged one.
  EXPECT_EQ(Import(tree.Path("missing.scr"), out).exitCode, 1);
}

}  // namespace
