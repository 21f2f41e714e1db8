// The orvanesaver program itself: the dialog opened by /c on a real X server is the program's
// main window (OK stores, the program ends, the work folder is emptied); the password request
// opens no window.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/xvfb_server.h"
#include "saver_fixtures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempTree;

std::vector<std::string> SaverEnv(const TempTree& tree, const std::string& display) {
  return tree.ProcessEnvironment({"DISPLAY=" + display, "QT_QPA_PLATFORM="});
}

std::string CopyOfRuntime(const TempTree& tree, const std::string& relative) {
  const std::string path = tree.Path(relative);
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(ORVANE_BIN_DIR "orvanesaver", path);
  return path;
}

bool FolderHasFiles(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) return true;
  return false;
}

// Without a display a window cannot open: the program would stop with an error. A clean end
// shows that the password request opens none.
TEST(SaverProgram, PasswordModeOpensNoWindow) {
  TempTree tree;
  const std::string saver = CopyOfRuntime(tree, "plain/s.scr");
  EXPECT_EQ(RunProgram({saver, "/a", "0"}, SaverEnv(tree, "")).exitCode, 0);
}

TEST(SaverProgram, ConfigModeDialogIsTheMainWindow) {
  if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
  TempTree tree;
  testing_support::XvfbServer x("1024x768x24");
  ASSERT_TRUE(x.Ready());
  const std::string saver = CopyOfRuntime(tree, "plain/My Saver.scr");
  tree.Write("plain/My Saver.002", "[Set]\nImageInterval=9\n[Pictures]\na.jpg=1\n");
  const auto env = SaverEnv(tree, x.Name());

  testing_support::SpawnedProgram program({saver, "/c"}, env);
  ASSERT_TRUE(program.Started());

  const auto found = RunProgram({"/usr/bin/timeout", "60", "/usr/bin/xdotool", "search", "--sync",
                                 "--name", "^Image Saver Setting$"},
                                {"DISPLAY=" + x.Name()});
  ASSERT_EQ(found.exitCode, 0);
  const std::string window = found.out.substr(0, found.out.find('\n'));
  // A real click on OK (319, 315, 73 x 25 in the window).
  EXPECT_EQ(RunProgram({"/usr/bin/xdotool", "mousemove", "--window", window, "355", "327",
                        "click", "1"},
                       {"DISPLAY=" + x.Name()})
                .exitCode,
            0);
  EXPECT_EQ(program.WaitExit(60000), 0);

  const std::string file = ReadFile(tree.Path("plain/My Saver.002"));
  EXPECT_NE(file.find("ImageInterval=9\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("MousePress=1\r\n"), std::string::npos);  // written by OK
  EXPECT_NE(file.find("[Pictures]\r\na.jpg=1\r\n"), std::string::npos);
  EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane"));
}

}  // namespace
