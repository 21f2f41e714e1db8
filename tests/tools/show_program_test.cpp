// The show as a person meets it: the real program on a real X server, real key presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../core/test_support.h"
#include "../support/xvfb_server.h"
#include "../support/run_program.h"

#include "../support/screen_pictures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::SpawnedProgram;
using testing_support::TempTree;
using screen_pictures::ScreenPixel;
using screen_pictures::SolidBmp;

const std::string kBin = ORVANE_BIN_DIR;

// The host window entry has to stay last: the test that hands over a host's window replaces
// env.back() and would otherwise overwrite another variable.
std::vector<std::string> SaverEnv(const TempTree& tree) {
  return tree.ProcessEnvironment({"QT_QPA_PLATFORM=xcb", "XSCREENSAVER_WINDOW="});
}

// A packaged saver of two stretched pictures, red and green, changing every second.
std::string PackedSaver(const TempTree& tree, const std::string& name, const std::string& moreSettings = "") {
  tree.Write("content/red.bmp", SolidBmp(160, 120, 0xD02020));
  tree.Write("content/green.bmp", SolidBmp(160, 120, 0x20C020));
  // moreSettings lands while the [Set] section is still open, so it has to be whole key lines with
  // their line breaks; without the last break, [Pictures] would be glued to a value.
  const std::string settings = tree.Write(
      "content/show.ini",
      "[Set]\nImageSequence=0\nImageSize=2\nImageInterval=1\nEffectSpeed2=1\nuseeffects=1,\n" +
          moreSettings + "[Pictures]\nred.bmp=1\ngreen.bmp=1\n");
  const std::string out = tree.Path("packed/" + name);
  fs::create_directories(tree.Path("packed"));
  // EXPECT, because ASSERT works only in a function that returns void; a caller can therefore
  // receive the path of a saver that was not made.
  EXPECT_EQ(RunProgram({kBin + "orvane-pack", "--runtime", kBin + "orvanesaver", "--settings",
                        settings, "--zip", tree.Path("content/red.bmp"), "--zip",
                        tree.Path("content/green.bmp"), "--out", out},
                       {})
                .exitCode,
            0);
  return out;
}

// The match is exact, so black, a host's white or a blend of both colours during a change counts
// as no picture. The values have to equal those painted in PackedSaver.
bool IsPicture(std::uint32_t rgb) { return rgb == 0xD02020 || rgb == 0x20C020; }

// Waits until the pixel shows one of the pictures.
bool PictureAppearsAt(int x, int y, int milliseconds = 8000) {
  for (int waited = 0; waited < milliseconds; waited += 100) {
    if (IsPicture(ScreenPixel(x, y))) return true;
    ::usleep(100000);
  }
  return false;
}

void PressKey(const char* key) {
  RunProgram({"/usr/bin/xdotool", "key", key}, {});
}

// Looks only at the folder's own entries, not into subfolders. The folder has to exist, because
// this iterator throws otherwise, so checks after a saver's end also need the emptied folder to be
// still there.
bool FolderHasFiles(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) return true;
  return false;
}

TEST(ShowProgram, PackagedSaverShowsPicturesAndAKeyEndsIt) {
  testing_support::XvfbServer x("800x600x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Show.scr");
  SpawnedProgram program({saver, "/s"}, SaverEnv(tree));
  ASSERT_TRUE(PictureAppearsAt(400, 300));
  // Centred at its own size, a 160 x 120 picture would cover only 320..479 by 240..359, so a
  // picture at (5, 5) proves the stretching.
  ASSERT_TRUE(PictureAppearsAt(5, 5)) << "stretched over the whole screen";
  // The pictures change: both colours come up within a few seconds.
  bool red = false, green = false;
  // At least 8 seconds of looks against a change every second. The flags keep what was seen, since
  // one look finds one colour at most.
  for (int i = 0; i < 80 && !(red && green); ++i) {
    const auto rgb = ScreenPixel(400, 300);
    red |= rgb == 0xD02020;
    green |= rgb == 0x20C020;
    ::usleep(100000);
  }
  EXPECT_TRUE(red && green);
  // A show that can open no browser (no news, no web pages) never loads the browser engine,
  // nor the libraries that only it needs.
  const std::string mapped = testing_support::MappedFiles(program.Pid());
  // Guards the checks below: they look for absent names, and would pass on an empty text if the
  // maps could not be read.
  ASSERT_NE(mapped.find("libQt6Widgets.so"), std::string::npos) << "the maps are read";
  for (const char* library : {"liborvanebrowser.so", "libQt6WebEngineCore.so", "libQt6Quick.so", "libQt6Qml.so"})
    EXPECT_EQ(mapped.find(library), std::string::npos) << library;
  PressKey("a");
  EXPECT_EQ(program.WaitExit(5000), 0);
  EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/"));
}

