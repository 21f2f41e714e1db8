// The real xscreensaver daemon runs a saver that orvane-pack made and installed: activation
// shows its pictures in the daemon's window, deactivation ends it by SIGTERM and it leaves
// its work folder empty. xscreensaver refuses to run savers as root, so under root the daemon
// runs as an unprivileged user of the test's own.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "../core/test_support.h"
#include "../support/run_program.h"
#include "../support/xvfb_server.h"
#include "../support/screen_pictures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::SpawnedProgram;

const std::string kBin = ORVANE_BIN_DIR;
constexpr const char* kUser = "orvane-e2e";
constexpr std::uint32_t kRed = 0xD02020, kGreen = 0x20C020;

// Polls until the condition holds; the machine is shared, so the limits are generous.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
      return false;
  return true;
}

// The process whose argument 0 is the given file, 0 when none runs.
pid_t ProcessRunning(const std::string& program) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
    std::string argv0;
    std::getline(cmdline, argv0, '\0');
    if (argv0 == program) return static_cast<pid_t>(std::stoi(name));
  }
  return 0;
}

bool HasFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) return true;
  return false;
}

// Who runs the daemon: this test's own user when it is not root, else an unprivileged user
// that the test creates (and removes again) or finds.
class DaemonUser {
 public:
  explicit DaemonUser(const std::string& home) : home_(home) {
    if (::geteuid() != 0) {
      usable_ = true;
      return;
    }
    if (!::getpwnam(kUser)) {
      created_ = RunProgram({"/usr/sbin/useradd", "--no-create-home", "--home-dir", home, "--shell",
                             "/bin/sh", kUser}, {}, true).exitCode == 0;
      if (!created_) return;
    }
    const passwd* user = ::getpwnam(kUser);
    usable_ = user != nullptr;
    if (usable_) {
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    }
  }
  // A user of the test's own is removed with whatever of it still runs.
  ~DaemonUser() {
    if (!created_) return;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      struct stat st {};
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") == std::string::npos &&
          ::stat(entry.path().c_str(), &st) == 0 && st.st_uid == uid_)
        ::kill(static_cast<pid_t>(std::stoi(name)), SIGKILL);
    }
    RunProgram({"/usr/sbin/userdel", kUser}, {}, true);
  }

  bool Usable() const { return usable_; }

  // Hands the home over to the user.
  void Own(const std::string& path) const {
    if (::geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(path))
      (void)::lchown(entry.path().c_str(), uid_, gid_);
    (void)::lchown(path.c_str(), uid_, gid_);
  }

  // The command line that runs argv as the user, in the user's own environment.
  std::vector<std::string> As(const std::vector<std::string>& argv, const std::string& display) const {
    std::vector<std::string> line;
    if (::geteuid() == 0) line = {"/usr/sbin/runuser", "-u", kUser, "--"};
    line.insert(line.end(), {"/usr/bin/env", "HOME=" + home_, "XDG_RUNTIME_DIR=" + home_ + "/run",
                             "DISPLAY=" + display, "XSCREENSAVER_WINDOW=", "QT_QPA_PLATFORM=xcb"});
    line.insert(line.end(), argv.begin(), argv.end());
    return line;
  }

 private:
  std::string home_;
  bool usable_ = false, created_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

