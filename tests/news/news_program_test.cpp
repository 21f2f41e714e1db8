// The news as a person meets it: a packed saver with two feeds served on 127.0.0.1, the real
// program on its own X server. Screenshots go to news-screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "../core/test_support.h"
#include "../support/run_program.h"
#include "../support/xvfb_server.h"
#include "news_fixture.h"

namespace {

namespace fs = std::filesystem;
using news_test::RssFeed;
using news_test::WaitFor;
using testing_support::RunProgram;

// Paths below are joined to this by plain concatenation, as in kBin + "orvanesaver", so the macro
// has to end in a slash.
const std::string kBin = ORVANE_BIN_DIR;

// Writes the settings and one plain picture into the tree, has orvane-pack join them to the
// runtime and returns the path of News.scr. A failed pack is recorded by EXPECT only, so the
// caller gets the path either way.
std::string PackedNewsSaver(const testing_support::TempTree& tree, const std::string& settings,
                            const std::string& runtime = kBin + "orvanesaver") {
  tree.Write("content/show.ini", settings);
  QImage picture(320, 200, QImage::Format_RGB32);
  // The test without the browser module counts pixels of exactly this colour, so the two have to
  // change together. PNG is lossless and keeps it exact.
  picture.fill(QColor(40, 90, 160));
  tree.Write("content/blue.png", "");
  picture.save(QString::fromStdString(tree.Path("content/blue.png")));
  const std::string out = tree.Path("News.scr");
  EXPECT_EQ(RunProgram({kBin + "orvane-pack", "--runtime", runtime, "--settings",
                        tree.Path("content/show.ini"), "--zip", tree.Path("content/blue.png"), "--out", out},
                       {})
                .exitCode,
            0);
  return out;
}

// Takes the whole root window, then loads the written file back. A file that cannot be read gives
// a null image, so the polling callers test isNull() before they count pixels.
QImage Screenshot(const std::string& name) {
  const std::string folder = kBin + "../news-screenshots/";
  fs::create_directories(folder);
  RunProgram({"/usr/bin/import", "-window", "root", folder + name}, {});
  return QImage(QString::fromStdString(folder + name));
}

// Pixels of the area that are bright (text) and that are of the given colour.
int BrightPixels(const QImage& shot, const QRect& area) {
  // The packed picture does not count as bright: qGray of 40, 90, 160 is (40*11 + 90*16 + 160*5) /
  // 32 = 83, far below 200.
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
  // loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(shot.pixel(x, y)) > 200;
  return n;
}
// The masks drop the alpha byte, so the stored format of the screenshot does not matter. The match
// is exact: a blended or smoothed pixel is not counted.
int PixelsOf(const QImage& shot, const QRect& area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

TEST(NewsProgram, TickerAndPanelOverTheShowStepThroughItemsAndFeeds) {
  // Locals go in reverse order, so the program is destroyed before its folder, its display and the
  // server it reads from.
  testing_support::LocalHttpServer http;
  http.Set("/one.xml", RssFeed("Morning Paper", 3));
  http.Set("/two.xml", RssFeed("Evening Post", 2));
  testing_support::XvfbServer x("1280x800x24");
  ASSERT_TRUE(x.Ready());
  testing_support::TempTree tree;
  // RandomFeed=0 makes the order of the feeds predictable. Three items at 6 seconds each bring the
  // second feed about 18 seconds after the first item, inside the 30 second limit of panelShows.
  const std::string saver = PackedNewsSaver(
      tree, "[Set]\nImageSize=2\nImageInterval=30\nUseFeed=1\nRandomFeed=0\nBlogInterval=6\n[feeds]\nOne=" +
                http.Url("/one.xml").toStdString() + "\nTwo=" + http.Url("/two.xml").toStdString() +
                "\n[Pictures]\nblue.png=1\n");
  // The xcb platform puts the show on the X server that import and xdotool work with.
  testing_support::SpawnedProgram program(
      {saver, "/s"}, tree.ProcessEnvironment({"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW=",
                                              "QTWEBENGINE_DISABLE_SANDBOX=1",
                                              "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"}));
  // The program writes the page of the current item here, so reading this file tells which item is
  // up without recognising text in a picture.
  const std::string itemPage = tree.env.runtimeDir + "/Orvane/tmp.htm";
  // The items the panel has shown, in order, however busy the machine is.
  const std::vector<std::string> titles = {"Morning Paper item 0", "Morning Paper item 1", "Morning Paper item 2",
                                           "Evening Post item 0", "Evening Post item 1"};
  std::vector<std::string> seen;
  // Adds a title only when it differs from the last one recorded, so reading the same page many
  // times gives one entry. It has to be called more often than the items change, or one is missed.
  const auto poll = [&] {
    const std::string page = testing_support::ReadFile(itemPage);
    for (const auto& title : titles)
      if (page.find(title) != std::string::npos && (seen.empty() || seen.back() != title)) seen.push_back(title);
  };
  // Searches the whole record and not just the current page, so an item that has already gone by
  // still counts.
  const auto panelShows = [&](const std::string& title) {
    return WaitFor([&] {
      poll();
      return std::find(seen.begin(), seen.end(), title) != seen.end();
    }, 30000);
  };

  ASSERT_TRUE(panelShows("Morning Paper item 0"));
  EXPECT_EQ(http.Count("/one.xml"), 1);
  // The ticker fades in and the panel shows its page once the browser has drawn it.
  QImage first;
  // On the 1280 x 800 screen these cover x 12 to 448 and x 460 to 1279. The columns between them
  // belong to neither, so the ticker's edge cannot count as panel.
  const QRect tickerArea(12, 12, 437, 289), rightOfTicker(460, 0, 820, 800);
  // Both conditions must hold in the same screenshot. The poll inside keeps the record of items
  // whole while the screenshots take their time.
  EXPECT_TRUE(WaitFor([&] {
    poll();
    first = Screenshot("ticker-and-panel.png");
    return !first.isNull() && BrightPixels(first, tickerArea) > 500 &&
           PixelsOf(first, rightOfTicker, qRgb(0x1B, 0x1B, 0x1B)) > 5000;
  }, 30000));
  ASSERT_FALSE(first.isNull());
  // These repeat the limits of the wait above, so that after a timeout the log tells which of the
  // two was not drawn.
  EXPECT_GT(BrightPixels(first, tickerArea), 500) << "the ticker's lines";
  // The area has 437 * 100 = 43700 pixels; the lines of text may cover much of it and still leave
  // 10000 of pure black.
  EXPECT_GT(PixelsOf(first, QRect(12, 120, 437, 100), qRgb(0, 0, 0)), 10000) << "on black";
  EXPECT_GT(PixelsOf(first, rightOfTicker, qRgb(0x1B, 0x1B, 0x1B)), 5000) << "the panel right of it";
  EXPECT_NE(testing_support::MappedFiles(program.Pid()).find("/lib/orvane/liborvanebrowser.so"), std::string::npos)
      << "the panel's browser is the runtime's module";

  EXPECT_TRUE(panelShows("Evening Post item 0")) << "the next feed after the last item";
  // The min keeps the end iterator inside a short record; the vectors then differ in length and
  // the check fails. Four entries are compared because a fifth may have come already.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::min<std::size_t>(seen.size(), 4)),
            std::vector<std::string>(titles.begin(), titles.begin() + 4))
      << "every item in turn at BlogInterval, then the next feed";
  EXPECT_EQ(http.Count("/two.xml"), 1);
  // A condition that never holds turns WaitFor into a pause of one second. The title was read from
  // the file, which can be ahead of what the browser has drawn.
  WaitFor([] { return false; }, 1000);
  Screenshot("next-feed.png");

  RunProgram({"/usr/bin/xdotool", "key", "Down"}, {});
  // The pause and this limit end about 4 seconds after item 0, before the 6 second interval could
  // bring item 1 by itself. seen cannot be empty here, as the first ASSERT on the panel needed an
  // entry.
  EXPECT_TRUE(WaitFor([&] {
    poll();
    return seen.back() == "Evening Post item 1";
  }, 3000)) << "Down: the next item at once, long before BlogInterval";
  // WaitExit gives -1 while the program is still running.
  EXPECT_EQ(program.WaitExit(100), -1) << "the news took the key; the show goes on";
  RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
  EXPECT_TRUE(WaitFor([&] { return program.WaitExit(10) == 0; }, 10000));
  EXPECT_FALSE(fs::exists(itemPage)) << "the working folder is emptied";
}

// A runtime kept in a folder of its own, bin/ beside lib/orvane/: a saver made from it loads the
// browser module from there, wherever the saver is kept. Without the module (an installation that
// lacks the file) the show goes on with its ticker but without the item panel and the pictures of
// web pages, and says why once on its error output.
TEST(NewsProgram, BrowserModuleComesFromTheRuntimesLibraryFolderAndItsAbsenceOnlyTakesTheBrowser) {
  testing_support::LocalHttpServer http;
  http.Set("/one.xml", RssFeed("Morning Paper", 3));
  http.Set("/page.html", "<html><body><p>pictures</p></body></html>");
  testing_support::XvfbServer x("1280x800x24");
  ASSERT_TRUE(x.Ready());
  testing_support::TempTree tree;
  const std::string runtime = tree.Path("runtime/bin/orvanesaver");
  const std::string module = tree.Path("runtime/lib/orvane/liborvanebrowser.so");
  fs::create_directories(tree.Path("runtime/bin"));
  fs::create_directories(tree.Path("runtime/lib/orvane"));
  // Copies, so that the mapped path tells this runtime from the build's, and so that the module
  // can be removed later without touching the build.
  fs::copy_file(kBin + "orvanesaver", runtime);
  fs::copy_file(kBin + "../lib/orvane/liborvanebrowser.so", module);
  // The web page is listed among the pictures, so a request for it shows that the browser is at
  // work for the show as well.
  const std::string saver = PackedNewsSaver(
      tree, "[Set]\nImageSize=2\nImageInterval=30\nUseFeed=1\nBlogInterval=60\n[feeds]\nOne=" +
                http.Url("/one.xml").toStdString() + "\n[Pictures]\nblue.png=1\n" +
                http.Url("/page.html").toStdString() + "=1\n",
      runtime);
  const auto env = tree.ProcessEnvironment({"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW=",
                                            "QTWEBENGINE_DISABLE_SANDBOX=1",
                                            "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"});
  const std::string errors = tree.Path("errors.txt");
  // With exec the shell becomes the saver, so Pid() and WaitExit() speak of the saver itself. The
  // redirection empties the error file at each start, so it holds the text of the latest run.
  const auto runSaver = [&] {
    return std::make_unique<testing_support::SpawnedProgram>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" /s 2>\"$1\"", saver, errors}, env);
  };
  const QRect tickerArea(12, 12, 437, 289), rightOfTicker(460, 0, 820, 800);

  {
    auto program = runSaver();
    EXPECT_TRUE(WaitFor([&] {
      return testing_support::MappedFiles(program->Pid()).find(module) != std::string::npos &&
             http.Count("/page.html") > 0;
    }, 30000)) << "the module of the saver's own runtime, for the harvest and the panel";
    // The system lists mapped files by their resolved paths; a path with ".." in it would never be
    // found and the check would pass for nothing.
    EXPECT_EQ(testing_support::MappedFiles(program->Pid()).find(fs::canonical(kBin + "../lib/orvane").string()),
              std::string::npos) << "not the one of the build it was copied from";
    RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
    EXPECT_TRUE(WaitFor([&] { return program->WaitExit(10) == 0; }, 10000));
  }

  fs::remove(module);
  // Taken after the first run has ended, so any increase later comes from the run without the
  // module.
  const int pageRequests = http.Count("/page.html");
  auto program = runSaver();
  QImage shot;
  EXPECT_TRUE(WaitFor([&] {
    shot = Screenshot("without-browser.png");
    return !shot.isNull() && BrightPixels(shot, tickerArea) > 500;
  }, 30000)) << "the ticker shows its feed";
  ASSERT_TRUE(WaitFor([&] { return testing_support::ReadFile(errors).find(module) != std::string::npos; }, 10000))
      << testing_support::ReadFile(errors);
  // Time for a panel or a page request to turn up, without which the checks for their absence
  // would prove little.
  WaitFor([] { return false; }, 3000);
  shot = Screenshot("without-browser.png");
  // All 820 * 800 = 656000 pixels must match, so a single pixel of a panel fails it. The 320 x 200
  // picture has the proportions of the screen and can fill it without borders.
  EXPECT_EQ(PixelsOf(shot, rightOfTicker, qRgb(40, 90, 160)), rightOfTicker.width() * rightOfTicker.height())
      << "the packed picture, and no empty panel over it";
  EXPECT_EQ(http.Count("/page.html"), pageRequests) << "no page is loaded";
  EXPECT_EQ(program->WaitExit(10), -1) << "the show goes on";
  RunProgram({"/usr/bin/xdotool", "key", "Escape"}, {});
  EXPECT_TRUE(WaitFor([&] { return program->WaitExit(10) == 0; }, 10000));
  const std::string said = testing_support::ReadFile(errors);
  const auto first = said.find("The browser cannot be started");
  // Has to stop the test: npos + 1 wraps round to 0, and the search for a second message would
  // begin at the start again.
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("The browser cannot be started", first + 1), std::string::npos) << "said once:\n" << said;
}

}  // namespace
