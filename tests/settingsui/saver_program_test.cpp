// The orvanesaver program itself: which run modes open the dialog, and that the dialog opened
// by /c on a real X server is the program's main window (OK stores, the program ends, the work
// folder is emptied).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "saver_fixtures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempTree;

std::vector<std::string> SaverEnv(const TempTree& tree, const std::string& display) {
  return {"HOME=" + tree.env.home,           "XDG_RUNTIME_DIR=" + tree.env.runtimeDir,
          "XDG_DATA_HOME=" + tree.env.dataHome, "XDG_CONFIG_HOME=" + tree.env.configHome,
          "DISPLAY=" + display,              "QT_QPA_PLATFORM="};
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
// shows that these modes open none.
TEST(SaverProgram, PasswordModeAndPackagedExeOpenNoDialog) {
  TempTree tree;
  const std::string saver = CopyOfRuntime(tree, "plain/s.scr");
  EXPECT_EQ(RunProgram({saver, "/a", "0"}, SaverEnv(tree, "")).exitCode, 0);

  const std::string settings = tree.Write("content/Show.ini", "[Set]\nImageInterval=5\n");
  const std::string exe = tree.Path("packed/Show.EXE");
  fs::create_directories(tree.Path("packed"));
  ASSERT_EQ(RunProgram({ORVANE_BIN_DIR "orvane-pack", "--runtime", ORVANE_BIN_DIR "orvanesaver",
                        "--settings", settings, "--out", exe},
                       {})
                .exitCode,
            0);
  EXPECT_EQ(RunProgram({exe, "/c"}, SaverEnv(tree, "")).exitCode, 0);
}

// An X server of the test's own, on the first free display number.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                     "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t n = pid_ ? ::read(fds[0], number, sizeof number - 1) : 0;
    ::close(fds[0]);
    if (n > 0) display_ = ":" + std::to_string(std::atoi(number));
  }
  ~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

// Waits for a started program to end, ending it after a minute.
int WaitForExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 600; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(100000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

TEST(SaverProgram, ConfigModeDialogIsTheMainWindow) {
  if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
  TempTree tree;
  XServer x;
  ASSERT_FALSE(x.Display().empty());
  const std::string saver = CopyOfRuntime(tree, "plain/My Saver.scr");
  tree.Write("plain/My Saver.002", "[Set]\nImageInterval=9\n[Pictures]\na.jpg=1\n");
  const auto env = SaverEnv(tree, x.Display());

  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), env.begin(), env.end());  // later entries win
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = saver, arg1 = "/c";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()), 0);

  const auto found = RunProgram({"/usr/bin/timeout", "60", "/usr/bin/xdotool", "search", "--sync",
                                 "--name", "^Image Saver Setting$"},
                                {"DISPLAY=" + x.Display()});
  ASSERT_EQ(found.exitCode, 0);
  const std::string window = found.out.substr(0, found.out.find('\n'));
  // A real click on OK (319, 315, 73 x 25 in the window).
  EXPECT_EQ(RunProgram({"/usr/bin/xdotool", "mousemove", "--window", window, "355", "327",
                        "click", "1"},
                       {"DISPLAY=" + x.Display()})
                .exitCode,
            0);
  EXPECT_EQ(WaitForExit(pid), 0);

  const std::string file = ReadFile(tree.Path("plain/My Saver.002"));
  EXPECT_NE(file.find("ImageInterval=9\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("MousePress=1\r\n"), std::string::npos);  // written by OK
  EXPECT_NE(file.find("[Pictures]\r\na.jpg=1\r\n"), std::string::npos);
  EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane"));
}

}  // namespace
