/*
 * Runs orvane-inspect on savers made in a temporary folder and checks the JSON state it reports,
 * such as the run mode, the settings and where the listed pictures were found. Pack builds a saver
 * with orvane-pack, Inspect starts the inspector with a saver and its arguments, and both take
 * their environment from EnvOf. Each inspection is a new process, so settings files, per-user
 * values and locks must be in place before Inspect is called. Tests that need no package copy the
 * bare runtime, and the corpus test joins its savers by hand.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../core/test_support.h"
#include "../support/outside_corpus.h"
#include "../support/run_program.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunProgram;
using testing_support::TempTree;

const std::string kBin = ORVANE_BIN_DIR;

std::vector<std::string> EnvOf(const TempTree& tree) {
  return tree.ProcessEnvironment({"DISPLAY="});
}

// args begins with the saver's path; the inspector is put in front of it. Output that is not JSON
// gives a discarded value instead of an exception, which is_object() then reports as false.
json Inspect(const TempTree& tree, std::vector<std::string> args) {
  args.insert(args.begin(), kBin + "orvane-inspect");
  const auto result = RunProgram(args, EnvOf(tree));
  EXPECT_EQ(result.exitCode, 0);
  return json::parse(result.out, nullptr, false);
}

bool FolderHasFiles(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) return true;
  return false;
}

// memberArgs holds flag and path in turn, such as "--zip" and a file, and is passed on unchanged.
// A failed packing is recorded, but the path is still returned.
std::string Pack(const TempTree& tree, const std::string& out, const std::string& settings,
                 const std::vector<std::string>& memberArgs) {
  fs::create_directories(fs::path(out).parent_path());
  std::vector<std::string> args = {kBin + "orvane-pack", "--runtime", kBin + "orvanesaver",
                                   "--settings", settings, "--out", out};
  args.insert(args.end(), memberArgs.begin(), memberArgs.end());
  EXPECT_EQ(RunProgram(args, EnvOf(tree)).exitCode, 0);
  return out;
}

TEST(Inspect, PackagedSaverReportsItsStateAndLeavesNoFiles) {
  TempTree tree;
  const std::string a = tree.Write("content/a.jpg", "JPEG-A");
  // An equals sign would end the key in a settings line, so the list below writes this name as
  // b**c.jpg, and it has to resolve to b=c.jpg again.
  const std::string b = tree.Write("content/b=c.jpg", "JPEG-B");
  const std::string song = tree.Write("content/song.mp3", "MP3");
  const std::string settings = tree.Write(
      "content/My Saver.ini",
      "[Set]\nImageInterval=5\nImageSequence=0\nuseeffects=1,2,172,\n[Caption]\nFontName=Arial\n"
      "[Pictures]\nC:\\Pics\\a.jpg=1\nb**c.jpg=1\nmissing.jpg=1\n[Music]\nsong.mp3=1\n"
      "[feeds]\nNews=http://news.invalid/rss\n");
  const std::string saver = Pack(tree, tree.Path("out/My Saver.scr"), settings,
                                 {"--zip", a, "--plain", b, "--zip", song});

  const json state = Inspect(tree, {saver, "/s"});
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["InstallHandOff"], false);
  EXPECT_EQ(state["SecondInstance"], false);
  EXPECT_EQ(state["RunMode"], 3);
  EXPECT_EQ(state["Packaged"], true);
  EXPECT_EQ(state["PackagedExe"], false);
  EXPECT_EQ(state["SaverName"], "My Saver");
  const std::string work = state["WorkFolder"];
  EXPECT_EQ(state["SettingsFile"], work + "My Saver.ini");
  EXPECT_EQ(state["WorkTmpFolder"], work + "tmp/");
  EXPECT_EQ(state["SaverSetting"]["ImageInterval"], 5);
  EXPECT_EQ(state["SaverSetting"]["FontName"], "Arial");
  EXPECT_EQ(state["SaverSetting"]["ForceHide"], false);
  // The comma after 172 in the settings must not add a fourth entry.
  EXPECT_EQ(state["SaverSetting"]["UseEffects"], json::array({1, 2, 172}));
  EXPECT_EQ(state["PictureList"], json::array({"C:\\Pics\\a.jpg", "b**c.jpg", "missing.jpg"}));
  EXPECT_EQ(state["FeedList"], json::array({"News"}));

  const json& pictures = state["Resolved"]["PictureList"];
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]["exists"], true);
  // Only the last part of the Windows path counts for finding the packed file.
  EXPECT_EQ(pictures[0]["path"], work + "a.jpg");
  EXPECT_EQ(pictures[1]["exists"], true);
  EXPECT_EQ(pictures[1]["path"], work + "b=c.jpg");
  EXPECT_EQ(pictures[2]["exists"], false);
  EXPECT_EQ(state["Resolved"]["MusicList"][0]["exists"], true);

  // The pictures were reported as existing while the inspector ran; now that it has ended, their
  // folder must still be there but hold no files.
  EXPECT_FALSE(FolderHasFiles(work));
  EXPECT_FALSE(FolderHasFiles(work + "tmp/"));
}

TEST(Inspect, PerUserValuesAndExeNameStartTheShow) {
  TempTree tree;
  const std::string settings = tree.Write("c/s.ini", "[Set]\nImageInterval=5\n");
  const std::string saver = Pack(tree, tree.Path("out/Show.EXE"), settings, {});
  fs::create_directories(tree.env.configHome + "/orvane");
  // The key ends in the saver's file name with its extension. The stream is a temporary, so the
  // file is written and closed at the end of this statement, before Inspect reads it.
  std::ofstream(tree.env.configHome + "/orvane/user.reg")
      << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillant\\Show.EXE]\n"
         "\"ImageInterval\"=dword:0000000a\n\"CaptionForceHide\"=dword:00000000\n\n";
  const json state = Inspect(tree, {saver, "/c"});
  EXPECT_EQ(state["PackagedExe"], true);
  EXPECT_EQ(state["RunMode"], 2);
  EXPECT_EQ(state["SaverSetting"]["ImageInterval"], 10);
  // A stored CaptionForceHide of 0 comes out as ForceHide true, whereas the packaged saver above,
  // with no stored value, reports false.
  EXPECT_EQ(state["SaverSetting"]["ForceHide"], true);
}

TEST(Inspect, UnpackagedSaverReadsTheFileBesideIt) {
  TempTree tree;
  const std::string saver = tree.Path("plain/Pics.scr");
  fs::create_directories(tree.Path("plain/sample"));
  fs::copy_file(kBin + "orvanesaver", saver);
  // The settings file carries the saver's base name, Pics, with the extension .002, and its
  // pictures lie in the sample folder next to it.
  tree.Write("plain/Pics.002", "[Set]\nImageSize=3\n[Pictures]\nx.png=1\n");
  tree.Write("plain/sample/x.png", "PNG");
  const json state = Inspect(tree, {saver, "/p", "77"});
  EXPECT_EQ(state["Packaged"], false);
  EXPECT_EQ(state["RunMode"], 4);
  EXPECT_EQ(state["HostWindow"], 77);
  EXPECT_EQ(state["SettingsFile"], tree.Path("plain/Pics.002"));
  EXPECT_EQ(state["SampleFolder"], tree.Path("plain/"));
  EXPECT_EQ(state["SaverSetting"]["ImageSize"], 3);
  EXPECT_EQ(state["Resolved"]["PictureList"][0]["path"], tree.Path("plain/sample/x.png"));
}

TEST(Inspect, HandOffAndSecondInstance) {
  TempTree tree;
  const std::string saver = tree.Path("s.scr");
  fs::copy_file(kBin + "orvanesaver", saver);
  tree.Write("Sample/s.002", "[Set]\n");
  EXPECT_EQ(Inspect(tree, {saver, "path", tree.Path("Sample/"), "s.002"}),
            json({{"InstallHandOff", true}}));
  EXPECT_TRUE(fs::exists(tree.env.dataHome + "/Orvane/s.002"));

  // Another instance holds the guard.
  const std::string lock = tree.env.runtimeDir + "/quillantscreensaverimage.lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
  // The lock belongs to this open descriptor, so it has to stay open until Inspect has returned;
  // closing it earlier would free the guard.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const json second = Inspect(tree, {saver, "/s"});
  ::close(fd);
  EXPECT_EQ(second["SecondInstance"], true);
  // Just one more key besides SecondInstance: a second instance reports no settings and no lists.
  EXPECT_EQ(second.size(), 2u);
}

// Real-world zip archives as trailer archives: the start never fails on them.
TEST(Inspect, CorpusZipsAsTrailerArchives) {
  const std::string zips = testing_support::CorpusPath("zips");
  if (!testing_support::CorpusPresent(zips)) GTEST_SKIP() << testing_support::NoCorpus(zips);
  TempTree tree;
  std::string runtime;
  {
    std::ifstream in(kBin + "orvanesaver", std::ios::binary);
    runtime.assign(std::istreambuf_iterator<char>(in), {});
  }
  int tried = 0;
  for (const auto& entry : fs::recursive_directory_iterator(zips)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".zip" ||
        entry.file_size() > 140000)
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string zip(std::istreambuf_iterator<char>(in), {});
    // The saver is the runtime, a marker with the settings name, and the archive, one after the
    // other. Each round overwrites the same file.
    const std::string saver = tree.Write("corpus/s.scr", runtime + "#orvane#s.ini**" + zip);
    const json state = Inspect(tree, {saver, "/s"});
    ASSERT_TRUE(state.is_object()) << entry.path();
    EXPECT_EQ(state["Packaged"], true) << entry.path();
    EXPECT_FALSE(FolderHasFiles(state["WorkFolder"])) << entry.path();
    ++tried;
  }
  // Keeps the test from passing when the filters above let hardly any archive through.
  EXPECT_GT(tried, 20);
}

}  // namespace
