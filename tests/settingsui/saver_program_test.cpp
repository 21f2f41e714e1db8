// The orvanesaver program itself: the dialog opened by /c on a real X server is the program's
// main window (OK stores, the program ends, the work folder is emptied); the password request
// opens no window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/xvfb_server.h"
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
// shows that the password request opens none.
TEST(SaverProgram, PasswordModeOpensNoWindow) {
  TempTree tree;
  const std::string saver = CopyOfRuntime(tree, "plain/s.scr");
  EXPECT_EQ(RunProgram({saver, "/a", "0"}, SaverEnv(tree, "")).exitCode, 0);
}

// A program started without waiting for it, with extra environment settings that replace the
// caller's. Ended when the test leaves before it has ended by itself.
class StartedProgram {
 public:
  StartedProgram(std::vector<std::string> argv, const std::vector<std::string>& environment) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const auto& own : environment)
        replaced |= entry.substr(0, entry.find('=') + 1) == own.substr(0, own.find('=') + 1);
      if (!replaced) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    std::vector<char*> args, envs;
    for (auto& a : argv) args.push_back(a.data());
    for (auto& e : envStrings) envs.push_back(e.data());
    args.push_back(nullptr);
    envs.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), envs.data()) != 0) pid_ = 0;
  }
  ~StartedProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Started() const { return pid_ > 0; }

  // The exit code, or -1 when it has not ended within a minute (it is then ended).
  int Wait() {
    int status = 0;
    for (int i = 0; i < 600; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ::usleep(100000);
    }
    return -1;
  }

 private:
  pid_t pid_ = 0;
};

TEST(SaverProgram, ConfigModeDialogIsTheMainWindow) {
  if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
  TempTree tree;
  testing_support::XvfbServer x("1024x768x24");
  ASSERT_TRUE(x.Ready());
  const std::string saver = CopyOfRuntime(tree, "plain/My Saver.scr");
  tree.Write("plain/My Saver.002", "[Set]\nImageInterval=9\n[Pictures]\na.jpg=1\n");
  const auto env = SaverEnv(tree, x.Name());

  StartedProgram program({saver, "/c"}, env);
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
  EXPECT_EQ(program.Wait(), 0);

  const std::string file = ReadFile(tree.Path("plain/My Saver.002"));
  EXPECT_NE(file.find("ImageInterval=9\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("MousePress=1\r\n"), std::string::npos);  // written by OK
  EXPECT_NE(file.find("[Pictures]\r\na.jpg=1\r\n"), std::string::npos);
  EXPECT_FALSE(FolderHasFiles(tree.env.runtimeDir + "/Orvane"));
}

}  // namespace
