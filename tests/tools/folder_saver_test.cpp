// orvane-pack --pictures: a saver made from a folder, run as the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "saver_reading.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using saver_reading::kBin;
using testing_support::RunProgram;
using testing_support::TempTree;

// Takes the arguments by value because the program's path has to go in front of them.
testing_support::ProgramResult Pack(const TempTree& tree, std::vector<std::string> args) {
  args.insert(args.begin(), kBin + "orvane-pack");
  return RunProgram(args, tree.ProcessEnvironment({"DISPLAY="}), true);
}

// Packs one awkward folder, then looks at the result twice: through the state the saver reports,
// and through the bytes and settings stored in the file.
TEST(FolderSaver, PacksEveryPictureAndTrackInNameOrderWithTheChosenSettings) {
  TempTree tree;
  // Pictures of every letter case and a few awkward names, beside files that are not pictures.
  const std::map<std::string, std::string> pictures = {
      {"pics/b.JPG", "picture b"},          {"pics/A.png", "picture A"},
      {"pics/Zeta.gif", "picture Zeta"},    {"pics/aa/x.TIFF", "picture x"},
      {"pics/aa/p.HEIC", "picture p"},      {"pics/aa/q.heif", "picture q"},
      {"pics/aa/r.Avif", "picture r"},      {"pics/aa/z.JXL", "picture z"},
      {"pics/sub/b.jpg", "another b"},      {"pics/sub/c=d.bmp", "picture c=d"},
      {"pics/sub2/;semi.webp", "semi"},     {"pics/.thumbs/t.jpg", "hidden"},
      {"pics/notes.txt", "not a picture"},  {"music/cover.jpg", "not a track"},
      {"music/02 second.MP3", "track 2"},   {"music/01 first.ogg", "track 1"}};
  for (const auto& [path, bytes] : pictures) tree.Write(path, bytes);
  // The link has a picture's name but no target. It must be reported as skipped without failing
  // the whole run.
  fs::create_symlink(tree.Path("nowhere.jpg"), tree.Path("pics/gone.jpg"));
  // A file already stands at the output path, so the run also shows that an old saver is replaced.
  const std::string out = tree.Write("out/Holiday.scr", "the old saver");

  const auto result = Pack(tree, {"--pictures", tree.Path("pics"), "--music", tree.Path("music"),
                                  "--name", "Holiday = [2024]; caf\xc3\xa9", "--caption-from-file-name",
                                  "--interval", "7", "--effects", "5, 23 172", "--out", out});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_NE(result.out.find("skipped (cannot be read): " + tree.Path("pics/gone.jpg")), std::string::npos)
      << result.out;
  // The saver alone is left in its folder; a leftover working file would show up here.
  EXPECT_EQ(saver_reading::FolderListing(tree.Path("out")), std::vector<std::string>{"Holiday.scr"});

  const json state = saver_reading::Inspect(tree, out);
  // A folder's own pictures come before those of its subfolders, and letter case does not count:
  // A, b, Zeta, then aa, sub and sub2. The second b.jpg differs from b.JPG only in case, so it
  // becomes "b (2).jpg". Entry names serve as keys in the settings, where "=" would end the key
  // and a leading ";" would start a comment; hence "c**d.bmp" and "_semi.webp". The hidden folder
  // and the text file are left out.
  EXPECT_EQ(state["PictureList"], json::array({"A.png", "b.JPG", "Zeta.gif", "p.HEIC", "q.heif",
                                               "r.Avif", "x.TIFF", "z.JXL", "b (2).jpg", "c**d.bmp",
                                               "_semi.webp"}));
  EXPECT_EQ(state["MusicList"], json::array({"01 first.ogg", "02 second.MP3"}));
  // As a value, unlike a key, the name keeps its "=", brackets, semicolon and UTF-8 letters
  // unchanged.
  EXPECT_EQ(state["SaverSetting"]["ScrName"], "Holiday = [2024]; caf\xc3\xa9");
  EXPECT_EQ(state["SaverSetting"]["ImageInterval"], 7);
  // Commas and spaces both separate effect numbers: "5, 23 172" gives three.
  EXPECT_EQ(state["SaverSetting"]["UseEffects"], json::array({5, 23, 172}));
  EXPECT_EQ(state["SaverSetting"]["Position"], 3);
  EXPECT_EQ(state["SaverSetting"]["EffectSpeed2"], 3);  // untouched keys keep their defaults
  for (const auto& resolved : state["Resolved"]["PictureList"]) EXPECT_EQ(resolved["exists"], true);
  for (const auto& resolved : state["Resolved"]["MusicList"]) EXPECT_EQ(resolved["exists"], true);

  const auto saver = saver_reading::ReadSaver(tree, out);
  ASSERT_TRUE(saver.found);
  // The renamed entry must lead to the file in sub, not to the b.JPG whose name it would have
  // shared.
  EXPECT_EQ(saver_reading::MemberBytes(saver, "b (2).jpg"), "another b");
  EXPECT_EQ(saver_reading::MemberBytes(saver, "c**d.bmp"), "picture c=d");
  EXPECT_EQ(saver_reading::MemberBytes(saver, "02 second.MP3"), "track 2");
  // Captions come from the file's original name without its extension, not from the entry name: no
  // " (2)" here, and the semicolon is back in the next one.
  EXPECT_EQ(saver.settings.ReadString("captions", "b (2).jpg", ""), "b");
  EXPECT_EQ(saver.settings.ReadString("captions", "_semi.webp", ""), ";semi");
  EXPECT_EQ(saver.settings.ReadString("Caption", "FontName", ""), "MS Sans Serif");
}