TEST(ShowProgram, PackagedExeStartsTheShowEvenWhenAskedForSettings) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Show.EXE");
  SpawnedProgram program({saver, "/c"}, SaverEnv(tree));
  EXPECT_TRUE(PictureAppearsAt(320, 240));
  PressKey("Escape");
  EXPECT_EQ(program.WaitExit(5000), 0);
}

// A host's window: a plain white X window somewhere on the screen.
class HostWindow {
 public:
  // White sets the bare host apart from the pictures and from black, and border width 0 puts its
  // client area exactly at x, y. Without a display, window_ stays 0.
  HostWindow(int x, int y, int width, int height) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                                  0xFFFFFF);
    XMapWindow(display_, window_);
    // Waits until the server has handled the requests, because the id goes to another process with
    // its own connection, which must find the window there.
    XSync(display_, False);
  }
  ~HostWindow() {
    if (display_) XCloseDisplay(display_);
  }
  // Needs an open display and a window not yet destroyed. Without the sync the request could stay
  // in Xlib's buffer while the test waits for the program to end.
  void Destroy() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  std::string Id() const { return std::to_string(window_); }

 private:
  Display* display_;
  Window window_ = 0;
};

TEST(ShowProgram, DrawsIntoTheWindowTheSaverHostHandsOver) {
  testing_support::XvfbServer x("800x600x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Host.scr");
  HostWindow host(200, 150, 300, 200);
  auto env = SaverEnv(tree);
  env.back() = "XSCREENSAVER_WINDOW=" + host.Id();
  SpawnedProgram program({saver, "/s"}, env);
  // The host covers 200..499 by 150..349, so this is its centre, and the next point lies 5 rows
  // below its top.
  EXPECT_TRUE(PictureAppearsAt(350, 250)) << "inside the host's window";
  EXPECT_TRUE(PictureAppearsAt(350, 155)) << "up to its top edge";
  EXPECT_EQ(ScreenPixel(100, 100), 0x000000u) << "nothing outside it";
  // The files have to be there while the show runs, or finding the folder empty at the end would
  // prove nothing.
  ASSERT_TRUE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/"));
  program.Signal(SIGTERM);  // how the host ends a saver
  program.WaitExit(5000);
  EXPECT_EQ(program.EndSignal(), SIGTERM) << "the host sees its saver killed by its signal";
  EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/")) << "emptied on the signal too";
}

TEST(ShowProgram, PreviewLivesInsideItsHostAndEndsWithIt) {
  testing_support::XvfbServer x("800x600x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Preview.scr");
  HostWindow host(100, 100, 152, 112);
  SpawnedProgram program({saver, "/p", host.Id()}, SaverEnv(tree));
  EXPECT_TRUE(PictureAppearsAt(176, 156));
  EXPECT_TRUE(PictureAppearsAt(176, 101)) << "the preview covers the host's client area";
  // -1 means still running, so the exit checked below follows from the host's end and not from a
  // preview that was already over.
  EXPECT_EQ(program.WaitExit(200), -1);
  host.Destroy();
  EXPECT_EQ(program.WaitExit(5000), 0) << "the preview ends when its host goes";

  SpawnedProgram orphan({saver, "/p", "12345"}, SaverEnv(tree));
  EXPECT_EQ(orphan.WaitExit(5000), 0) << "a host that does not exist: nothing to show";
}