TEST(XscreensaverDaemon, ActivationShowsTheInstalledSaverAndDeactivationEndsIt) {
  if (!fs::exists("/usr/bin/xscreensaver") || !fs::exists("/usr/bin/xscreensaver-command"))
    GTEST_SKIP() << "xscreensaver is not installed (scripts/setup.sh installs it)";
  char pattern[] = "/tmp/orvane-daemon-XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  ::chmod(root.c_str(), 0755);
  struct RemovedAtEnd {
    std::string folder;
    ~RemovedAtEnd() { fs::remove_all(folder); }
  } removed{root};
  const std::string home = root + "/home";
  DaemonUser user(home);
  if (!user.Usable()) {
    GTEST_SKIP() << "runs as root, and no unprivileged user " << kUser << " could be made for the daemon";
  }

  testing_support::XvfbServer xvfb("640x480x24");
  ASSERT_TRUE(xvfb.Ready());
  fs::create_directories(home + "/pics");
  fs::create_directories(home + "/run");
  ::chmod((home + "/run").c_str(), 0700);
  std::ofstream(home + "/pics/red.bmp", std::ios::binary) << screen_pictures::SolidBmp(640, 480, kRed);
  std::ofstream(home + "/pics/green.bmp", std::ios::binary) << screen_pictures::SolidBmp(640, 480, kGreen);
  user.Own(home);

  // Made and installed as the user would: xscreensaver then lists it, first and selected.
  const std::string saver = home + "/Holiday.scr";
  const auto packed = RunProgram(user.As({kBin + "orvane-pack", "--pictures", home + "/pics", "--interval",
                                          "1", "--out", saver, "--install"}, xvfb.Name()), {}, true);
  ASSERT_EQ(packed.exitCode, 0) << packed.out;

  const std::string log = home + "/daemon.log";
  SpawnedProgram daemon(user.As({"/bin/sh", "-c", "exec xscreensaver -no-splash -verbose >" + log + " 2>&1"},
                                xvfb.Name()), {});
  const auto command = [&](const char* what) {
    return RunProgram(user.As({"/usr/bin/xscreensaver-command", what}, xvfb.Name()), {}, true);
  };
  struct ExitedAtEnd {
    std::function<void()> exit;
    ~ExitedAtEnd() { exit(); }
  } exited{[&] { command("-exit"); }};
  const auto readLog = [&] {
    std::string text;
    std::getline(std::ifstream(log), text, '\0');
    return text;
  };
  ASSERT_TRUE(WaitFor([&] { return daemon.WaitExit(0) != -1 || command("-version").exitCode == 0; }) &&
              daemon.WaitExit(0) == -1)
      << "the daemon did not start: " << readLog();

  ASSERT_EQ(command("-activate").exitCode, 0);
  pid_t running = 0;
  ASSERT_TRUE(WaitFor([&] { return (running = ProcessRunning(saver)) != 0; })) << "the saver did not start";
  bool sawRed = false, sawGreen = false;
  EXPECT_TRUE(WaitFor([&] {
    const std::uint32_t centre = screen_pictures::ScreenPixel(320, 240);
    sawRed |= Near(centre, kRed);
    sawGreen |= Near(centre, kGreen);
    return sawRed && sawGreen;
  })) << "pictures seen: red " << sawRed << ", green " << sawGreen;
  const std::string shots = std::string(ORVANE_BUILD_DIR) + "test-output/";
  fs::create_directories(shots);
  RunProgram({"/usr/bin/import", "-window", "root", shots + "xscreensaver-daemon.png"}, {});
  const std::string work = home + "/run/Orvane/";
  EXPECT_TRUE(HasFiles(work)) << "the show's pictures were not taken out of the saver";

  ASSERT_EQ(command("-deactivate").exitCode, 0);
  EXPECT_TRUE(WaitFor([&] { return ::kill(running, 0) != 0; })) << "the saver still runs";
  EXPECT_TRUE(WaitFor([&] { return !HasFiles(work); })) << "files left in " << work;

  command("-exit");
  EXPECT_NE(daemon.WaitExit(60000), -1);
  // The daemon's own account of how the saver ended: it sends SIGTERM, and the saver, having
  // emptied its work folder, ends with status 128 + SIGTERM (which the daemon prints as a
  // signed byte, -113).
  std::istringstream daemonLog(readLog());
  bool terminated = false;
  for (std::string line; std::getline(daemonLog, line);) {
    if (line.find("child pid " + std::to_string(running) + " ") == std::string::npos) continue;
    for (const char* how : {"status -113", "status 143", "signal 15", "SIGTERM"})
      terminated |= line.find(how) != std::string::npos;
  }
  EXPECT_TRUE(terminated) << readLog();
}

}  // namespace