// Every case aims at the same existing saver, which has to survive them all. Exit code 2 stands
// for an option value that is refused, 1 for a folder or file that cannot be used.
TEST(FolderSaver, BadInputWritesNothingAndSaysWhy) {
  TempTree tree;
  tree.Write("texts/a.txt", "no picture here");
  tree.Write("pics/a.jpg", "picture");
  fs::create_directories(tree.Path("broken"));
  // The folder is not empty, but its one picture name leads nowhere, so after skipping it the
  // packer has nothing to pack.
  fs::create_symlink(tree.Path("nowhere.jpg"), tree.Path("broken/gone.jpg"));
  const std::string out = tree.Write("out/My.scr", "the old saver");
  const std::string pics = tree.Path("pics");
  // The effect list "1,173" fails on its second number alone; 172 is accepted by the test above. A
  // single comma parses to an empty list, which is refused as well.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {"no pictures", {"--pictures", tree.Path("texts")}, 1, "no pictures found in"},
      {"only a broken link", {"--pictures", tree.Path("broken")}, 1, "no pictures found in"},
      {"no such folder", {"--pictures", tree.Path("none")}, 1, "does not exist"},
      {"no such music folder", {"--pictures", pics, "--music", tree.Path("none")}, 1, "does not exist"},
      {"interval zero", {"--pictures", pics, "--interval", "0"}, 2, "--interval needs"},
      {"interval not a number", {"--pictures", pics, "--interval", "5s"}, 2, "--interval needs"},
      {"effect beyond the catalogue", {"--pictures", pics, "--effects", "1,173"}, 2, "--effects needs"},
      {"no effect at all", {"--pictures", pics, "--effects", ","}, 2, "--effects needs"},
      // Fails half-way, after the new saver was begun.
      {"no runtime", {"--pictures", pics, "--runtime", tree.Path("none")}, 1, "cannot read the runtime"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    // The output path is added to each case, so that only the faulty option differs from a run
    // that would work.
    args.insert(args.end(), {"--out", out});
    const auto result = Pack(tree, args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << c.what << ": " << result.out;
    // Both checks are needed: the old bytes show that the output was not touched, the listing that
    // no half-written file stays beside it.
    EXPECT_EQ(testing_support::ReadFile(out), "the old saver") << c.what;
    EXPECT_EQ(saver_reading::FolderListing(tree.Path("out")), std::vector<std::string>{"My.scr"}) << c.what;
  }
  // The packer does not create a missing output folder; it fails and leaves the path absent.
  const auto noFolder = Pack(tree, {"--pictures", pics, "--out", tree.Path("none/My.scr")});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_FALSE(fs::exists(tree.Path("none")));
}

// Pictures far larger than the memory the packer may use: it must stream them.
TEST(FolderSaver, LargeFolderStreamsThroughLittleMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a sanitized packer reserves more address space for its shadow memory than the limit allows";
#endif
  TempTree tree;
  // 160 MiB against a limit of 120 MiB: reading or mapping the picture whole cannot succeed, so
  // only copying it in pieces can.
  constexpr std::uintmax_t kPicture = 160u << 20;  // far beyond the limit below
  for (const char* name : {"pics/two.jpg"}) {
    tree.Write(name, "");
    fs::resize_file(tree.Path(name), kPicture);  // sparse: costs no disk
  }
  tree.Write("pics/three.jpg", "small");
  const std::string out = tree.Path("out.scr");
  // Address space enough for the program and its runtime copy, far less than one picture.
  const auto result =
      RunProgram({"/usr/bin/prlimit", "--as=" + std::to_string(120u << 20), kBin + "orvane-pack",
                  "--pictures", tree.Path("pics"), "--out", out},
                 {}, true);
  ASSERT_EQ(result.exitCode, 0) << result.out;
  // The limit held for the packer's process alone; the test itself may load the whole member to
  // measure it.
  const auto saver = saver_reading::ReadSaver(tree, out);
  ASSERT_TRUE(saver.found);
  EXPECT_EQ(saver_reading::MemberBytes(saver, "two.jpg").size(), kPicture);
  EXPECT_EQ(saver_reading::MemberBytes(saver, "three.jpg"), "small");
}

// A folder that names one file many times, by symbolic and hard links, as desktop wallpaper
// folders do: every name stays an entry, and each distinct file is stored once.
TEST(FolderSaver, AFileReachedByManyLinksIsStoredOnce) {
  // Four distinct files are reached by ten names: the sunset by four, the forest by three, the
  // lake by two and the dunes by one.
  TempTree tree;
  const std::string sunset(40000, 's'), forest(30000, 'f');
  // As long as the sunset but other bytes: only the same file may share a stored range.
  const std::string dunes(sunset.size(), 'd');
  tree.Write("pics/big/sunset.jpg", sunset);
  tree.Write("pics/big/forest.png", forest);
  tree.Write("pics/other/dunes.jpg", dunes);
  tree.Write("outside/lake.webp", "lake");
  fs::create_directories(tree.Path("pics/small"));
  // A relative target counts from the folder that holds the link, so this one resolves from
  // pics/small.
  fs::create_symlink("../big/sunset.jpg", tree.Path("pics/small/sunset-relative.jpg"));
  fs::create_symlink(tree.Path("pics/big/sunset.jpg"), tree.Path("pics/small/sunset-absolute.JPG"));
  fs::create_hard_link(tree.Path("pics/big/sunset.jpg"), tree.Path("pics/other/sunset-hard.jpg"));
  fs::create_hard_link(tree.Path("pics/big/forest.png"), tree.Path("pics/other/forest-hard.png"));
  // A symbolic link to a hard link: the packer has to recognise the forest through both kinds at
  // once.
  fs::create_symlink("forest-hard.png", tree.Path("pics/other/forest-via-hard.png"));
  // The target lies outside the packed folder and is reached only through these two links. As both
  // have the same name, the second becomes "lake (2).webp".
  fs::create_symlink(tree.Path("outside/lake.webp"), tree.Path("pics/lake.webp"));
  fs::create_symlink(tree.Path("outside/lake.webp"), tree.Path("pics/small/lake.webp"));
  const std::string out = tree.Path("Links.scr");

  const auto result = Pack(tree, {"--pictures", tree.Path("pics"), "--out", out});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const std::map<std::string, std::string> expected = {
      {"lake.webp", "lake"},           {"sunset.jpg", sunset},
      {"forest.png", forest},          {"dunes.jpg", dunes},
      {"forest-hard.png", forest},     {"forest-via-hard.png", forest},
      {"sunset-hard.jpg", sunset},     {"lake (2).webp", "lake"},
      {"sunset-absolute.JPG", sunset}, {"sunset-relative.jpg", sunset}};

  const json state = saver_reading::Inspect(tree, out);
  EXPECT_EQ(state["PictureList"].size(), expected.size()) << state["PictureList"];
  for (const auto& resolved : state["Resolved"]["PictureList"]) EXPECT_EQ(resolved["exists"], true) << resolved;
  const auto saver = saver_reading::ReadSaver(tree, out);
  ASSERT_TRUE(saver.found);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print up to 40000 bytes on a mismatch.
  for (const auto& [entry, bytes] : expected)
    EXPECT_TRUE(saver_reading::MemberBytes(saver, entry) == bytes) << entry << " holds other bytes";

  // Between the runtime and the trailer: the four distinct files, nothing more.
  core::PackageStream stream;
  ASSERT_TRUE(stream.Open(out));
  const auto trailer = core::FindPackageTrailer(stream);
  ASSERT_TRUE(trailer);
  // The packed file begins with a copy of the runtime, so its size is where the members start.
  const auto runtimeSize = static_cast<std::int64_t>(fs::file_size(kBin + "orvanesaver"));
  // 40000 + 30000 + 40000 + 4 = 110004 bytes. Storing each of the ten names separately would take
  // 290008, and padding or a needless copy would also break the equality.
  EXPECT_EQ(trailer->markerOffset - runtimeSize,
            static_cast<std::int64_t>(sunset.size() + forest.size() + dunes.size() + 4));
}

TEST(FolderSaver, InstallRegistersTheNewSaverWithXscreensaver) {
  TempTree tree;
  tree.Write("pics/a.jpg", "picture");
  // The apostrophe is the point of this name: the command is kept in single quotes, which it would
  // otherwise end early.
  const std::string out = tree.Path("Mum's Pictures.scr");
  const auto result = Pack(tree, {"--pictures", tree.Path("pics"), "--out", out, "--install"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const std::string config = testing_support::ReadFile(tree.env.home + "/.xscreensaver");
  // The shell needs the quote closed, an escaped apostrophe, and the quote opened again. The
  // configuration file doubles the backslash, so it holds two of them, written as four in this
  // literal.
  EXPECT_NE(config.find("'" + tree.Path("Mum'\\\\''s Pictures.scr") + "' /s"), std::string::npos) << config;
  EXPECT_NE(config.find("selected:"), std::string::npos) << config;
  // The log in the user's data folder must name the picture folder, with a slash at its end.
  EXPECT_NE(testing_support::ReadFile(tree.env.dataHome + "/Orvane/log.ini").find(tree.Path("pics/")),
            std::string::npos);
}

}  // namespace