TEST(ShowProgram, TwoMonitorsBothShowPictures) {
  testing_support::XvfbServer x("1600x600x24");
  ASSERT_TRUE(x.Ready());
  // Splits the 1600 pixel screen into two monitors of 800 before the saver starts; the second
  // begins at x = 800 and has no output behind it. Their centres are x = 400 and 800 + 400 = 1200.
  RunProgram({"/usr/bin/xrandr", "--setmonitor", "L", "800/300x600/200+0+0", "screen"}, {});
  RunProgram({"/usr/bin/xrandr", "--setmonitor", "R", "800/300x600/200+800+0", "none"}, {});
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Two.scr");
  SpawnedProgram program({saver, "/s"}, SaverEnv(tree));
  EXPECT_TRUE(PictureAppearsAt(400, 300));
  EXPECT_TRUE(PictureAppearsAt(1200, 300));
  PressKey("a");
  EXPECT_EQ(program.WaitExit(5000), 0);

  // Without pictures on further monitors their covers stay black.
  TempTree other;
  const std::string blackCovers = PackedSaver(other, "Black.scr", "ImageSameMonitor=0\n");
  SpawnedProgram second({blackCovers, "/s"}, SaverEnv(other));
  EXPECT_TRUE(PictureAppearsAt(400, 300));
  ::usleep(1500000);
  // The 1.5 s pause is longer than the 1 s picture interval, so a picture for the second monitor
  // would have had time to come up.
  EXPECT_EQ(ScreenPixel(1200, 300), 0x000000u);
  PressKey("a");
  EXPECT_EQ(second.WaitExit(5000), 0);
}

TEST(ShowProgram, StaticPreviewShowsItsOnePicture) {
  testing_support::XvfbServer x("800x600x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  // A third colour and an empty [Pictures] list, so that only the static image can bring it to the
  // screen. IsPicture does not know this colour, hence the separate loop below.
  tree.Write("content/still.bmp", SolidBmp(40, 30, 0x2040E0));
  const std::string settings = tree.Write(
      "content/s.ini", "[Set]\nBuild_UseStaticPreview=1\nBuild_StaticImage=still.bmp\n[Pictures]\n");
  const std::string saver = tree.Path("packed/Still.scr");
  fs::create_directories(tree.Path("packed"));
  ASSERT_EQ(RunProgram({kBin + "orvane-pack", "--runtime", kBin + "orvanesaver", "--settings",
                        settings, "--plain", tree.Path("content/still.bmp"), "--out", saver},
                       {})
                .exitCode,
            0);
  HostWindow host(100, 100, 200, 150);
  SpawnedProgram program({saver, "/p", host.Id()}, SaverEnv(tree));
  // The picture box: 152 x 112 at (4, 4) of the preview, which starts at the host's corner.
  bool shown = false;
  for (int i = 0; i < 80 && !shown; ++i) {
    // The centre of the box: 100 + 4 + 152 / 2 = 180 across and 100 + 4 + 112 / 2 = 160 down.
    shown = ScreenPixel(180, 160) == 0x2040E0;
    ::usleep(100000);
  }
  EXPECT_TRUE(shown);
  // This point is 2 pixels into the host, before the box begins at 4; black instead of the host's
  // white shows that the preview covers this margin too.
  EXPECT_EQ(ScreenPixel(102, 102), 0x000000u) << "outside the picture box the window is black";
  host.Destroy();
  EXPECT_EQ(program.WaitExit(5000), 0);
}

// A data folder that cannot be made or written (its place is taken by a file): the builder's
// hand-off ends quietly, and the show runs as ever.
TEST(ShowProgram, UnwritableDataFolderStopsNothing) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "NoData.scr");
  tree.Write("home/.local/share", "not a folder");
  tree.Write("sample/My.002", "[Set]\n");
  EXPECT_EQ(RunProgram({saver, "path", tree.Path("sample/"), "My.002"}, SaverEnv(tree)).exitCode, 0);
  EXPECT_EQ(testing_support::ReadFile(tree.Path("home/.local/share")), "not a folder");

  SpawnedProgram program({saver, "/s"}, SaverEnv(tree));
  EXPECT_TRUE(PictureAppearsAt(320, 240));
  PressKey("a");
  EXPECT_EQ(program.WaitExit(5000), 0);
}

