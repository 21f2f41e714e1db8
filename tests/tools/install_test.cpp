// The install script and the installed layout, used as a person would after a fresh clone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../support/xvfb_server.h"
#include "saver_reading.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunProgram;
using testing_support::TempTree;

testing_support::ProgramResult InstallScript(const std::string& prefix) {
  return RunProgram({"/bin/bash", std::string(ORVANE_SOURCE_DIR) + "scripts/install.sh", prefix},
                    {std::string("ORVANE_BUILD_DIR=") + ORVANE_BUILD_DIR}, true);
}

// The install script builds, then installs as below; building here could relink programs that
// other tests are running, so this test installs what the test build already made.
TEST(Install, InstalledRuntimeAndTheSaversItMakesFindItsLibraryFolder) {
  TempTree tree;
  const std::string prefix = tree.Path("my prefix");
  const auto installed =
      RunProgram({"/usr/bin/cmake", "--install", ORVANE_BUILD_DIR, "--prefix", prefix}, {}, true);
  ASSERT_EQ(installed.exitCode, 0) << installed.out;
  for (const char* program : {"orvanesaver", "orvane-pack", "orvane-inspect", "orvane-render", "orvane-feed"})
    EXPECT_EQ(::access((prefix + "/bin/" + program).c_str(), X_OK), 0) << program;
  EXPECT_TRUE(fs::is_regular_file(prefix + "/lib/orvane/libmpegdll.so"));
  EXPECT_TRUE(fs::is_regular_file(prefix + "/lib/orvane/liborvanebrowser.so"));
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/doc/orvane/README.md"));

  // A saver made by the installed packer and kept elsewhere loads its modules from the
  // installation, wherever that was put.
  fs::copy_file(std::string(ORVANE_TEST_MPR_DIR) + "MPR.DLL", prefix + "/lib/orvane/MPR.DLL");
  tree.Write("pics/a.jpg", "picture");
  // MP3 goes to the decoder module, which is loaded before the track is opened: the track
  // need not play.
  tree.Write("pics/track.mp3", "not really a track");
  const std::string settings = tree.Write(
      "pics/Mine.ini", "[Set]\nPlayMusic=1\nMediaPlayerMp3=0\n[Pictures]\na.jpg=1\n[Music]\ntrack.mp3=1\n");
  const std::string saver = tree.Path("elsewhere/Mine.scr");
  fs::create_directories(tree.Path("elsewhere"));
  ASSERT_EQ(RunProgram({prefix + "/bin/orvane-pack", "--settings", settings, "--zip", tree.Path("pics/a.jpg"),
                        "--zip", tree.Path("pics/track.mp3"), "--out", saver},
                       tree.ProcessEnvironment({"DISPLAY="})).exitCode, 0);
  const auto loaded = RunProgram({saver, "/a", "1234"},
                                 tree.ProcessEnvironment({"DISPLAY=", "LD_DEBUG=files"}), true);
  EXPECT_NE(loaded.out.find("file=" + prefix + "/lib/orvane/MPR.DLL"), std::string::npos) << loaded.out;

  const json state = saver_reading::Inspect(tree, saver, prefix + "/bin/");
  EXPECT_EQ(state["SystemFolder"], prefix + "/lib/orvane/");

  // Its show plays MP3 through the decoder module of the installation too.
  testing_support::XvfbServer x("640x480x24");
  testing_support::SpawnedProgram show({saver, "/s"},
                                       tree.ProcessEnvironment({"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW="}));
  const std::string decoder = prefix + "/lib/orvane/libmpegdll.so";
  bool decoderLoaded = false;
  for (int waited = 0; waited < 20000 && !decoderLoaded && show.WaitExit(0) == -1; waited += 100) {
    decoderLoaded = testing_support::MappedFiles(show.Pid()).find(decoder) != std::string::npos;
    if (!decoderLoaded) ::usleep(100000);
  }
  EXPECT_TRUE(decoderLoaded) << testing_support::MappedFiles(show.Pid());
}

TEST(Install, APrefixThatCannotBeWrittenIsRefused) {
  for (const std::string prefix : {"/proc/orvane", "/dev/null/orvane"}) {
    const auto result = InstallScript(prefix);
    EXPECT_NE(result.exitCode, 0) << prefix;
    EXPECT_NE(result.out.find("cannot install into " + prefix), std::string::npos) << result.out;
  }
}

}  // namespace
