// The finished saver on the test's X server, its only picture entry a page of the local web
// server: the page's large picture comes on screen, the registry store records it, and the next
// run shows it at once, with the server gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/run_program.h"
#include "harvest_fixtures.h"

// After the test framework: the X headers define names such as None and Bool.
#include "../support/screen_pictures.h"

namespace {

namespace fs = std::filesystem;
using namespace harvest_test;
using testing_support::RunProgram;
using testing_support::SpawnedProgram;

const std::string kBin = ORVANE_BIN_DIR;
constexpr std::uint32_t kLargeRgb = 0xD02020;
constexpr std::uint32_t kSmallRgb = 0x20C020;

using screen_pictures::ScreenPixel;

// Polls the centre of the screen; true once it shows the colour. Never sees the small picture.
bool ColourAppears(std::uint32_t rgb, int milliseconds, bool& sawSmall) {
  for (int waited = 0; waited < milliseconds; waited += 100) {
    const auto pixel = ScreenPixel(512, 384);
    sawSmall |= pixel == kSmallRgb;
    if (pixel == rgb) return true;
    ::usleep(100000);
  }
  return false;
}

TEST(HarvestProgram, SaverShowsHarvestedPictureRecordsItAndHasItAtOnceNextRun) {
  testing_support::TempTree tree;
  auto server = std::make_unique<LocalHttpServer>();
  server->Serve("/show.html", Html("<html><body><img src='small.bmp'><img src='large.bmp'></body></html>"));
  server->Serve("/small.bmp", Bmp(PaddedBmp(60, 40, kSmallRgb)));
  server->Serve("/large.bmp", Bmp(PaddedBmp(160, 120, kLargeRgb)));
  const std::string page = server->Url("/show.html");
  const std::string settings = tree.Write(
      "content/web.ini", "[Set]\nImageSequence=0\nImageSize=2\nImageInterval=1\nEffectSpeed2=1\n"
                         "useeffects=1,\nWebImageMinSize=20\n[Pictures]\n" + page + "=1\n");
  const std::string saver = tree.Path("packed/Web.scr");
  fs::create_directories(tree.Path("packed"));
  ASSERT_EQ(RunProgram({kBin + "orvane-pack", "--runtime", kBin + "orvanesaver", "--settings", settings,
                        "--out", saver}, {}).exitCode, 0);
  const auto env = tree.ProcessEnvironment({"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW=",
                                            "QTWEBENGINE_DISABLE_SANDBOX=1",
                                            "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"});
  bool sawSmall = false;
  {
    SpawnedProgram program({saver, "/s"}, env);
    ASSERT_TRUE(ColourAppears(kLargeRgb, 60000, sawSmall)) << "the harvested picture comes on screen";
    EXPECT_NE(testing_support::MappedFiles(program.Pid()).find("/lib/orvane/liborvanebrowser.so"), std::string::npos)
        << "the browser of the harvest is the runtime's module";
    RunProgram({"/usr/bin/import", "-window", "root", tree.Path("harvested.png")}, {});
    if (const char* keep = std::getenv("ORVANE_KEEP_SCREENSHOTS"))
      fs::copy_file(tree.Path("harvested.png"), std::string(keep) + "/harvested.png", fs::copy_options::overwrite_existing);
    // Stays on it: the small picture never joins the show.
    EXPECT_FALSE(ColourAppears(kSmallRgb, 3000, sawSmall));
    RunProgram({"/usr/bin/xdotool", "key", "space"}, {});
    EXPECT_EQ(program.WaitExit(20000), 0);
  }
  EXPECT_FALSE(sawSmall);
  const std::string store = testing_support::ReadFile(tree.env.configHome + "/orvane/user.reg");
  EXPECT_NE(store.find("HttpImages\\" + page), std::string::npos) << store;
  EXPECT_NE(store.find("urlcache/"), std::string::npos) << store;

  // Next run, nothing to download from: the recorded picture is shown straight away.
  server.reset();
  SpawnedProgram again({saver, "/s"}, env);
  EXPECT_TRUE(ColourAppears(kLargeRgb, 15000, sawSmall));
  RunProgram({"/usr/bin/xdotool", "key", "space"}, {});
  EXPECT_EQ(again.WaitExit(20000), 0);
}

}  // namespace