// A saver host ends a saver with a signal and looks at how it ended: the saver empties its work
// folder and then dies by that very signal.
TEST(ShowProgram, EndsBySignalAfterEmptyingItsWorkFolder) {
  testing_support::XvfbServer x("640x480x24");
  ASSERT_TRUE(x.Ready());
  TempTree tree;
  const std::string saver = PackedSaver(tree, "Signals.scr");
  // One packed saver serves every round, each with a new process. A round leaves the folder empty,
  // so files seen in the next round come from its own process.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    SpawnedProgram program({saver, "/s"}, SaverEnv(tree));
    ASSERT_TRUE(PictureAppearsAt(320, 240));
    ASSERT_TRUE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/"));
    program.Signal(signal);
    program.WaitExit(10000);
    EXPECT_EQ(program.EndSignal(), signal);
    EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/"));
  }
}

// Without a reachable X server the program says so in one line and ends cleanly instead of
// being aborted by the window framework.
TEST(ShowProgram, WithoutADisplayItSaysSoAndEndsCleanly) {
  TempTree tree;
  const std::string saver = PackedSaver(tree, "NoDisplay.scr");
  struct Case {
    std::string display, says;
  };
  for (const Case& c : {Case{"", "no X display"}, Case{":97", "cannot open X display \":97\""}}) {
    for (const char* mode : {"/s", "/c"}) {
      SCOPED_TRACE(c.display + " " + mode);
      auto env = SaverEnv(tree);
      env.push_back("DISPLAY=" + c.display);
      // The shell joins the error output to the captured output. The saver arrives as $0 and the
      // mode as $1, and exec puts the saver in the shell's place, so the exit code is the saver's
      // own.
      const auto result =
          RunProgram({"/bin/sh", "-c", "exec \"$0\" \"$1\" 2>&1", saver, mode}, env);
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
      EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
      EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane/"));
    }
  }
}

}  // namespace

namespace {

// A picture whose neighbouring pixels all differ, so that any scaling or smoothing shows.
std::uint32_t PatternPixel(int x, int y) {
  // For example, (0, 0) gives red 0, green 0, blue 64, so 0x000040; its neighbour (1, 0) gives red
  // 37, green 0, blue 29 + 64 = 93, so 0x25005D.
  return (static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16) |
         (static_cast<std::uint32_t>((y * 53 + (x >> 1)) & 0xFF) << 8) |
         static_cast<std::uint32_t>(((x ^ y) * 29 + 64) & 0xFF);
}

std::string PatternBmp(int width, int height) {
  std::string b = SolidBmp(width, height, 0);
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16, while
  // 800 pixels take 2400 and need no padding.
  const int stride = (width * 3 + 3) & ~3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With height 600, file row 0 takes pattern row 599; the three bytes of a pixel are then
      // stored blue first.
      const std::uint32_t rgb = PatternPixel(x, height - 1 - y);  // rows stored bottom up
      const int at = 54 + y * stride + x * 3;
      b[at] = static_cast<char>(rgb & 0xFF);
      b[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      b[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  return b;
}

// How many screen pixels in the rectangle differ from the pattern, and the first one that does.
struct Mismatch {
  // -1 says that the screen could not be read, which must not pass for the 0 of a full match. The
  // other fields carry meaning only when count is above 0.
  long count = -1;
  int x = 0, y = 0;
  std::uint32_t got = 0;
};

// Reads the root window, whose image includes the windows visible on it. The screen has to be at
// least width x height, as XGetImage refuses an area beyond it.
Mismatch CompareScreenWithPattern(int width, int height) {
  Mismatch m;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return m;
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image) {
    m.count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto got = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        // Each differing pixel raises the count, but only the first, found while it is 0, also
        // stores its place and colour. Three differences leave count 3 with the data of the first.
        if (got != PatternPixel(x, y) && m.count++ == 0) m = {1, x, y, got};
      }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return m;
}

}  // namespace

// On a screen the desktop scales by two (by Qt's scale factor or by the X resources' font
// resolution), a picture of the screen's pixel size shows pixel for pixel, and the preview
// still fills its host.
TEST(ShowProgram, ScaledDesktopShowsPicturesInDevicePixels) {
  struct Scaling {
    const char* name;
    std::vector<std::string> env;
    const char* resources;
  };
  const Scaling scalings[] = {{"QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR=2"}, nullptr},
                              {"Xft.dpi: 192", {}, "Xft.dpi: 192\n"}};
  for (const Scaling& scaling : scalings) {
    SCOPED_TRACE(scaling.name);
    testing_support::XvfbServer x("800x600x24");
    ASSERT_TRUE(x.Ready());
    TempTree tree;
    if (scaling.resources)
      RunProgram({"/usr/bin/xrdb", "-merge", tree.Write("resources", scaling.resources)}, {});
    // At a factor of two this screen is 400 x 300 logical pixels; a picture laid out in those
    // units without regard to the factor would be scaled and no longer match.
    tree.Write("content/pattern.bmp", PatternBmp(800, 600));
    const std::string settings = tree.Write(
        "content/show.ini",
        "[Set]\nImageSequence=0\nImageSize=1\nImageInterval=2\nEffectSpeed2=1\nuseeffects=5,\n"
        "[Pictures]\npattern.bmp=1\n");
    const std::string saver = tree.Path("packed/Scaled.scr");
    fs::create_directories(tree.Path("packed"));
    ASSERT_EQ(RunProgram({kBin + "orvane-pack", "--runtime", kBin + "orvanesaver", "--settings",
                          settings, "--zip", tree.Path("content/pattern.bmp"), "--out", saver},
                         {})
                  .exitCode,
              0);
    std::vector<std::string> env = SaverEnv(tree);
    env.insert(env.end(), scaling.env.begin(), scaling.env.end());
    {
      SpawnedProgram program({saver, "/s"}, env);
      Mismatch m;
      for (int waited = 0; waited < 15000; waited += 200) {
        // Frames in the middle of an effect differ from the pattern, so the whole screen is
        // compared up to 75 times until nothing differs. On failure m describes the last
        // comparison.
        m = CompareScreenWithPattern(800, 600);
        if (m.count == 0) break;
        ::usleep(200000);
      }
      EXPECT_EQ(m.count, 0) << "first at " << m.x << "," << m.y << ": " << std::hex << m.got
                            << " instead of " << PatternPixel(m.x, m.y);
      PressKey("a");
      EXPECT_EQ(program.WaitExit(5000), 0);
    }
    HostWindow host(100, 100, 152, 112);
    SpawnedProgram preview({saver, "/p", host.Id()}, env);
    // The pattern has many colours, so IsPicture cannot help; whatever is neither the host's white
    // nor black counts as picture.
    auto shows_picture = [](int px, int py) {
      for (int waited = 0; waited < 8000; waited += 100) {
        const std::uint32_t rgb = ScreenPixel(px, py);
        if (rgb != 0xFFFFFF && rgb != 0) return true;
        ::usleep(100000);
      }
      return false;
    };
    EXPECT_TRUE(shows_picture(176, 156));
    // The host ends at (251, 211). A preview of half its size, 76 x 56, would end at (175, 155)
    // and miss both points.
    EXPECT_TRUE(shows_picture(250, 209)) << "the preview reaches its host's far corner";
    host.Destroy();
    EXPECT_EQ(preview.WaitExit(5000), 0);
  }
}
